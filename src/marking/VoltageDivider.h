#pragma once

// The voltage divider: standard values for R1, from the input to the output,
// and R2, from the output to ground, whose ratio R2 / (R1 + R2) comes closest
// to Vout / Vin. With three parts one of the two is made of two values in
// series or in parallel.

#include "marking/Decimal.h"
#include "marking/EnumTable.h"
#include "marking/ResistorFinder.h"

#include <QStringView>

#include <array>
#include <optional>
#include <vector>

namespace marking {

// Which of the two resistors is made of two values, and how.
enum class DividerShape {
  Pair,          // R1 and R2 one value each
  UpperSeries,   // R1 = a + b
  UpperParallel, // R1 = a ∥ b
  LowerSeries,   // R2 = a + b
  LowerParallel, // R2 = a ∥ b
};

struct DividerShapeFacts {
  DividerShape shape;
  int parts;
  Arrangement upper; // R1's arrangement
  Arrangement lower; // R2's
  QStringView key;   // for JSON and CSV
};
inline constexpr std::array<DividerShapeFacts, 5> DividerShapeTable{{
    {DividerShape::Pair, 2, Arrangement::Single, Arrangement::Single, u"pair"},
    {DividerShape::UpperSeries, 3, Arrangement::Series, Arrangement::Single, u"r1-series"},
    {DividerShape::UpperParallel, 3, Arrangement::Parallel, Arrangement::Single, u"r1-parallel"},
    {DividerShape::LowerSeries, 3, Arrangement::Single, Arrangement::Series, u"r2-series"},
    {DividerShape::LowerParallel, 3, Arrangement::Single, Arrangement::Parallel, u"r2-parallel"},
}};

static_assert(InEnumOrder(DividerShapeTable, &DividerShapeFacts::shape));

constexpr const DividerShapeFacts &FactsOf(DividerShape shape) {
  return DividerShapeTable[static_cast<std::size_t>(shape)];
}

struct DividerRequest {
  double ratio = 0.5; // Vout / Vin, above 0 and below 1
  // The values the parts come from, rising and above zero (SeriesValues).
  std::vector<Decimal> stock;
  int parts = 2; // 2 or 3
  // R1 + R2 from the first to the second, both included; none: any total.
  std::optional<std::array<Decimal, 2>> totalRange;
};

struct DividerCombination {
  DividerShape shape = DividerShape::Pair;
  std::vector<Decimal> upper; // R1's values, in the order its arrangement names them
  std::vector<Decimal> lower; // R2's
  double r1 = 0;              // ohms
  double r2 = 0;
  double ratio = 0; // r2 / (r1 + r2)
  double error = 0; // ratio / the request's ratio − 1, which is Vout's error too
};

// The total the divider prefers among equal ratios (1 kΩ + 2 kΩ and 10 kΩ +
// 20 kΩ): the middle of the range on a logarithmic scale, or 10 kΩ without a
// range, a load that most sources drive and most inputs do not notice.
double PreferredTotal(const DividerRequest &request);

// The best combination of each shape of at most `parts` parts, in the order
// of DividerShapeTable; among equally close ones, the one whose total is
// nearest PreferredTotal. A shape is left out when no values fit the range.
std::vector<DividerCombination> FindDividers(const DividerRequest &request);

// As RankedCombinations: within ±tolerance, fewest parts first and then
// closest; the others after them, closest first.
std::vector<DividerCombination> RankedDividers(std::vector<DividerCombination> found,
                                               int tolerance);

} // namespace marking
