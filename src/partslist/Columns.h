#pragma once

// The columns of a parts list by their header names, in English, German,
// French and Japanese, and the kind of list a header shows.

#include "partslist/PartsList.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>
#include <vector>

namespace partslist {

enum class Column {
  Designator,
  Value,
  Footprint,
  Quantity,
  Dnp,    // marked when left off
  Fitted, // marked when placed
  Description,
  PartNumber,   // the maker's
  SupplierPart, // the shop's, «LCSC»
  Tolerance,
  Power,
  Device, // the symbol or library part, «R-EU_R0603», «Cmp name»
  Checked,
};

// The column a header cell names, if it is one of ours.
std::optional<Column> ColumnOfName(QStringView name);

// Which column each field of a header row is; nothing when the row is no
// header (it must name the designators or the value, and one more).
std::optional<std::vector<std::optional<Column>>> HeaderColumns(const QStringList &fields);

// The kind of list, from its header and the lines before it.
Format FormatOf(const QStringList &header, const QStringList &linesBefore, QChar separator,
                bool markdown);

} // namespace partslist
