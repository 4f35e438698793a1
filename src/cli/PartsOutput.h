#pragma once

// A parts list's resistors as ohmira-cli parts prints them: a table that
// fits 80 columns, one JSON document, or CSV, one line per row. Written piece
// by piece, so that a row of a million designators never stands whole in
// memory.

#include "cli/Language.h"
#include "cli/Report.h"

#include "partslist/PartsList.h"

#include <QByteArrayView>

#include <functional>

namespace cli {

// Columns the text table keeps within.
inline constexpr qsizetype PartsTableWidth = 80;

// Takes the next piece of the answer; false when it could not be written.
using PartsSink = std::function<bool(QByteArrayView piece)>;

// False as soon as the sink refuses a piece.
bool WritePartsList(const partslist::PartsList &list, OutputFormat format, Language language,
                    const PartsSink &sink);

} // namespace cli
