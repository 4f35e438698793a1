#pragma once

// The codes printed on surface-mount resistors: three digits («472»), four
// digits («4702»), R as the decimal point («4R7», «R010»), EIA-96 («01C»),
// and the letter-and-digit code with a tolerance letter («4K7J»).

#include "marking/Decimal.h"
#include "marking/EnumTable.h"

#include <QString>
#include <QStringView>

#include <array>
#include <optional>
#include <vector>

namespace marking {

enum class SmdForm { ThreeDigits, FourDigits, DecimalR, Eia96, LetterCode };

// What each form is called, and its key in the companion's --json and --csv
// output.
struct SmdFormName {
  SmdForm form;
  QStringView key;
  QStringView japanese;
  QStringView english;
};
inline constexpr std::array<SmdFormName, 5> SmdFormNames{{
    {SmdForm::ThreeDigits, u"three_digits", u"3 桁表示", u"three digits"},
    {SmdForm::FourDigits, u"four_digits", u"4 桁表示", u"four digits"},
    {SmdForm::DecimalR, u"decimal_r", u"R を小数点とするコード", u"R as the decimal point"},
    {SmdForm::Eia96, u"eia96", u"EIA-96", u"EIA-96"},
    {SmdForm::LetterCode, u"letter_code", u"文字と数字のコード", u"letter and digit code"},
}};

static_assert(InEnumOrder(SmdFormNames, &SmdFormName::form));

constexpr const SmdFormName &NameOf(SmdForm form) {
  return SmdFormNames[static_cast<std::size_t>(form)];
}

struct Eia96Letter {
  char16_t letter;
  int exponent; // multiplier 10^exponent
};
// The first letter of each exponent is the one written when encoding.
inline constexpr std::array<Eia96Letter, 12> Eia96Letters{{
    {u'Z', -3},
    {u'Y', -2},
    {u'R', -2},
    {u'X', -1},
    {u'S', -1},
    {u'A', 0},
    {u'B', 1},
    {u'H', 1},
    {u'C', 2},
    {u'D', 3},
    {u'E', 4},
    {u'F', 5},
}};

struct SmdReading {
  SmdForm form = SmdForm::ThreeDigits;
  Decimal value;
  std::optional<int> tolerance; // hundredths of a per cent, from a tolerance letter
};

// Every reading of the code, the likeliest first; empty when it is no code.
// Two digits and R read with R as the point first («10R» = 10 Ω, as parts
// lists write it and as SmdCodesFor prints it) and as EIA-96 second (1.24 Ω). Full-width characters
// are taken as their plain forms, letters in either case, except that a lower-case m is milli
// («4m7» = 4.7 mΩ) and an upper-case M mega.
std::vector<SmdReading> ReadSmdCode(QStringView code);

// The codes that can be printed for a value; a form that cannot hold it is
// left empty. Below the multiplier digit 0 the digit codes put R for the
// point («4R7», «47R5»).
struct SmdCodes {
  std::optional<QString> threeDigits; // two figures: «472»
  std::optional<QString> fourDigits;  // three figures: «4701»
  std::optional<QString> eia96;       // E96 values: «01C»
  QString letterCode;                 // «4K7», with the tolerance letter if given
};
SmdCodes SmdCodesFor(Decimal value, std::optional<int> tolerance = {});

// «4K7», «R47», «2M2», «1G0»: the letter-and-digit code of a value.
QString LetterCodeOf(Decimal value);

} // namespace marking
