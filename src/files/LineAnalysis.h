#pragma once

#include "model/ColourTable.h"

#include <QString>
#include <QStringView>

#include <array>

namespace files {

// Converting one line of a value file (a resistance in ohms, «4700») into a
// result row («4.7ＫΩ,黄,紫,赤,金,±5％,»). Only the first two characters are
// read as digits; the others only count, so «47K» reads as 470 Ω.

// Put after the line's text when it cannot be read.
inline constexpr QStringView NotRecognisedRemark = u",は認識できませんでした。";

// How a line of L characters (before its first ".") is written, for L = 1 to 11.
enum class ValueForm {
  FirstDigit,         // a
  BothDigits,         // ab
  BothDigitsThenZero, // ab0
  PointBetween,       // a.b
};
struct LengthRule {
  ValueForm form;
  int unit;       // UnitTable index
  int multiplier; // colour of band 3
};
inline constexpr std::array<LengthRule, 11> LengthRules{{
    {ValueForm::FirstDigit, 0, 10}, // 5 → 5Ω, bands 5 and black read with gold
    {ValueForm::BothDigits, 0, 0},
    {ValueForm::BothDigitsThenZero, 0, 1},
    {ValueForm::PointBetween, 1, 2},
    {ValueForm::BothDigits, 1, 3},
    {ValueForm::BothDigitsThenZero, 1, 4},
    {ValueForm::PointBetween, 2, 5},
    {ValueForm::BothDigits, 2, 6},
    {ValueForm::BothDigitsThenZero, 2, 7},
    {ValueForm::PointBetween, 3, 8},
    {ValueForm::BothDigits, 3, 9},
}};
inline constexpr qsizetype LongestValueLine = qsizetype(LengthRules.size());

// Each rule's unit and written form are those of its multiplier colour.
namespace detail {
constexpr int ExponentOfForm(ValueForm form) {
  switch (form) {
  case ValueForm::FirstDigit: // a, the band pair a 0 read with gold
  case ValueForm::PointBetween:
    return -1;
  case ValueForm::BothDigits:
    return 0;
  case ValueForm::BothDigitsThenZero:
    return 1;
  }
  return 0;
}
constexpr bool LengthRulesFollowMultipliers() {
  for (const LengthRule &rule : LengthRules) {
    const model::Multiplier multiplier = model::MultiplierTable[rule.multiplier];
    if (multiplier.unitGroup != rule.unit || multiplier.exponent != ExponentOfForm(rule.form))
      return false;
  }
  return true;
}
} // namespace detail
static_assert(detail::LengthRulesFollowMultipliers(),
              "LengthRules disagree with the multiplier table");

// What a line says about its bands. Shared by the text analysis and the
// byte-level file analysis, so both read lines the same way.
struct LineReading {
  qsizetype length = 0; // characters before the first "."
  bool recognised = false;
  int first = 0;  // band 1
  int second = 0; // band 2 (black for one-character lines)
};

template <typename Char> constexpr LineReading ReadLine(const Char *text, qsizetype size) {
  LineReading reading;
  while (reading.length < size && text[reading.length] != Char('.'))
    ++reading.length;
  if (reading.length == 0 || reading.length > LongestValueLine)
    return reading;
  const auto digit = [](Char c) {
    return c >= Char('0') && c <= Char('9') ? int(c - Char('0')) : -1;
  };
  reading.first = digit(text[0]);
  reading.second = reading.length == 1 ? 0 : digit(text[1]);
  reading.recognised = reading.first >= 0 && reading.second >= 0;
  return reading;
}

// The row of a line that is not a value: its text up to the first "." and
// the remark. One rule for the text and the byte paths: `Row` is a QString or
// a QByteArray, the remark the NotRecognisedRemark in the row's encoding.
template <typename Row, typename Text> void BuildNotRecognisedRow(Row &row, Text cut, Text remark) {
  row.resize(0); // keeps a reused row's buffer
  row.reserve(cut.size() + remark.size());
  row.append(cut);
  row.append(remark);
}

// The row for one line; fractions are cut off, not rounded.
QString AnalyseLine(QStringView line);

// The four colour names of a band combination joined by ","; a band outside
// its allowed colours is named "Error1" to "Error4".
QString BandNameList(int first, int second, int multiplier, int tolerance);

} // namespace files
