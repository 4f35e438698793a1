#pragma once

// What the band-and-code window answers, as plain functions over the marking
// rules: the band count it offers, a typed value or a printed code turned
// into a colour reading, the result text and the line it copies. The window
// only shows these; ohmira-cli gives the same answers from the same rules.

#include "marking/ColourCode.h"
#include "marking/Decimal.h"
#include "marking/MarkingColours.h"
#include "model/BandState.h"

#include <QString>
#include <QStringView>

#include <array>
#include <optional>
#include <vector>

namespace ui::markings {

// The entries of the band-count list; 0 is 自動, the rule EncodeColours
// applies to a request without a count.
struct BandChoice {
  int bands;
  QStringView text;
};
inline constexpr std::array<BandChoice, 5> BandChoices{{
    {0, u"自動"},
    {3, u"3 本"},
    {4, u"4 本"},
    {5, u"5 本"},
    {6, u"6 本"},
}};

// What a band means at its place on a part of so many bands.
enum class BandRole { FirstDigit, SecondDigit, ThirdDigit, Multiplier, Tolerance, Tcr };
// Each role's caption, and the meaning a colour needs for it: the field of
// its facts and the value that field has for a colour without it.
struct BandRoleEntry {
  BandRole role;
  QStringView caption;
  int marking::MarkingColourFacts::*meaning;
  int without;
};
inline constexpr std::array<BandRoleEntry, 6> BandRoles{{
    {BandRole::FirstDigit, u"第１数字", &marking::MarkingColourFacts::digit, marking::NoMeaning},
    {BandRole::SecondDigit, u"第２数字", &marking::MarkingColourFacts::digit, marking::NoMeaning},
    {BandRole::ThirdDigit, u"第３数字", &marking::MarkingColourFacts::digit, marking::NoMeaning},
    {BandRole::Multiplier, u"乗数", &marking::MarkingColourFacts::exponent, marking::NoExponent},
    {BandRole::Tolerance, u"誤差", &marking::MarkingColourFacts::tolerance, marking::NoMeaning},
    {BandRole::Tcr, u"温度係数", &marking::MarkingColourFacts::tcr, marking::NoMeaning},
}};
constexpr QStringView RoleCaption(BandRole role) {
  return BandRoles[static_cast<std::size_t>(role)].caption;
}
// The roles of the bands in reading order: three to six of them.
std::vector<BandRole> RolesOf(int bands);
// Whether a band of this role can have the colour.
bool CanHave(BandRole role, marking::MarkingColour colour);

// The tolerances and TCRs that colour bands have, finest first, and the TCRs
// largest first, as the list boxes offer them.
std::vector<int> BandTolerances();
std::vector<int> BandTcrs();

// «第５色帯», with the full-width band number.
QString BandCaption(int band);
// «±1%», «±0.25%».
QString ToleranceText(int tolerance);
// «100 ppm/K».
QString TcrText(int tcr);

// The main window's four bands as the colours of a four-band part.
std::vector<marking::MarkingColour> MainWindowColours(const model::BandState &state);

// What the user asks for besides the value: the band-count choice (0 for
// 自動), and a tolerance and TCR if chosen.
struct Request {
  int bands = 0;
  std::optional<int> tolerance;
  std::optional<int> tcr;
};

// The answer to a typed value or code: a reading to show, or a refusal that
// says why and maybe offers values to take instead. A note goes with a
// reading that is not the only one.
struct Answer {
  std::optional<marking::ColourReading> reading;
  QString message;
  std::vector<marking::Decimal> offers;
};

Answer AnswerValue(marking::Decimal value, const Request &request);
// «4700», «4.7k», «4k7», «4.7 kΩ», «４．７ｋ», «R47», «2M2».
Answer AnswerValueText(QStringView text, const Request &request);
// «472», «4702», «4R7», «R010», «01C», «4K7J»; a tolerance letter replaces
// the chosen tolerance.
Answer AnswerCode(QStringView code, const Request &request);
// The colours as the grid gives them.
Answer AnswerColours(const std::vector<marking::MarkingColour> &colours);

// The result text: value and tolerance, range, TCR, E-series, chip codes,
// and a note when the colours read from the other end.
QString ResultText(const marking::ColourReading &reading);
// «4.75 kΩ ±1% 黄 紫 緑 茶 茶».
QString CopyLine(const marking::ColourReading &reading);

} // namespace ui::markings
