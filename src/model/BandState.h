#pragma once

#include "model/ColourTable.h"

#include <QString>

#include <array>
#include <cstddef>

namespace model {

// Everything the user sees of the bands: the four band colours, the pressed
// or released state of every grid cell and the three box texts. One instance
// lives for the whole run; the window redraws from it after each operation.
//
// Bands are numbered 1 to 4 wherever a band is meant, as the accessors take
// them; only the band buttons count 0 to 3 (StepBand). The per-band arrays
// are reached through those accessors alone, so no caller counts from 0.
struct BandState {
  QString ValueText;
  QString UnitText;
  QString ToleranceText;
  float CurrentValue = 0.0f;
  int ValueExponent = 0;

  // The ColourTable index of the band's colour.
  int bandIndex(int band) const { return bandIndex_[slot(band)]; }
  void setBandIndex(int band, int colour) { bandIndex_[slot(band)] = colour; }
  // The name of the colour last selected for the band; empty before that.
  const QString &bandName(int band) const { return bandNames_[slot(band)]; }
  void setBandName(int band, const QString &name) { bandNames_[slot(band)] = name; }
  // The colour of the band's button.
  Rgb buttonColour(int band) const { return buttonColour_[slot(band)]; }
  void setButtonColour(int band, Rgb colour) { buttonColour_[slot(band)] = colour; }
  // Only the cells that exist in the band's row matter. All start pressed.
  bool cellPressed(int band, int colour) const { return cellPressed_[slot(band)][colour]; }
  void setCellPressed(int band, int colour, bool pressed) {
    cellPressed_[slot(band)][colour] = pressed;
  }

  // All four bands at once, band 1 first, for comparing whole states and for
  // writing them out in order.
  const std::array<int, BandCount> &bandIndices() const { return bandIndex_; }
  const std::array<QString, BandCount> &bandNames() const { return bandNames_; }
  const std::array<std::array<bool, ColourCount>, BandCount> &cellsPressed() const {
    return cellPressed_;
  }

private:
  static constexpr std::size_t slot(int band) { return static_cast<std::size_t>(band - 1); }

  std::array<int, BandCount> bandIndex_{};
  std::array<QString, BandCount> bandNames_;
  std::array<Rgb, BandCount> buttonColour_{White, White, White, White};
  std::array<std::array<bool, ColourCount>, BandCount> cellPressed_ = [] {
    std::array<std::array<bool, ColourCount>, BandCount> cells{};
    for (auto &row : cells)
      row.fill(true);
    return cells;
  }();
};

} // namespace model
