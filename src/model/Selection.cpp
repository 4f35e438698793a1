/*
 * Keeps a band's cells, index, button colour and name in step with the texts when a colour is
 * chosen. SelectColour and ActivateCell decide whether the choice counts, and ApplySelection then
 * carries it out. For bands 1 to 3 it ends in BandsToValue, which rebuilds the number from all
 * three indices.
 */
#include "model/Selection.h"

#include "model/NumberText.h"

#include <cmath>

namespace model {

void SelectColour(BandState &state, int band, int colour) {
  if (!IsAllowed(band, colour) || !state.cellPressed(band, colour))
    return;
  // Released here because ApplySelection presses the band's other cells but leaves this one alone.
  state.setCellPressed(band, colour, false);
  ApplySelection(state, band, colour);
}

void ActivateCell(BandState &state, int band, int colour) {
  if (!IsAllowed(band, colour))
    return;
  const bool pressed = !state.cellPressed(band, colour);
  state.setCellPressed(band, colour, pressed);
  if (!pressed)
    ApplySelection(state, band, colour);
}

void ApplySelection(BandState &state, int band, int colour) {
  for (int other = 0; other < ColourCount; ++other)
    if (other != colour)
      state.setCellPressed(band, other, true);

  state.setBandIndex(band, colour);
  state.setButtonColour(band, ColourTable[colour].cell);
  state.setBandName(band, ColourTable[colour].name.toString());

  switch (band) {
  case 1:
  case 2:
    BandsToValue(state);
    break;
  case 3:
    state.UnitText = UnitTable[MultiplierTable[colour].unitGroup].toString();
    BandsToValue(state);
    break;
  case 4:
    if (const auto tolerance = ToleranceIndexOfColour(colour))
      state.ToleranceText = ToleranceTable[*tolerance].toString();
    break;
  }
}

void BandsToValue(BandState &state) {
  // The band-3 index must be below 12, as no band has no multiplier.
  state.ValueExponent = MultiplierTable[state.bandIndex(3)].exponent;
  const int number = 10 * state.bandIndex(1) + state.bandIndex(2);
  // Yellow, violet and red give 47 × 10^-1 = 4.7, counted in ＫΩ.
  state.CurrentValue = static_cast<float>(number * std::pow(10.0, state.ValueExponent));
  state.ValueText = NumberText(state.CurrentValue);
}

void InitialiseBands(BandState &state) {
  state.CurrentValue = 0.0f;
  // The indices are set first because selecting band 1 already reads bands 2 and 3.
  for (int band = 1; band <= 3; ++band)
    state.setBandIndex(band, Black);
  SelectColour(state, 1, Black);
  SelectColour(state, 2, Black);
  SelectColour(state, 3, Black);
  SelectColour(state, 4, Gold);
}

} // namespace model
