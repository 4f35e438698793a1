#include "cli/ValueCommand.h"

#include "cli/Arguments.h"
#include "cli/Format.h"

#include "marking/ColourCode.h"
#include "marking/MarkingTolerance.h"

#include <QJsonValue>
#include <QRegularExpression>

namespace cli {

namespace {

using Kind = marking::ColourReadingError::Kind;

QString readingError(const marking::ColourReadingError &error, Language language) {
  const QString colour = ColourName(error.colour, language);
  switch (error.kind) {
  case Kind::BandCount:
    return In(language, {u"色帯は 3 本から 6 本です。", u"A colour code has three to six bands."});
  case Kind::NotDigit:
    return In(language,
              {u"%1 本目の%2は数字の帯になりません。", u"Band %1 is a digit, which %2 is not."})
        .arg(error.band)
        .arg(colour);
  case Kind::NotMultiplier:
    return In(language, {u"%1 本目の%2は乗数の帯になりません。",
                         u"Band %1 is the multiplier, which %2 is not."})
        .arg(error.band)
        .arg(colour);
  case Kind::NotTolerance:
    return In(language, {u"%1 本目の%2は誤差の帯になりません。",
                         u"Band %1 is the tolerance, which %2 is not."})
        .arg(error.band)
        .arg(colour);
  case Kind::NotTcr:
    return In(language,
              {u"%1 本目の%2は温度係数の帯になりません。", u"Band %1 is the TCR, which %2 is not."})
        .arg(error.band)
        .arg(colour);
  }
  return {};
}

} // namespace

void AddValueOptions(QCommandLineParser &parser, Language language) {
  parser.addPositionalArgument(
      QStringLiteral("COLOUR..."),
      In(language, {u"3 本から 6 本の色 (黒 … 白, 金, 銀, 桃, 無地 または black … none)。",
                    u"Three to six colours (black … white, gold, silver, pink, none, or the "
                    u"Japanese names)."}));
}

Outcome RunValue(const QCommandLineParser &parser, const CommandContext &context) {
  const Language language = context.language;
  if (auto failure = CheckArgumentCount(parser, 1, 99, language))
    return *failure;
  // «黄 紫 赤 金» as separate words, or joined by commas; full-width spaces
  // and commas as a Japanese input method types them.
  std::vector<marking::MarkingColour> colours;
  static const QRegularExpression separators(QStringLiteral("[,、\\s]+"));
  for (const QString &argument : parser.positionalArguments())
    for (const QString &name :
         argument.normalized(QString::NormalizationForm_KC).split(separators, Qt::SkipEmptyParts)) {
      const std::optional<marking::MarkingColour> colour = marking::FindMarkingColour(name);
      if (!colour)
        return Failure(ExitBadInput, In(language, {u"「%1」は色の名前ではありません。",
                                                   u"'%1' is not a colour name."})
                                         .arg(name));
      colours.push_back(*colour);
    }

  const marking::ColourDecoding decoding = marking::ReadColours(colours);
  if (!decoding.reading)
    return Failure(ExitBadInput, readingError(decoding.error, language));
  const marking::ColourReading &reading = *decoding.reading;
  const marking::Decimal lowest = marking::LowestWithin(reading.value, reading.tolerance);
  const marking::Decimal highest = marking::HighestWithin(reading.value, reading.tolerance);

  Report report;
  report.add(QStringLiteral("colours"), In(language, {u"色帯", u"Bands"}),
             ColourNames(reading.colours, language), ColourKeys(reading.colours));
  report.add(QStringLiteral("ohms"), In(language, {u"抵抗値", u"Resistance"}),
             OhmsText(reading.value), marking::ToDouble(reading.value));
  AddTolerance(report, reading, language);
  // One line for the reader, both ends for a script.
  report.add(QStringLiteral("min"), In(language, {u"範囲", u"Range"}),
             OhmsText(lowest) + QStringLiteral(" – ") + OhmsText(highest),
             marking::ToDouble(lowest));
  report.add(QStringLiteral("max"), QString(), QString(), marking::ToDouble(highest));
  AddOlderToleranceAndTcr(report, reading, language);
  report.add(QStringLiteral("reversed"), QString(), QString(), reading.reversed);
  if (reading.reversed)
    report.addNote(In(language, {u"この順では読めないため、反対側の端から読みました。",
                                 u"The bands do not read in the order given; read from the other "
                                 u"end."}));
  return Answer(report, context);
}

} // namespace cli
