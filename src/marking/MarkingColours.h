#pragma once

// The colours of the resistor colour code with every meaning a band of them
// can have: digit, multiplier, tolerance and temperature coefficient. The
// window's four-band table (ColourTable.h) stays as it is; this one adds pink
// and the meanings of five- and six-band parts.

#include "marking/EnumTable.h"

#include <QStringView>

#include <array>
#include <optional>

namespace marking {

enum class MarkingColour {
  Pink,
  Silver,
  Gold,
  Black,
  Brown,
  Red,
  Orange,
  Yellow,
  Green,
  Blue,
  Violet,
  Grey,
  White,
  None, // no band: the plain body
};

inline constexpr int NoMeaning = -1;
// A colour without a multiplier.
inline constexpr int NoExponent = 99;

struct MarkingColourFacts {
  MarkingColour colour;
  QStringView english;  // also the name in --json and --csv output
  QStringView japanese; // as the window names it
  int digit;            // 0–9, or NoMeaning
  int exponent;         // multiplier 10^exponent, or NoExponent
  int tolerance;        // ± in hundredths of a per cent, or NoMeaning
  int tcr;              // ppm/K, or NoMeaning
};

inline constexpr std::array<MarkingColourFacts, 14> MarkingColourTable{{
    {MarkingColour::Pink, u"pink", u"桃", NoMeaning, -3, NoMeaning, NoMeaning},
    {MarkingColour::Silver, u"silver", u"銀", NoMeaning, -2, 1000, NoMeaning},
    {MarkingColour::Gold, u"gold", u"金", NoMeaning, -1, 500, NoMeaning},
    {MarkingColour::Black, u"black", u"黒", 0, 0, NoMeaning, 250},
    {MarkingColour::Brown, u"brown", u"茶", 1, 1, 100, 100},
    {MarkingColour::Red, u"red", u"赤", 2, 2, 200, 50},
    {MarkingColour::Orange, u"orange", u"橙", 3, 3, 5, 15},
    {MarkingColour::Yellow, u"yellow", u"黄", 4, 4, 2, 25},
    {MarkingColour::Green, u"green", u"緑", 5, 5, 50, 20},
    {MarkingColour::Blue, u"blue", u"青", 6, 6, 25, 10},
    {MarkingColour::Violet, u"violet", u"紫", 7, 7, 10, 5},
    {MarkingColour::Grey, u"grey", u"灰", 8, 8, 1, 1},
    {MarkingColour::White, u"white", u"白", 9, 9, NoMeaning, NoMeaning},
    {MarkingColour::None, u"none", u"無地", NoMeaning, NoExponent, 2000, NoMeaning},
}};

// Grey's tolerance as older charts give it; answers about grey name both.
inline constexpr int GreyOlderTolerance = 5;

// Other names a colour is known by.
struct ColourAlias {
  QStringView name;
  MarkingColour colour;
};
inline constexpr std::array<ColourAlias, 4> ColourAliases{{
    {u"purple", MarkingColour::Violet},
    {u"gray", MarkingColour::Grey},
    {u"ピンク", MarkingColour::Pink},
    {u"桃色", MarkingColour::Pink},
}};

static_assert(InEnumOrder(MarkingColourTable, &MarkingColourFacts::colour));

constexpr const MarkingColourFacts &FactsOf(MarkingColour colour) {
  return MarkingColourTable[static_cast<std::size_t>(colour)];
}

// English (any case) or Japanese name, or an alias.
std::optional<MarkingColour> FindMarkingColour(QStringView name);

std::optional<MarkingColour> ColourOfDigit(int digit);
std::optional<MarkingColour> ColourOfExponent(int exponent);
std::optional<MarkingColour> ColourOfTolerance(int tolerance);
std::optional<MarkingColour> ColourOfTcr(int tcr);

} // namespace marking
