#pragma once

// The resistor finder: the one, two or three standard values, in series, in
// parallel or mixed, whose combination comes closest to a target resistance.

#include "marking/Decimal.h"
#include "marking/ESeries.h"
#include "marking/EnumTable.h"

#include <QString>
#include <QStringView>

#include <array>
#include <vector>

namespace marking {

// How the values of a combination are connected; the values are kept in the
// order the formula names them.
enum class Arrangement {
  Single,           // a
  Series,           // a + b
  Parallel,         // a ∥ b
  SeriesOfThree,    // a + b + c
  ParallelOfThree,  // a ∥ b ∥ c
  SeriesOfParallel, // a + (b ∥ c)
  ParallelOfSeries, // a ∥ (b + c)
};

enum class CombinationShape { Single, Series, Parallel, Mixed };

struct ArrangementFacts {
  Arrangement arrangement;
  int values;
  CombinationShape shape;
  QStringView formula; // %1, %2, %3 for the values
};
inline constexpr std::array<ArrangementFacts, 7> ArrangementTable{{
    {Arrangement::Single, 1, CombinationShape::Single, u"%1"},
    {Arrangement::Series, 2, CombinationShape::Series, u"%1 + %2"},
    {Arrangement::Parallel, 2, CombinationShape::Parallel, u"%1 ∥ %2"},
    {Arrangement::SeriesOfThree, 3, CombinationShape::Series, u"%1 + %2 + %3"},
    {Arrangement::ParallelOfThree, 3, CombinationShape::Parallel, u"%1 ∥ %2 ∥ %3"},
    {Arrangement::SeriesOfParallel, 3, CombinationShape::Mixed, u"%1 + (%2 ∥ %3)"},
    {Arrangement::ParallelOfSeries, 3, CombinationShape::Mixed, u"%1 ∥ (%2 + %3)"},
}};

static_assert(InEnumOrder(ArrangementTable, &ArrangementFacts::arrangement));

constexpr const ArrangementFacts &FactsOf(Arrangement arrangement) {
  return ArrangementTable[static_cast<std::size_t>(arrangement)];
}

struct Combination {
  Arrangement arrangement = Arrangement::Single;
  std::vector<Decimal> values;
  double ohms = 0;
  double error = 0;   // ohms / target − 1
  bool exact = false; // equal to the target, checked in integers
};

// The values of a series from `lowest` to `highest`, both included, rising.
std::vector<Decimal> SeriesValues(ESeries series, Decimal lowest, Decimal highest);

// The resistance of the values as the arrangement connects them; the values
// past the arrangement's count are not used.
double CombinedOhms(Arrangement arrangement, const std::array<double, 3> &values);

struct FinderResult {
  // The best combination of each arrangement of at most `most` values, in
  // the order of ArrangementTable; an arrangement left out when there are
  // no values.
  std::vector<Combination> best;
  // Combinations equal to the target, fewest values first (the search tries
  // one value, then two, then three), at most MostExactCombinations.
  std::vector<Combination> exact;
};
inline constexpr std::size_t MostExactCombinations = 5;

// `stock` rising and above zero, `target` above zero, `most` 1 to 3. Each
// value may be used more than once. The search prunes by bounds: pairs and
// triples that cannot come closer than the best so far are not visited.
FinderResult FindCombinations(Decimal target, const std::vector<Decimal> &stock, int most);

// Whether the combination's error is within ±tolerance (hundredths of a per
// cent, as ESeriesEntry::tolerance): then the parts' own spread is larger
// than the miss, and a closer combination buys nothing.
bool WithinTolerance(double error, int tolerance);

// A combination's error in per cent as the answers write it, three figures
// being enough to compare: «+2.00%», «-0.0650%», «0%».
QString SignedPercentText(double error);

// What a builder wants first: the combinations within the parts' tolerance,
// fewest values first and then closest; after them the others, closest
// first (fewer values on a tie). Each combination once: the exact ones and
// the best of each arrangement, of three values only the closest.
std::vector<Combination> RankedCombinations(const FinderResult &result, int tolerance);

// Why the first of the ranked list may not be good enough, for a note.
enum class FinderMiss {
  None,          // within the tolerance
  BelowStock,    // the target is below what the stock can make (all in parallel)
  AboveStock,    // above it (all in series)
  OutOfTolerance // inside the stock's reach, but no combination comes close enough
};
// `ranked` as RankedCombinations gives it for this target, stock and most.
FinderMiss MissOf(const std::vector<Combination> &ranked, int tolerance, Decimal target,
                  const std::vector<Decimal> &stock, int most);

} // namespace marking
