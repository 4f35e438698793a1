/*
 * Turns a line of text into a result row, reading two digits and taking the magnitude from the
 * character count. AnalyseLine has LineCutter trim and cut the line, then the count picks the
 * LengthRule that fixes the written form, the unit and band 3. Band names come from the helper
 * that BandNameList also uses, so both name a combination alike.
 */
#include "files/LineAnalysis.h"

#include "files/LineCutter.h"

#include "model/ColourTable.h"

namespace files {

namespace {

// File analysis always writes a gold tolerance band.
constexpr int ToleranceColour = model::Gold;
// Evaluated at compile time, so a colour without a tolerance entry stops the build.
constexpr QStringView ToleranceText =
    model::ToleranceTable[*model::ToleranceIndexOfColour(ToleranceColour)];

void AppendBandName(QString &text, int band, int colour, QStringView error) {
  if (model::IsAllowed(band, colour))
    text += model::ColourTable[colour].name;
  else
    text += error;
}

void AppendBandNameList(QString &text, int first, int second, int multiplier, int tolerance) {
  AppendBandName(text, 1, first, u"Error1");
  text += u',';
  AppendBandName(text, 2, second, u"Error2");
  text += u',';
  AppendBandName(text, 3, multiplier, u"Error3");
  text += u',';
  AppendBandName(text, 4, tolerance, u"Error4");
}

} // namespace

QString BandNameList(int first, int second, int multiplier, int tolerance) {
  QString text;
  AppendBandNameList(text, first, second, multiplier, tolerance);
  return text;
}

QString AnalyseLine(QStringView line) {
  const LineCutter::WholeCut whole = LineCutter::CutWhole(line.utf16(), line.size());
  const LineHead &reading = whole.reading;
  const QStringView cut = line.sliced(whole.span.from, whole.span.to - whole.span.from);
  // A blank line, or one that starts with ".", has an empty cut and gives the remark alone.
  if (!reading.recognised()) {
    QString row;
    row.reserve(cut.size() + NotRecognisedRemark.size());
    EndNotRecognisedRow(row, cut, NotRecognisedRemark);
    return row;
  }

  // A recognised line has 1 to 11 characters, so the index stays inside the table. «12345» takes
  // entry 4: both digits, unit 1 and multiplier 3, written as 12 kΩ.
  const LengthRule &rule = LengthRules[static_cast<std::size_t>(reading.length() - 1)];
  const QChar first(char16_t(u'0' + reading.first()));
  const QChar second(char16_t(u'0' + reading.second()));
  QString row;
  row.reserve(32);
  row += first;
  switch (rule.form) {
  case ValueForm::FirstDigit:
    break;
  case ValueForm::BothDigits:
    row += second;
    break;
  case ValueForm::BothDigitsThenZero:
    row += second;
    row += u'0';
    break;
  case ValueForm::PointBetween:
    row += u'.';
    row += second;
    break;
  }
  row += model::UnitTable[rule.unit];
  row += u',';
  AppendBandNameList(row, reading.first(), reading.second(), rule.multiplier, ToleranceColour);
  row += u',';
  row += ToleranceText;
  row += u',';
  return row;
}

} // namespace files
