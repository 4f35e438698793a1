/*
 * Finds resistor values that divide one voltage down to another and gives them as text, JSON or
 * CSV. RunDivider checks the voltages and options one after another and gathers them in a
 * DividerAnswer, so the search starts only once all of them have passed. answer then derives the
 * ratio and the stock of values, lets the marking functions search and rank, and renders the list.
 * Failures and results alike return as an Outcome; nothing is printed here.
 */
#include "cli/DividerCommand.h"

#include "cli/Arguments.h"
#include "cli/Format.h"
#include "cli/PartsOptions.h"

#include "marking/ResistanceText.h"
#include "marking/VoltageDivider.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

#include <algorithm>
#include <cmath>

namespace cli {

namespace {

using marking::DividerCombination;

// The checked request, filled by RunDivider and read by answer and missNote. By then both voltages
// are above zero and vout is below vin, so their ratio can be taken without further tests.
struct DividerAnswer {
  double vin = 0;
  double vout = 0;
  marking::ESeries series = marking::ESeries::E24;
  // Depends on the series: RunDivider replaces this default with what PartTolerance gives for the
  // chosen one.
  int tolerance = 500;
  int parts = 2;
  // Limits for the total R1 + R2, not for the single values; unset means that no limit was asked
  // for.
  std::optional<std::array<marking::Decimal, 2>> range;
};

// «12», «3.3», «3.3V», «3V3» (V for the point, as parts lists write values):
// a voltage above zero.
std::optional<double> voltageOf(QString text) {
  // Compatibility normalization turns full-width input into plain characters, so «３．３Ｖ» is read as
  // 3.3V.
  text = text.normalized(QString::NormalizationForm_KC).trimmed();
  // The unit goes first, with any space before it: «3.3 V» becomes 3.3. Otherwise the search below
  // would take this V for the decimal point.
  if (text.endsWith(u'V') || text.endsWith(u'v'))
    text = text.chopped(1).trimmed();
  // «3V3» has its V at index 1 and becomes 3.3. «V5» has it at index 0 and is left to fail as a
  // number, as is «3.3V3», which already has a point.
  const qsizetype point = text.indexOf(u'V', 0, Qt::CaseInsensitive);
  if (point > 0 && !text.contains(u'.'))
    text[point] = u'.';
  bool number = false;
  // The C locale keeps the point as decimal sign whatever the system's settings. Words such as inf
  // can convert successfully, hence the test for a finite value.
  const double volts = QLocale::c().toDouble(text, &number);
  if (!number || !std::isfinite(volts) || volts <= 0)
    return std::nullopt;
  return volts;
}

// «3.3 V»: seven figures at most, no exponent.
QString voltsText(double volts) {
  return QString::number(volts, 'g', 7) + QStringLiteral(" V");
}

// Each arg call fills the lowest-numbered place left, so the values enter the formula in their
// order. The arrangement must have as many places as there are values, or a marker would stay in
// the text.
QString legFormula(const std::vector<marking::Decimal> &values, marking::Arrangement arrangement) {
  QString text = marking::FactsOf(arrangement).formula.toString();
  for (const marking::Decimal &value : values)
    text = text.arg(OhmsText(value));
  return text;
}

// «1 kΩ + 5.6 kΩ = 6.6 kΩ», or the one value alone.
QString legText(const std::vector<marking::Decimal> &values, marking::Arrangement arrangement,
                double ohms) {
  const QString formula = legFormula(values, arrangement);
  if (values.size() == 1)
    return formula;
  // Rounds to five figures by way of text: 1 kΩ and 5.6 kΩ in parallel make 848.4848... Ω, shown
  // from 848.48. From 100000 up this text has an exponent, 110000 being 1.1e+05. Text that does
  // not parse gives a default Decimal.
  const marking::Decimal rounded =
      marking::ParseResistance(QString::number(ohms, 'g', 5)).value_or(marking::Decimal{});
  return formula + QStringLiteral(" = ") + OhmsText(rounded);
}

// R1's parts come first, then R2's; the values and colours in JSON and CSV follow this order.
std::vector<marking::Decimal> allValues(const DividerCombination &combination) {
  std::vector<marking::Decimal> values = combination.upper;
  values.insert(values.end(), combination.lower.begin(), combination.lower.end());
  return values;
}

// Adds one piece of advice to the note on the deviation, the first that fits. With two parts from
// E24 inside the stock it suggests --max 3; with three parts from E24, a finer series. The stock
// must not be empty and must run from lowest to highest, as its first and last values are taken
// for its ends.
QString missNote(const DividerAnswer &request, const DividerCombination &best,
                 const std::vector<marking::Decimal> &stock, Language language) {
  QString note = OutOfToleranceNote(best.error, request.tolerance, language);
  // At an end of the stock no other choice of parts comes closer.
  const std::vector<marking::Decimal> values = allValues(best);
  // Skipped when a range was given, since the limit on the total may then be what led to an end
  // value.
  if (!request.range && (std::find(values.begin(), values.end(), stock.front()) != values.end() ||
                         std::find(values.begin(), values.end(), stock.back()) != values.end()))
    return note + In(language, {u"この比は、%1～%2 の値で作れる範囲の外にあります。",
                                u" The ratio is beyond what values of %1 to %2 make."})
                      .arg(OhmsText(stock.front()), OhmsText(stock.back()));
  if (request.parts < 3)
    return note + In(language, {u"--max 3 を指定して下さい。", u" Specify --max 3."});
  if (request.series != marking::ESeries::E192)
    return note + In(language, {u"値の細かい系列 (--series E192 など) を指定して下さい。",
                                u" Specify a finer series (--series E192, for example)."});
  return note + In(language, {u"--range を広げて下さい。", u" Widen --range."});
}

Outcome answer(const DividerAnswer &request, const CommandContext &context) {
  const Language language = context.language;
  marking::DividerRequest search;
  // The share of the input that R2 keeps, R2 / (R1 + R2): 12 V to 3.3 V gives 0.275.
  search.ratio = request.vout / request.vin;
  search.parts = request.parts;
  search.totalRange = request.range;
  // The stock always spans the built-in range; --range limits only the total. The constant is
  // parsed by the same function as typed ranges, and std::get below would throw if it were not a
  // valid one.
  const auto stockRange = RangeArgument(DefaultStockRange.toString(), language);
  const auto &ends = std::get<std::array<marking::Decimal, 2>>(stockRange);
  search.stock = marking::SeriesValues(request.series, ends[0], ends[1]);
  const std::vector<DividerCombination> list =
      marking::RankedDividers(marking::FindDividers(search), request.tolerance);
  // Must come before the uses of list.front() below, which need at least one entry.
  if (list.empty())
    return Failure(ExitBadInput,
                   In(language, {u"--range の総抵抗になる組み合わせがありません。--range を"
                                 u"広げて下さい。",
                                 u"No combination has a total within --range; widen it."}));
  QStringList notes;
  // The list is ranked, so its first entry stands for the best: if that one is within tolerance,
  // no note is given.
  if (!marking::WithinTolerance(list.front().error, request.tolerance))
    notes.append(missNote(request, list.front(), search.stock, language));

  if (context.format == OutputFormat::Json) {
    QJsonArray combinations;
    for (const DividerCombination &combination : list) {
      const marking::DividerShapeFacts &facts = marking::FactsOf(combination.shape);
      QJsonArray values;
      for (const marking::Decimal &value : allValues(combination))
        values.append(marking::ToDouble(value));
      // Numbers stay unrounded here, unlike in the text output; vout is what this combination
      // really gives, not the voltage asked for.
      combinations.append(QJsonObject{
          {QStringLiteral("shape"), facts.key.toString()},
          {QStringLiteral("r1"), combination.r1},
          {QStringLiteral("r2"), combination.r2},
          {QStringLiteral("r1_formula"), legFormula(combination.upper, facts.upper)},
          {QStringLiteral("r2_formula"), legFormula(combination.lower, facts.lower)},
          {QStringLiteral("values"), values},
          {QStringLiteral("ratio"), combination.ratio},
          {QStringLiteral("vout"), request.vin * combination.ratio},
          {QStringLiteral("error_percent"), ErrorPercent(combination.error)},
          {QStringLiteral("within_tolerance"),
           marking::WithinTolerance(combination.error, request.tolerance)},
          {QStringLiteral("colours"), PartColourKeys(allValues(combination), request.tolerance)}});
    }
    // QJsonObject keeps its keys sorted, so the order written here is not the order in the output.
    const QJsonObject object{
        {QStringLiteral("vin"), request.vin},
        {QStringLiteral("vout"), request.vout},
        {QStringLiteral("ratio"), search.ratio},
        {QStringLiteral("series"), marking::EntryOf(request.series).name.toString()},
        {QStringLiteral("tolerance"), TolerancePercent(request.tolerance)},
        {QStringLiteral("combinations"), combinations},
        {QStringLiteral("notes"), QJsonArray::fromStringList(notes)}};
    return {ExitSuccess, QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n', {}};
  }
  if (context.format == OutputFormat::Csv) {
    // Fields are joined without quoting, so none may contain a comma, and the eight columns must
    // keep the order of this header. The notes are left out of this format.
    QString out = QStringLiteral("shape,r1,r2,r1_formula,r2_formula,ratio,error_percent,colours\n");
    for (const DividerCombination &combination : list) {
      const marking::DividerShapeFacts &facts = marking::FactsOf(combination.shape);
      // One field holds the colours of all parts: a space between the bands of a part, a slash
      // between parts.
      QStringList colours;
      for (const marking::Decimal &value : allValues(combination)) {
        QStringList names;
        for (const QJsonValue &name : ColourKeys(PartColours(value, request.tolerance)))
          names.append(name.toString());
        colours.append(names.join(u' '));
      }
      // The fewest digits that read back as the same double, so 0.275 stays 0.275 and nothing is
      // lost.
      const auto number = [](double value) {
        return QString::number(value, 'g', QLocale::FloatingPointShortest);
      };
      out += QStringList{facts.key.toString(),
                         number(combination.r1),
                         number(combination.r2),
                         legFormula(combination.upper, facts.upper),
                         legFormula(combination.lower, facts.lower),
                         number(combination.ratio),
                         number(ErrorPercent(combination.error)),
                         colours.join(u'/')}
                 .join(u',') +
             u'\n';
    }
    return {ExitSuccess, out.toUtf8(), {}};
  }
  // The first arg call fills %1 to %5 in one pass; the number of parts then takes the remaining
  // %6.
  QString out =
      In(language, {u"分圧: %1 → %2 (比 %3、%4、許容差 %5、%6 本まで)\n",
                    u"Divider: %1 to %2 (ratio %3, %4, tolerance %5, up to %6 parts)\n"})
          .arg(voltsText(request.vin), voltsText(request.vout),
               QString::number(search.ratio, 'g', 5),
               marking::EntryOf(request.series).name.toString(), ToleranceText(request.tolerance))
          .arg(request.parts);
  if (request.range)
    out += In(language, {u"総抵抗: %1～%2\n", u"Total: %1 to %2\n"})
               .arg(OhmsText((*request.range)[0]), OhmsText((*request.range)[1]));
  for (const DividerCombination &combination : list) {
    const marking::DividerShapeFacts &facts = marking::FactsOf(combination.shape);
    // The output voltage is rounded to five figures before voltsText, which would show seven: 5 V
    // at a ratio of 2/3 gives 3.3333 V, not 3.333333 V. The deviation counts as exact only when
    // the error is precisely zero.
    out += In(language, {u"\nR1 = %1、R2 = %2\n  出力 %3 (比 %4)  %5\n",
                         u"\nR1 = %1, R2 = %2\n  out %3 (ratio %4)  %5\n"})
               .arg(legText(combination.upper, facts.upper, combination.r1),
                    legText(combination.lower, facts.lower, combination.r2),
                    voltsText(QString::number(request.vin * combination.ratio, 'g', 5).toDouble()),
                    QString::number(combination.ratio, 'g', 5),
                    DeviationText(combination.error, combination.error == 0, language));
    // Every line of a leg's parts is marked R1 or R2. Empty pieces, such as the one after a final
    // line break, are dropped so that no bare label is printed.
    for (const auto &[name, values] :
         {std::pair{u"R1", combination.upper}, std::pair{u"R2", combination.lower}})
      for (const QString &line : PartLines(values, request.tolerance, language).split(u'\n'))
        if (!line.isEmpty())
          out += QStringLiteral("  ") + QStringView(name).toString() + line + u'\n';
  }
  if (!notes.isEmpty())
    out += u'\n';
  for (const QString &note : notes)
    out += QStringLiteral("* ") + note + u'\n';
  return {ExitSuccess, out.toUtf8(), {}};
}

} // namespace

void AddDividerOptions(QCommandLineParser &parser, Language language) {
  // Positional arguments are declared for the help text only; the parser does not enforce their
  // number, so RunDivider counts them.
  parser.addPositionalArgument(
      In(language, {u"入力電圧", u"VIN"}),
      In(language, {u"入力電圧 (例: 12, 3.3V, 3V3)。", u"The input voltage (for example 12, "
                                                       u"3.3V, 3V3)."}));
  parser.addPositionalArgument(
      In(language, {u"出力電圧", u"VOUT"}),
      In(language, {u"出力電圧。入力電圧より低く指定して下さい。R1 は入力と出力の間、R2 は出力と"
                    u"グランドの間で、出力 = 入力 × R2 / (R1 + R2) です。",
                    u"The output voltage, below the input. R1 goes from the input to the "
                    u"output, R2 from the output to ground: VOUT = VIN × R2 / (R1 + R2)."}));
  // Has no default value in the parser, unlike --max below; RunDivider passes E24 to SeriesOption
  // instead.
  parser.addOption(
      {QStringLiteral("series"),
       In(language, {u"使う E 系列 (既定は E24)。", u"The E-series of the values (default E24)."}),
       In(language, {u"系列", u"E24"})});
  parser.addOption({QStringLiteral("max"),
                    In(language, {u"抵抗の数の上限: 2 (既定、R1 と R2 に 1 本ずつ) または 3 "
                                  u"(どちらかを 2 本の直列か並列に)。",
                                  u"At most this many parts: 2 (default, one each for R1 and "
                                  u"R2) or 3 (one of them two in series or parallel)."}),
                    QStringLiteral("2|3"), QStringLiteral("2")});
  // Without a default, so that isSet can tell whether a limit on the total was asked for.
  parser.addOption({QStringLiteral("range"),
                    In(language, {u"総抵抗 R1 + R2 の範囲 (例: 10k..100k)。指定しないときは"
                                  u"同じ比のうち総抵抗が 10 kΩ に近いものを選びます。",
                                  u"The range of the total R1 + R2 (for example 10k..100k); "
                                  u"without it, of equal ratios the total nearest 10 kΩ."}),
                    In(language, {u"下限..上限", u"low..high"})});
}

// Stops at the first fault and returns it. The count is checked first because both voltages are
// then taken by index.
Outcome RunDivider(const QCommandLineParser &parser, const CommandContext &context) {
  const Language language = context.language;
  if (auto failure = CheckArgumentCount(
          parser, 2, 2, context,
          {u"入力電圧と出力電圧を指定して下さい。", u"Specify the input and output voltages."}))
    return *failure;
  DividerAnswer request;
  const QStringList voltages = parser.positionalArguments();
  // Each text is paired with the address of its field, so one loop parses and stores both; the
  // first unreadable voltage ends the command.
  for (const auto &[text, volts] :
       {std::pair{voltages[0], &request.vin}, std::pair{voltages[1], &request.vout}}) {
    const std::optional<double> parsed = voltageOf(text);
    if (!parsed)
      return Failure(ExitBadInput,
                     In(language, {u"「%1」を電圧として解釈できません。0 V より高い電圧を"
                                   u"指定して下さい (例: 12, 3.3V, 3V3)。",
                                   u"'%1' is not a voltage above 0 V (for example 12, 3.3V, "
                                   u"3V3)."})
                         .arg(AsTyped(text)));
    *volts = *parsed;
  }
  // Equal voltages are refused too: a ratio of 1 would need an R1 of zero ohms.
  if (request.vout >= request.vin)
    return Failure(ExitBadInput,
                   In(language, {u"出力電圧 %2 が入力電圧 %1 以上です。分圧回路の出力は入力より"
                                 u"低くなります。入力電圧より低い出力電圧を指定して下さい。",
                                 u"The output %2 is not below the input %1; a divider only "
                                 u"lowers a voltage."})
                       .arg(voltsText(request.vin), voltsText(request.vout)));
  // The option helpers return either the value or a ready Outcome. The failure has to be ruled out
  // before std::get takes the value.
  const auto series = SeriesOption(parser, marking::ESeries::E24, language);
  if (const Outcome *failure = std::get_if<Outcome>(&series))
    return *failure;
  request.series = std::get<marking::ESeries>(series);
  // Has to follow the choice of series, from which the tolerance is derived; this command has no
  // option to state one, hence nullopt.
  request.tolerance = PartTolerance(std::nullopt, request.series);
  const auto most = MostPartsOption(parser, language);
  if (const Outcome *failure = std::get_if<Outcome>(&most))
    return *failure;
  request.parts = std::get<int>(most);
  if (parser.isSet(QStringLiteral("range"))) {
    const auto range = RangeArgument(parser.value(QStringLiteral("range")), language);
    if (const Outcome *failure = std::get_if<Outcome>(&range))
      return *failure;
    request.range = std::get<std::array<marking::Decimal, 2>>(range);
  }
  return answer(request, context);
}

} // namespace cli
