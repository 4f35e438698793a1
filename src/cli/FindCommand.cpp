/*
 * Searches a stock of standard resistor values for combinations that come close to a wanted
 * resistance and prints them as JSON, CSV or text. RunFind has requestOf turn the parsed command
 * line into a FindRequest or a failing Outcome, builds the stock from its series and range, takes
 * out the excluded values and passes the rest to marking::FindCombinations. The result goes
 * through chosen, which orders it, to answer, which writes it. AddFindOptions has to run on the
 * same parser before parsing, because requestOf relies on the option names and the default
 * registered there.
 */
#include "cli/FindCommand.h"

#include "cli/Arguments.h"
#include "cli/Format.h"

#include "marking/ColourCode.h"
#include "marking/MarkingTolerance.h"
#include "marking/ResistorFinder.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace cli {

namespace {

using marking::Arrangement;
using marking::Combination;
using marking::CombinationShape;

// Indexed by the numeric value of the shape in marking::FactsOf, so the order here has to follow
// that enum. The words themselves go out in JSON and CSV.
constexpr std::array<QStringView, 4> ShapeKeys{u"single", u"series", u"parallel", u"mixed"};

QStringView shapeKey(Arrangement arrangement) {
  return ShapeKeys[static_cast<std::size_t>(marking::FactsOf(arrangement).shape)];
}

// The stock the values come from when --range is not given: the usual
// resistor kits.
const QString DefaultRange = QStringLiteral("1..10M");

struct FindRequest {
  marking::Decimal target;
  marking::ESeries series = marking::ESeries::E24;
  // 2 or 3 once requestOf has checked it.
  int most = 3;
  // Stays empty when neither --tolerance nor the target text gives one; the series then does not
  // depend on it.
  std::optional<int> tolerance;
  // After requestOf, lowest is not zero and not above highest; the two may be equal.
  marking::Decimal lowest;
  marking::Decimal highest;
  std::vector<marking::Decimal> excluded;
};

// The error in per cent to ten figures: without the noise of doubles in the
// last digits (-0.6, not -0.6000000000000005).
double errorPercent(const Combination &combination) {
  // Reading the ten-figure text back gives the double nearest to it, which then prints in its
  // short form again.
  return QString::number(combination.error * 100, 'g', 10).toDouble();
}

// «+0.27%», «-1.3%», «0%»: three figures are enough to compare.
QString errorText(double error) {
  const double percent = error * 100;
  // Zero has to leave here: its log10 is minus infinity, which cannot be cast to int below.
  if (percent == 0)
    return QStringLiteral("0%");
  // Fixed point, never «3.03e-05».
  const int decimals = std::max(0, 2 - int(std::floor(std::log10(std::abs(percent)))));
  // A negative number brings its own minus sign; the plus has to be added.
  return (percent > 0 ? QStringLiteral("+") : QString()) + QString::number(percent, 'f', decimals) +
         u'%';
}

// What a result says: exact answers first, then the best of each shape (one
// value, two in series, two in parallel, three), closest first.
std::vector<Combination> chosen(const marking::FinderResult &result) {
  std::vector<Combination> list = result.exact;
  // Holds list by reference, so it also sees what the loop below has added. The values are
  // compared in order: the same pair the other way round counts as a different answer.
  const auto known = [&](const Combination &c) {
    return std::any_of(list.begin(), list.end(), [&](const Combination &other) {
      return other.arrangement == c.arrangement && other.values == c.values;
    });
  };
  // The closest three-value entry of result.best. It can be added only after the loop, when the
  // entries have all been compared; on a tie the earlier one stays.
  std::optional<Combination> three;
  for (const Combination &best : result.best) {
    if (best.values.size() == 3) {
      if (!three || std::abs(best.error) < std::abs(three->error))
        three = best;
    } else if (!known(best)) {
      list.push_back(best);
    }
  }
  // If the closest one is already among the exact answers, no other three-value entry takes its
  // place.
  if (three && !known(*three))
    list.push_back(*three);
  // The sort starts behind the exact answers, which keep the finder's order at the front. The
  // start is worked out here, after the last push_back, since growing the vector invalidates
  // iterators.
  std::stable_sort(list.begin() + std::ptrdiff_t(result.exact.size()), list.end(),
                   [](const Combination &a, const Combination &b) {
                     // The sign does not count: -0.3% and +0.3% tie, and then the answer with
                     // fewer resistors comes first. Entries equal in both keep their order from
                     // result.best.
                     if (std::abs(a.error) != std::abs(b.error))
                       return std::abs(a.error) < std::abs(b.error);
                     return a.values.size() < b.values.size();
                   });
  return list;
}

QString formula(const Combination &combination) {
  QString text = marking::FactsOf(combination.arrangement).formula.toString();
  // QString::arg fills the lowest-numbered marker left, so the first value goes to %1 and the next
  // to %2. The order of combination.values therefore has to match the formula's markers.
  for (const marking::Decimal &value : combination.values)
    text = text.arg(OhmsText(value));
  return text;
}

Outcome answer(const FindRequest &request, const std::vector<Combination> &list,
               const CommandContext &context) {
  const Language language = context.language;
  // The tolerance of the request applies to the bands of each value. If the encoder gives no
  // reading the list is empty, and the value is still printed, without colours.
  const auto coloursOf = [&](marking::Decimal value) {
    marking::ColourRequest colours;
    colours.value = value;
    colours.tolerance = request.tolerance;
    const marking::ColourEncoding encoding = marking::EncodeColours(colours);
    return encoding.reading ? encoding.reading->colours : std::vector<marking::MarkingColour>();
  };
  if (context.format == OutputFormat::Json) {
    QJsonArray combinations;
    for (const Combination &combination : list) {
      // Filled in step: colours[i] is the array of band names for values[i].
      QJsonArray values, colours;
      for (const marking::Decimal &value : combination.values) {
        values.append(marking::ToDouble(value));
        colours.append(ColourKeys(coloursOf(value)));
      }
      combinations.append(
          QJsonObject{{QStringLiteral("shape"), shapeKey(combination.arrangement).toString()},
                      {QStringLiteral("formula"), formula(combination)},
                      {QStringLiteral("values"), values},
                      {QStringLiteral("ohms"), combination.ohms},
                      {QStringLiteral("error_percent"), errorPercent(combination)},
                      {QStringLiteral("exact"), combination.exact},
                      {QStringLiteral("colours"), colours}});
    }
    const QJsonObject object{
        {QStringLiteral("target"), marking::ToDouble(request.target)},
        {QStringLiteral("series"), marking::EntryOf(request.series).name.toString()},
        {QStringLiteral("combinations"), combinations}};
    // Compact output has no line breaks of its own, so the answer is a single line.
    return {ExitSuccess, QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n', {}};
  }
  if (context.format == OutputFormat::Csv) {
    QString out = QStringLiteral("shape,formula,ohms,error_percent,exact,colours\n");
    for (const Combination &combination : list) {
      QStringList colours;
      for (const marking::Decimal &value : combination.values) {
        QStringList names;
        // Spaces separate the bands of one resistor and slashes the resistors, so the colours of a
        // combination share one CSV column.
        for (const QJsonValue &name : ColourKeys(coloursOf(value)))
          names.append(name.toString());
        colours.append(names.join(u' '));
      }
      // This arg fills the six markers in one pass, so inserted text is not searched for markers
      // again. FloatingPointShortest writes the fewest digits that read back as the same double.
      out +=
          QStringLiteral("%1,%2,%3,%4,%5,%6\n")
              .arg(shapeKey(combination.arrangement), formula(combination),
                   QString::number(combination.ohms, 'g', QLocale::FloatingPointShortest),
                   QString::number(errorPercent(combination), 'g', QLocale::FloatingPointShortest),
                   combination.exact ? QStringLiteral("true") : QStringLiteral("false"),
                   colours.join(u'/'));
    }
    return {ExitSuccess, out.toUtf8(), {}};
  }
  // The first arg fills %1 to %4 in one pass and leaves %5 for the number.
  QString out = In(language, {u"目標: %1 (%2、%3～%4、%5 本まで)\n",
                              u"Target: %1 (%2, %3 to %4, up to %5 values)\n"})
                    .arg(OhmsText(request.target), marking::EntryOf(request.series).name.toString(),
                         OhmsText(request.lowest), OhmsText(request.highest))
                    .arg(request.most);
  for (const Combination &combination : list) {
    // Five figures for the reader, 1.2332 kΩ («1.2332e+03» reads back).
    const marking::Decimal ohms =
        marking::ParseResistance(QString::number(combination.ohms, 'g', 5))
            .value_or(marking::Decimal{});
    // The exact flag picks the wording, not the rounded figure, so a tiny error is still shown as
    // an error.
    out +=
        QStringLiteral("\n%1 = %2  %3\n")
            .arg(formula(combination), OhmsText(ohms),
                 combination.exact
                     ? In(language, {u"誤差 0% (ちょうど)", u"error 0% (exact)"})
                     : In(language, {u"誤差 %1", u"error %1"}).arg(errorText(combination.error)));
    // Names are padded to nine characters to line up the colours; a longer one is not cut.
    for (const marking::Decimal &value : combination.values)
      out += QStringLiteral("  %1  %2\n")
                 .arg(OhmsText(value).leftJustified(9), ColourNames(coloursOf(value), language));
  }
  return {ExitSuccess, out.toUtf8(), {}};
}

// Returns the first failure it meets. The tolerance has to be settled before the series, which may
// be derived from it.
std::variant<FindRequest, Outcome> requestOf(const QCommandLineParser &parser,
                                             const CommandContext &context) {
  const Language language = context.language;
  FindRequest request;
  // Joining the words lets «4k7 1%» be typed without quotes, as two arguments.
  const auto parts = PartsArgument(parser.positionalArguments().join(u' '), language);
  if (const Outcome *failure = std::get_if<Outcome>(&parts))
    return *failure;
  request.target = std::get<marking::PartsText>(parts).value;
  // Testing the significand catches zero whatever its exponent.
  if (request.target.significand == 0)
    return Failure(ExitBadInput, In(language, {u"0 Ω は組み合わせでは作れません。0 Ω の抵抗 "
                                               u"(黒の帯 1 本) を使って下さい。",
                                               u"Use a zero-ohm part (one black band) for 0 Ω."}));
  const auto tolerance = ToleranceOption(parser, language);
  if (const Outcome *failure = std::get_if<Outcome>(&tolerance))
    return *failure;
  request.tolerance = std::get<std::optional<int>>(tolerance);
  // The option wins over a tolerance written with the target: «4k7 1%» with --tolerance 5 takes
  // the option's.
  if (!request.tolerance)
    request.tolerance = std::get<marking::PartsText>(parts).tolerance;
  // A series given by name wins, then the one that suits the tolerance; with neither, the E24 set
  // in FindRequest stays.
  if (parser.isSet(QStringLiteral("series"))) {
    const std::optional<marking::ESeries> series =
        marking::FindESeries(parser.value(QStringLiteral("series")));
    if (!series)
      return NotASeries(parser.value(QStringLiteral("series")), language);
    request.series = *series;
  } else if (request.tolerance) {
    request.series = marking::SeriesForTolerance(*request.tolerance, 3);
  }
  // The text is compared, not a number, so «03» is refused and toInt below cannot fail. Without
  // the option, value() returns the registered default «3».
  const QString most = parser.value(QStringLiteral("max"));
  if (most != u"2" && most != u"3")
    return Failure(ExitUsage,
                   In(language, {u"--max には 2 または 3 を指定して下さい (指定値: %1)。",
                                 u"--max takes 2 or 3: %1"})
                       .arg(AsTyped(most)));
  request.most = most.toInt();

  const QString range =
      parser.isSet(QStringLiteral("range")) ? parser.value(QStringLiteral("range")) : DefaultRange;
  // «10..1M» gives two parts, «10» one and «1..2..3» three; anything but two is refused.
  const QStringList ends = range.split(QStringLiteral(".."));
  const auto badRange = [&] {
    return Failure(ExitUsage,
                   In(language, {u"--range には「下限..上限」の形で抵抗値を指定して下さい "
                                 u"(例: 10..1M、指定値: %1)。",
                                 u"--range takes LOW..HIGH (for example 10..1M): %1"})
                       .arg(AsTyped(range)));
  };
  if (ends.size() != 2)
    return badRange();
  const auto lowest = marking::ParseResistance(ends[0]);
  const auto highest = marking::ParseResistance(ends[1]);
  // The null checks come first because the later tests dereference both ends. Equal ends pass, so
  // «10..10» is a range of one value.
  if (!lowest || !highest || lowest->significand == 0 || marking::Compare(*lowest, *highest) > 0)
    return badRange();
  request.lowest = *lowest;
  request.highest = *highest;

  // Repeats and comma lists add up: «--exclude 10,22 --exclude 47» excludes three values. Empty
  // pieces, as in «10,,22», are skipped.
  for (const QString &option : parser.values(QStringLiteral("exclude")))
    for (const QString &text : option.split(u',', Qt::SkipEmptyParts)) {
      const auto value = ResistanceArgument(text, language);
      // Keeps the message but answers with ExitUsage, like the other option errors here, whatever
      // code ResistanceArgument chose.
      if (const Outcome *failure = std::get_if<Outcome>(&value))
        return Failure(ExitUsage, failure->error);
      request.excluded.push_back(std::get<marking::Decimal>(value));
    }
  return request;
}

} // namespace

// The names have to match those requestOf asks for: QCommandLineParser merely warns about an
// unregistered option and returns an empty value.
void AddFindOptions(QCommandLineParser &parser, Language language) {
  parser.addPositionalArgument(
      QStringLiteral("TARGET"),
      In(language, {u"目標の抵抗値 (例: 5k, 1234, 4k7 1%)。",
                    u"The resistance to make (for example 5k, 1234, 4k7 1%)."}),
      QStringLiteral("TARGET..."));
  // The last string is the value's name in the help, not a default. The default E24 comes from
  // FindRequest.
  parser.addOption({QStringLiteral("series"),
                    In(language, {u"使う E 系列 (既定は E24、--tolerance を指定するとその誤差の"
                                  u"系列)。",
                                  u"The E-series of the values (default E24, or the series of "
                                  u"--tolerance)."}),
                    QStringLiteral("E24")});
  // Here the fourth string is a real default, and requestOf needs it: an empty value would be
  // refused.
  parser.addOption({QStringLiteral("max"),
                    In(language, {u"組み合わせる抵抗の数の上限: 2 または 3 (既定)。",
                                  u"At most this many values: 2 or 3 (default)."}),
                    QStringLiteral("n"), QStringLiteral("3")});
  parser.addOption(ToleranceOptionSpec(language));
  parser.addOption({QStringLiteral("exclude"),
                    In(language, {u"使わない値 (繰り返し指定するか、コンマで区切って指定します)。",
                                  u"A value not to use (repeat it, or separate values by "
                                  u"commas)."}),
                    QStringLiteral("value")});
  // No default is registered; the range in the description repeats DefaultRange and has to change
  // with it.
  parser.addOption({QStringLiteral("range"),
                    In(language, {u"使う値の範囲 (既定: 1..10M)。",
                                  u"The range of the values used (default 1..10M)."}),
                    QStringLiteral("low..high")});
}

Outcome RunFind(const QCommandLineParser &parser, const CommandContext &context) {
  // Allows many arguments because requestOf joins them into one target.
  if (auto failure = CheckArgumentCount(parser, 1, 99, context,
                                        {u"目標の抵抗値を指定して下さい。", u"Specify a target."}))
    return *failure;
  const auto parsed = requestOf(parser, context);
  if (const Outcome *failure = std::get_if<Outcome>(&parsed))
    return *failure;
  // Refers into parsed, which has to live until the answer is written.
  const FindRequest &request = std::get<FindRequest>(parsed);
  std::vector<marking::Decimal> stock =
      marking::SeriesValues(request.series, request.lowest, request.highest);
  // Excluding a value that the stock does not hold changes nothing.
  std::erase_if(stock, [&](const marking::Decimal &value) {
    return std::find(request.excluded.begin(), request.excluded.end(), value) !=
           request.excluded.end();
  });
  // Reached when the exclusions took everything, or when the range falls between two values: E24
  // has none in 101..102.
  if (stock.empty())
    return Failure(ExitBadInput,
                   In(context.language, {u"使える値がありません。--range を広げるか、"
                                         u"--exclude を減らして下さい。",
                                         u"No values left; widen --range or exclude fewer."}));
  const marking::FinderResult result =
      marking::FindCombinations(request.target, stock, request.most);
  return answer(request, chosen(result), context);
}

} // namespace cli
