#include "marking/ESeries.h"

#include <QString>

#include <algorithm>

namespace marking {

std::optional<ESeries> FindESeries(QStringView name) {
  for (const ESeriesEntry &entry : ESeriesTable)
    if (name.trimmed().compare(entry.name, Qt::CaseInsensitive) == 0)
      return entry.series;
  return std::nullopt;
}

ESeries SeriesForTolerance(int tolerance, int figures) {
  // The finest series whose own tolerance is not finer than the one asked for.
  ESeries chosen = ESeries::E3;
  for (const ESeriesEntry &entry : ESeriesTable)
    if (entry.figures <= figures && entry.tolerance >= tolerance)
      chosen = entry.series;
  return chosen;
}

Decimal DecadeValue(ESeries series, std::size_t index) {
  const ESeriesEntry &entry = EntryOf(series);
  return MakeDecimal(entry.values[index], 1 - entry.figures);
}

SeriesPlace PlaceInSeries(ESeries series, Decimal value) {
  const ESeriesEntry &entry = EntryOf(series);
  const std::span<const int> values = entry.values;
  // value = mantissa × 10^decade with the mantissa in the table's range
  // (10–99 or 100–999), kept exact as significand / 10^extra.
  const int figures = SignificantFigures(value);
  const int extra = std::max(0, figures - entry.figures);
  const std::int64_t scale = PowerOfTen(extra);
  const std::int64_t mantissa =
      value.significand * PowerOfTen(std::max(0, entry.figures - figures));
  const int decade = value.exponent + figures - entry.figures;
  // First table value not below the mantissa.
  const auto at = std::find_if(values.begin(), values.end(),
                               [&](int v) { return std::int64_t(v) * scale >= mantissa; });
  SeriesPlace place;
  place.member = at != values.end() && std::int64_t(*at) * scale == mantissa;
  const auto valueAt = [&](std::ptrdiff_t index, int inDecade) {
    // Indices past either end belong to the next or the previous decade.
    const auto size = static_cast<std::ptrdiff_t>(values.size());
    while (index < 0) {
      index += size;
      --inDecade;
    }
    while (index >= size) {
      index -= size;
      ++inDecade;
    }
    return MakeDecimal(values[static_cast<std::size_t>(index)], inDecade);
  };
  const std::ptrdiff_t index = at - values.begin();
  place.below = valueAt(index - 1, decade);
  place.above = valueAt(place.member ? index + 1 : index, decade);
  if (place.member) {
    place.nearest = value;
    return place;
  }
  // Nearer on the log scale: value² against below × above, in doubles, as
  // exact ties do not occur between distinct preferred values.
  const double v = ToDouble(value);
  place.nearest = v * v < ToDouble(place.below) * ToDouble(place.above) ? place.below : place.above;
  return place;
}

} // namespace marking
