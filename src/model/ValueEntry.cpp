/*
 * Turns a typed value and unit into two digit bands and a multiplier band. Judge answers text that
 * is not a number or is out of range with a message and leaves the state untouched; otherwise
 * ValueToBands parses the text again, rounds it, picks a column by magnitude and reads the digits
 * off the value's text. ValueToBands itself checks no range.
 */
#include "model/ValueEntry.h"

#include "model/NumberText.h"
#include "model/Selection.h"
#include "platform/Platform.h"

namespace model {

namespace {

const QString RangeMessage = QStringLiteral("0.01 ～ 990 までの数字を半角で入力して下さい。");

// How the two digit bands are read off the value in each magnitude column of
// MultiplierForUnit: below 1, below 10, below 100, from 100 up.
enum class Reading { Fraction, TimesTen, Integer, AsIs };
constexpr std::array<Reading, 4> ReadingOfColumn{Reading::Fraction, Reading::TimesTen,
                                                 Reading::Integer, Reading::AsIs};

int MagnitudeColumn(float value) {
  if (value < 1.0f)
    return 0;
  if (value < 10.0f)
    return 1;
  if (value < 100.0f)
    return 2;
  return 3;
}

// The digit at `position` of the digit text; a missing character reads as 0.
int DigitAt(const QString &digits, qsizetype position) {
  if (position >= digits.size())
    return 0;
  // digitValue() gives -1 for a non-digit such as a decimal point, which then also reads as 0.
  const int digit = digits[position].digitValue();
  return digit >= 0 && digit <= 9 ? digit : 0;
}

} // namespace

void Judge(BandState &state, platform::Platform &platform) {
  const std::optional<float> value = TextToSingle(state.ValueText);
  if (!value) {
    platform.showMessage(RangeMessage, QStringLiteral("抵抗値入力アスキーエラー"));
    return;
  }
  if (*value < 0.01f) {
    platform.showMessage(RangeMessage, QStringLiteral("抵抗値入力アンダーフロー"));
    return;
  }
  if (*value > 990.0f) {
    platform.showMessage(RangeMessage, QStringLiteral("抵抗値入力オーバーフロー"));
    return;
  }
  ValueToBands(state, platform);
}

void AppendToValue(BandState &state, QChar character) {
  state.ValueText += character;
}

void ClearValue(BandState &state) {
  state.ValueText.clear();
}

void ValueToBands(BandState &state, platform::Platform &platform) {
  const std::optional<float> typed = TextToSingle(state.ValueText);
  if (!typed)
    return;

  // From 10 upwards only two significant digits survive.
  float value = *typed;
  if (value >= 10.0f) {
    // Rounds from the text as a double, so float precision cannot create or hide a tie. From 100
    // up the tens are rounded too: 125 becomes 12.5, then 12, then 120.
    value = static_cast<float>(RoundHalfEven(TextToDouble(state.ValueText).value_or(value)));
    if (value >= 100.0f)
      value = static_cast<float>(RoundHalfEven(static_cast<double>(value / 10.0f))) * 10.0f;
  }
  state.CurrentValue = value;
  const QString valueText = NumberText(value);

  const std::optional<int> unit = UnitIndexOf(state.UnitText);
  // Taken after rounding: 99.5 has become 100 and falls in the last column.
  const int column = MagnitudeColumn(value);
  // Both refusals leave the band indices as they were, though CurrentValue is already set.
  if (!unit) {
    platform.showMessage(QStringLiteral("単位を選択して下さい。"));
  } else if (*unit == 3 && column == 3) {
    platform.showMessage(QStringLiteral("９９ＧΩまでです。"));
  } else {
    QString digits;
    switch (ReadingOfColumn[column]) {
    case Reading::Fraction: {
      // 0.47 gives 4 and 7; 0.5 has one digit, and DigitAt supplies the 0.
      const qsizetype point = valueText.indexOf(u'.');
      digits = point < 0 ? QString() : valueText.mid(point + 1);
      break;
    }
    case Reading::TimesTen:
      // 4.7 becomes 47 in CurrentValue too, while column stays 1 for the multiplier. Further
      // digits are cut: 4.78 reads as 4 and 7.
      value = static_cast<float>(static_cast<double>(value) * 10.0);
      state.CurrentValue = value;
      digits = NumberText(value);
      break;
    case Reading::Integer:
      value = static_cast<float>(RoundHalfEven(static_cast<double>(value)));
      state.CurrentValue = value;
      digits = NumberText(value);
      break;
    case Reading::AsIs:
      digits = valueText;
      break;
    }
    state.setBandIndex(1, DigitAt(digits, 0));
    state.setBandIndex(2, DigitAt(digits, 1));
    state.setBandIndex(3, MultiplierForUnit[*unit][column]);
  }

  // Also after a message: a row whose released cell the user pressed shows
  // its band again.
  for (int band = 1; band <= 3; ++band)
    SelectColour(state, band, state.bandIndex(band));
}

} // namespace model
