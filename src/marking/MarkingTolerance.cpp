/*
 * Converts tolerances between code letters, typed text and whole hundredths of a per cent, and
 * derives the resistance limits from them. ToleranceLetters backs both letter lookups and the last
 * check of typed numbers, so an entry added there is accepted by all three. Text or a number
 * without an entry gives an empty optional.
 */
#include "marking/MarkingTolerance.h"

#include "marking/Decimal.h"

namespace marking {

namespace {

// Tolerances are whole hundredths of a per cent: 10 000 of them make the value.
constexpr int WholeValue = 10000;
// The power of ten of WholeValue; the two must change together. At ±5 % the factors are 9500 and
// 10500, each shifted by four places.
constexpr int ShiftOfWholeValue = 4;

} // namespace

std::optional<int> ToleranceOfLetter(QChar letter) {
  for (const ToleranceLetter &entry : ToleranceLetters)
    if (entry.letter == letter.toUpper().unicode())
      return entry.tolerance;
  return std::nullopt;
}

std::optional<QChar> LetterOfTolerance(int tolerance) {
  for (const ToleranceLetter &entry : ToleranceLetters)
    if (entry.tolerance == tolerance)
      return QChar(entry.letter);
  return std::nullopt;
}

std::optional<int> ParseTolerance(QStringView text) {
  QString plain = text.toString().normalized(QString::NormalizationForm_KC).trimmed();
  // A lone digit such as «5» matches no letter and goes on to be read as a number.
  if (plain.size() == 1)
    if (const auto tolerance = ToleranceOfLetter(plain[0]))
      return tolerance;
  if (plain.startsWith(u'±') || plain.startsWith(u'+'))
    plain.remove(0, 1);
  if (plain.endsWith(u'%'))
    plain.chop(1);
  plain = plain.trimmed();
  // Whole hundredths only: «0.25» is 25, «5» is 500.
  const qsizetype point = plain.indexOf(u'.');
  QString whole = point < 0 ? plain : plain.left(point);
  QString fraction = point < 0 ? QString() : plain.mid(point + 1);
  // Trailing zeros go before the length check, so «0.250» passes while «0.125» is refused, not
  // rounded.
  while (fraction.endsWith(u'0'))
    fraction.chop(1);
  if (whole.isEmpty() && fraction.isEmpty())
    return std::nullopt;
  if (fraction.size() > 2)
    return std::nullopt;
  // Padding on the right makes «0.5» 50 hundredths, not 5.
  fraction = fraction.leftJustified(2, u'0');
  for (const QString &part : {whole, fraction})
    for (QChar c : part)
      if (c < u'0' || c > u'9')
        return std::nullopt;
  // Three digits keep the sum at 99999 or less, well within int.
  if (whole.size() > 3)
    return std::nullopt;
  const int tolerance = whole.toInt() * 100 + fraction.toInt();
  // A well-formed number can still fail here: «3» gives 300, which has no entry.
  for (const ToleranceLetter &entry : ToleranceLetters)
    if (entry.tolerance == tolerance)
      return tolerance;
  return std::nullopt;
}

QString ToleranceNumberText(int tolerance) {
  return DecimalText(MakeDecimal(tolerance, -2));
}

QString ToleranceText(int tolerance) {
  return QStringLiteral("±") + ToleranceNumberText(tolerance) + u'%';
}

Decimal LowestWithin(const Decimal &value, int tolerance) {
  return Scaled(value, WholeValue - tolerance, ShiftOfWholeValue);
}

Decimal HighestWithin(const Decimal &value, int tolerance) {
  return Scaled(value, WholeValue + tolerance, ShiftOfWholeValue);
}

} // namespace marking
