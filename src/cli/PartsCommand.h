/*
 * Declares the parts list command's argument setup and its run function.
 */
#pragma once

#include "cli/Command.h"

namespace cli {

void AddPartsOptions(QCommandLineParser &parser, Language language);
Outcome RunParts(const QCommandLineParser &parser, const CommandContext &context);

} // namespace cli
