#pragma once

namespace textfiles {

// SIGINT, SIGTERM and SIGHUP only ask the running work to stop, so that it
// can remove what it has not finished (a temporary file) instead of dying
// with it left behind. The one handler notes the signal, for StopSignal(),
// and writes its number to the pipe given, if any (see TerminationSignals).

// For programs without a window: a TextFileReader or TextFileWriter waiting
// on a pipe or terminal when a signal comes fails with EINTR instead of
// waiting on.
void CatchStopSignals();
// For the window: interrupted calls go on as usual, and the signal's number
// goes to `pipeWriteEnd` for the event loop; -1 gives the signals back their
// usual effect.
void ReportStopSignals(int pipeWriteEnd);
// The signal that asked to stop, 0 if none did.
int StopSignal();

} // namespace textfiles
