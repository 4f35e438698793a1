/*
 * Declares the command that reads a resistance from colour bands.
 */
#pragma once

#include "cli/Command.h"

namespace cli {

void AddValueOptions(QCommandLineParser &parser, Language language);
Outcome RunValue(const QCommandLineParser &parser, const CommandContext &context);

} // namespace cli
