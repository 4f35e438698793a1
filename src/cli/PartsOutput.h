#pragma once

// A parts list's resistors as ohmira-cli parts prints them: a table that
// fits 80 columns, one JSON document, or CSV, one line per row.

#include "cli/Language.h"
#include "cli/Report.h"

#include "partslist/PartsList.h"

#include <QByteArray>

namespace cli {

// Columns the text table keeps within.
inline constexpr qsizetype PartsTableWidth = 80;

QByteArray PartsListOutput(const partslist::PartsList &list, OutputFormat format,
                           Language language);

} // namespace cli
