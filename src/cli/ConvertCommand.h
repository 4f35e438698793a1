/*
 * Declares the option setup and the run of one command-line command.
 */
#pragma once

#include "cli/Command.h"

namespace cli {

void AddConvertOptions(QCommandLineParser &parser, Language language);
Outcome RunConvert(const QCommandLineParser &parser, const CommandContext &context);

} // namespace cli
