#include "cli/SeriesCommand.h"

#include "cli/Arguments.h"
#include "cli/Format.h"

#include "marking/ESeries.h"

#include <QJsonArray>

namespace cli {

namespace {

// Values per line when a decade is listed as text.
constexpr std::size_t ValuesPerLine = 12;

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

Outcome placeValue(marking::ESeries series, const QString &text, const CommandContext &context) {
  const Language language = context.language;
  const auto parsed = ResistanceArgument(text, language);
  if (const Outcome *failure = std::get_if<Outcome>(&parsed))
    return *failure;
  const marking::Decimal value = std::get<marking::Decimal>(parsed);
  if (value.significand == 0)
    return Failure(ExitBadInput,
                   In(language, {u"0 Ω は E 系列にありません。", u"0 Ω is in no E-series."}));
  const marking::SeriesPlace place = marking::PlaceInSeries(series, value);
  const QString name = marking::EntryOf(series).name.toString();
  Report report;
  report.add(QStringLiteral("series"), In(language, {u"系列", u"Series"}), name, name);
  report.add(QStringLiteral("ohms"), In(language, {u"抵抗値", u"Resistance"}), OhmsText(value),
             marking::ToDouble(value));
  report.add(QStringLiteral("member"), In(language, {u"系列の値", u"In the series"}),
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

void AddSeriesOptions(QCommandLineParser &parser, Language language) {
  parser.addPositionalArgument(QStringLiteral("SERIES"),
                               In(language, {u"E3, E6, E12, E24, E48, E96, E192。",
                                             u"E3, E6, E12, E24, E48, E96 or E192."}));
  parser.addPositionalArgument(
      QStringLiteral("VALUE"),
      In(language, {u"調べる抵抗値 (省略すると 1 桁分の値を示します)。",
                    u"A resistance to look up (without it, the decade's values)."}),
      QStringLiteral("[VALUE]"));
}

Outcome RunSeries(const QCommandLineParser &parser, const CommandContext &context) {
  if (auto failure = CheckArgumentCount(parser, 1, 2, context.language))
    return *failure;
  const QStringList arguments = parser.positionalArguments();
  const std::optional<marking::ESeries> series = marking::FindESeries(arguments.at(0));
  if (!series)
    return Failure(ExitUsage,
                   In(context.language, {u"「%1」は E 系列の名前ではありません (E3 … E192)。",
                                         u"'%1' is not an E-series (E3 … E192)."})
                       .arg(arguments.at(0)));
  if (arguments.size() == 1)
    return listDecade(*series, context);
  return placeValue(*series, arguments.at(1), context);
}

} // namespace cli
