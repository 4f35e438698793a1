#include "marking/ResistanceText.h"

#include "marking/MarkingTolerance.h"

#include <algorithm>
#include <array>

namespace marking {

namespace {

bool isDigit(QChar c) {
  return c >= u'0' && c <= u'9';
}

// Beyond this many digits before or after the point no number is taken:
// doubles and the products of Decimal stay far from their limits.
constexpr int MostDigitsAroundPoint = 30;

// integerDigits.fractionDigits × 10^exponent, or why it is none: no digits, a
// character that is not a digit, too many figures or too far from 1.
ResistanceReading decimalOf(QStringView integerDigits, QStringView fractionDigits, int exponent) {
  if (integerDigits.isEmpty() && fractionDigits.isEmpty())
    return {};
  QString digits = integerDigits.toString() + fractionDigits.toString();
  for (QChar c : digits)
    if (!isDigit(c))
      return {};
  exponent -= static_cast<int>(fractionDigits.size());
  qsizetype first = 0;
  while (first < digits.size() && digits[first] == u'0')
    ++first;
  digits.remove(0, first);
  while (digits.endsWith(u'0')) {
    digits.chop(1);
    ++exponent;
  }
  if (digits.isEmpty())
    return {Decimal{}};
  const qsizetype lead = digits.size() + exponent; // digits before the point
  const bool tooManyFigures = digits.size() > MaxSignificantFigures;
  if (lead > MostDigitsAroundPoint || (tooManyFigures && lead > MaxSignificantFigures))
    return {std::nullopt, ResistanceFault::TooLarge};
  if (lead < -MostDigitsAroundPoint)
    return {std::nullopt, ResistanceFault::TooSmall};
  if (tooManyFigures)
    return {std::nullopt, ResistanceFault::TooManyFigures};
  return {Decimal{digits.toLongLong(), exponent}};
}

// Digits with at most one point.
bool isNumber(QStringView text) {
  return !text.isEmpty() && text.count(u'.') <= 1 && text != u"." &&
         std::all_of(text.begin(), text.end(), [](QChar c) { return isDigit(c) || c == u'.'; });
}

ResistanceReading numberOf(QStringView text, int exponent) {
  const qsizetype point = text.indexOf(u'.');
  if (point < 0)
    return decimalOf(text, {}, exponent);
  return decimalOf(text.left(point), text.mid(point + 1), exponent);
}

// The prefixes a resistance is written with, largest first.
struct SiPrefix {
  int exponent;
  QStringView text;
};
constexpr std::array<SiPrefix, 4> SiPrefixes{{{12, u"T"}, {9, u"G"}, {6, u"M"}, {3, u"k"}}};

} // namespace

std::optional<int> ExponentOfPrefix(QChar letter) {
  for (const PrefixLetter &entry : PrefixLetters)
    if (entry.letter == letter.unicode())
      return entry.exponent;
  return std::nullopt;
}

std::optional<LetterCode> ParseLetterCode(QStringView text, bool withToleranceLetter) {
  LetterCode code;
  // A letter after a code that already has its marker gives the tolerance
  // («4K7J», «47KJ»); in «47K» the K is the marker.
  if (withToleranceLetter && text.size() >= 2 && !isDigit(text.back()) &&
      !std::all_of(text.begin(), text.end() - 1, isDigit)) {
    code.tolerance = ToleranceOfLetter(text.back());
    if (!code.tolerance)
      return std::nullopt;
    text.chop(1);
  }
  qsizetype marker = 0;
  while (marker < text.size() && isDigit(text[marker]))
    ++marker;
  if (marker == text.size() || text.size() < 2)
    return std::nullopt;
  const std::optional<int> exponent = ExponentOfPrefix(text[marker]);
  if (!exponent)
    return std::nullopt;
  const std::optional<Decimal> value =
      decimalOf(text.left(marker), text.mid(marker + 1), *exponent).value;
  if (!value)
    return std::nullopt;
  code.value = *value;
  return code;
}

std::optional<Decimal> ParseResistance(QStringView text) {
  return ReadResistance(text).value;
}

ResistanceReading ReadResistance(QStringView text) {
  QString plain = text.toString().normalized(QString::NormalizationForm_KC);
  plain.remove(u' ');
  // The ohm sign (U+2126) became Ω (U+03A9) above.
  for (QStringView unit : {QStringView(u"ohms"), QStringView(u"ohm"), QStringView(u"Ω")})
    if (plain.endsWith(unit, Qt::CaseInsensitive)) {
      plain.chop(unit.size());
      break;
    }
  if (plain.isEmpty())
    return {};
  QStringView view(plain);
  // A minus sign, as typed (the full-width one became it above) or as the
  // command line hands it on (U+2212), makes a value that no part has.
  if (view.front() == u'-' || view.front() == u'\u2212') {
    if (ReadResistance(view.mid(1)).value)
      return {std::nullopt, ResistanceFault::Negative};
    return {};
  }
  if (isNumber(view))
    return numberOf(view, 0);
  // An exponent: «4.7e3», «1E-3».
  if (const qsizetype e = view.indexOf(u'e', 0, Qt::CaseInsensitive);
      e > 0 && isNumber(view.first(e))) {
    QStringView power = view.mid(e + 1);
    const bool down = power.startsWith(u'-');
    if (down || power.startsWith(u'+'))
      power = power.mid(1);
    if (power.isEmpty() || power.size() > 3 || !std::all_of(power.begin(), power.end(), isDigit))
      return {};
    const int exponent = power.toInt();
    return numberOf(view.first(e), down ? -exponent : exponent);
  }
  // An SI prefix after a number: «4.7k», «47K».
  if (const std::optional<int> prefix = ExponentOfPrefix(view.back());
      prefix && isNumber(view.first(view.size() - 1)))
    return numberOf(view.first(view.size() - 1), *prefix);
  if (const std::optional<LetterCode> code = ParseLetterCode(view, false))
    return {code->value};
  return {};
}

QString OhmsText(Decimal value) {
  const int lead = SignificantFigures(value) + value.exponent; // digits before the point
  for (const SiPrefix &prefix : SiPrefixes)
    if (value.significand != 0 && lead > prefix.exponent)
      return DecimalText({value.significand, value.exponent - prefix.exponent}) + u' ' +
             prefix.text.toString() + QStringLiteral("Ω");
  return DecimalText(value) + QStringLiteral(" Ω");
}

} // namespace marking
