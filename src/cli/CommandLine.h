#pragma once

#include <QStringList>

namespace cli {

// Runs the command named by the first argument and returns the exit status:
// 0, ExitBadInput or ExitUsage (Command.h). Answers go to standard output,
// errors to standard error.
int RunCommandLine(const QStringList &arguments);

} // namespace cli
