#pragma once

// What find and divider share: the series and range options, the parts'
// tolerance and colours, and how a deviation from the target is written.

#include "cli/Command.h"

#include "marking/Decimal.h"
#include "marking/ESeries.h"
#include "marking/MarkingColours.h"

#include <QCommandLineParser>
#include <QJsonArray>

#include <array>
#include <optional>
#include <variant>
#include <vector>

namespace cli {

// The stock the values come from when find's --range is not given, and
// always for divider: the usual resistor kits.
inline constexpr QStringView DefaultStockRange = u"1..10M";

// --series, or `fallback` without it; a usage failure for no E-series.
std::variant<marking::ESeries, Outcome> SeriesOption(const QCommandLineParser &parser,
                                                     marking::ESeries fallback, Language language);

// «LOW..HIGH» as two resistances above zero, the lower first; a usage
// failure otherwise.
std::variant<std::array<marking::Decimal, 2>, Outcome> RangeArgument(const QString &text,
                                                                     Language language);

// --max, 2 or 3 parts at the most; a usage failure otherwise.
std::variant<int, Outcome> MostPartsOption(const QCommandLineParser &parser, Language language);

// The tolerance the parts have: --tolerance, or the series' own.
int PartTolerance(std::optional<int> tolerance, marking::ESeries series);

// The bands of one part at the parts' tolerance (E3's ±40 % has no band:
// it is drawn as ±20 %, the plain body).
std::vector<marking::MarkingColour> PartColours(marking::Decimal value, int tolerance);
// Each value's colours, for --json: a list of lists of English names.
QJsonArray PartColourKeys(const std::vector<marking::Decimal> &values, int tolerance);
// «  1.3 kΩ     茶 橙 赤 金» for each value, with a line end.
QString PartLines(const std::vector<marking::Decimal> &values, int tolerance, Language language);

// The deviation in per cent to ten figures: without the noise of doubles in
// the last digits (-0.6, not -0.6000000000000005).
double ErrorPercent(double error);
// «目標との差 +0.27%», «目標との差 0% (一致)»: three figures are enough to
// compare.
QString DeviationText(double error, bool exact, Language language);
// The start of the note when even the closest combination misses by more
// than the parts' tolerance.
QString OutOfToleranceNote(double error, int tolerance, Language language);

} // namespace cli
