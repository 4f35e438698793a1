#pragma once

#include <QObject>

#include <functional>

class QSocketNotifier;

namespace textfiles {

// Lets the program end as a cancel would when the session asks it to:
// SIGTERM (a logout), SIGHUP (its terminal went away) and SIGINT (Ctrl+C).
// The one stop-signal handler (StopSignals.h) writes the signal's number to
// a pipe; everything else happens here, outside the handler: in the event
// loop, or when a long command that runs no events asks received(). Only one
// may exist at a time.
class TerminationSignals : public QObject {
public:
  // `onSignal` runs from the event loop, once, with the first signal's number.
  explicit TerminationSignals(std::function<void(int)> onSignal);
  ~TerminationSignals() override;
  TerminationSignals(const TerminationSignals &) = delete;
  TerminationSignals &operator=(const TerminationSignals &) = delete;

  // The first signal received so far, or 0.
  int received();

private:
  void drainPipe();

  QSocketNotifier *notifier_ = nullptr;
  std::function<void(int)> onSignal_;
  int received_ = 0;
};

// A file that may not grow any further must fail the write with EFBIG, which
// the commands report, instead of ending the program: call once at start-up.
void IgnoreFileSizeLimitSignal();

} // namespace textfiles
