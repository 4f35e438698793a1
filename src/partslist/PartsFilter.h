#pragma once

// Finding and ordering the rows of a parts list as its reader thinks of them:
// by the resistance, not its text.

#include "partslist/PartsList.h"

#include "marking/Decimal.h"

#include <QString>
#include <QStringView>

#include <optional>

namespace partslist {

// Whether a row answers a filter typed by the user: a resistance («120»,
// «4k7», «4.7 kΩ») finds the rows of that value, never a footprint or part
// number that merely contains the digits («1206»); a designator («R12», «r12»)
// finds the row that holds exactly it; any other text is looked for in the
// value as written and the part number, ignoring case. An empty filter finds
// every row.
bool MatchesFilter(const ResistorRow &row, QStringView filter);

// The same filter read once, for a table that asks it of every row.
class RowFilter {
public:
  explicit RowFilter(QStringView filter);
  bool matches(const ResistorRow &row) const;

private:
  QString text_;
  bool designator_ = false; // a designator with a number, «R12»
  std::optional<marking::Decimal> ohms_;
  std::optional<int> tolerance_;
};

// Whether the row's parts have this resistance.
bool HasValue(const ResistorRow &row, marking::Decimal ohms);

// Orders rows by their resistance (1 kΩ before 100 kΩ), then tolerance,
// package and part number; rows without a value come last, by their text.
// -1, 0 or 1.
int CompareRows(const ResistorRow &a, const ResistorRow &b);
// The resistance as a number to sort by (for a proxy model's sort role):
// rows without a value sort after every value.
double ValueSortKey(const ResistorRow &row);

} // namespace partslist
