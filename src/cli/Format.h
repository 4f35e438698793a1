#pragma once

#include "cli/Language.h"
#include "cli/Report.h"

#include "model/ColourCode.h"
#include "model/Decimal.h"
#include "model/MarkingColours.h"

#include <QJsonArray>
#include <QString>

#include <vector>

namespace cli {

// «4.7 kΩ», «470 Ω», «0.47 Ω», «2.2 MΩ»: an SI prefix from a kilohm up.
QString OhmsText(model::Decimal value);
// «±5 %», «±0.25 %».
QString ToleranceText(int tolerance);
// A tolerance in per cent, as scripts get it: 500 → 5.
double TolerancePercent(int tolerance);
// The tolerance of a colour reading; for grey the text names the older
// charts' meaning too («±0.01 % (older charts: ±0.05 %)»).
void AddTolerance(Report &report, const model::ColourReading &reading, Language language);
// Grey's older tolerance for scripts, and the TCR of six bands.
void AddOlderToleranceAndTcr(Report &report, const model::ColourReading &reading,
                             Language language);
QString ColourName(model::MarkingColour colour, Language language);
// Names separated by spaces.
QString ColourNames(const std::vector<model::MarkingColour> &colours, Language language);
// The English names, for scripts.
QJsonArray ColourKeys(const std::vector<model::MarkingColour> &colours);

} // namespace cli
