#pragma once

// The roles of the bands of a part of three to six bands, as the windows'
// colour grids show them, and the order of their colours.

#include "marking/MarkingColours.h"

#include <QString>
#include <QStringView>

#include <array>
#include <vector>

namespace ui::bands {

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
    {BandRole::Tolerance, u"許容差", &marking::MarkingColourFacts::tolerance, marking::NoMeaning},
    {BandRole::Tcr, u"温度係数", &marking::MarkingColourFacts::tcr, marking::NoMeaning},
}};
constexpr QStringView RoleCaption(BandRole role) {
  return BandRoles[static_cast<std::size_t>(role)].caption;
}
// The roles of the bands in reading order: three to six of them.
std::vector<BandRole> RolesOf(int bands);
// Whether a band of this role can have the colour.
bool CanHave(BandRole role, marking::MarkingColour colour);

// «第５色帯», with the full-width band number.
QString BandCaption(int band);

// The colours in the order both windows show them: the main window's 黒 to
// 白, 金, 銀, then pink by its meaning (the multiplier after silver's), and
// no band last.
inline constexpr std::array<marking::MarkingColour, 14> ShownColourOrder{
    marking::MarkingColour::Black,  marking::MarkingColour::Brown,  marking::MarkingColour::Red,
    marking::MarkingColour::Orange, marking::MarkingColour::Yellow, marking::MarkingColour::Green,
    marking::MarkingColour::Blue,   marking::MarkingColour::Violet, marking::MarkingColour::Grey,
    marking::MarkingColour::White,  marking::MarkingColour::Gold,   marking::MarkingColour::Silver,
    marking::MarkingColour::Pink,   marking::MarkingColour::None};
// The colour's place in ShownColourOrder.
int ShownColumn(marking::MarkingColour colour);

} // namespace ui::bands
