/*
 * Turns tolerances, colours and value ranges into the wording people read and the values scripts
 * read. The readable text follows the chosen language, while script values stay the same in both.
 * The report helpers add both forms of a fact together, using the small conversions here.
 */
#include "cli/Format.h"

#include "marking/MarkingTolerance.h"

#include <array>

namespace cli {

// Exponent -2 turns hundredths of a per cent into per cent: 25 becomes 0.25.
double TolerancePercent(int tolerance) {
  return marking::ToDouble(marking::MakeDecimal(tolerance, -2));
}

// The number for scripts is the current tolerance even for grey. The older meaning appears in the
// text here and gets its own key from AddOlderToleranceAndTcr.
void AddTolerance(Report &report, const marking::ColourReading &reading, Language language) {
  QString text = ToleranceText(reading.tolerance);
  if (marking::ToleranceColour(reading) == marking::MarkingColour::Grey)
    text += In(language, {u" (旧規格では %1)", u" (older charts: %1)"})
                .arg(ToleranceText(marking::GreyOlderTolerance));
  report.add(QStringLiteral("tolerance"), In(language, {u"許容差", u"Tolerance"}), text,
             TolerancePercent(reading.tolerance));
}

// Both keys are added for each reading, with a JSON null where there is no value, so a script need
// not tell a missing key from an absent fact.
void AddOlderToleranceAndTcr(Report &report, const marking::ColourReading &reading,
                             Language language) {
  // Grey's older meaning, already named in the tolerance's text.
  report.add(QStringLiteral("older_tolerance"), QString(), QString(),
             marking::ToleranceColour(reading) == marking::MarkingColour::Grey
                 ? QJsonValue(TolerancePercent(marking::GreyOlderTolerance))
                 : QJsonValue());
  report.add(QStringLiteral("tcr"), In(language, {u"温度係数", u"TCR"}),
             reading.tcr ? QStringLiteral("%1 ppm/K").arg(*reading.tcr) : QString(),
             reading.tcr ? QJsonValue(*reading.tcr) : QJsonValue());
}

QString ZeroOhmNote(Language language) {
  return marking::ZeroOhmSentence(SentenceLanguageOf(language));
}

marking::SentenceLanguage SentenceLanguageOf(Language language) {
  return language == Language::English ? marking::SentenceLanguage::English
                                       : marking::SentenceLanguage::Japanese;
}

QString SentenceGap(Language language) {
  return language == Language::English ? QStringLiteral(" ") : QString();
}

// Does not sort its arguments; the caller passes the lower one first.
QString OhmsRange(marking::Decimal lowest, marking::Decimal highest, Language language) {
  return OhmsText(lowest) + In(language, {u"～", u" – "}) + OhmsText(highest);
}

QString ColourName(marking::MarkingColour colour, Language language) {
  const marking::MarkingColourFacts &facts = marking::FactsOf(colour);
  return (language == Language::English ? facts.english : facts.japanese).toString();
}

QString ColourNames(const std::vector<marking::MarkingColour> &colours, Language language) {
  QStringList names;
  for (marking::MarkingColour colour : colours)
    names.append(ColourName(colour, language));
  return names.join(u' ');
}

// Keeps the order and repeats of the bands, since a colour's meaning depends on its position.
QJsonArray ColourKeys(const std::vector<marking::MarkingColour> &colours) {
  QJsonArray keys;
  for (marking::MarkingColour colour : colours)
    keys.append(marking::FactsOf(colour).english.toString());
  return keys;
}

} // namespace cli
