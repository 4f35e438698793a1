/*
 * Declares the command that lists E-series and looks up resistances.
 */
#pragma once

#include "cli/Command.h"

namespace cli {

void AddSeriesOptions(QCommandLineParser &parser, Language language);
Outcome RunSeries(const QCommandLineParser &parser, const CommandContext &context);

} // namespace cli
