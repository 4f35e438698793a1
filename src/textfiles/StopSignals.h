#pragma once

namespace textfiles {

// For programs without a window: SIGINT, SIGTERM and SIGHUP only ask the
// running work to stop, so that it can remove what it has not finished
// (a temporary file) instead of dying with it left behind. A TextFileReader
// or TextFileWriter waiting on a pipe or terminal when one comes fails with
// EINTR instead of waiting on.
void CatchStopSignals();
// The signal that asked to stop, 0 if none did.
int StopSignal();

} // namespace textfiles
