#pragma once

#include "model/BandState.h"

namespace model {

// Choosing a unit or a tolerance from the lists, and stepping a band button.

// Keeps the digits and moves the multiplier band so the number is read in
// the chosen unit.
void ChooseUnit(BandState &state);
// The same for entry `unit` of UnitTable, as if chosen from the list.
void ChooseUnit(BandState &state, int unit);
void ChooseTolerance(BandState &state);
// Button 0 to 3 stands for band 1 to 4; the band moves to its next colour.
void StepBand(BandState &state, int button);

// The colour after `colour` in the band's cycle of allowed colours.
int NextColour(int band, int colour);

} // namespace model
