/*
 * Answers three questions about the E-series, chosen by the arguments: a series alone lists its
 * decade, a series and a value place the value in that series, and a value alone is looked up in
 * the whole table of series. RunSeries decides which, trying the first argument as a series name
 * before reading it as a resistance. Each branch fills a Report with texts for the reader and
 * plain numbers for a script, and hands it to Answer. Values pass through positiveValue first, so
 * zero and unreadable input end as a failure before a series is consulted.
 */
#include "cli/SeriesCommand.h"

#include "cli/Arguments.h"
#include "cli/Format.h"

#include "marking/ESeries.h"
#include "marking/ResistanceText.h"

#include <QJsonArray>
#include <QJsonObject>

namespace cli {

namespace {

// Values per line when a decade is listed as text.
constexpr std::size_t ValuesPerLine = 12;

// Builds the decade twice in one pass: as text in rows of twelve, and as a flat list of numbers
// for JSON and CSV. The 24 values of E24 make two full rows.
Outcome listDecade(marking::ESeries series, const CommandContext &context) {
  const marking::ESeriesEntry &entry = marking::EntryOf(series);
  QStringList lines;
  QStringList line;
  QJsonArray values;
  for (std::size_t i = 0; i < entry.values.size(); ++i) {
    const marking::Decimal value = marking::DecadeValue(series, i);
    line.append(marking::DecimalText(value, entry.figures - 1));
    values.append(marking::ToDouble(value));
    if (line.size() == qsizetype(ValuesPerLine)) {
      lines.append(line.join(u' '));
      line.clear();
    }
  }
  // A last row that is not full is still waiting here. The six values of E6 never fill a row, so
  // this line is what shows them.
  if (!line.isEmpty())
    lines.append(line.join(u' '));
  Report report;
  report.add(QStringLiteral("series"), In(context.language, {u"系列", u"Series"}),
             entry.name.toString(), entry.name.toString());
  report.add(QStringLiteral("count"), In(context.language, {u"値の数", u"Values"}),
             QString::number(entry.values.size()), qint64(entry.values.size()));
  report.add(QStringLiteral("values"), In(context.language, {u"値", u"Decade"}), lines.join(u'\n'),
             values);
  return Answer(report, context);
}

// A value above zero, or the failure that says why it is none.
std::variant<marking::Decimal, Outcome> positiveValue(const QString &text, Language language) {
  // Holds either the value or a finished failure, which is passed on unchanged.
  const auto parsed = ResistanceArgument(text, language);
  if (std::holds_alternative<Outcome>(parsed))
    return parsed;
  // Zero reads as a resistance but has no place in a series, so it is refused here, before
  // PlaceInSeries is asked.
  if (std::get<marking::Decimal>(parsed).significand == 0)
    return Failure(ExitBadInput, marking::ZeroInNoSeriesSentence(SentenceLanguageOf(language)) +
                                     In(language, {u"0 Ω より大きい値を指定して下さい。",
                                                   u" Specify a value above 0 Ω."}));
  return parsed;
}

// The series that hold a value, and its neighbours in each.
Outcome seriesOfValue(marking::Decimal value, const CommandContext &context) {
  const Language language = context.language;
  Report report;
  report.add(QStringLiteral("ohms"), In(language, {u"抵抗値", u"Resistance"}), OhmsText(value),
             marking::ToDouble(value));
  QStringList members;
  QJsonArray places;
  // Kept back until the loop ends: a report prints its fields in the order they were added, and
  // the list of members, known only after the last series, goes above these lines.
  std::vector<std::pair<QString, QString>> lines;
  for (const marking::ESeriesEntry &entry : marking::ESeriesTable) {
    const marking::SeriesPlace place = marking::PlaceInSeries(entry.series, value);
    const QString name = entry.name.toString();
    // Membership is noted before E3 is skipped, so 2.2 kΩ is named as a member of E3 although E3
    // gets no line of its own.
    if (place.member)
      members.append(name);
    if (entry.series == marking::ESeries::E3)
      continue; // too coarse to be of help beside E6
    places.append(QJsonObject{{QStringLiteral("series"), name},
                              {QStringLiteral("member"), place.member},
                              {QStringLiteral("below"), marking::ToDouble(place.below)},
                              {QStringLiteral("above"), marking::ToDouble(place.above)},
                              {QStringLiteral("nearest"), marking::ToDouble(place.nearest)}});
    // In the words of the band-and-code window's result.
    lines.emplace_back(name, marking::SeriesPlaceText(place, SentenceLanguageOf(language)));
  }
  report.add(QStringLiteral("member_of"), In(language, {u"含まれる系列", u"In the series"}),
             members.isEmpty() ? In(language, {u"なし", u"none"})
                               : members.join(QStringLiteral(", ")),
             QJsonArray::fromStringList(members));
  // The undefined value keeps these lines out of JSON and CSV, where the empty key would otherwise
  // turn up.
  for (const auto &[name, text] : lines)
    report.add(QString(), name, text, QJsonValue::Undefined);
  // The counterpart for scripts: with an empty text it has no line for the reader. In CSV each
  // series becomes key=value pairs joined by semicolons, and the series are joined by spaces.
  report.add(QStringLiteral("series"), QString(), QString(), places);
  return Answer(report, context);
}

Outcome placeValue(marking::ESeries series, const QString &text, const CommandContext &context) {
  const Language language = context.language;
  const auto parsed = positiveValue(text, language);
  if (const Outcome *failure = std::get_if<Outcome>(&parsed))
    return *failure;
  const marking::Decimal value = std::get<marking::Decimal>(parsed);
  const marking::SeriesPlace place = marking::PlaceInSeries(series, value);
  const QString name = marking::EntryOf(series).name.toString();
  Report report;
  report.add(QStringLiteral("series"), In(language, {u"系列", u"Series"}), name, name);
  report.add(QStringLiteral("ohms"), In(language, {u"抵抗値", u"Resistance"}), OhmsText(value),
             marking::ToDouble(value));
  report.add(QStringLiteral("member"), In(language, {u"系列に含まれる", u"In the series"}),
             place.member ? In(language, {u"はい", u"yes"}) : In(language, {u"いいえ", u"no"}),
             place.member);
  report.add(QStringLiteral("below"), In(language, {u"下の値", u"Below"}), OhmsText(place.below),
             marking::ToDouble(place.below));
  report.add(QStringLiteral("above"), In(language, {u"上の値", u"Above"}), OhmsText(place.above),
             marking::ToDouble(place.above));
  report.add(QStringLiteral("nearest"), In(language, {u"最も近い値", u"Nearest"}),
             OhmsText(place.nearest), marking::ToDouble(place.nearest));
  return Answer(report, context);
}

} // namespace

// The parser uses these descriptions for its help text only; how many arguments are accepted is
// checked in RunSeries.
void AddSeriesOptions(QCommandLineParser &parser, Language language) {
  parser.addPositionalArgument(
      In(language, {u"系列", u"SERIES"}),
      In(language, {u"E3, E6, E12, E24, E48, E96, E192。", u"E3, E6, E12, E24, E48, E96 or E192."}),
      In(language, {u"[系列]", u"[SERIES]"}));
  parser.addPositionalArgument(
      In(language, {u"抵抗値", u"VALUE"}),
      In(language, {u"抵抗値。指定すると、系列に含まれるかどうかと前後の値を表示します。"
                    u"省略すると 1 ディケード分の全値を表示します。系列を省略すると、値を含む"
                    u"系列と各系列で近い値を表示します。",
                    u"A resistance to look up (without it, the decade's values). Without a "
                    u"series, the series that hold the value and its nearest values in each."}),
      In(language, {u"[抵抗値]", u"[VALUE]"}));
}

Outcome RunSeries(const QCommandLineParser &parser, const CommandContext &context) {
  const Language language = context.language;
  if (auto failure = CheckArgumentCount(
          parser, 1, 2, context,
          {u"E 系列の名前か抵抗値を指定して下さい。", u"Specify an E-series or a resistance."}))
    return *failure;
  const QStringList arguments = parser.positionalArguments();
  // The count check above guarantees a first argument, so at(0) is within range.
  const std::optional<marking::ESeries> series = marking::FindESeries(arguments.at(0));
  if (!series) {
    // Not a series: a value, unless it is neither.
    const marking::ResistanceReading reading = marking::ReadResistance(arguments.at(0));
    // A text that is a resistance with some other fault goes this way too, so that positiveValue
    // can answer with that fault. Only a text that is no value at all is reported as an unknown
    // series.
    if (reading.value || reading.fault != marking::ResistanceFault::NotAValue) {
      // Tested before the count check below, which would refuse the two arguments without saying
      // that their order is the trouble: 4.7k E24 is answered with the command turned round.
      if (arguments.size() == 2 && marking::FindESeries(arguments.at(1)))
        return Failure(
            ExitUsage,
            In(language, {u"系列は抵抗値の前に指定して下さい (例: ohmira-cli series %1 %2)。",
                          u"The series goes before the value (ohmira-cli series %1 %2)."})
                .arg(arguments.at(1), AsTyped(arguments.at(0))));
      // A value in first place stands alone, so the limit of two arguments narrows to one.
      if (auto failure = CheckArgumentCount(parser, 1, 1, context, {}))
        return *failure;
      const auto value = positiveValue(arguments.at(0), language);
      if (const Outcome *failure = std::get_if<Outcome>(&value))
        return *failure;
      return seriesOfValue(std::get<marking::Decimal>(value), context);
    }
    return NotASeries(arguments.at(0), language);
  }
  // One or two arguments are left as possibilities here, and the second can only be the value.
  if (arguments.size() == 1)
    return listDecade(*series, context);
  return placeValue(*series, arguments.at(1), context);
}

} // namespace cli
