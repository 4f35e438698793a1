/*
 * Turns a list choice or a button press into a colour for one band and passes it to SelectColour,
 * which rebuilds the texts. The band index is stored before that call, so it is set even when
 * SelectColour finds the cell already released and returns.
 */
#include "model/BandStepping.h"

#include "model/Selection.h"

namespace model {

void ChooseUnit(BandState &state) {
  const std::optional<int> unit = UnitIndexOf(state.UnitText);
  if (!unit) {
    state.UnitText = UnitTable[0].toString();
    return;
  }
  // Row is the unit, column the exponent plus 2: exponent -1 in ＭΩ gives [2][1], green. In ＧΩ
  // exponent 1 gives white, so 470 becomes 47.
  const int multiplier = MultiplierForUnit[*unit][state.ValueExponent - MinimumExponent];
  state.setBandIndex(3, multiplier);
  SelectColour(state, 3, multiplier);
}

void ChooseUnit(BandState &state, int unit) {
  if (unit < 0 || unit >= UnitCount)
    return;
  state.UnitText = UnitTable[unit].toString();
  ChooseUnit(state);
}

void ChooseTolerance(BandState &state) {
  const std::optional<int> tolerance = ToleranceIndexOf(state.ToleranceText);
  if (!tolerance) {
    state.ToleranceText = ToleranceTable[0].toString();
    return;
  }
  const int colour = ToleranceColours[*tolerance];
  state.setBandIndex(4, colour);
  SelectColour(state, 4, colour);
}

int NextColour(int band, int colour) {
  for (int next = colour + 1; next < ColourCount; ++next)
    if (IsAllowed(band, next))
      return next;
  // Wraps round: in band 4, no band (12) is followed by brown (1).
  for (int next = 0; next < ColourCount; ++next)
    if (IsAllowed(band, next))
      return next;
  return colour;
}

void StepBand(BandState &state, int button) {
  if (button < 0 || button >= BandCount)
    return;
  const int band = button + 1;
  state.setBandIndex(band, NextColour(band, state.bandIndex(band)));
  SelectColour(state, band, state.bandIndex(band));
}

} // namespace model
