#pragma once

#include "files/FileAnalysis.h"

#include <QString>

namespace files {

// Puts back the old text of every file whose rewrite in place was ended
// before it was complete (a kill, a power cut), as the window does at its
// start and before each command that writes a file, and ohmira-cli before a
// command that writes. Returns the one message that tells the user which
// files were restored and which journals were left alone, and why (each of
// these once in a run of the program); empty when there was nothing to tell.
QString RecoverInterruptedRewrites(ReasonLanguage language = ReasonLanguage::Japanese);

} // namespace files
