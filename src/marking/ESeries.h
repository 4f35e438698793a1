#pragma once

// The preferred values of the E-series, one decade each, as published: E3
// to E24 with two figures (E24 with its historical values such as 2.7, 3.3
// and 4.7, which the formula 10^(i/24) does not give), E48 to E192 with three
// (E192 has 920 where the formula gives 919).

#include "marking/Decimal.h"
#include "marking/EnumTable.h"

#include <QStringView>

#include <array>
#include <optional>
#include <span>

namespace marking {

enum class ESeries { E3, E6, E12, E24, E48, E96, E192 };

inline constexpr std::array<int, 3> E3Values{10, 22, 47};
inline constexpr std::array<int, 6> E6Values{10, 15, 22, 33, 47, 68};
inline constexpr std::array<int, 12> E12Values{10, 12, 15, 18, 22, 27, 33, 39, 47, 56, 68, 82};
inline constexpr std::array<int, 24> E24Values{10, 11, 12, 13, 15, 16, 18, 20, 22, 24, 27, 30,
                                               33, 36, 39, 43, 47, 51, 56, 62, 68, 75, 82, 91};
inline constexpr std::array<int, 48> E48Values{
    100, 105, 110, 115, 121, 127, 133, 140, 147, 154, 162, 169, 178, 187, 196, 205,
    215, 226, 237, 249, 261, 274, 287, 301, 316, 332, 348, 365, 383, 402, 422, 442,
    464, 487, 511, 536, 562, 590, 619, 649, 681, 715, 750, 787, 825, 866, 909, 953};
inline constexpr std::array<int, 96> E96Values{
    100, 102, 105, 107, 110, 113, 115, 118, 121, 124, 127, 130, 133, 137, 140, 143,
    147, 150, 154, 158, 162, 165, 169, 174, 178, 182, 187, 191, 196, 200, 205, 210,
    215, 221, 226, 232, 237, 243, 249, 255, 261, 267, 274, 280, 287, 294, 301, 309,
    316, 324, 332, 340, 348, 357, 365, 374, 383, 392, 402, 412, 422, 432, 442, 453,
    464, 475, 487, 499, 511, 523, 536, 549, 562, 576, 590, 604, 619, 634, 649, 665,
    681, 698, 715, 732, 750, 768, 787, 806, 825, 845, 866, 887, 909, 931, 953, 976};
inline constexpr std::array<int, 192> E192Values{
    100, 101, 102, 104, 105, 106, 107, 109, 110, 111, 113, 114, 115, 117, 118, 120, 121, 123,
    124, 126, 127, 129, 130, 132, 133, 135, 137, 138, 140, 142, 143, 145, 147, 149, 150, 152,
    154, 156, 158, 160, 162, 164, 165, 167, 169, 172, 174, 176, 178, 180, 182, 184, 187, 189,
    191, 193, 196, 198, 200, 203, 205, 208, 210, 213, 215, 218, 221, 223, 226, 229, 232, 234,
    237, 240, 243, 246, 249, 252, 255, 258, 261, 264, 267, 271, 274, 277, 280, 284, 287, 291,
    294, 298, 301, 305, 309, 312, 316, 320, 324, 328, 332, 336, 340, 344, 348, 352, 357, 361,
    365, 370, 374, 379, 383, 388, 392, 397, 402, 407, 412, 417, 422, 427, 432, 437, 442, 448,
    453, 459, 464, 470, 475, 481, 487, 493, 499, 505, 511, 517, 523, 530, 536, 542, 549, 556,
    562, 569, 576, 583, 590, 597, 604, 612, 619, 626, 634, 642, 649, 657, 665, 673, 681, 690,
    698, 706, 715, 723, 732, 741, 750, 759, 768, 777, 787, 796, 806, 816, 825, 835, 845, 856,
    866, 876, 887, 898, 909, 920, 931, 942, 953, 965, 976, 988};

struct ESeriesEntry {
  ESeries series;
  QStringView name;
  int figures;                 // 2 or 3
  std::span<const int> values; // one decade, in units of the last figure
  int tolerance;               // the tolerance it goes with, hundredths of a per cent
};
inline constexpr std::array<ESeriesEntry, 7> ESeriesTable{{
    {ESeries::E3, u"E3", 2, E3Values, 4000},
    {ESeries::E6, u"E6", 2, E6Values, 2000},
    {ESeries::E12, u"E12", 2, E12Values, 1000},
    {ESeries::E24, u"E24", 2, E24Values, 500},
    {ESeries::E48, u"E48", 3, E48Values, 200},
    {ESeries::E96, u"E96", 3, E96Values, 100},
    {ESeries::E192, u"E192", 3, E192Values, 50},
}};

static_assert(InEnumOrder(ESeriesTable, &ESeriesEntry::series));

constexpr const ESeriesEntry &EntryOf(ESeries series) {
  return ESeriesTable[static_cast<std::size_t>(series)];
}

// «E24» or «e24».
std::optional<ESeries> FindESeries(QStringView name);

// The series of parts with this tolerance, among those whose values have at
// most `figures` figures: E24 for ±5 %, E96 for ±1 %, E192 for ±0.5 % and
// finer; two figures cap it at E24.
ESeries SeriesForTolerance(int tolerance, int figures);

// The decade's values as resistances of 1 Ω to 9.88 Ω.
Decimal DecadeValue(ESeries series, std::size_t index);

// Where a value stands in a series: whether it is one of its values, the
// nearest series value below and above it (its neighbours if it is one), and
// the nearest of all, on a logarithmic scale as the series are spaced.
struct SeriesPlace {
  bool member = false;
  Decimal below;
  Decimal above;
  Decimal nearest;
};
// `value` must be above zero.
SeriesPlace PlaceInSeries(ESeries series, Decimal value);

} // namespace marking
