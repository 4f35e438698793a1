#pragma once

#include "model/ColourTable.h"

#include <QString>

#include <array>

namespace model {

// Everything the user sees of the bands: the four band colours, the pressed
// or released state of every grid cell and the three box texts. One instance
// lives for the whole run; the window redraws from it after each operation.
// Arrays are indexed from 0: element 0 is band 1.
struct BandState {
  std::array<int, BandCount> BandIndex{};
  std::array<QString, BandCount> BandNames;
  std::array<Rgb, BandCount> ButtonColour{White, White, White, White};
  // [band][colour]; only the cells that exist in a row matter. All start pressed.
  std::array<std::array<bool, ColourCount>, BandCount> CellPressed = [] {
    std::array<std::array<bool, ColourCount>, BandCount> cells{};
    for (auto &row : cells)
      row.fill(true);
    return cells;
  }();
  QString ValueText;
  QString UnitText;
  QString ToleranceText;
  float CurrentValue = 0.0f;
  int ValueExponent = 0;

  int bandIndex(int band) const { return BandIndex[band - 1]; }
  bool cellPressed(int band, int colour) const { return CellPressed[band - 1][colour]; }
};

} // namespace model
