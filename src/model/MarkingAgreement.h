#pragma once

// Where the window's tables meet the marking rules: which marking colour each
// window colour is, so that what the two share (names, tolerances) is read
// from the marking rules and not kept twice.

#include "marking/MarkingColours.h"
#include "model/ColourTable.h"

#include <array>

namespace model {

// The marking colour of each window colour, in ColourTable order.
inline constexpr std::array<marking::MarkingColour, ColourCount> MarkingColourOfIndex{{
    marking::MarkingColour::Black,
    marking::MarkingColour::Brown,
    marking::MarkingColour::Red,
    marking::MarkingColour::Orange,
    marking::MarkingColour::Yellow,
    marking::MarkingColour::Green,
    marking::MarkingColour::Blue,
    marking::MarkingColour::Violet,
    marking::MarkingColour::Grey,
    marking::MarkingColour::White,
    marking::MarkingColour::Gold,
    marking::MarkingColour::Silver,
    marking::MarkingColour::None,
}};

constexpr const marking::MarkingColourFacts &MarkingFactsOf(int colour) {
  return marking::FactsOf(MarkingColourOfIndex[static_cast<std::size_t>(colour)]);
}

// The tolerance of a band-4 colour, in hundredths of a per cent (±5 % is 500).
constexpr int ToleranceOfColour(int colour) {
  return MarkingFactsOf(colour).tolerance;
}

} // namespace model
