#include "marking/Decimal.h"

#include <cmath>
#include <cstdlib>

namespace marking {

int Compare(Decimal a, Decimal b) {
  if (a.significand == 0 || b.significand == 0)
    return (a.significand > 0) - (b.significand > 0);
  // The power of ten of the leading digit decides unless it is the same.
  const int leadA = SignificantFigures(a) + a.exponent;
  const int leadB = SignificantFigures(b) + b.exponent;
  if (leadA != leadB)
    return leadA < leadB ? -1 : 1;
  // Same leading power: aligning adds no more digits than the longer has.
  std::int64_t left = a.significand;
  std::int64_t right = b.significand;
  if (a.exponent > b.exponent)
    left *= PowerOfTen(a.exponent - b.exponent);
  else
    right *= PowerOfTen(b.exponent - a.exponent);
  return (left > right) - (left < right);
}

Decimal Scaled(Decimal a, std::int64_t factor, int shift) {
  return MakeDecimal(a.significand * factor, a.exponent - shift);
}

double ToDouble(Decimal value) {
  // One rounding only: powers of ten up to 10^22 are exact doubles, so 9999
  // × 10^-1 becomes 999.9 and not 999.9000000000001.
  const double power = std::pow(10.0, std::abs(value.exponent));
  const auto significand = static_cast<double>(value.significand);
  return value.exponent < 0 ? significand / power : significand * power;
}

QString DecimalText(Decimal value, int minimumDecimals) {
  QString digits = QString::number(value.significand);
  int decimals = value.exponent < 0 ? -value.exponent : 0;
  if (value.exponent > 0)
    digits += QString(value.exponent, u'0');
  if (decimals < minimumDecimals) {
    digits += QString(minimumDecimals - decimals, u'0');
    decimals = minimumDecimals;
  }
  if (decimals == 0)
    return digits;
  if (digits.size() <= decimals)
    digits.prepend(QString(decimals - digits.size() + 1, u'0'));
  digits.insert(digits.size() - decimals, u'.');
  return digits;
}

} // namespace marking
