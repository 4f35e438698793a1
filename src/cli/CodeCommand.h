/*
 * Declares the option setup and the run function behind the `code` command.
 */
#pragma once

#include "cli/Command.h"

namespace cli {

void AddCodeOptions(QCommandLineParser &parser, Language language);
Outcome RunCode(const QCommandLineParser &parser, const CommandContext &context);

} // namespace cli
