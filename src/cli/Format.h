#pragma once

#include "cli/Language.h"
#include "cli/Report.h"

#include "marking/ColourCode.h"
#include "marking/Decimal.h"
#include "marking/MarkingColours.h"
#include "marking/MarkingSentences.h"
#include "marking/MarkingTolerance.h"
#include "marking/ResistanceText.h"

#include <QJsonArray>
#include <QString>

#include <vector>

namespace cli {

// «4.7 kΩ», «470 Ω»: the window's band-and-code answers write values alike.
using marking::OhmsText;
// «4.465 kΩ～4.935 kΩ», in English «4.465 kΩ – 4.935 kΩ».
QString OhmsRange(marking::Decimal lowest, marking::Decimal highest, Language language);
using marking::ToleranceText;
// A tolerance in per cent, as scripts get it: 500 → 5.
double TolerancePercent(int tolerance);
// The tolerance of a colour reading; for grey the text names the older
// charts' meaning too («±0.01% (旧規格では ±0.05%)»).
void AddTolerance(Report &report, const marking::ColourReading &reading, Language language);
// Grey's older tolerance for scripts, and the TCR of six bands.
void AddOlderToleranceAndTcr(Report &report, const marking::ColourReading &reading,
                             Language language);
// What a zero-ohm part's single black band is, in the window's words.
QString ZeroOhmNote(Language language);
// The language of the sentences shared with the window.
marking::SentenceLanguage SentenceLanguageOf(Language language);
// What stands between two sentences: nothing in Japanese, a space in English.
QString SentenceGap(Language language);
QString ColourName(marking::MarkingColour colour, Language language);
// Names separated by spaces.
QString ColourNames(const std::vector<marking::MarkingColour> &colours, Language language);
// The English names, for scripts.
QJsonArray ColourKeys(const std::vector<marking::MarkingColour> &colours);

} // namespace cli
