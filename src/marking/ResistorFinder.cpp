#include "marking/ResistorFinder.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <tuple>

namespace marking {

namespace {

// Products of three values in small units pass 64 bits.
__extension__ using Wide = __int128;

// value in units of 10^unit, or nothing if that does not fit.
std::optional<Wide> inUnits(Decimal value, int unit) {
  Wide wide = value.significand;
  for (int i = unit; i < value.exponent; ++i)
    if (__builtin_mul_overflow(wide, Wide(10), &wide))
      return std::nullopt;
  return wide;
}

bool multiply(Wide a, Wide b, Wide &product) {
  return !__builtin_mul_overflow(a, b, &product);
}

// Whether the combination equals the target, in integers: a sum compared as
// it is, a parallel connection through its conductances brought to one
// denominator.
std::optional<bool> exactlyEqual(Arrangement arrangement, const std::vector<Decimal> &values,
                                 Decimal target) {
  int unit = target.exponent;
  for (const Decimal &value : values)
    unit = std::min(unit, value.exponent);
  std::vector<Wide> v;
  for (const Decimal &value : values) {
    const auto wide = inUnits(value, unit);
    if (!wide)
      return std::nullopt;
    v.push_back(*wide);
  }
  const auto t = inUnits(target, unit);
  if (!t)
    return std::nullopt;
  Wide left = 0;  // numerator of the combination
  Wide right = 0; // target × its denominator
  bool fits = true;
  switch (arrangement) {
  case Arrangement::Single:
    return v[0] == *t;
  case Arrangement::Series:
    return v[0] + v[1] == *t;
  case Arrangement::SeriesOfThree:
    return v[0] + v[1] + v[2] == *t;
  case Arrangement::Parallel: // ab / (a + b)
    fits = multiply(v[0], v[1], left) && multiply(*t, v[0] + v[1], right);
    break;
  case Arrangement::ParallelOfThree: { // abc / (ab + bc + ca)
    Wide ab = 0, bc = 0, ca = 0;
    fits = multiply(v[0], v[1], ab) && multiply(v[1], v[2], bc) && multiply(v[2], v[0], ca) &&
           multiply(ab, v[2], left) && multiply(*t, ab + bc + ca, right);
    break;
  }
  case Arrangement::SeriesOfParallel: { // a + bc / (b + c) = (a(b + c) + bc) / (b + c)
    Wide abc = 0, bc = 0;
    fits = multiply(v[0], v[1] + v[2], abc) && multiply(v[1], v[2], bc) &&
           multiply(*t, v[1] + v[2], right);
    left = abc + bc;
    break;
  }
  case Arrangement::ParallelOfSeries: // a(b + c) / (a + b + c)
    fits = multiply(v[0], v[1] + v[2], left) && multiply(*t, v[0] + v[1] + v[2], right);
    break;
  }
  if (!fits)
    return std::nullopt;
  return left == right;
}

double parallel(double a, double b) {
  return a * b / (a + b);
}

// Inlined where the search makes its many candidates, the arrangement known
// there, so that no switch is taken for each.
inline __attribute__((always_inline)) double combined(Arrangement arrangement,
                                                      const std::array<double, 3> &v) {
  switch (arrangement) {
  case Arrangement::Single:
    return v[0];
  case Arrangement::Series:
    return v[0] + v[1];
  case Arrangement::Parallel:
    return parallel(v[0], v[1]);
  case Arrangement::SeriesOfThree:
    return v[0] + v[1] + v[2];
  case Arrangement::ParallelOfThree:
    return 1 / (1 / v[0] + 1 / v[1] + 1 / v[2]);
  case Arrangement::SeriesOfParallel:
    return v[0] + parallel(v[1], v[2]);
  case Arrangement::ParallelOfSeries:
    return parallel(v[0], v[1] + v[2]);
  }
  return 0;
}

// Indices into the stock, as many as the arrangement has values; no heap
// allocation for each of the many candidates.
using Indices = std::array<std::size_t, 3>;

// The search over one stock for one target, as doubles; the best of each
// arrangement and the exact hits are kept.
class Search {
public:
  Search(Decimal target, const std::vector<Decimal> &stock)
      : target_(target), t_(ToDouble(target)), stock_(stock) {
    for (const Decimal &value : stock)
      v_.push_back(ToDouble(value));
    best_.fill(Combination{});
    for (std::size_t i = 0; i < best_.size(); ++i)
      best_[i].error = std::numeric_limits<double>::infinity();
  }

  void single();
  void twoInSeries();
  void twoInParallel();
  void threeInSeries();
  void threeInParallel();
  void seriesOfParallel();
  void parallelOfSeries();

  FinderResult result(int most) const;

private:
  double bestError(Arrangement arrangement) const {
    return std::abs(best_[static_cast<std::size_t>(arrangement)].error);
  }
  // The first index at or above `from` whose value is not below `ohms`.
  std::size_t atLeast(double ohms, std::size_t from = 0) const {
    return static_cast<std::size_t>(
        std::lower_bound(v_.begin() + std::ptrdiff_t(from), v_.end(), ohms) - v_.begin());
  }
  // Tries the values on both sides of where `ohms` would stand, from `from`
  // on, as indices[last].
  void aroundLast(Arrangement arrangement, Indices indices, std::size_t last, double ohms,
                  std::size_t from = 0);
  // Most candidates are no better: that test is inlined where they are
  // made, and only the few that are better or maybe exact are recorded.
  __attribute__((always_inline)) void consider(Arrangement arrangement, const Indices &indices) {
    const std::size_t count = std::size_t(FactsOf(arrangement).values);
    const double ohms =
        combined(arrangement, {v_[indices[0]], v_[indices[1 % count]], v_[indices[2 % count]]});
    const double error = std::abs(ohms / t_ - 1);
    const Combination &best = best_[static_cast<std::size_t>(arrangement)];
    // Far from the target in doubles is never equal to it in integers.
    const bool maybeExact = error < 1e-9 && !(best.exact && exact_.size() >= MostExactCombinations);
    if (error < std::abs(best.error) || maybeExact)
      record(arrangement, indices, ohms);
  }
  void record(Arrangement arrangement, const Indices &indices, double ohms);

  Decimal target_;
  double t_;
  const std::vector<Decimal> &stock_;
  std::vector<double> v_;
  std::array<Combination, ArrangementTable.size()> best_;
  std::vector<Combination> exact_;
};

void Search::record(Arrangement arrangement, const Indices &indices, double ohms) {
  const std::size_t count = std::size_t(FactsOf(arrangement).values);
  const double error = ohms / t_ - 1;
  Combination &best = best_[static_cast<std::size_t>(arrangement)];
  const bool better = std::abs(error) < std::abs(best.error);
  // Far from the target in doubles is never equal to it in integers.
  const bool maybeExact = std::abs(error) < 1e-9;
  if (!better && !maybeExact)
    return;
  Combination combination{arrangement, {}, ohms, error, false};
  for (std::size_t i = 0; i < count; ++i)
    combination.values.push_back(stock_[indices[i]]);
  combination.exact =
      maybeExact && exactlyEqual(arrangement, combination.values, target_).value_or(error == 0);
  if (combination.exact) {
    combination.error = 0;
    combination.ohms = t_;
    const bool known = std::any_of(exact_.begin(), exact_.end(), [&](const Combination &other) {
      return other.arrangement == arrangement && other.values == combination.values;
    });
    if (!known && exact_.size() < MostExactCombinations)
      exact_.push_back(combination);
  }
  if (better || (combination.exact && !best.exact))
    best = combination;
}

void Search::aroundLast(Arrangement arrangement, Indices indices, std::size_t last, double ohms,
                        std::size_t from) {
  const std::size_t at = atLeast(ohms, from);
  for (std::size_t index : {at - 1, at})
    if (index >= from && index < v_.size()) { // at − 1 wraps round when at is 0
      indices[last] = index;
      consider(arrangement, indices);
    }
}

void Search::single() {
  aroundLast(Arrangement::Single, {}, 0, t_);
}

// a ≤ b throughout: the smallest sum with a is 2a, the largest parallel
// connection with a is a.
void Search::twoInSeries() {
  for (std::size_t a = 0; a < v_.size(); ++a) {
    if (2 * v_[a] > t_ * (1 + bestError(Arrangement::Series)))
      break;
    aroundLast(Arrangement::Series, {a}, 1, t_ - v_[a], a);
  }
}

void Search::twoInParallel() {
  for (std::size_t a = 0; a < v_.size(); ++a) {
    if (v_[a] / 2 > t_ * (1 + bestError(Arrangement::Parallel)))
      break;
    // b with 1/b = 1/t − 1/a; none when a is not above t: then the largest.
    const double rest = 1 / t_ - 1 / v_[a];
    if (rest <= 0)
      consider(Arrangement::Parallel, {a, v_.size() - 1});
    else
      aroundLast(Arrangement::Parallel, {a}, 1, 1 / rest, a);
  }
}

// a ≤ b ≤ c: for one a the c that makes up the rest falls as b rises, so
// its place is walked down; a and b too small to reach the target with the
// largest c are skipped.
void Search::threeInSeries() {
  const auto bound = [&] { return t_ * (1 + bestError(Arrangement::SeriesOfThree)); };
  const auto low = [&] { return t_ * (1 - bestError(Arrangement::SeriesOfThree)); };
  const std::size_t n = v_.size();
  for (std::size_t a = atLeast(low() - 2 * v_.back()); a < n && 3 * v_[a] <= bound(); ++a) {
    std::size_t at = n; // the first c not below the one wanted; n before the first b
    for (std::size_t b = atLeast(low() - v_[a] - v_.back(), a);
         b < n && v_[a] + 2 * v_[b] <= bound(); ++b) {
      const double wanted = t_ - v_[a] - v_[b];
      if (at == n)
        at = atLeast(wanted, b);
      while (at > b && v_[at - 1] >= wanted)
        --at;
      at = std::max(at, b);
      for (std::size_t c : {at - 1, at})
        if (c >= b && c < n) // at − 1 wraps round when at is 0
          consider(Arrangement::SeriesOfThree, {a, b, c});
    }
  }
}

// a ≤ b ≤ c: the result lies between a/3 and a ∥ b, which is below a.
void Search::threeInParallel() {
  // The best pair in parallel with the largest value is nearly that pair: a
  // start close to the target, so that the bounds cut from the first a on
  // and the many worse triples of small values are not each recorded.
  const Combination &pair = best_[static_cast<std::size_t>(Arrangement::Parallel)];
  if (!pair.values.empty()) {
    const std::size_t a = atLeast(ToDouble(pair.values[0]));
    const std::size_t b = atLeast(ToDouble(pair.values[1]), a);
    if (b < v_.size())
      consider(Arrangement::ParallelOfThree, {a, b, v_.size() - 1});
  }
  const auto bound = [&] { return t_ * (1 + bestError(Arrangement::ParallelOfThree)); };
  const auto low = [&] { return t_ * (1 - bestError(Arrangement::ParallelOfThree)); };
  for (std::size_t a = atLeast(low()); a < v_.size() && v_[a] / 3 <= bound(); ++a) {
    // a ∥ b not below the lowest result that can still be the best.
    const double rest = 1 / low() - 1 / v_[a];
    const std::size_t first = rest > 0 ? std::max(a, atLeast(1 / rest)) : a;
    for (std::size_t b = first; b < v_.size() && 1 / (1 / v_[a] + 2 / v_[b]) <= bound(); ++b) {
      const double left = 1 / t_ - 1 / v_[a] - 1 / v_[b];
      if (left <= 0)
        consider(Arrangement::ParallelOfThree, {a, b, v_.size() - 1});
      else
        aroundLast(Arrangement::ParallelOfThree, {a, b}, 2, 1 / left, b);
    }
  }
}

// a + (b ∥ c), b ≤ c: for each a below the bound, b ∥ c makes up the rest r
// and lies between b/2 and b; so only b from r to 2r can meet it, besides the
// largest b below r (with the largest c) and the smallest from 2r (c = b).
void Search::seriesOfParallel() {
  const auto bound = [&] { return t_ * (1 + bestError(Arrangement::SeriesOfParallel)); };
  const std::size_t n = v_.size();
  for (std::size_t a = 0; a < n && v_[a] <= bound(); ++a) {
    const double r = t_ - v_[a];
    if (r <= 0) {
      consider(Arrangement::SeriesOfParallel, {a, 0, 0});
      continue;
    }
    const std::size_t first = atLeast(r);
    const std::size_t last = atLeast(2 * r);
    if (first > 0)
      consider(Arrangement::SeriesOfParallel, {a, first - 1, n - 1});
    for (std::size_t b = first; b < last; ++b) {
      const double rest = 1 / r - 1 / v_[b];
      if (rest <= 0)
        consider(Arrangement::SeriesOfParallel, {a, b, n - 1});
      else
        aroundLast(Arrangement::SeriesOfParallel, {a, b}, 2, 1 / rest, b);
    }
    if (last < n)
      consider(Arrangement::SeriesOfParallel, {a, last, last});
  }
}

// a ∥ (b + c), b ≤ c: the result lies below both a and b + c. As c rises,
// the a that makes up the rest falls: its place is walked down, not searched
// for each c.
void Search::parallelOfSeries() {
  const auto low = [&] { return t_ * (1 - bestError(Arrangement::ParallelOfSeries)); };
  const std::size_t n = v_.size();
  for (std::size_t b = 0; b < n; ++b) {
    std::size_t at = n; // the first a not below the one wanted; n before the first c
    for (std::size_t c = atLeast(low() - v_[b], b); c < n; ++c) {
      const double rest = 1 / t_ - 1 / (v_[b] + v_[c]);
      if (rest <= 0) {
        consider(Arrangement::ParallelOfSeries, {n - 1, b, c});
        continue;
      }
      const double wanted = 1 / rest;
      if (at == n)
        at = atLeast(wanted);
      while (at > 0 && v_[at - 1] >= wanted)
        --at;
      for (std::size_t a : {at - 1, at})
        if (a < n) // at − 1 wraps round when at is 0
          consider(Arrangement::ParallelOfSeries, {a, b, c});
    }
  }
}

FinderResult Search::result(int most) const {
  FinderResult result;
  for (const Combination &best : best_)
    if (FactsOf(best.arrangement).values <= most && !best.values.empty())
      result.best.push_back(best);
  result.exact = exact_;
  return result;
}

} // namespace

std::vector<Decimal> SeriesValues(ESeries series, Decimal lowest, Decimal highest) {
  std::vector<Decimal> values;
  const ESeriesEntry &entry = EntryOf(series);
  // From the decade of the lowest value's leading digit to the highest's.
  const int first = SignificantFigures(lowest) + lowest.exponent - 1;
  const int last = SignificantFigures(highest) + highest.exponent - 1;
  for (int decade = first; decade <= last; ++decade)
    for (std::size_t i = 0; i < entry.values.size(); ++i) {
      const Decimal one = DecadeValue(series, i);
      const Decimal value = MakeDecimal(one.significand, one.exponent + decade);
      if (Compare(value, lowest) >= 0 && Compare(value, highest) <= 0)
        values.push_back(value);
    }
  return values;
}

double CombinedOhms(Arrangement arrangement, const std::array<double, 3> &v) {
  return combined(arrangement, v);
}

bool WithinTolerance(double error, int tolerance) {
  // A hair over for the doubles: 1.05 kΩ for 1 kΩ at ±5 % is within.
  return std::abs(error) <= tolerance / 10000.0 * (1 + 1e-9);
}

QString SignedPercentText(double error) {
  const double percent = error * 100;
  if (percent == 0)
    return QStringLiteral("0%");
  const QString sign = percent > 0 ? QStringLiteral("+") : QString();
  // A miss of a million per cent and more only says «far»: in figures, not
  // in a line of 300 digits.
  if (std::abs(percent) >= 1e6)
    return sign + QString::number(percent, 'g', 3) + u'%';
  // Fixed point, never «3.03e-05».
  const int decimals = std::max(0, 2 - int(std::floor(std::log10(std::abs(percent)))));
  return sign + QString::number(percent, 'f', decimals) + u'%';
}

std::vector<Combination> RankedCombinations(const FinderResult &result, int tolerance) {
  std::vector<Combination> list = result.exact;
  const auto known = [&](const Combination &c) {
    return std::any_of(list.begin(), list.end(), [&](const Combination &other) {
      return other.arrangement == c.arrangement && other.values == c.values;
    });
  };
  const Combination *three = nullptr;
  for (const Combination &best : result.best) {
    if (best.values.size() == 3) {
      if (!three || std::abs(best.error) < std::abs(three->error))
        three = &best;
    } else if (!known(best)) {
      list.push_back(best);
    }
  }
  if (three && !known(*three))
    list.push_back(*three);
  const auto key = [&](const Combination &c) {
    const bool within = WithinTolerance(c.error, tolerance);
    // Outside the tolerance the number of values does not come first.
    return std::tuple(!within, within ? c.values.size() : 0, std::abs(c.error), c.values.size(),
                      c.arrangement);
  };
  std::sort(list.begin(), list.end(),
            [&](const Combination &a, const Combination &b) { return key(a) < key(b); });
  return list;
}

FinderMiss MissOf(const std::vector<Combination> &ranked, int tolerance, Decimal target,
                  const std::vector<Decimal> &stock, int most) {
  if (ranked.empty() || stock.empty() || WithinTolerance(ranked.front().error, tolerance))
    return FinderMiss::None;
  const double t = ToDouble(target);
  const double limit = tolerance / 10000.0;
  if (t * (1 + limit) < ToDouble(stock.front()) / most)
    return FinderMiss::BelowStock;
  if (t * (1 - limit) > ToDouble(stock.back()) * most)
    return FinderMiss::AboveStock;
  return FinderMiss::OutOfTolerance;
}

FinderResult FindCombinations(Decimal target, const std::vector<Decimal> &stock, int most) {
  if (stock.empty())
    return {};
  Search search(target, stock);
  search.single();
  if (most >= 2) {
    search.twoInSeries();
    search.twoInParallel();
  }
  if (most >= 3) {
    search.threeInSeries();
    search.threeInParallel();
    search.seriesOfParallel();
    search.parallelOfSeries();
  }
  return search.result(most);
}

} // namespace marking
