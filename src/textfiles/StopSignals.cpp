#include "textfiles/StopSignals.h"

#include <csignal>
#include <initializer_list>

namespace textfiles {

namespace {

volatile std::sig_atomic_t stopSignal = 0;

void askToStop(int signalNumber) {
  stopSignal = signalNumber;
}

} // namespace

void CatchStopSignals() {
  struct sigaction action {};
  action.sa_handler = askToStop;
  sigemptyset(&action.sa_mask);
  for (int signalNumber : {SIGINT, SIGTERM, SIGHUP})
    sigaction(signalNumber, &action, nullptr);
}

int StopSignal() {
  return stopSignal;
}

} // namespace textfiles
