#pragma once

// Tolerances of resistor markings, in hundredths of a per cent (±5 % is 500),
// and the letters that printed codes give them («4K7J»).

#include "marking/Decimal.h"

#include <QString>
#include <QStringView>

#include <array>
#include <optional>

namespace marking {

struct ToleranceLetter {
  char16_t letter;
  int tolerance;
};
inline constexpr std::array<ToleranceLetter, 11> ToleranceLetters{{
    {u'F', 100},
    {u'G', 200},
    {u'J', 500},
    {u'K', 1000},
    {u'M', 2000},
    {u'D', 50},
    {u'C', 25},
    {u'B', 10},
    {u'W', 5},
    {u'P', 2},
    {u'L', 1},
}};

std::optional<int> ToleranceOfLetter(QChar letter);
std::optional<QChar> LetterOfTolerance(int tolerance);

// «5 %», «±0.25%», «５％», «5» or a tolerance letter («J»); only the
// tolerances that markings have.
std::optional<int> ParseTolerance(QStringView text);
// «5», «0.25»: the number without sign or per-cent sign.
QString ToleranceNumberText(int tolerance);
// «±5%», «±0.25%».
QString ToleranceText(int tolerance);

// value × (1 ∓ tolerance), as the lowest and highest resistance allowed.
Decimal LowestWithin(const Decimal &value, int tolerance);
Decimal HighestWithin(const Decimal &value, int tolerance);

} // namespace marking
