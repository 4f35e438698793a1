#include "files/FileCommands.h"

#include "platform/Platform.h"

namespace files {

FileCommands::FileCommands(platform::Platform &platform, const model::BandState &state)
    : platform_(platform), state_(state) {}

// Filled in by the result-file work.
void FileCommands::SaveResultAs() {}
void FileCommands::AppendResult() {}
void FileCommands::AnalyseFile() {}

} // namespace files
