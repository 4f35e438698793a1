/*
 * Answers which combinations of standard resistor values come closest to a target resistance. The
 * command line becomes one set of shared options, then each target text becomes a request that
 * settles its own series and tolerance, and the answer to that request is rendered as text, CSV
 * rows and JSON together. RunFind picks the form to print for a single target, or hands the same
 * per-target function to the batch reader for standard input. Each step returns either its value
 * or an Outcome that ends the work for that target, so a caller has to test for the Outcome before
 * it reads the value.
 */
#include "cli/FindCommand.h"

#include "cli/Arguments.h"
#include "cli/Batch.h"
#include "cli/Format.h"
#include "cli/PartsOptions.h"

#include "marking/ResistorFinder.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

#include <algorithm>

namespace cli {

namespace {

using marking::Arrangement;
using marking::Combination;
using marking::FinderMiss;

// Indexed by the numeric value of a combination's shape, so the order here has to follow that
// enumeration. A shape added there needs a key here, since shapeKey reads the array without a
// bounds check.
constexpr std::array<QStringView, 4> ShapeKeys{u"single", u"series", u"parallel", u"mixed"};

QStringView shapeKey(Arrangement arrangement) {
  return ShapeKeys[static_cast<std::size_t>(marking::FactsOf(arrangement).shape)];
}

// What every target of one command line shares.
struct FindOptions {
  // E24 holds when neither --series nor a tolerance chooses another series.
  marking::ESeries series = marking::ESeries::E24;
  bool seriesGiven = false;
  int most = 3;
  std::optional<int> tolerance; // --tolerance
  std::array<marking::Decimal, 2> range;
  std::vector<marking::Decimal> excluded;
};

// One target with what it resolves to: a tolerance in the target's text
// («4k7 1%») picks the series unless --series did.
struct FindRequest {
  marking::Decimal target;
  marking::ESeries series = marking::ESeries::E24;
  // In hundredths of a per cent, so 500 is 5%.
  int tolerance = 500; // the parts'
  // Not owned: it points at the options RunFind holds, which have to outlive the request.
  // requestOf sets it before answer and missNote dereference it.
  const FindOptions *options = nullptr;
};

// Each arg call fills the lowest-numbered marker still in the text, so the values have to stand in
// the order of the formula's markers: the first goes to %1, the second to %2.
QString formula(const Combination &combination) {
  QString text = marking::FactsOf(combination.arrangement).formula.toString();
  for (const marking::Decimal &value : combination.values)
    text = text.arg(OhmsText(value));
  return text;
}

// Why the closest misses by more than the parts' spread, and what to change.
QString missNote(FinderMiss miss, const FindRequest &request, const Combination &best,
                 const std::vector<marking::Decimal> &stock, Language language) {
  // The advice is added to this sentence. Below, arg applies to the In text alone, because the
  // call binds tighter than +, so a per cent sign in the note is never taken for a marker.
  QString note = OutOfToleranceNote(best.error, request.tolerance, language);
  const int most = request.options->most;
  switch (miss) {
  // front() and back() serve as the smallest and largest value, which relies on the stock being in
  // ascending order and not empty; answer returns before this point when nothing is left. The
  // English text names %2 before %1, but arg goes by number, so both languages take the arguments
  // in the same order.
  case FinderMiss::BelowStock:
    return note + In(language, {u"目標が、使える最小の値 %1 を %2 本並列にした値より小さいため"
                                u"です。--range の下限を下げて下さい。",
                                u" The target is below %2 of the smallest value, %1, in "
                                u"parallel; lower the --range."})
                      .arg(OhmsText(stock.front()))
                      .arg(most);
  case FinderMiss::AboveStock:
    return note + In(language, {u"目標が、使える最大の値 %1 を %2 本直列にした値より大きいため"
                                u"です。--range の上限を上げて下さい。",
                                u" The target is above %2 of the largest value, %1, in "
                                u"series; raise the --range."})
                      .arg(OhmsText(stock.back()))
                      .arg(most);
  case FinderMiss::OutOfTolerance:
  case FinderMiss::None:
    break;
  }
  // The target is within reach of the stock but no combination is close enough, so one remedy is
  // offered, in a fixed order: more parts, then a finer series, then more values. With --max 2 and
  // E24 the note suggests --max 3 and leaves the series for a later run.
  if (most < 3)
    return note + In(language, {u"--max 3 を指定して下さい。", u" Specify --max 3."});
  if (request.series != marking::ESeries::E192)
    return note + In(language, {u"値の細かい系列 (--series E192 など) を指定して下さい。",
                                u" Specify a finer series (--series E192, for example)."});
  return note + In(language, {u"--range を広げるか、--exclude を減らして下さい。",
                              u" Widen --range or exclude fewer values."});
}

// Builds one row in the column order of CsvHeader; the two have to change together. Fields are
// written without quotes, so none may contain a comma. That is why the colours use other
// separators: a space between the bands of one part and a slash between parts.
QString csvRow(const Combination &combination, int tolerance) {
  QStringList colours;
  for (const marking::Decimal &value : combination.values) {
    QStringList names;
    for (const QJsonValue &name : ColourKeys(PartColours(value, tolerance)))
      names.append(name.toString());
    colours.append(names.join(u' '));
  }
  // The six-string arg replaces its markers in a single pass, so text inserted for one field is
  // not searched for markers again. The numbers use the shortest digits that read back to the same
  // double, with a point as decimal sign whatever the locale.
  return QStringLiteral("%1,%2,%3,%4,%5,%6")
      .arg(shapeKey(combination.arrangement), formula(combination),
           QString::number(combination.ohms, 'g', QLocale::FloatingPointShortest),
           QString::number(ErrorPercent(combination.error), 'g', QLocale::FloatingPointShortest),
           combination.exact ? QStringLiteral("true") : QStringLiteral("false"),
           colours.join(u'/'));
}

// Shared by the single answer and the batch over standard input, so both print the same columns.
const QString CsvHeader = QStringLiteral("shape,formula,ohms,error_percent,exact,colours");

// Takes the series values within the range, removes the excluded ones, then finds and ranks the
// combinations. The three output forms are filled in the same loop whatever format was asked for,
// which keeps their order and content in step.
std::variant<RenderedAnswer, Outcome> answer(const FindRequest &request, Language language) {
  const FindOptions &options = *request.options;
  std::vector<marking::Decimal> stock =
      marking::SeriesValues(request.series, options.range[0], options.range[1]);
  // An exclusion works by equality with a stock value. One that names a value outside the series
  // or range removes nothing and is not reported.
  std::erase_if(stock, [&](const marking::Decimal &value) {
    return std::find(options.excluded.begin(), options.excluded.end(), value) !=
           options.excluded.end();
  });
  // Has to come before the search: missNote reads the first and last stock value, which an empty
  // stock does not have.
  if (stock.empty())
    return Failure(ExitBadInput,
                   In(language, {u"使える値がありません。--range を広げるか、"
                                 u"--exclude を減らして下さい。",
                                 u"No values left; widen --range or exclude fewer."}));
  const std::vector<Combination> list = marking::RankedCombinations(
      marking::FindCombinations(request.target, stock, options.most), request.tolerance);
  // Judged against the ranked list and the same stock and part limit as the search, so the note's
  // advice fits the options that were really used.
  const FinderMiss miss =
      marking::MissOf(list, request.tolerance, request.target, stock, options.most);
  QStringList notes;
  if (miss != FinderMiss::None)
    notes.append(missNote(miss, request, list.front(), stock, language));

  RenderedAnswer rendered;
  QJsonArray combinations;
  // The first arg call fills %1 to %5 in one pass; the second puts the part limit into %6.
  rendered.text =
      In(language, {u"目標: %1 (%2、許容差 %3、%4～%5、%6 本まで)\n",
                    u"Target: %1 (%2, tolerance %3, %4 to %5, up to %6 values)\n"})
          .arg(OhmsText(request.target), marking::EntryOf(request.series).name.toString(),
               ToleranceText(request.tolerance), OhmsText(options.range[0]),
               OhmsText(options.range[1]))
          .arg(options.most);
  for (const Combination &combination : list) {
    QJsonArray values;
    for (const marking::Decimal &value : combination.values)
      values.append(marking::ToDouble(value));
    combinations.append(QJsonObject{
        {QStringLiteral("shape"), shapeKey(combination.arrangement).toString()},
        {QStringLiteral("formula"), formula(combination)},
        {QStringLiteral("values"), values},
        {QStringLiteral("ohms"), combination.ohms},
        {QStringLiteral("error_percent"), ErrorPercent(combination.error)},
        {QStringLiteral("exact"), combination.exact},
        {QStringLiteral("within_tolerance"),
         marking::WithinTolerance(combination.error, request.tolerance)},
        {QStringLiteral("colours"), PartColourKeys(combination.values, request.tolerance)}});
    rendered.csvRows.append(csvRow(combination, request.tolerance));
    // Five figures for the reader, 1.2332 kΩ («1.2332e+03» reads back).
    const marking::Decimal ohms =
        marking::ParseResistance(QString::number(combination.ohms, 'g', 5))
            .value_or(marking::Decimal{});
    // The text shows the value rounded to five figures, while the JSON and CSV take
    // combination.ohms unrounded. A combination of 1233.24 Ω is therefore printed from 1233.2
    // here.
    rendered.text += QStringLiteral("\n%1 = %2  %3\n")
                         .arg(formula(combination), OhmsText(ohms),
                              DeviationText(combination.error, combination.exact, language)) +
                     PartLines(combination.values, request.tolerance, language);
  }
  // The blank line sets the notes apart from the combinations. Notes also go into the JSON, but
  // the CSV rows carry none.
  if (!notes.isEmpty())
    rendered.text += u'\n';
  for (const QString &note : notes)
    rendered.text += QStringLiteral("* ") + note + u'\n';
  rendered.json =
      QJsonObject{{QStringLiteral("target"), marking::ToDouble(request.target)},
                  {QStringLiteral("series"), marking::EntryOf(request.series).name.toString()},
                  {QStringLiteral("tolerance"), TolerancePercent(request.tolerance)},
                  {QStringLiteral("combinations"), combinations},
                  {QStringLiteral("notes"), QJsonArray::fromStringList(notes)}};
  return rendered;
}

// The target of a text as parts lists write it, with the tolerance it names.
std::variant<FindRequest, Outcome> requestOf(const QString &text, const FindOptions &options,
                                             Language language) {
  const auto parts = PartsArgument(text, language);
  if (const Outcome *failure = std::get_if<Outcome>(&parts))
    return *failure;
  FindRequest request;
  request.options = &options;
  request.target = std::get<marking::PartsText>(parts).value;
  // Testing the significand catches zero however it was written, whatever the exponent.
  if (request.target.significand == 0)
    return Failure(ExitBadInput, marking::ZeroByCombinationSentence(SentenceLanguageOf(language)));
  // --tolerance wins over a tolerance in the target's text, so «4k7 1%» with --tolerance 5 is
  // treated as 5%.
  const std::optional<int> tolerance =
      options.tolerance ? options.tolerance : std::get<marking::PartsText>(parts).tolerance;
  // A series the user named stays, whatever the tolerance. Otherwise a known tolerance picks the
  // series, so in one batch «4k7 1%» can use another series than a plain «4k7», which keeps the
  // shared one.
  request.series = options.seriesGiven || !tolerance ? options.series
                                                     : marking::SeriesForTolerance(*tolerance, 3);
  // Needs the series settled first, because the parts' tolerance is worked out from it as well as
  // from the optional tolerance.
  request.tolerance = PartTolerance(tolerance, request.series);
  return request;
}

// Reads the options in turn and stops at the first bad one, so one error is reported even if
// several options are wrong.
std::variant<FindOptions, Outcome> optionsOf(const QCommandLineParser &parser, Language language) {
  FindOptions options;
  const auto tolerance = ToleranceOption(parser, language);
  if (const Outcome *failure = std::get_if<Outcome>(&tolerance))
    return *failure;
  options.tolerance = std::get<std::optional<int>>(tolerance);
  const auto series = SeriesOption(parser, marking::ESeries::E24, language);
  if (const Outcome *failure = std::get_if<Outcome>(&series))
    return *failure;
  options.series = std::get<marking::ESeries>(series);
  // Kept apart from the value because E24 alone does not tell a typed --series E24 from the
  // default, and the typed one must not give way to a tolerance.
  options.seriesGiven = parser.isSet(QStringLiteral("series"));
  if (!options.seriesGiven && options.tolerance)
    options.series = marking::SeriesForTolerance(*options.tolerance, 3);
  const auto most = MostPartsOption(parser, language);
  if (const Outcome *failure = std::get_if<Outcome>(&most))
    return *failure;
  options.most = std::get<int>(most);
  // The default range goes through the same parser as a typed one, so DefaultStockRange has to be
  // in the syntax that --range accepts.
  const auto range =
      RangeArgument(parser.isSet(QStringLiteral("range")) ? parser.value(QStringLiteral("range"))
                                                          : DefaultStockRange.toString(),
                    language);
  if (const Outcome *failure = std::get_if<Outcome>(&range))
    return *failure;
  options.range = std::get<std::array<marking::Decimal, 2>>(range);
  // Repeated options and comma lists add up: --exclude 1k,2k2 --exclude 4k7 gives three values.
  // Empty pieces, as after a trailing comma, are skipped.
  for (const QString &option : parser.values(QStringLiteral("exclude")))
    for (const QString &text : option.split(u',', Qt::SkipEmptyParts)) {
      const auto value = ResistanceArgument(text, language);
      // The message is kept but the exit code is set to ExitUsage, since the bad text belongs to
      // an option and not to a target.
      if (const Outcome *failure = std::get_if<Outcome>(&value))
        return Failure(ExitUsage, failure->error);
      options.excluded.push_back(std::get<marking::Decimal>(value));
    }
  return options;
}

} // namespace

// Has to run before the command line is parsed. The option names are repeated as plain strings
// where optionsOf reads them, so a renamed option has to change in both places.
void AddFindOptions(QCommandLineParser &parser, Language language) {
  parser.addPositionalArgument(
      In(language, {u"目標", u"TARGET"}),
      In(language, {u"目標の抵抗値 (例: 5k, 1234, 4k7 1%)。「-」を指定すると、標準入力から 1 行に "
                    u"1 つずつ読み込みます。",
                    u"The resistance to make (for example 5k, 1234, 4k7 1%). With -, one per "
                    u"line of standard input."}),
      In(language, {u"目標...", u"TARGET..."}));
  parser.addOption({QStringLiteral("series"),
                    In(language, {u"使う E 系列 (既定は E24、--tolerance を指定するとその許容差の"
                                  u"系列)。",
                                  u"The E-series of the values (default E24, or the series of "
                                  u"--tolerance)."}),
                    In(language, {u"系列", u"E24"})});
  parser.addOption({QStringLiteral("max"),
                    In(language, {u"組み合わせる抵抗の数の上限: 2 または 3 (既定)。",
                                  u"At most this many values: 2 or 3 (default)."}),
                    QStringLiteral("2|3"), QStringLiteral("3")});
  parser.addOption(ToleranceOptionSpec(language));
  parser.addOption({QStringLiteral("exclude"),
                    In(language, {u"使わない値 (繰り返し指定するか、コンマで区切って指定します)。",
                                  u"A value not to use (repeat it, or separate values by "
                                  u"commas)."}),
                    In(language, {u"抵抗値", u"value"})});
  parser.addOption({QStringLiteral("range"),
                    In(language, {u"使う値の範囲 (既定: 1..10M)。",
                                  u"The range of the values used (default 1..10M)."}),
                    In(language, {u"下限..上限", u"low..high"})});
}

Outcome RunFind(const QCommandLineParser &parser, const CommandContext &context) {
  const Language language = context.language;
  if (auto failure = CheckArgumentCount(parser, 1, 99, context,
                                        {u"目標の抵抗値を指定して下さい。", u"Specify a target."}))
    return *failure;
  const auto parsed = optionsOf(parser, language);
  if (const Outcome *failure = std::get_if<Outcome>(&parsed))
    return *failure;
  const FindOptions &options = std::get<FindOptions>(parsed);
  // Captures the options by reference. They live in parsed until RunFind returns, which also keeps
  // the pointer in each request valid during the batch.
  const auto one = [&](const QString &text) -> std::variant<RenderedAnswer, Outcome> {
    const auto request = requestOf(text, options, language);
    if (const Outcome *failure = std::get_if<Outcome>(&request))
      return *failure;
    return answer(std::get<FindRequest>(request), language);
  };
  // Standard input is read only when the dash is the sole argument; next to others it becomes part
  // of the target's text.
  if (parser.positionalArguments() == QStringList{QStringLiteral("-")})
    return AnswerEachLineRendered(context, one, CsvHeader);
  // Several arguments form one target, not several: an unquoted 4k7 1% arrives as two arguments
  // and is joined back into «4k7 1%».
  const auto result = one(parser.positionalArguments().join(u' '));
  if (const Outcome *failure = std::get_if<Outcome>(&result))
    return *failure;
  const RenderedAnswer &rendered = std::get<RenderedAnswer>(result);
  switch (context.format) {
  case OutputFormat::Json:
    return {ExitSuccess, QJsonDocument(rendered.json).toJson(QJsonDocument::Compact) + '\n', {}};
  case OutputFormat::Csv:
    return {ExitSuccess, (CsvHeader + u'\n' + rendered.csvRows.join(u'\n') + u'\n').toUtf8(), {}};
  case OutputFormat::Text:
    break;
  }
  return {ExitSuccess, rendered.text.toUtf8(), {}};
}

} // namespace cli
