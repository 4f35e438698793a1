/*
 * Answers which colour bands stand for a resistance. RunBands checks the options once and puts
 * them in a ColourRequest; AnswerArguments then calls bandsOf for the joined arguments, or for
 * each line of standard input that is to be answered. bandsOf adds the value and any tolerance
 * found in the text, has the bands encoded and fills a Report. When encoding fails, encodingError
 * words the reason. Both ways through bandsOf have to give the same fields in the same order,
 * because a CSV batch prints its header once.
 */
#include "cli/BandsCommand.h"

#include "cli/Arguments.h"
#include "cli/Batch.h"
#include "cli/Format.h"

#include "marking/ColourCode.h"
#include "marking/MarkingSentences.h"

#include <QJsonValue>

namespace cli {

namespace {

using Kind = marking::ColourEncodingError::Kind;

// Words the error of a failed EncodeColours. Needs the request that was encoded, since the value
// sentences and the search for a fitting band count are built from it.
QString encodingError(const marking::ColourEncodingError &error,
                      const marking::ColourRequest &request, Language language) {
  switch (error.kind) {
  case Kind::TooManyFigures:
  case Kind::TooLarge:
  case Kind::TooSmall:
  case Kind::Zero: {
    const marking::SentenceLanguage said = SentenceLanguageOf(language);
    QString text = marking::ValueRefusalSentence(request, error, said);
    // Advice on --bands is added only when some number of bands would hold the value; otherwise
    // the refusal stands alone.
    if (const std::optional<int> bands = marking::BandsThatFit(request, error))
      text += SentenceGap(language) +
              marking::ChooseBandsSentence(*bands, error.kind == Kind::TooManyFigures,
                                           marking::Surface::CommandLine, said);
    return text;
  }
  case Kind::ToleranceOnThreeBands:
    return In(language, {u"3 本帯の許容差は ±20% のみです。--tolerance を外すか --bands 4 "
                         u"以上を指定して下さい。",
                         u"Three bands always mean ±20%; leave out --tolerance or specify "
                         u"--bands 4 or more."});
  // ToleranceOption also names 0.02 and 0.01 % in its list, which this one lacks, so a tolerance
  // that passed the option check can still be refused here.
  case Kind::NoToleranceColour:
    return In(language, {u"この許容差を表す色はありません。20, 10, 5, 2, 1, 0.5, 0.25, 0.1, 0.05 "
                         u"のいずれかを指定して下さい。",
                         u"No colour stands for this tolerance; specify another."});
  // RunBands has already turned away a --tcr that ColourOfTcr does not know, so its requests are
  // stopped before they get this far.
  case Kind::NoTcrColour:
    return In(language, {u"この温度係数を表す色はありません。250, 100, 50, 25, 20, 15, 10, 5, 1 "
                         u"のいずれかを指定して下さい。",
                         u"No colour stands for this TCR (250, 100, 50, 25, 20, 15, 10, 5, 1)."});
  case Kind::TcrNeedsSixBands:
    return In(language,
              {u"--tcr は 6 本帯でのみ使えます。--tcr を外すか --bands 6 を指定して下さい。",
               u"Only six bands carry a TCR; leave out --tcr or specify --bands 6."});
  }
  // Reached only by a kind that no case names; the message is then empty.
  return {};
}

} // namespace

// The option names are the keys RunBands looks up. --bands defaults to «auto», so its value can be
// read without asking whether it was given; --tolerance and --tcr have no default and are tested
// with isSet.
void AddBandsOptions(QCommandLineParser &parser, Language language) {
  parser.addPositionalArgument(
      In(language, {u"抵抗値", u"VALUE"}),
      In(language, {u"抵抗値 (例: 4700, 4.7k, 4.7kΩ, 4K7, R47, 4.7e3)。部品表の書き方 "
                    u"(4k7 0603 1%) も指定できます。「-」を指定すると、標準入力から 1 行に "
                    u"1 つずつ読み込みます。",
                    u"Resistance (for example 4700, 4.7k, 4.7kΩ, 4K7, R47, 4.7e3), also as "
                    u"parts lists write it (4k7 0603 1%). With -, one per line of standard "
                    u"input."}),
      In(language, {u"抵抗値...", u"VALUE..."}));
  parser.addOption({QStringLiteral("bands"),
                    In(language, {u"色帯の本数: 3, 4, 5, 6, auto (既定)。",
                                  u"Number of bands: 3, 4, 5, 6 or auto (default)."}),
                    QStringLiteral("3|4|5|6|auto"), QStringLiteral("auto")});
  parser.addOption(ToleranceOptionSpec(language));
  parser.addOption({QStringLiteral("tcr"),
                    In(language, {u"温度係数 ppm/K (6 本帯)。", u"TCR in ppm/K (six bands)."}),
                    In(language, {u"温度係数", u"ppm"})});
}

namespace {

// The answer for one value written as parts lists write it.
std::variant<Report, Outcome> bandsOf(const QString &text, marking::ColourRequest request,
                                      Language language) {
  // `request` is a copy: a value or tolerance set from one line must not carry over to the next
  // line of a batch. With «1k 5%» followed by «1k», the second line starts again from the options
  // alone.
  const auto parsed = PartsArgument(text, language);
  if (const Outcome *failure = std::get_if<Outcome>(&parsed))
    return *failure;
  const marking::PartsText &parts = std::get<marking::PartsText>(parsed);
  request.value = parts.value;
  // --tolerance over the one in the text.
  if (!request.tolerance)
    request.tolerance = parts.tolerance;

  Report report;
  // An empty part keeps its key, with null in JSON, so that rows with and without a size or power
  // have the same columns.
  const auto addPart = [&](const QString &key, Text label, const QString &part) {
    report.add(key, In(language, label), part, part.isEmpty() ? QJsonValue() : QJsonValue(part));
  };
  // Has to come before EncodeColours, which reports zero as an error. Options are not checked
  // against each other here: 0 with --bands 3 and --tolerance 5% gives one black band, where 4700
  // would be refused.
  if (request.value.significand == 0) {
    // A zero-ohm part is one black band, whatever was asked for the others.
    const std::vector<marking::MarkingColour> black{marking::MarkingColour::Black};
    report.add(QStringLiteral("ohms"), In(language, {u"抵抗値", u"Resistance"}),
               OhmsText(request.value), 0);
    report.add(QStringLiteral("colours"), In(language, {u"色帯", u"Bands"}),
               ColourNames(black, language), ColourKeys(black));
    report.add(QStringLiteral("bands"), In(language, {u"本数", u"Count"}), QStringLiteral("1"), 1);
    // Null placeholders for what AddTolerance and AddOlderToleranceAndTcr fill in below; a field
    // added there needs its counterpart here, in the same place.
    report.add(QStringLiteral("tolerance"), In(language, {u"許容差", u"Tolerance"}), QString(),
               QJsonValue());
    report.add(QStringLiteral("older_tolerance"), QString(), QString(), QJsonValue());
    report.add(QStringLiteral("tcr"), QString(), QString(), QJsonValue());
    addPart(QStringLiteral("package"), {u"サイズ", u"Size"}, parts.package);
    addPart(QStringLiteral("power"), {u"電力", u"Power"}, parts.power);
    report.addNote(ZeroOhmNote(language));
    return report;
  }

  const marking::ColourEncoding encoding = marking::EncodeColours(request);
  if (!encoding.reading) {
    // Options that do not fit each other are wrong usage; a value the bands
    // cannot hold is wrong input.
    const bool usage = encoding.error.kind == Kind::ToleranceOnThreeBands ||
                       encoding.error.kind == Kind::TcrNeedsSixBands;
    // The difference in exit status shows only for a value given as arguments. In a batch,
    // eachLine keeps just the message, and refused lines end in ExitBadInput.
    return Failure(usage ? ExitUsage : ExitBadInput,
                   encodingError(encoding.error, request, language));
  }
  // Refers into `encoding`, which must live as long as the reading is used.
  const marking::ColourReading &reading = *encoding.reading;
  const int bandCount = static_cast<int>(reading.colours.size());
  report.add(QStringLiteral("ohms"), In(language, {u"抵抗値", u"Resistance"}),
             OhmsText(reading.value), marking::ToDouble(reading.value));
  report.add(QStringLiteral("colours"), In(language, {u"色帯", u"Bands"}),
             ColourNames(reading.colours, language), ColourKeys(reading.colours));
  report.add(QStringLiteral("bands"), In(language, {u"本数", u"Count"}), QString::number(bandCount),
             bandCount);
  AddTolerance(report, reading, language);
  AddOlderToleranceAndTcr(report, reading, language);
  addPart(QStringLiteral("package"), {u"サイズ", u"Size"}, parts.package);
  addPart(QStringLiteral("power"), {u"電力", u"Power"}, parts.power);
  // The fewest bands have no place for a tolerance band, so its absence is worth a note only above
  // that count: a four-band answer without the colour gets it, a three-band one does not.
  if (marking::ToleranceColour(reading) == marking::MarkingColour::None &&
      bandCount > marking::FewestBands)
    report.addNote(marking::NoToleranceBandSentence(SentenceLanguageOf(language)));
  return report;
}

} // namespace

Outcome RunBands(const QCommandLineParser &parser, const CommandContext &context) {
  const Language language = context.language;
  // Up to 99 because the arguments are joined by spaces into one value: «4k7 0603 1%» unquoted
  // arrives as three.
  if (auto failure = CheckArgumentCount(parser, 1, 99, context,
                                        {u"抵抗値を指定して下さい。", u"Specify a resistance."}))
    return *failure;

  marking::ColourRequest request;
  const QString bands = parser.value(QStringLiteral("bands"));
  // With «auto» request.bands keeps its initial value, which leaves the count to EncodeColours.
  if (bands != u"auto") {
    bool number = false;
    request.bands = bands.toInt(&number);
    // The range test alone would not do for every text: `number` tells a failed conversion, for
    // which toInt gives 0, from a number that was really typed.
    if (!number || request.bands < marking::FewestBands || request.bands > marking::MostBands)
      return Failure(ExitUsage,
                     In(language, {u"--bands には 3, 4, 5, 6, auto のいずれかを指定して下さい "
                                   u"(指定値: %1)。",
                                   u"--bands takes 3, 4, 5, 6 or auto: %1"})
                         .arg(AsTyped(bands)));
  }
  const auto tolerance = ToleranceOption(parser, language);
  if (const Outcome *failure = std::get_if<Outcome>(&tolerance))
    return *failure;
  request.tolerance = std::get<std::optional<int>>(tolerance);
  if (parser.isSet(QStringLiteral("tcr"))) {
    bool number = false;
    request.tcr = parser.value(QStringLiteral("tcr")).toInt(&number);
    // The optional was filled on the line above, even after a failed conversion, so it can be
    // dereferenced; the test of `number` comes first and keeps that 0 from being looked up.
    if (!number || !marking::ColourOfTcr(*request.tcr))
      return Failure(ExitUsage,
                     In(language, {u"--tcr には 250, 100, 50, 25, 20, 15, 10, 5, 1 のいずれかを"
                                   u"指定して下さい (指定値: %1)。",
                                   u"--tcr takes 250, 100, 50, 25, 20, 15, 10, 5 or 1: %1"})
                         .arg(AsTyped(parser.value(QStringLiteral("tcr")))));
  }
  // Captures by reference, which holds because AnswerArguments makes its calls before RunBands
  // returns.
  const auto answer = [&](const QString &text) { return bandsOf(text, request, language); };
  return AnswerArguments(parser.positionalArguments(), context, answer, QStringLiteral("1k"));
}

} // namespace cli
