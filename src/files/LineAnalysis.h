#pragma once

#include "model/ColourTable.h"

#include <QString>
#include <QStringView>

#include <QByteArray>

#include <algorithm>
#include <array>
#include <type_traits>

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

// What a line's characters before its first "." say about its bands, read
// piece by piece (LineCutter gives them).
class LineHead {
public:
  // The next `count` characters before the first ".".
  template <typename Char> constexpr void read(const Char *units, qsizetype count) {
    for (qsizetype i = 0; i < count && length_ + i < 2; ++i)
      readDigit(length_ + i, units[i]);
    countCharacters(count);
  }
  // The next `count` characters, all `c`.
  template <typename Char> constexpr void readRepeated(Char c, qint64 count) {
    for (qint64 i = 0; i < count && length_ + i < 2; ++i)
      readDigit(length_ + i, c);
    countCharacters(count);
  }

  // The characters before the first "." so far.
  constexpr qint64 length() const { return length_; }
  // The line cannot be a value (no digit where one must be, or too many
  // characters): its row copies its text.
  constexpr bool copiesText() const { return copiesText_; }
  constexpr bool recognised() const { return !copiesText_ && length_ > 0; }
  constexpr int first() const { return first_; }   // band 1
  constexpr int second() const { return second_; } // band 2 (black for one-character lines)

private:
  // Only the first two characters are read as digits; the others count.
  template <typename Char> constexpr void readDigit(qint64 at, Char c) {
    int &digit = at == 0 ? first_ : second_;
    digit = digitOf(c);
    copiesText_ = copiesText_ || digit < 0;
  }
  constexpr void countCharacters(qint64 count) {
    length_ += count;
    copiesText_ = copiesText_ || length_ > LongestValueLine;
  }
  template <typename Char> static constexpr int digitOf(Char c) {
    return c >= Char('0') && c <= Char('9') ? int(c - Char('0')) : -1;
  }

  qint64 length_ = 0;
  bool copiesText_ = false;
  int first_ = 0;
  int second_ = 0;
};

// A line that is not a value gives its text up to the first "." and then the
// remark. One rule for the text and the byte paths: `Row` is a QString or
// bytes (a QByteArray or a vector of char), `remark` the NotRecognisedRemark in the row's encoding.
// The byte-level conversion copies the text through piece by piece and passes only what it still
// holds.
template <typename Row, typename Text>
void EndNotRecognisedRow(Row &row, Text restOfCut, Text remark) {
  if constexpr (!std::is_same_v<Row, QString> && !std::is_same_v<Row, QByteArray>) {
    // A vector of bytes, appended to without first filling the room, as a
    // Japanese file's rows are mostly these.
    row.insert(row.end(), restOfCut.begin(), restOfCut.end());
    row.insert(row.end(), remark.begin(), remark.end());
  } else {
    row.append(restOfCut);
    row.append(remark);
  }
}

// The row for one line; fractions are cut off, not rounded.
QString AnalyseLine(QStringView line);

// The four colour names of a band combination joined by ","; a band outside
// its allowed colours is named "Error1" to "Error4".
QString BandNameList(int first, int second, int multiplier, int tolerance);

} // namespace files
