#pragma once

// What the band-and-code window's 組み合わせ and 分圧 pages answer, as plain
// functions over the finder and the divider of the marking rules: the texts
// typed turned into a search, each found combination as a line of text and
// the bands of its parts, and a note when the best misses.

#include "marking/Decimal.h"
#include "marking/ESeries.h"
#include "marking/MarkingColours.h"

#include <QString>
#include <QStringView>

#include <array>
#include <optional>
#include <vector>

namespace ui::markings {

// The series the pages offer, coarse to fine.
inline constexpr std::array<marking::ESeries, 7> OfferedSeries{
    marking::ESeries::E3,  marking::ESeries::E6,  marking::ESeries::E12, marking::ESeries::E24,
    marking::ESeries::E48, marking::ESeries::E96, marking::ESeries::E192};
// The values the parts come from unless another range is typed.
inline constexpr QStringView DefaultRange = u"1..10M";

// A part of a combination: its value and the bands it has at the series'
// tolerance.
struct FoundPart {
  marking::Decimal value;
  std::vector<marking::MarkingColour> colours;
};

// One combination: «1.3 kΩ ∥ 24 kΩ = 1.2332 kΩ», «目標との差 -0.065%», its
// parts. For a divider the parts of R1 come first, then those of R2.
struct FoundRow {
  QString formula;
  QString difference;
  bool withinTolerance = false;
  std::vector<FoundPart> parts;
  // The whole row in words, as a screen reader says it and コピー copies it.
  QString text() const;
};

struct FoundAnswer {
  std::vector<FoundRow> rows;
  QString message; // a refusal, or the note of a best that misses
};

struct FinderAsk {
  QString target;
  marking::ESeries series = marking::ESeries::E24;
  int most = 3;     // 1 to 3 parts
  QString excluded; // values not to use, separated by spaces or commas
  QString range;    // «下限..上限», empty for DefaultRange
};
FoundAnswer AnswerFinder(const FinderAsk &ask);

struct DividerAsk {
  QString vin;
  QString vout;  // Vout, or empty when a ratio is typed
  QString ratio; // Vout / Vin, used when Vout is empty
  marking::ESeries series = marking::ESeries::E24;
  int parts = 2; // 2 or 3
  QString range; // R1 + R2, «下限..上限»; empty for any total
};
FoundAnswer AnswerDivider(const DividerAsk &ask);

// «目標との差 +2.00%»; «目標との差 0% (一致)» when exact.
QString DifferenceText(double error, bool exact);

} // namespace ui::markings
