#pragma once

#include "platform/Progress.h"

namespace platform {

class RecordingPlatform;

// The progress of a RecordingPlatform: records each update in the platform's
// list and cancels when the platform's script says so.
class RecordingProgress : public Progress {
public:
  RecordingProgress(RecordingPlatform &platform, std::size_t index)
      : platform_(platform), index_(index) {}
  ~RecordingProgress() override;

  void setValue(qint64 done, qint64 total) override;
  bool wasCancelled() const override { return cancelled_; }

private:
  RecordingPlatform &platform_;
  std::size_t index_; // into RecordingPlatform::progress
  bool cancelled_ = false;
};

} // namespace platform
