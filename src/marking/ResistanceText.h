#pragma once

// Reading resistances as people write them: plain ohms («4700»), with an SI
// prefix («4.7k», «4.7 kΩ», «4.7ＫΩ»), or in the letter-and-digit code, where
// the letter stands for the decimal point and the multiplier («4K7», «R47»,
// «2M2», «1G0»).

#include "marking/Decimal.h"

#include <QString>
#include <QStringView>

#include <array>
#include <optional>

namespace marking {

struct PrefixLetter {
  char16_t letter;
  int exponent;
};
// The SI prefixes of resistances, and the letters of the letter-and-digit
// code: lower-case m is milli, upper-case M mega; R is the ohm itself.
inline constexpr std::array<PrefixLetter, 8> PrefixLetters{{
    {u'm', -3},
    {u'R', 0},
    {u'k', 3},
    {u'K', 3},
    {u'M', 6},
    {u'G', 9},
    {u'T', 12},
    {u'r', 0},
}};

std::optional<int> ExponentOfPrefix(QChar letter);

// A letter-and-digit code: digits with one letter of PrefixLetters in place
// of the point («4K7», «47K», «R47»), then, if allowed, one tolerance letter
// («4K7J»). The text is taken as it stands: no spaces, no unit.
struct LetterCode {
  Decimal value;
  std::optional<int> tolerance; // hundredths of a per cent
};
std::optional<LetterCode> ParseLetterCode(QStringView text, bool withToleranceLetter);

// Any of the forms above or a number with an exponent («4.7e3»), full-width
// characters and an Ω or «ohm» after the number included. Negative values,
// and more than MaxSignificantFigures figures, are not resistances.
std::optional<Decimal> ParseResistance(QStringView text);

// «4.7 kΩ», «470 Ω», «0.47 Ω», «2.2 MΩ»: an SI prefix from a kilohm up.
QString OhmsText(Decimal value);

// Why a text is no resistance, so that an answer can say what to change.
enum class ResistanceFault {
  NotAValue,
  Negative,       // a number with a minus sign
  TooLarge,       // more digits before the point than any marking holds
  TooSmall,       // its first figure further below the point than that
  TooManyFigures, // more figures than MaxSignificantFigures
};
struct ResistanceReading {
  std::optional<Decimal> value;
  ResistanceFault fault = ResistanceFault::NotAValue; // when there is no value
};
ResistanceReading ReadResistance(QStringView text);

} // namespace marking
