/*
 * Declares the option setup and the run function behind the `bands` command.
 */
#pragma once

#include "cli/Command.h"

namespace cli {

void AddBandsOptions(QCommandLineParser &parser, Language language);
Outcome RunBands(const QCommandLineParser &parser, const CommandContext &context);

} // namespace cli
