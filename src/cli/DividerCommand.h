/*
 * Declares the entry points that set up the divider command's options and run it.
 */
#pragma once

#include "cli/Command.h"

namespace cli {

void AddDividerOptions(QCommandLineParser &parser, Language language);
Outcome RunDivider(const QCommandLineParser &parser, const CommandContext &context);

} // namespace cli
