/*
 * Reads the colour bands of a resistor and reports its resistance, tolerance, range and
 * temperature coefficient. RunValue hands the arguments to AnswerArguments together with valueOf,
 * which does the work for one set of colours: it splits the text into names, finds the colour of
 * each, has the bands read and fills a Report. Anything that stops it comes back as a failure in
 * place of the report. A single black band is answered before the general reading, as a zero-ohm
 * part.
 */
#include "cli/ValueCommand.h"

#include "cli/Arguments.h"
#include "cli/Batch.h"
#include "cli/Format.h"
#include "cli/ParserText.h"

#include "marking/ColourCode.h"
#include "marking/MarkingTolerance.h"

#include <QJsonValue>
#include <QRegularExpression>

#include <algorithm>
#include <array>

namespace cli {

namespace {

using Kind = marking::ColourReadingError::Kind;

// The band that refused a colour, by what it stands for.
struct RefusingBand {
  Kind kind;
  Text text; // %1 the band, %2 the colour
};
// Kinds missing from this table are reported as a wrong number of bands, so a new kind of refusal
// needs a row here.
constexpr std::array<RefusingBand, 5> RefusingBands{{
    {Kind::NotDigit,
     {u"第 %1 色帯 (数字) に%2は使えません。", u"Band %1 is a digit, which %2 is not."}},
    {Kind::NotMultiplier,
     {u"第 %1 色帯 (乗数) に%2は使えません。", u"Band %1 is the multiplier, which %2 is not."}},
    {Kind::NotTolerance,
     {u"第 %1 色帯 (許容差) に%2は使えません。", u"Band %1 is the tolerance, which %2 is not."}},
    {Kind::NotTcr,
     {u"第 %1 色帯 (温度係数) に%2は使えません。", u"Band %1 is the TCR, which %2 is not."}},
    {Kind::LeadingZero,
     {u"第 %1 色帯 (先頭の数字) に%2は使えません。", u"Band %1, the first digit, cannot be %2."}},
}};

QString readingError(const marking::ColourReadingError &error, Language language) {
  const auto band = std::find_if(RefusingBands.begin(), RefusingBands.end(),
                                 [&](const RefusingBand &b) { return b.kind == error.kind; });
  if (band == RefusingBands.end()) // the count of bands
    return In(language, {u"色は 3～6 個指定して下さい (0 Ω の抵抗は黒 1 個)。",
                         u"A colour code has three to six bands (a zero-ohm part one black)."});
  // Two separate arg() calls work because the first puts in a number, which cannot contain a place
  // marker for the second to fill.
  const QString text =
      In(language, band->text).arg(error.band).arg(ColourName(error.colour, language));
  // What the user may have meant by a black first band.
  if (error.kind == Kind::LeadingZero)
    return text + (language == Language::English ? QStringLiteral(" ") : QString()) +
           ZeroOhmNote(language);
  return text;
}

} // namespace

void AddValueOptions(QCommandLineParser &parser, Language language) {
  parser.addPositionalArgument(
      In(language, {u"色...", u"COLOUR..."}),
      In(language, {u"色 3～6 個。黒～白、金、銀、桃またはピンク、無地か、英語名 black～none で"
                    u"指定します。「-」を指定すると、標準入力から 1 行に 1 組ずつ読み込みます。",
                    u"Three to six colours (black … white, gold, silver, pink, none, or the "
                    u"Japanese names). With -, one set per line of standard input."}),
      In(language, {u"色...", u"COLOUR..."}));
}

namespace {

// Gives the report for one set of colours, or the failure for the first name that is no colour;
// later names are then not looked at.
std::variant<Report, Outcome> valueOf(const QString &text, Language language) {
  // «黄 紫 赤 金» as separate words, or joined by commas; full-width spaces
  // and commas as a Japanese input method types them.
  std::vector<marking::MarkingColour> colours;
  // Static, so that the pattern is built once and not for each set of colours.
  static const QRegularExpression separators(QStringLiteral("[,、\\s]+"));
  // The normalization turns the full-width space and comma into plain ones, but leaves 、 as it is,
  // which is why the pattern lists it. Empty parts are skipped, so a separator at either end does
  // no harm.
  for (const QString &name :
       text.normalized(QString::NormalizationForm_KC).split(separators, Qt::SkipEmptyParts)) {
    const std::optional<marking::MarkingColour> colour = marking::FindMarkingColour(name);
    if (!colour) {
      if (const std::optional<QStringView> guess = NearestColourName(name))
        return Failure(ExitBadInput,
                       In(language, {u"「%1」という色はありません。%2 の誤りではありませんか。",
                                     u"'%1' is not a colour name. Did you mean %2?"})
                           .arg(name, guess->toString()));
      return Failure(ExitBadInput,
                     In(language, {u"「%1」という色はありません。黒～白、金、銀、桃、無地の"
                                   u"いずれかを指定して下さい。",
                                   u"'%1' is not a colour name."})
                         .arg(name));
    }
    colours.push_back(*colour);
  }

  Report report;
  // The whole list must be one black band; black among other colours takes the general way below.
  if (colours == std::vector{marking::MarkingColour::Black}) {
    report.add(QStringLiteral("colours"), In(language, {u"色帯", u"Bands"}),
               ColourNames(colours, language), ColourKeys(colours));
    report.add(QStringLiteral("ohms"), In(language, {u"抵抗値", u"Resistance"}),
               OhmsText(marking::Decimal{}), 0);
    // Null, unlike undefined, keeps a key in JSON and its column in CSV, so a script finds these
    // keys for a zero-ohm part too.
    for (const char *key : {"tolerance", "min", "max", "older_tolerance", "tcr"})
      report.add(QString::fromLatin1(key), QString(), QString(), QJsonValue());
    report.add(QStringLiteral("reversed"), QString(), QString(), false);
    report.addNote(ZeroOhmNote(language));
    return report;
  }
  const marking::ColourDecoding decoding = marking::ReadColours(colours);
  if (!decoding.reading)
    return Failure(ExitBadInput, readingError(decoding.error, language));
  const marking::ColourReading &reading = *decoding.reading;
  // The limits are worked out as decimals and become doubles only for the script. Brown, black,
  // red, gold reads as 1000 Ω ± 5 %, which gives 950 and 1050.
  const marking::Decimal lowest = marking::LowestWithin(reading.value, reading.tolerance);
  const marking::Decimal highest = marking::HighestWithin(reading.value, reading.tolerance);

  // The colours come from the reading and not from the list as typed, so they belong to the value
  // shown beside them.
  report.add(QStringLiteral("colours"), In(language, {u"色帯", u"Bands"}),
             ColourNames(reading.colours, language), ColourKeys(reading.colours));
  report.add(QStringLiteral("ohms"), In(language, {u"抵抗値", u"Resistance"}),
             OhmsText(reading.value), marking::ToDouble(reading.value));
  AddTolerance(report, reading, language);
  // One line for the reader, both ends for a script.
  report.add(QStringLiteral("min"), In(language, {u"許容範囲", u"Range"}),
             OhmsRange(lowest, highest, language), marking::ToDouble(lowest));
  report.add(QStringLiteral("max"), QString(), QString(), marking::ToDouble(highest));
  AddOlderToleranceAndTcr(report, reading, language);
  // A script gets this flag for either direction; the reader is told only when it is true, by the
  // note.
  report.add(QStringLiteral("reversed"), QString(), QString(), reading.reversed);
  if (reading.reversed)
    report.addNote(In(language, {u"この順では読めないため、反対側の端から読みました。",
                                 u"The bands do not read in the order given; read from the other "
                                 u"end."}));
  return report;
}

} // namespace

Outcome RunValue(const QCommandLineParser &parser, const CommandContext &context) {
  const Language language = context.language;
  // The upper limit is well above six, so a set of seven colours passes here and is judged by
  // valueOf.
  if (auto failure =
          CheckArgumentCount(parser, 1, 99, context,
                             {u"色を 3～6 個指定して下さい。", u"Specify three to six colours."}))
    return *failure;
  // Holds the language by reference, so it must not be used after this function returns.
  const auto answer = [&](const QString &text) { return valueOf(text, language); };
  return AnswerArguments(parser.positionalArguments(), context, answer,
                         QStringLiteral("brown black red gold"));
}

} // namespace cli
