#include "cli/BandsCommand.h"

#include "cli/Arguments.h"
#include "cli/Format.h"

#include "marking/ColourCode.h"

#include <QJsonValue>

namespace cli {

namespace {

using Kind = marking::ColourEncodingError::Kind;

QString encodingError(const marking::ColourEncodingError &error, marking::Decimal value,
                      Language language) {
  const QString ohms = OhmsText(value);
  switch (error.kind) {
  case Kind::TooManyFigures: {
    const marking::SeriesPlace &place = error.place;
    const QString series = marking::EntryOf(error.series).name.toString();
    return In(language, {u"%1 は有効数字が %2 桁あり、%3 本の色帯 (%4 桁) では表せません。"
                         u"%5 の近い値: %6 と %7",
                         u"%1 has %2 significant figures; %3 bands hold %4. Nearest %5 "
                         u"values: %6 and %7."})
        .arg(ohms)
        .arg(error.figures)
        .arg(error.bands)
        .arg(marking::DigitBands(error.bands))
        .arg(series, OhmsText(place.below), OhmsText(place.above));
  }
  case Kind::TooLarge:
    return In(language,
              {u"%1 は大きすぎて色帯で表せません。", u"%1 is too large for a colour code."})
        .arg(ohms);
  case Kind::TooSmall:
    return In(language,
              {u"%1 は小さすぎて色帯で表せません。", u"%1 is too small for a colour code."})
        .arg(ohms);
  case Kind::Zero:
    return In(language, {u"0 Ω の抵抗は黒の帯 1 本で表します。",
                         u"A zero-ohm resistor has a single black band."});
  case Kind::ToleranceOnThreeBands:
    return In(language,
              {u"3 本の色帯の誤差は ±20 % だけです。", u"Three bands always mean ±20 %."});
  case Kind::NoToleranceColour:
    return In(language,
              {u"この誤差を表す色はありません。", u"No colour stands for this tolerance."});
  case Kind::NoTcrColour:
    return In(language, {u"この温度係数を表す色はありません (250, 100, 50, 25, 20, 15, 10, 5, 1)。",
                         u"No colour stands for this TCR (250, 100, 50, 25, 20, 15, 10, 5, 1)."});
  case Kind::TcrNeedsSixBands:
    return In(language, {u"温度係数は 6 本の色帯にだけあります。", u"Only six bands carry a TCR."});
  }
  return {};
}

} // namespace

void AddBandsOptions(QCommandLineParser &parser, Language language) {
  parser.addPositionalArgument(
      QStringLiteral("VALUE"),
      In(language, {u"抵抗値 (例: 4700, 4.7k, 4.7kΩ, 4K7, R47)。",
                    u"Resistance (for example 4700, 4.7k, 4.7kΩ, 4K7, R47)."}));
  parser.addOption({QStringLiteral("bands"),
                    In(language, {u"色帯の本数: 3, 4, 5, 6, auto (既定)。",
                                  u"Number of bands: 3, 4, 5, 6 or auto (default)."}),
                    QStringLiteral("n"), QStringLiteral("auto")});
  parser.addOption(ToleranceOptionSpec(language));
  parser.addOption({QStringLiteral("tcr"),
                    In(language, {u"温度係数 ppm/K (6 本の色帯)。", u"TCR in ppm/K (six bands)."}),
                    QStringLiteral("ppm")});
}

Outcome RunBands(const QCommandLineParser &parser, const CommandContext &context) {
  const Language language = context.language;
  if (auto failure = CheckArgumentCount(parser, 1, 1, language))
    return *failure;

  marking::ColourRequest request;
  const QString bands = parser.value(QStringLiteral("bands"));
  if (bands != u"auto") {
    bool number = false;
    request.bands = bands.toInt(&number);
    if (!number || request.bands < marking::FewestBands || request.bands > marking::MostBands)
      return Failure(ExitUsage, In(language, {u"--bands は 3, 4, 5, 6, auto のどれかです: %1",
                                              u"--bands takes 3, 4, 5, 6 or auto: %1"})
                                    .arg(bands));
  }
  const auto tolerance = ToleranceOption(parser, language);
  if (const Outcome *failure = std::get_if<Outcome>(&tolerance))
    return *failure;
  request.tolerance = std::get<std::optional<int>>(tolerance);
  if (parser.isSet(QStringLiteral("tcr"))) {
    bool number = false;
    request.tcr = parser.value(QStringLiteral("tcr")).toInt(&number);
    if (!number || !marking::ColourOfTcr(*request.tcr))
      return Failure(ExitUsage,
                     In(language, {u"--tcr は 250, 100, 50, 25, 20, 15, 10, 5, 1 のどれかです: %1",
                                   u"--tcr takes 250, 100, 50, 25, 20, 15, 10, 5 or 1: %1"})
                         .arg(parser.value(QStringLiteral("tcr"))));
  }
  const auto value = ResistanceArgument(parser.positionalArguments().at(0), language);
  if (const Outcome *failure = std::get_if<Outcome>(&value))
    return *failure;
  request.value = std::get<marking::Decimal>(value);

  const marking::ColourEncoding encoding = marking::EncodeColours(request);
  if (!encoding.reading) {
    // Options that do not fit each other are wrong usage; a value the bands
    // cannot hold is wrong input.
    const bool usage = encoding.error.kind == Kind::ToleranceOnThreeBands ||
                       encoding.error.kind == Kind::TcrNeedsSixBands;
    return Failure(usage ? ExitUsage : ExitBadInput,
                   encodingError(encoding.error, request.value, language));
  }
  const marking::ColourReading &reading = *encoding.reading;
  const int bandCount = static_cast<int>(reading.colours.size());
  Report report;
  report.add(QStringLiteral("ohms"), In(language, {u"抵抗値", u"Resistance"}),
             OhmsText(reading.value), marking::ToDouble(reading.value));
  report.add(QStringLiteral("colours"), In(language, {u"色帯", u"Bands"}),
             ColourNames(reading.colours, language), ColourKeys(reading.colours));
  report.add(QStringLiteral("bands"), In(language, {u"本数", u"Count"}), QString::number(bandCount),
             bandCount);
  AddTolerance(report, reading, language);
  AddOlderToleranceAndTcr(report, reading, language);
  if (marking::ToleranceColour(reading) == marking::MarkingColour::None &&
      bandCount > marking::FewestBands)
    report.addNote(In(language, {u"誤差 ±20 % の帯は無地 (色帯なし) です。",
                                 u"The ±20 % band is no band at all (the plain body)."}));
  return Answer(report, context);
}

} // namespace cli
