#pragma once

#include "model/BandState.h"

#include <QString>

#include <optional>

namespace model {

// What the bands mean beyond the plain value: the tolerance range and where
// the value stands in the E6, E12 and E24 preferred-number series. Shown as
// the resistor drawing's tooltip.

struct SeriesMembership {
  bool e6 = false;
  bool e12 = false;
  bool e24 = false;
  // The nearest E24 value in the unit of the bands, when not in E24.
  std::optional<QString> nearestE24;
};

// The value the bands stand for, e.g. "4.7ＫΩ".
QString BandValueText(const BandState &state);
// The value with its tolerance as a range, e.g. "4.465～4.935ＫΩ".
QString ToleranceRangeText(const BandState &state);
SeriesMembership SeriesOf(const BandState &state);
// The tooltip: value, tolerance, range and series on separate lines.
QString BandSummaryText(const BandState &state);

} // namespace model
