#pragma once

#include "model/BandState.h"
#include "model/Selection.h"

#include <QString>

// Small helpers shared by the model tests.
namespace testing {

inline model::BandState StartUpState() {
  model::BandState state;
  model::InitialiseBands(state);
  return state;
}

// Selects digits and multiplier as a user would click them, from any state.
inline model::BandState StateWithBands(int first, int second, int multiplier) {
  model::BandState state = StartUpState();
  model::SelectColour(state, 1, first);
  model::SelectColour(state, 2, second);
  model::SelectColour(state, 3, multiplier);
  return state;
}

// The one released cell of a band's row, or -1.
inline int ReleasedCell(const model::BandState &state, int band) {
  int released = -1;
  for (int colour = 0; colour < model::ColourCount; ++colour) {
    if (model::IsAllowed(band, colour) && !state.cellPressed(band, colour)) {
      if (released != -1)
        return -2; // more than one: broken invariant
      released = colour;
    }
  }
  return released;
}

} // namespace testing
