#pragma once

// One record of a parts list as a part: its designators and cells by
// column, whether it is a resistor and, if not, why it is left out.

#include "partslist/Designators.h"
#include "partslist/PartsList.h"
#include "partslist/Records.h"

#include <QString>

#include <optional>
#include <variant>

namespace partslist {

struct PartLine {
  qint64 line = 0;
  Designators refs;
  QString refsText;               // as written
  std::optional<qint64> quantity; // from its own column
  QString value;                  // the value cell, or the words of a line without a header
  QString footprint;
  QString partNumber;
  QString description;
  QString device;               // the symbol or library part, for the kind of part
  std::optional<int> tolerance; // from its own column
  QString power;                // from its own column
  bool dnp = false;             // from a DNP or fitted column
  bool network = false;
  Designators checked; // the 済 column of a saved list
};

struct Skipped {
  SkipReason reason;
  QString refs;
};
// Blank lines, repeated headers and rules are neither parts nor skipped.
struct Ignored {};

using LineReading = std::variant<PartLine, Skipped, Ignored>;

LineReading ReadPartLine(const Record &record, const Layout &layout);

// «3», «3 pcs», «x3», «3.0»: a quantity cell.
std::optional<qint64> QuantityOfCell(QStringView cell);

// What a designator's prefix says a part is: nothing for a resistor, a
// network is marked; the reason for any other part.
struct PrefixKind {
  bool resistor = false;
  bool network = false;
  std::optional<SkipReason> otherwise;
};
PrefixKind KindOfPrefix(const QString &prefix);

} // namespace partslist
