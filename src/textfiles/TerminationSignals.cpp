#include "textfiles/TerminationSignals.h"

#include "textfiles/StopSignals.h"

#include <QSocketNotifier>
#include <QTimer>

#include <array>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace textfiles {

namespace {

std::array<int, 2> pipeEnds{-1, -1};

} // namespace

TerminationSignals::TerminationSignals(std::function<void(int)> onSignal)
    : onSignal_(std::move(onSignal)) {
  if (::pipe2(pipeEnds.data(), O_NONBLOCK | O_CLOEXEC) != 0)
    return; // without the pipe the signals keep their usual effect
  ReportStopSignals(pipeEnds[1]);
  notifier_ = new QSocketNotifier(pipeEnds[0], QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, [this] { drainPipe(); });
}

TerminationSignals::~TerminationSignals() {
  if (pipeEnds[0] < 0)
    return;
  ReportStopSignals(-1);
  delete notifier_;
  for (int &end : pipeEnds)
    ::close(std::exchange(end, -1));
}

int TerminationSignals::received() {
  drainPipe();
  return received_;
}

void TerminationSignals::drainPipe() {
  if (pipeEnds[0] < 0)
    return;
  unsigned char byte = 0;
  while (::read(pipeEnds[0], &byte, 1) == 1) {
    if (received_ != 0)
      continue;
    received_ = byte;
    // Queued: a command that asked received() deep inside its work ends
    // first, as a cancel, before the program acts on the signal.
    QTimer::singleShot(0, this, [this] {
      if (onSignal_)
        onSignal_(received_);
    });
  }
}

void IgnoreFileSizeLimitSignal() {
  std::signal(SIGXFSZ, SIG_IGN);
}

} // namespace textfiles
