/*
 * Declares the option setup and the run of the find command.
 */
#pragma once

#include "cli/Command.h"

namespace cli {

void AddFindOptions(QCommandLineParser &parser, Language language);
Outcome RunFind(const QCommandLineParser &parser, const CommandContext &context);

} // namespace cli
