#pragma once

#include <QString>

#include <cstdint>

namespace marking {

// An exact decimal number, significand × 10^exponent, for resistances and
// tolerances read from markings: no value of a colour code or a printed code
// may pick up a binary rounding error on its way through.
struct Decimal {
  std::int64_t significand = 0; // without trailing zeros; 0 for zero
  int exponent = 0;
  friend constexpr bool operator==(const Decimal &, const Decimal &) = default;
};

// Significands longer than this are not taken: every product below stays in
// 64 bits.
inline constexpr int MaxSignificantFigures = 15;

// significand × 10^exponent with the trailing zeros moved into the exponent.
constexpr Decimal MakeDecimal(std::int64_t significand, int exponent) {
  if (significand == 0)
    return {0, 0};
  while (significand % 10 == 0) {
    significand /= 10;
    ++exponent;
  }
  return {significand, exponent};
}

constexpr int DigitCount(std::int64_t number) {
  int digits = 1;
  for (number = number < 0 ? -number : number; number >= 10; number /= 10)
    ++digits;
  return digits;
}

constexpr int SignificantFigures(Decimal value) {
  return DigitCount(value.significand);
}

constexpr std::int64_t PowerOfTen(int exponent) {
  std::int64_t power = 1;
  for (int i = 0; i < exponent; ++i)
    power *= 10;
  return power;
}

// -1, 0 or 1 as a < b, a == b, a > b; both not negative.
int Compare(Decimal a, Decimal b);
// a × factor / 10^shift, exactly.
Decimal Scaled(Decimal a, std::int64_t factor, int shift);
double ToDouble(Decimal value);
// The plain decimal text («4700», «0.047», «4.75»), at least minimumDecimals
// digits after the point.
QString DecimalText(Decimal value, int minimumDecimals = 0);

} // namespace marking
