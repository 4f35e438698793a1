/*
 * Turns SIGINT, SIGTERM and SIGHUP into a number that running work can poll and, if asked, a byte
 * on a pipe; one handler serves both modes, which differ in whether interrupted calls restart.
 */
#include "textfiles/StopSignals.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <unistd.h>

namespace textfiles {

namespace {

constexpr std::array<int, 3> Signals{SIGINT, SIGTERM, SIGHUP};

volatile std::sig_atomic_t stopSignal = 0;
volatile std::sig_atomic_t reportPipe = -1;

extern "C" void askToStop(int signalNumber) {
  // write() may change errno, which the interrupted code may be about to read.
  const int savedErrno = errno;
  stopSignal = signalNumber;
  const unsigned char byte = static_cast<unsigned char>(signalNumber);
  if (reportPipe >= 0 && ::write(reportPipe, &byte, 1) < 0) {
    // A full pipe already holds a signal to act on.
  }
  errno = savedErrno;
}

void install(void (*handler)(int), int flags) {
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_flags = flags;
  sigemptyset(&action.sa_mask);
  for (const int signalNumber : Signals)
    ::sigaction(signalNumber, &action, nullptr);
}

} // namespace

void CatchStopSignals() {
  install(askToStop, 0);
}

void ReportStopSignals(int pipeWriteEnd) {
  // Set before the handler is installed, so its first signal finds the pipe.
  reportPipe = pipeWriteEnd;
  if (pipeWriteEnd >= 0)
    install(askToStop, SA_RESTART);
  else
    install(SIG_DFL, 0);
}

int StopSignal() {
  return stopSignal;
}

} // namespace textfiles
