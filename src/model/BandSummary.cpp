#include "model/BandSummary.h"

#include "model/NumberText.h"

#include <QStringList>

#include <array>
#include <cmath>
#include <cstdlib>

namespace model {

namespace {

// Tolerance of each band-4 colour in per cent, in ToleranceTable order.
constexpr std::array<double, ToleranceCount> TolerancePercent{1, 2, 5, 10, 20};

constexpr std::array<int, 24> E24{10, 11, 12, 13, 15, 16, 18, 20, 22, 24, 27, 30,
                                  33, 36, 39, 43, 47, 51, 56, 62, 68, 75, 82, 91};
constexpr std::array<int, 12> E12{10, 12, 15, 18, 22, 27, 33, 39, 47, 56, 68, 82};
constexpr std::array<int, 6> E6{10, 15, 22, 33, 47, 68};

template <std::size_t N> constexpr bool Contains(const std::array<int, N> &series, int mantissa) {
  for (int value : series)
    if (value == mantissa)
      return true;
  return false;
}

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
  const std::optional<int> tolerance = ToleranceIndexOfColour(state.bandIndex(4));
  const double fraction = TolerancePercent[tolerance.value_or(2)] / 100.0;
  return NumberText(static_cast<float>(value * (1.0 - fraction))) + u'～' +
         NumberText(static_cast<float>(value * (1.0 + fraction))) + UnitOfBands(state);
}

SeriesMembership SeriesOf(const BandState &state) {
  SeriesMembership membership;
  int number = TwoDigitNumber(state);
  if (number == 0)
    return membership;
  int exponent = ExponentOfBands(state);
  // A single digit is the same mantissa one decade down: 0-5 is 50 × 10^(e-1).
  if (number < 10) {
    number *= 10;
    --exponent;
  }
  membership.e6 = Contains(E6, number);
  membership.e12 = Contains(E12, number);
  membership.e24 = Contains(E24, number);
  if (!membership.e24) {
    int nearest = 100; // 10 of the next decade
    for (int value : E24)
      if (std::abs(value - number) < std::abs(nearest - number))
        nearest = value;
    membership.nearestE24 = ValueInUnit(nearest * std::pow(10.0, exponent), UnitOfBands(state));
  }
  return membership;
}

QString BandSummaryText(const BandState &state) {
  const std::optional<int> tolerance = ToleranceIndexOfColour(state.bandIndex(4));
  QStringList lines;
  lines << BandValueText(state) + u' ' + ToleranceTable[tolerance.value_or(2)].toString();
  lines << QStringLiteral("範囲：") + ToleranceRangeText(state);
  const SeriesMembership series = SeriesOf(state);
  const auto mark = [](bool in) { return in ? QStringLiteral("○") : QStringLiteral("×"); };
  lines << QStringLiteral("E6：%1　E12：%2　E24：%3")
               .arg(mark(series.e6), mark(series.e12), mark(series.e24));
  if (series.nearestE24)
    lines << QStringLiteral("E24 で最も近い値：") + *series.nearestE24;
  return lines.join(u'\n');
}

} // namespace model
