/*
 * Converts between numbers and plain decimal text without using the locale. NumberText takes the
 * digits and exponent from to_chars and places the point itself. In the other direction
 * PlainDecimal checks the characters and ParseDecimal converts the result, which must be used up
 * entirely and be finite.
 */
#include "model/NumberText.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string>

namespace model {

QString NumberText(float value) {
  // Negative zero also compares equal to 0, so it is written without a sign.
  if (value == 0.0f || !std::isfinite(value))
    return QStringLiteral("0");

  // Seven significant digits in scientific form, then laid out without the
  // exponent. to_chars ignores the locale, unlike printf.
  std::array<char, 32> buffer{};
  // Precision 6 counts the digits after the point; with the one before it that makes seven.
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(),
                                    static_cast<double>(value), std::chars_format::scientific, 6);
  const std::string scientific(buffer.data(), result.ptr);
  const bool negative = scientific.front() == '-';
  const std::size_t mantissaStart = negative ? 1 : 0;
  const std::size_t exponentMark = scientific.find('e');
  std::string digits;
  for (std::size_t i = mantissaStart; i < exponentMark; ++i)
    if (scientific[i] != '.')
      digits += scientific[i];
  const int exponent = std::stoi(scientific.substr(exponentMark + 1));

  std::string text;
  if (exponent < 0) {
    // 0.047 has exponent -2 and digits 4700000: one zero goes in after the point, giving
    // 0.04700000 before trimming.
    text = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  } else if (exponent + 1 >= static_cast<int>(digits.size())) {
    // 4.7e9 has seven digits but needs ten, so three zeros are appended.
    text = digits + std::string(static_cast<std::size_t>(exponent + 1) - digits.size(), '0');
  } else {
    text = digits.substr(0, static_cast<std::size_t>(exponent + 1)) + "." +
           digits.substr(static_cast<std::size_t>(exponent + 1));
  }
  // Zeros are trimmed only behind a point; those of a whole number such as 4700 000 000 carry its
  // size.
  if (text.find('.') != std::string::npos) {
    while (text.back() == '0')
      text.pop_back();
    if (text.back() == '.')
      text.pop_back();
  }
  if (negative)
    text.insert(text.begin(), '-');
  return QString::fromLatin1(text);
}

namespace {

bool IsBlank(QChar c) {
  return c == u' ' || c == u'\t';
}

// Checks the written form and returns it as plain ASCII for from_chars.
std::optional<std::string> PlainDecimal(QStringView text) {
  qsizetype begin = 0;
  qsizetype end = text.size();
  while (begin < end && IsBlank(text[begin]))
    ++begin;
  while (end > begin && IsBlank(text[end - 1]))
    --end;

  std::string plain;
  qsizetype i = begin;
  // A plus sign is accepted but not copied, because from_chars does not take one.
  if (i < end && (text[i] == u'+' || text[i] == u'-')) {
    if (text[i] == u'-')
      plain += '-';
    ++i;
  }
  bool anyDigit = false;
  bool point = false;
  for (; i < end; ++i) {
    const char16_t c = text[i].unicode();
    if (c >= u'0' && c <= u'9') {
      anyDigit = true;
      plain += static_cast<char>(c);
    } else if (c == u'.' && !point) {
      point = true;
      plain += '.';
    } else {
      return std::nullopt;
    }
  }
  // Rejects blank text, a lone sign and a lone point; «.5» and «5.» pass.
  if (!anyDigit)
    return std::nullopt;
  return plain;
}

// Converts straight to the wanted type, so a float is rounded once and its own range decides what
// is too large.
template <typename Number> std::optional<Number> ParseDecimal(QStringView text) {
  const std::optional<std::string> plain = PlainDecimal(text);
  if (!plain)
    return std::nullopt;
  Number number{};
  const char *first = plain->data();
  const char *last = first + plain->size();
  const auto [end, error] = std::from_chars(first, last, number, std::chars_format::fixed);
  if (error != std::errc{} || end != last || !std::isfinite(number))
    return std::nullopt;
  return number;
}

} // namespace

std::optional<float> TextToSingle(QStringView text) {
  return ParseDecimal<float>(text);
}

std::optional<double> TextToDouble(QStringView text) {
  return ParseDecimal<double>(text);
}

double RoundHalfEven(double value) {
  // nearbyint rounds in the current mode, which is round-to-nearest-even
  // unless someone changed it; do it explicitly instead of relying on that.
  const double floor = std::floor(value);
  // Measured from the floor, the fraction is never negative: -2.5 has floor -3 and fraction 0.5,
  // and as -3 is odd the result is -2.
  const double fraction = value - floor;
  if (fraction < 0.5)
    return floor;
  if (fraction > 0.5)
    return floor + 1.0;
  return std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1.0;
}

} // namespace model
