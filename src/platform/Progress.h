#pragma once

#include <QtGlobal>

namespace platform {

// How far a long command has come, as the user sees it: shown from
// Platform::startProgress() until the object is destroyed. The command
// reports now and then, never for every step, and stops once the user
// cancelled.
class Progress {
public:
  virtual ~Progress() = default;

  // `total` is 0 while it is not known yet.
  virtual void setValue(qint64 done, qint64 total) = 0;
  virtual bool wasCancelled() const = 0;
};

} // namespace platform
