/*
 * Turns the typed fields of the two search pages into rows to show, or into a message saying what
 * to correct. Both searches parse their fields in turn and return at the first one that fails,
 * then build a stock of series values, let the marking code find and rank combinations, and format
 * at most MostRows of them. An answer with rows can carry a message too, when the best combination
 * misses the tolerance. The tolerance is that of the chosen series and serves for ranking, for
 * marking rows and for the bands of the parts.
 */
#include "ui/markings/FinderAnswers.h"

#include "marking/ColourCode.h"
#include "marking/MarkingSentences.h"
#include "marking/ResistanceText.h"
#include "marking/ResistorFinder.h"
#include "marking/VoltageDivider.h"
#include "ui/markings/MarkingAnswers.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

namespace ui::markings {

namespace {

using marking::Decimal;

// The most rows a page lists: every arrangement's best and the exact ones.
constexpr std::size_t MostRows = 12;

// A tolerance that has no band colour is requested as NoBandTolerance. If the value cannot be
// encoded, the part keeps its value and has an empty list of colours.
FoundPart partOf(Decimal value, int tolerance) {
  marking::ColourRequest request;
  request.value = value;
  request.tolerance = marking::ColourOfTolerance(tolerance) ? tolerance : marking::NoBandTolerance;
  const marking::ColourEncoding encoding = marking::EncodeColours(request);
  return {value,
          encoding.reading ? encoding.reading->colours : std::vector<marking::MarkingColour>()};
}

// Five figures for the reader: 1.2332 kΩ.
QString ohmsText(double ohms) {
  // Rounding goes through text: 1233.24 becomes "1233.2", which is parsed again so that OhmsText
  // can choose the unit.
  return marking::OhmsText(
      marking::ParseResistance(QString::number(ohms, 'g', 5)).value_or(Decimal{}));
}

QString formulaOf(marking::Arrangement arrangement, const std::vector<Decimal> &values) {
  QString text = marking::FactsOf(arrangement).formula.toString();
  // QString::arg fills the lowest numbered marker still left, so the values enter the formula in
  // their own order.
  for (const Decimal &value : values)
    text = text.arg(marking::OhmsText(value));
  return text;
}

// «1..10M», «1k～100k».
std::optional<std::array<Decimal, 2>> rangeOf(QStringView text) {
  // The separator is two dots, so a decimal point survives: "1.5..10k" splits into "1.5" and
  // "10k". A text with no separator or with two of them does not give two ends and is rejected.
  static const QRegularExpression between(QStringLiteral("\\.\\.|～|~"));
  const QStringList ends = text.toString().split(between);
  if (ends.size() != 2)
    return std::nullopt;
  const std::optional<Decimal> low = marking::ParseResistance(ends[0].trimmed());
  const std::optional<Decimal> high = marking::ParseResistance(ends[1].trimmed());
  // A lower end of zero and ends in the wrong order are rejected; equal ends are accepted.
  if (!low || !high || low->significand == 0 || marking::ToDouble(*low) > marking::ToDouble(*high))
    return std::nullopt;
  return std::array<Decimal, 2>{*low, *high};
}

// «5», «3.3 V», «３．３Ｖ».
std::optional<double> voltsOf(QStringView text) {
  // NFKC folds full-width digits, point and letter into the plain ones, so «３．３Ｖ» becomes "3.3V"
  // before the unit is cut off.
  QString plain = text.toString().normalized(QString::NormalizationForm_KC).trimmed();
  if (plain.endsWith(u'V') || plain.endsWith(u'v'))
    plain.chop(1);
  bool ok = false;
  const double volts = plain.trimmed().toDouble(&ok);
  return ok && std::isfinite(volts) && volts > 0 ? std::optional<double>(volts) : std::nullopt;
}

QString voltsText(double volts) {
  return QString::number(volts, 'g', 5) + QStringLiteral(" V");
}

// An answer without rows, whose message tells the user what to change.
FoundAnswer refusal(const QString &message) {
  return {{}, message};
}

QString missNote(double error, int tolerance) {
  return QStringLiteral("最も近い組み合わせでも目標との差が %1 あり、許容差 %2 を超えています。")
      .arg(marking::SignedPercentText(error), ToleranceText(tolerance));
}

} // namespace

// The whole row as one line of text: formula, difference, then each part's value with its colour
// names. A part without colours adds just its value.
QString FoundRow::text() const {
  QStringList words{formula, difference};
  for (const FoundPart &part : parts) {
    QStringList names;
    for (marking::MarkingColour colour : part.colours)
      names << marking::FactsOf(colour).japanese.toString();
    words << QStringLiteral("%1 %2").arg(marking::OhmsText(part.value), names.join(u' '));
  }
  return words.join(QStringLiteral("、"));
}

QString DifferenceText(double error, bool exact) {
  return exact ? QStringLiteral("目標との差 0% (一致)")
               : QStringLiteral("目標との差 %1").arg(marking::SignedPercentText(error));
}

FoundAnswer AnswerFinder(const FinderAsk &ask) {
  const QString typed = ask.target.trimmed();
  if (typed.isEmpty())
    return refusal(QStringLiteral("目標の抵抗値を入力して下さい (例: 1234, 4.75k)。"));
  const std::optional<Decimal> target = marking::ParseResistance(typed);
  if (!target)
    return refusal(
        QStringLiteral("「%1」を抵抗値として解釈できません (例: 1234, 4.75k)。").arg(typed));
  if (target->significand == 0)
    return refusal(marking::ZeroByCombinationSentence(marking::SentenceLanguage::Japanese));
  // A blank range means DefaultRange, while a range that was typed but cannot be read is refused,
  // not replaced.
  const auto range = rangeOf(ask.range.trimmed().isEmpty() ? DefaultRange : ask.range);
  if (!range)
    return refusal(
        QStringLiteral("範囲には「下限..上限」の形で抵抗値を入力して下さい (例: 10..1M)。"));
  std::vector<Decimal> excluded;
  static const QRegularExpression separators(QStringLiteral("[\\s,、，]+"));
  // Spaces, commas and their Japanese forms separate the values, and empty pieces are skipped, so
  // a blank field excludes nothing. One unreadable word refuses the whole search.
  for (const QString &word : ask.excluded.split(separators, Qt::SkipEmptyParts)) {
    const std::optional<Decimal> value = marking::ParseResistance(word);
    if (!value)
      return refusal(QStringLiteral("除外する値「%1」を抵抗値として解釈できません。").arg(word));
    excluded.push_back(*value);
  }
  std::vector<Decimal> stock = marking::SeriesValues(ask.series, (*range)[0], (*range)[1]);
  std::erase_if(stock, [&](const Decimal &value) {
    return std::find(excluded.begin(), excluded.end(), value) != excluded.end();
  });
  // Reached when the range holds no value of the series or the exclusions removed those it held.
  if (stock.empty())
    return refusal(
        QStringLiteral("使える値がありません。範囲を広げるか、除外する値を減らして下さい。"));
  const int tolerance = marking::EntryOf(ask.series).tolerance;
  // The number of parts is kept within 1 to 3: 0 becomes 1 and 5 becomes 3.
  const int most = std::clamp(ask.most, 1, 3);
  const std::vector<marking::Combination> ranked =
      marking::RankedCombinations(marking::FindCombinations(*target, stock, most), tolerance);
  FoundAnswer answer;
  for (const marking::Combination &combination : ranked) {
    if (answer.rows.size() == MostRows)
      break;
    FoundRow row;
    row.formula = QStringLiteral("%1 = %2").arg(
        formulaOf(combination.arrangement, combination.values), ohmsText(combination.ohms));
    row.difference = DifferenceText(combination.error, combination.exact);
    row.withinTolerance = marking::WithinTolerance(combination.error, tolerance);
    for (const Decimal &value : combination.values)
      row.parts.push_back(partOf(value, tolerance));
    answer.rows.push_back(row);
  }
  // The test for an empty list comes first because front() needs an element. The same target,
  // stock and limit as in the search are passed, so the verdict concerns this very search.
  if (!ranked.empty() &&
      marking::MissOf(ranked, tolerance, *target, stock, most) != marking::FinderMiss::None)
    answer.message = missNote(ranked.front().error, tolerance);
  return answer;
}

// The input voltage is required even when a ratio is given, since the rows show the output in
// volts. A filled output voltage takes precedence, and the ratio field is then not read.
FoundAnswer AnswerDivider(const DividerAsk &ask) {
  const std::optional<double> vin = voltsOf(ask.vin);
  if (!vin)
    return refusal(QStringLiteral("入力電圧を 0 より大きい数で入力して下さい (例: 5, 12 V)。"));
  double ratio = 0;
  if (!ask.vout.trimmed().isEmpty()) {
    const std::optional<double> vout = voltsOf(ask.vout);
    if (!vout)
      return refusal(QStringLiteral("出力電圧を 0 より大きい数で入力して下さい (例: 3.3)。"));
    // 3.3 V from 5 V gives 0.66.
    ratio = *vout / *vin;
  } else {
    bool ok = false;
    ratio = ask.ratio.trimmed().toDouble(&ok);
    if (!ok)
      return refusal(QStringLiteral("出力電圧か比 (出力 / 入力、例: 0.66) を入力して下さい。"));
  }
  if (!(ratio > 0 && ratio < 1))
    return refusal(
        QStringLiteral("出力は入力より小さく 0 より大きくして下さい (比は 0 と 1 の間)。"));
  marking::DividerRequest request;
  request.ratio = ratio;
  request.parts = ask.parts == 3 ? 3 : 2;
  // Left blank, the total resistance stays unrestricted: the request's totalRange is not set.
  if (!ask.range.trimmed().isEmpty()) {
    const auto total = rangeOf(ask.range);
    if (!total)
      return refusal(QStringLiteral(
          "総抵抗の範囲には「下限..上限」の形で抵抗値を入力して下さい (例: 10k..100k)。"));
    request.totalRange = *total;
  }
  const auto stockRange = rangeOf(DefaultRange);
  // The range is used without a check, so DefaultRange must remain a text that rangeOf accepts.
  // The user's own range limits R1 + R2, not the single values in stock.
  request.stock = marking::SeriesValues(ask.series, (*stockRange)[0], (*stockRange)[1]);
  const int tolerance = marking::EntryOf(ask.series).tolerance;
  const std::vector<marking::DividerCombination> ranked =
      marking::RankedDividers(marking::FindDividers(request), tolerance);
  if (ranked.empty())
    return refusal(
        QStringLiteral("総抵抗が範囲に入る組み合わせがありません。範囲を広げて下さい。"));
  FoundAnswer answer;
  for (const marking::DividerCombination &combination : ranked) {
    if (answer.rows.size() == MostRows)
      break;
    const marking::DividerShapeFacts &facts = marking::FactsOf(combination.shape);
    FoundRow row;
    // The output voltage is the input times the ratio actually reached, not the one asked for.
    row.formula =
        QStringLiteral("R1 = %1、R2 = %2、出力 %3 (比 %4)")
            .arg(formulaOf(facts.upper, combination.upper),
                 formulaOf(facts.lower, combination.lower), voltsText(*vin * combination.ratio),
                 QString::number(combination.ratio, 'g', 5));
    row.difference = DifferenceText(combination.error, combination.error == 0);
    row.withinTolerance = marking::WithinTolerance(combination.error, tolerance);
    // The parts of R1 come before those of R2, matching the order in the formula.
    for (const std::vector<Decimal> *leg : {&combination.upper, &combination.lower})
      for (const Decimal &value : *leg)
        row.parts.push_back(partOf(value, tolerance));
    answer.rows.push_back(row);
  }
  // The first ranked divider decides on the note; the list is known not to be empty here.
  if (!marking::WithinTolerance(ranked.front().error, tolerance))
    answer.message = missNote(ranked.front().error, tolerance);
  return answer;
}

} // namespace ui::markings
