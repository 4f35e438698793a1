#include "model/Selection.h"

#include "model/NumberText.h"

#include <cmath>

namespace model {

void SelectColour(BandState &state, int band, int colour) {
  if (!IsAllowed(band, colour) || !state.CellPressed[band - 1][colour])
    return;
  state.CellPressed[band - 1][colour] = false;
  ApplySelection(state, band, colour);
}

void ActivateCell(BandState &state, int band, int colour) {
  if (!IsAllowed(band, colour))
    return;
  bool &pressed = state.CellPressed[band - 1][colour];
  pressed = !pressed;
  if (!pressed)
    ApplySelection(state, band, colour);
}

void ApplySelection(BandState &state, int band, int colour) {
  const int row = band - 1;
  for (int other = 0; other < ColourCount; ++other)
    if (other != colour)
      state.CellPressed[row][other] = true;

  state.BandIndex[row] = colour;
  state.ButtonColour[row] = ColourTable[colour].cell;
  state.BandNames[row] = ColourTable[colour].name.toString();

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
  state.ValueExponent = MultiplierTable[state.BandIndex[2]].exponent;
  const int number = 10 * state.BandIndex[0] + state.BandIndex[1];
  state.CurrentValue = static_cast<float>(number * std::pow(10.0, state.ValueExponent));
  state.ValueText = NumberText(state.CurrentValue);
}

void InitialiseBands(BandState &state) {
  state.CurrentValue = 0.0f;
  state.BandIndex[0] = state.BandIndex[1] = state.BandIndex[2] = Black;
  SelectColour(state, 1, Black);
  SelectColour(state, 2, Black);
  SelectColour(state, 3, Black);
  SelectColour(state, 4, Gold);
}

} // namespace model
