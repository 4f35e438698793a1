#include "textfiles/TerminationSignals.h"

#include <QSocketNotifier>
#include <QTimer>

#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace textfiles {

namespace {

constexpr std::array<int, 3> EndingSignals{SIGTERM, SIGHUP, SIGINT};

// The pipe's write end, for the handler; -1 while no instance exists.
volatile sig_atomic_t signalPipe = -1;

extern "C" void noteSignal(int signalNumber) {
  const int savedErrno = errno;
  const unsigned char byte = static_cast<unsigned char>(signalNumber);
  if (signalPipe >= 0 && ::write(signalPipe, &byte, 1) < 0) {
    // A full pipe already holds a signal to act on.
  }
  errno = savedErrno;
}

std::array<int, 2> pipeEnds{-1, -1};

} // namespace

TerminationSignals::TerminationSignals(std::function<void(int)> onSignal)
    : onSignal_(std::move(onSignal)) {
  if (::pipe2(pipeEnds.data(), O_NONBLOCK | O_CLOEXEC) != 0)
    return; // without the pipe the signals keep their usual effect
  signalPipe = pipeEnds[1];
  struct sigaction action {};
  action.sa_handler = noteSignal;
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  for (const int signalNumber : EndingSignals)
    ::sigaction(signalNumber, &action, nullptr);
  notifier_ = new QSocketNotifier(pipeEnds[0], QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, [this] { drainPipe(); });
}

TerminationSignals::~TerminationSignals() {
  if (pipeEnds[0] < 0)
    return;
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  for (const int signalNumber : EndingSignals)
    ::sigaction(signalNumber, &action, nullptr);
  signalPipe = -1;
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
