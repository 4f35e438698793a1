/*
 * Turns option texts into values, and computed parts into text or JSON. The functions that check
 * an option return a variant: the value, or a finished failure Outcome for the caller to pass on.
 * PartColours is where a value becomes colours, and both the JSON keys and the text lines are
 * built on it, so they show the same bands. No state is kept between calls.
 */
#include "cli/PartsOptions.h"

#include "cli/Arguments.h"
#include "cli/Format.h"

#include "marking/ColourCode.h"
#include "marking/ResistanceText.h"
#include "marking/ResistorFinder.h"

namespace cli {

std::variant<marking::ESeries, Outcome> SeriesOption(const QCommandLineParser &parser,
                                                     marking::ESeries fallback, Language language) {
  // The fallback stands in only for a missing option; an empty name given with --series is looked
  // up like the others.
  if (!parser.isSet(QStringLiteral("series")))
    return fallback;
  const QString name = parser.value(QStringLiteral("series"));
  if (const std::optional<marking::ESeries> series = marking::FindESeries(name))
    return *series;
  return NotASeries(name, language);
}

std::variant<std::array<marking::Decimal, 2>, Outcome> RangeArgument(const QString &text,
                                                                     Language language) {
  const QStringList ends = text.split(QStringLiteral(".."));
  const auto bad = [&] {
    return Failure(ExitUsage,
                   In(language, {u"--range には「下限..上限」の形で抵抗値を指定して下さい "
                                 u"(例: 10..1M、指定値: %1)。",
                                 u"--range takes LOW..HIGH (for example 10..1M): %1"})
                       .arg(AsTyped(text)));
  };
  // «10..1M» splits into two ends; «10» gives one and «1..2..3» three, and both are refused.
  if (ends.size() != 2)
    return bad();
  const auto lowest = marking::ParseResistance(ends[0]);
  const auto highest = marking::ParseResistance(ends[1]);
  // Only the low end is tested for zero: with a low end above it, a zero high end fails the
  // comparison below.
  if (!lowest || !highest || lowest->significand == 0)
    return bad();
  // Equal ends pass, so «100..100» is a range of one value.
  if (marking::Compare(*lowest, *highest) > 0)
    return Failure(ExitUsage,
                   In(language, {u"--range の下限が上限より大きくなっています。下限..上限の順に"
                                 u"指定して下さい。",
                                 u"The low end of --range is above the high end; "
                                 u"give LOW..HIGH."}));
  return std::array{*lowest, *highest};
}

std::variant<int, Outcome> MostPartsOption(const QCommandLineParser &parser, Language language) {
  const QString most = parser.value(QStringLiteral("max"));
  // The text itself is compared, so «02» fails too, and toInt below meets nothing but 2 or 3.
  if (most != u"2" && most != u"3")
    return Failure(ExitUsage,
                   In(language, {u"--max には 2 または 3 を指定して下さい (指定値: %1)。",
                                 u"--max takes 2 or 3: %1"})
                       .arg(AsTyped(most)));
  return most.toInt();
}

int PartTolerance(std::optional<int> tolerance, marking::ESeries series) {
  return tolerance.value_or(marking::EntryOf(series).tolerance);
}

std::vector<marking::MarkingColour> PartColours(marking::Decimal value, int tolerance) {
  marking::ColourRequest request;
  request.value = value;
  request.tolerance = marking::ColourOfTolerance(tolerance) ? tolerance : marking::NoBandTolerance;
  const marking::ColourEncoding encoding = marking::EncodeColours(request);
  // Without a reading the list is empty; PartColourKeys still appends an entry for that value, so
  // its array stays in step with the values.
  return encoding.reading ? encoding.reading->colours : std::vector<marking::MarkingColour>();
}

QJsonArray PartColourKeys(const std::vector<marking::Decimal> &values, int tolerance) {
  QJsonArray colours;
  for (const marking::Decimal &value : values)
    colours.append(ColourKeys(PartColours(value, tolerance)));
  return colours;
}

QString PartLines(const std::vector<marking::Decimal> &values, int tolerance, Language language) {
  QString out;
  for (const marking::Decimal &value : values)
    out += QStringLiteral("  %1  %2\n")
               .arg(OhmsText(value).leftJustified(9),
                    ColourNames(PartColours(value, tolerance), language));
  return out;
}

double ErrorPercent(double error) {
  // The detour through text does the rounding: 'g' with 10 keeps ten significant digits, not ten
  // decimals, so an error of 1/3 becomes 33.33333333.
  return QString::number(error * 100, 'g', 10).toDouble();
}

QString DeviationText(double error, bool exact, Language language) {
  // The caller decides what is exact, and that wins over `error`: a tiny remainder from double
  // arithmetic still reads as 0%.
  if (exact)
    return In(language, {u"目標との差 0% (一致)", u"off target 0% (exact)"});
  return In(language, {u"目標との差 %1", u"off target %1"}).arg(marking::SignedPercentText(error));
}

QString OutOfToleranceNote(double error, int tolerance, Language language) {
  return In(language, {u"最も近い組み合わせでも目標との差が %1 あり、許容差 %2 を"
                       u"超えています。",
                       u"The closest combination is off target by %1, more than the "
                       u"tolerance %2."})
      .arg(marking::SignedPercentText(error), ToleranceText(tolerance));
}

} // namespace cli
