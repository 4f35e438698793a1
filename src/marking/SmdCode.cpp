#include "marking/SmdCode.h"

#include "marking/ESeries.h"
#include "marking/MarkingTolerance.h"
#include "marking/ResistanceText.h"

#include <algorithm>

namespace marking {

namespace {

// The letter of the code that stands for the point, and its power of ten.
struct CodeLetter {
  char16_t letter;
  int exponent;
};
inline constexpr std::array<CodeLetter, 5> CodeLetters{{
    {u'R', 0},
    {u'K', 3},
    {u'M', 6},
    {u'G', 9},
    {u'T', 12},
}};

bool allDigits(QStringView text) {
  return !text.isEmpty() &&
         std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

std::optional<int> eia96Exponent(QChar letter) {
  for (const Eia96Letter &entry : Eia96Letters)
    if (entry.letter == letter.unicode())
      return entry.exponent;
  return std::nullopt;
}

// digits followed by a multiplier digit: «472» = 47 × 10².
SmdReading multiplierDigitReading(QStringView code, SmdForm form) {
  const int exponent = code.back().unicode() - u'0';
  return {form, MakeDecimal(code.chopped(1).toLongLong(), exponent), std::nullopt};
}

// The digits of a value with `figures` figures and the power of ten left,
// or nothing if it has more figures.
std::optional<std::pair<QString, int>> digitsOf(Decimal value, int figures) {
  const int own = SignificantFigures(value);
  if (own > figures)
    return std::nullopt;
  const std::int64_t padded = value.significand * PowerOfTen(figures - own);
  return std::pair{QString::number(padded), value.exponent - (figures - own)};
}

// «472» or «4702» while the multiplier is a digit; below it R for the point
// in a code as long as the other, figures + 1 characters: «4R7», «R47»,
// «R01» and «47R5», «R470», «R010», «R001» (current-sense parts).
std::optional<QString> digitCode(Decimal value, int figures) {
  const auto digits = digitsOf(value, figures);
  if (!digits)
    return std::nullopt;
  auto [text, exponent] = *digits;
  if (exponent >= 0) {
    if (exponent > 9)
      return std::nullopt;
    return text + QString::number(exponent);
  }
  // Zeros after the R make room by dropping the padding at the end.
  while (-exponent > figures && text.endsWith(u'0')) {
    text.chop(1);
    ++exponent;
  }
  if (-exponent > figures)
    return std::nullopt;
  if (-exponent >= text.size())
    return u'R' + text.rightJustified(-exponent, u'0');
  text.insert(text.size() + exponent, u'R');
  return text;
}

std::optional<QString> eia96Code(Decimal value) {
  const auto digits = digitsOf(value, 3);
  if (!digits)
    return std::nullopt;
  const int mantissa = digits->first.toInt();
  const auto at = std::find(E96Values.begin(), E96Values.end(), mantissa);
  if (at == E96Values.end())
    return std::nullopt;
  for (const Eia96Letter &entry : Eia96Letters)
    if (entry.exponent == digits->second)
      return QStringLiteral("%1").arg(at - E96Values.begin() + 1, 2, 10, QChar(u'0')) +
             QChar(entry.letter);
  return std::nullopt;
}

} // namespace

std::vector<SmdReading> ReadSmdCode(QStringView code) {
  // Full-width as typed in Japanese like any value («４Ｋ７»); letters in
  // either case, but a lower-case m stays milli («4m7» = 4.7 mΩ).
  QString upper;
  for (QChar c : code.toString().normalized(QString::NormalizationForm_KC).trimmed())
    upper += c == u'm' ? c : c.toUpper();
  const QStringView text(upper);
  std::vector<SmdReading> readings;
  if (text == u"0" || text == u"00") { // a zero-ohm jumper
    readings.push_back({SmdForm::ThreeDigits, {}, std::nullopt});
    return readings;
  }
  if (allDigits(text) && (text.size() == 3 || text.size() == 4)) {
    readings.push_back(multiplierDigitReading(text, text.size() == 3 ? SmdForm::ThreeDigits
                                                                     : SmdForm::FourDigits));
    return readings;
  }
  bool codeLetter = text.contains(u'm');
  for (QChar c : text)
    codeLetter = codeLetter || std::any_of(CodeLetters.begin(), CodeLetters.end(),
                                           [&](const CodeLetter &l) { return l.letter == c; });
  if (codeLetter && !text.contains(u'.'))
    if (const std::optional<LetterCode> letter = ParseLetterCode(text, true)) {
      const bool decimalR =
          !letter->tolerance && text.count(u'R') == 1 && allDigits(QString(upper).remove(u'R'));
      readings.push_back(
          {decimalR ? SmdForm::DecimalR : SmdForm::LetterCode, letter->value, letter->tolerance});
    }
  // EIA-96 after: parts lists and the letter code mean 33 Ω by «33R».
  if (text.size() == 3 && allDigits(text.first(2))) {
    const int index = text.first(2).toInt();
    if (const std::optional<int> exponent = eia96Exponent(text[2]);
        exponent && index >= 1 && index <= int(E96Values.size()))
      readings.push_back({SmdForm::Eia96, MakeDecimal(E96Values[std::size_t(index - 1)], *exponent),
                          std::nullopt});
  }
  return readings;
}

QString LetterCodeOf(Decimal value) {
  // The largest letter that leaves at least one digit before it.
  const int lead = SignificantFigures(value) + value.exponent; // digits before the point
  const CodeLetter *chosen = CodeLetters.data();
  for (const CodeLetter &entry : CodeLetters)
    if (lead > entry.exponent)
      chosen = &entry;
  const Decimal scaled = MakeDecimal(value.significand, value.exponent - chosen->exponent);
  QString text = DecimalText(scaled);
  const qsizetype point = text.indexOf(u'.');
  if (point < 0)
    return text.size() == 1 ? text + QChar(chosen->letter) + u'0' : text + QChar(chosen->letter);
  text[point] = QChar(chosen->letter);
  if (text.startsWith(u'0'))
    text.remove(0, 1); // R47, not 0R47
  if (text.size() == 2)
    text += u'0'; // two figures, as IEC writes them: R10, not R1
  return text;
}

SmdCodes SmdCodesFor(Decimal value, std::optional<int> tolerance) {
  SmdCodes codes;
  if (value.significand == 0) {
    codes.threeDigits = QStringLiteral("000");
    codes.fourDigits = QStringLiteral("0000");
    codes.letterCode = QStringLiteral("0R");
    return codes;
  }
  codes.threeDigits = digitCode(value, 2);
  codes.fourDigits = digitCode(value, 3);
  codes.eia96 = eia96Code(value);
  codes.letterCode = LetterCodeOf(value);
  if (tolerance)
    if (const std::optional<QChar> letter = LetterOfTolerance(*tolerance))
      codes.letterCode += *letter;
  return codes;
}

} // namespace marking
