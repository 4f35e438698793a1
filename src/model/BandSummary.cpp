/*
 * Turns the four band colours into the tooltip's text: value, tolerance range and standing in the
 * E series. The functions only read the state, so they can be called in any order. Numbers stay in
 * the unit that the multiplier band picks, not in plain ohms: red means exponent -1 in ＫΩ, so
 * 4-7-red is 47 × 10^-1, shown as 4.7ＫΩ.
 */
#include "model/BandSummary.h"

#include "model/MarkingAgreement.h"
#include "model/NumberText.h"

#include "marking/ESeries.h"

#include <QStringList>

#include <cmath>

namespace model {

namespace {

// Band 3 must be 0 to 11 here, as MultiplierTable has no entry for NoBand.
QString UnitOfBands(const BandState &state) {
  return UnitTable[MultiplierTable[state.bandIndex(3)].unitGroup].toString();
}

int ExponentOfBands(const BandState &state) {
  return MultiplierTable[state.bandIndex(3)].exponent;
}

int TwoDigitNumber(const BandState &state) {
  return 10 * state.bandIndex(1) + state.bandIndex(2);
}

QString ValueInUnit(double value, const QString &unit) {
  return NumberText(static_cast<float>(value)) + unit;
}

} // namespace

QString BandValueText(const BandState &state) {
  return ValueInUnit(TwoDigitNumber(state) * std::pow(10.0, ExponentOfBands(state)),
                     UnitOfBands(state));
}

QString ToleranceRangeText(const BandState &state) {
  const double value = TwoDigitNumber(state) * std::pow(10.0, ExponentOfBands(state));
  // A band 4 colour outside the tolerance list falls back to index 2, ±5％, the same default as in
  // BandSummaryText, so the two lines agree. Gold gives 500 / 10000 = 0.05, which spreads 4.7 to
  // 4.465～4.935.
  const std::optional<int> tolerance = ToleranceIndexOfColour(state.bandIndex(4));
  // Hundredths of a per cent: 10 000 make the whole value.
  const int colour = ToleranceColours[std::size_t(tolerance.value_or(2))];
  const double fraction = ToleranceOfColour(colour) / 10000.0;
  return NumberText(static_cast<float>(value * (1.0 - fraction))) + u'～' +
         NumberText(static_cast<float>(value * (1.0 + fraction))) + UnitOfBands(state);
}

SeriesMembership SeriesOf(const BandState &state) {
  SeriesMembership membership;
  int number = TwoDigitNumber(state);
  // 0-0 has no mantissa to place, so the flags stay false and no nearest value is given.
  if (number == 0)
    return membership;
  int exponent = ExponentOfBands(state);
  // A single digit is the same mantissa one decade down: 0-5 is 50 × 10^(e-1).
  if (number < 10) {
    number *= 10;
    --exponent;
  }
  // Membership and the nearest value as `ohmira-cli series` tells them, from
  // the same tables: the nearest on the series' own, logarithmic scale.
  const marking::Decimal inUnit = marking::MakeDecimal(number, exponent);
  // Units differ by powers of 1000, which leave the mantissa alone, so the number in its unit has
  // the same membership as in ohms.
  const auto place = [&](marking::ESeries series) {
    return marking::PlaceInSeries(series, inUnit);
  };
  membership.e6 = place(marking::ESeries::E6).member;
  membership.e12 = place(marking::ESeries::E12).member;
  const marking::SeriesPlace e24 = place(marking::ESeries::E24);
  membership.e24 = e24.member;
  if (!membership.e24)
    membership.nearestE24 = ValueInUnit(marking::ToDouble(e24.nearest), UnitOfBands(state));
  return membership;
}

QString BandSummaryText(const BandState &state) {
  const std::optional<int> tolerance = ToleranceIndexOfColour(state.bandIndex(4));
  QStringList lines;
  lines << BandValueText(state) + u' ' + ToleranceTable[tolerance.value_or(2)].toString();
  lines << QStringLiteral("許容範囲：") + ToleranceRangeText(state);
  const SeriesMembership series = SeriesOf(state);
  const auto mark = [](bool in) { return in ? QStringLiteral("○") : QStringLiteral("×"); };
  lines << QStringLiteral("E6：%1　E12：%2　E24：%3")
               .arg(mark(series.e6), mark(series.e12), mark(series.e24));
  if (series.nearestE24)
    lines << QStringLiteral("E24 で最も近い値：") + *series.nearestE24;
  return lines.join(u'\n');
}

} // namespace model
