#pragma once

#include "model/BandState.h"

namespace model {

// Choosing a colour for a band (bands 1 to 4). Every way of changing a band
// ends here, and this is the only place the value text is rebuilt from the
// bands.

// By program: does nothing at all if the cell is already released.
void SelectColour(BandState &state, int band, int colour);
// By the user (click or keyboard activation): toggles the cell; a cell that
// becomes pressed leaves the band as it was.
void ActivateCell(BandState &state, int band, int colour);
void ApplySelection(BandState &state, int band, int colour);
void BandsToValue(BandState &state);
void InitialiseBands(BandState &state);

} // namespace model
