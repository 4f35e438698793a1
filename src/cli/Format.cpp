#include "cli/Format.h"

#include "model/MarkingTolerance.h"

#include <array>

namespace cli {

namespace {

struct Prefix {
  int exponent;
  QStringView text;
};
constexpr std::array<Prefix, 4> Prefixes{{{12, u"T"}, {9, u"G"}, {6, u"M"}, {3, u"k"}}};

} // namespace

QString OhmsText(model::Decimal value) {
  const int lead = model::SignificantFigures(value) + value.exponent; // digits before the point
  for (const Prefix &prefix : Prefixes)
    if (value.significand != 0 && lead > prefix.exponent)
      return model::DecimalText({value.significand, value.exponent - prefix.exponent}) + u' ' +
             prefix.text.toString() + QStringLiteral("Ω");
  return model::DecimalText(value) + QStringLiteral(" Ω");
}

QString ToleranceText(int tolerance) {
  return QStringLiteral("±") + model::ToleranceNumberText(tolerance) + QStringLiteral(" %");
}

double TolerancePercent(int tolerance) {
  return model::ToDouble(model::MakeDecimal(tolerance, -2));
}

void AddTolerance(Report &report, const model::ColourReading &reading, Language language) {
  QString text = ToleranceText(reading.tolerance);
  if (model::ToleranceColour(reading) == model::MarkingColour::Grey)
    text += In(language, {u"（古い表では %1）", u" (older charts: %1)"})
                .arg(ToleranceText(model::GreyOlderTolerance));
  report.add(QStringLiteral("tolerance"), In(language, {u"誤差", u"Tolerance"}), text,
             TolerancePercent(reading.tolerance));
}

void AddOlderToleranceAndTcr(Report &report, const model::ColourReading &reading,
                             Language language) {
  // Grey's older meaning, already named in the tolerance's text.
  report.add(QStringLiteral("older_tolerance"), QString(), QString(),
             model::ToleranceColour(reading) == model::MarkingColour::Grey
                 ? QJsonValue(TolerancePercent(model::GreyOlderTolerance))
                 : QJsonValue());
  report.add(QStringLiteral("tcr"), In(language, {u"温度係数", u"TCR"}),
             reading.tcr ? QStringLiteral("%1 ppm/K").arg(*reading.tcr) : QString(),
             reading.tcr ? QJsonValue(*reading.tcr) : QJsonValue());
}

QString ColourName(model::MarkingColour colour, Language language) {
  const model::MarkingColourFacts &facts = model::FactsOf(colour);
  return (language == Language::English ? facts.english : facts.japanese).toString();
}

QString ColourNames(const std::vector<model::MarkingColour> &colours, Language language) {
  QStringList names;
  for (model::MarkingColour colour : colours)
    names.append(ColourName(colour, language));
  return names.join(u' ');
}

QJsonArray ColourKeys(const std::vector<model::MarkingColour> &colours) {
  QJsonArray keys;
  for (model::MarkingColour colour : colours)
    keys.append(model::FactsOf(colour).english.toString());
  return keys;
}

} // namespace cli
