#include "marking/VoltageDivider.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

namespace marking {

namespace {

// Errors closer than this are equal: 1 kΩ + 2 kΩ and 10 kΩ + 20 kΩ differ in
// the last bits of their doubles.
constexpr double SameError = 1e-12;

// The best of one shape so far, as indices into the stock: the values are
// made only for the winners, not for each of the many candidates.
struct Best {
  bool found = false;
  std::array<std::size_t, 2> leg{}; // the values of the resistor of one or two
  std::size_t other = 0;            // the single value of the other resistor
  double r1 = 0;
  double r2 = 0;
  double error = std::numeric_limits<double>::infinity();
  double distance = 0; // from the preferred total, on a logarithmic scale
};

constexpr bool upperIsLeg(DividerShape shape) {
  return FactsOf(shape).upper != Arrangement::Single;
}

class DividerSearch {
public:
  explicit DividerSearch(const DividerRequest &request)
      : request_(request), k_(request.ratio), preferred_(PreferredTotal(request)) {
    for (const Decimal &value : request.stock)
      v_.push_back(ToDouble(value));
    if (request.totalRange) {
      lowest_ = ToDouble((*request.totalRange)[0]);
      highest_ = ToDouble((*request.totalRange)[1]);
    }
  }

  void pair();
  void twoValueLeg(DividerShape shape);
  std::vector<DividerCombination> result() const;

private:
  // The first index at or above `from` whose value is not below `ohms`.
  std::size_t atLeast(double ohms, std::size_t from = 0) const {
    return static_cast<std::size_t>(
        std::lower_bound(v_.begin() + std::ptrdiff_t(from), v_.end(), ohms) - v_.begin());
  }
  // The first index whose value is above `ohms`.
  std::size_t above(double ohms) const {
    return static_cast<std::size_t>(std::upper_bound(v_.begin(), v_.end(), ohms) - v_.begin());
  }
  // Most candidates are further off than the best: that test is inlined
  // where they are made; the others are weighed by `weigh`.
  __attribute__((always_inline)) void consider(DividerShape shape, std::array<std::size_t, 2> leg,
                                               double legOhms, std::size_t other) {
    const bool upper = upperIsLeg(shape);
    const double r1 = upper ? legOhms : v_[other];
    const double r2 = upper ? v_[other] : legOhms;
    const double error = r2 / (r1 + r2) / k_ - 1;
    if (std::abs(error) - std::abs(best_[static_cast<std::size_t>(shape)].error) <= SameError)
      weigh(shape, leg, other, r1, r2, error);
  }
  void weigh(DividerShape shape, std::array<std::size_t, 2> leg, std::size_t other, double r1,
             double r2, double error);

  const DividerRequest &request_;
  double k_;
  double preferred_;
  std::vector<double> v_;
  double lowest_ = 0;
  double highest_ = std::numeric_limits<double>::infinity();
  std::array<Best, DividerShapeTable.size()> best_;
};

void DividerSearch::weigh(DividerShape shape, std::array<std::size_t, 2> leg, std::size_t other,
                          double r1, double r2, double error) {
  if (std::abs(error) < SameError)
    error = 0; // 130 Ω + 4.12 kΩ over 8.25 kΩ is 0.66, not 2e-16 off it
  Best &best = best_[static_cast<std::size_t>(shape)];
  const double difference = std::abs(error) - std::abs(best.error);
  const double distance = std::abs(std::log((r1 + r2) / preferred_));
  if (difference >= -SameError && distance >= best.distance)
    return;
  best = {true, leg, other, r1, r2, error, distance};
}

// For each R2 the R1 that gives the ratio: R1 = R2 (1 − k) / k, within what
// leaves the total in its range.
void DividerSearch::pair() {
  const double factor = (1 - k_) / k_;
  const std::size_t n = v_.size();
  for (std::size_t i = 0; i < n; ++i) {
    const double leg = v_[i];
    const std::size_t first = atLeast(lowest_ - leg);
    const std::size_t end = above(highest_ - leg);
    const std::size_t at = std::clamp(atLeast(leg * factor), first, std::max(first, end));
    for (std::size_t other : {at - 1, at})
      if (other >= first && other < end) // at − 1 wraps round when at is 0
        consider(DividerShape::Pair, {i, i}, leg, other);
  }
}

// The resistor of two values a ≤ b: for one a, a + b and a ∥ b rise with b,
// and so do the other resistor's ideal value and the bounds of the range
// fall; the three places are walked, not searched for each b.
void DividerSearch::twoValueLeg(DividerShape shape) {
  const bool upper = upperIsLeg(shape);
  const bool series = (upper ? FactsOf(shape).upper : FactsOf(shape).lower) == Arrangement::Series;
  // The other's ideal value is the leg's times this.
  const double factor = upper ? k_ / (1 - k_) : (1 - k_) / k_;
  const std::size_t n = v_.size();
  for (std::size_t a = 0; a < n; ++a) {
    const auto legOf = [&](std::size_t b) {
      return series ? v_[a] + v_[b] : v_[a] * v_[b] / (v_[a] + v_[b]);
    };
    if (legOf(a) + v_[0] > highest_)
      break; // a + a and a ∥ a rise with a too
    std::size_t at = atLeast(legOf(a) * factor);
    std::size_t first = atLeast(lowest_ - legOf(a));
    std::size_t end = above(highest_ - legOf(a));
    for (std::size_t b = a; b < n; ++b) {
      const double leg = legOf(b);
      if (leg + v_[0] > highest_)
        break;
      while (at < n && v_[at] < leg * factor)
        ++at;
      while (first > 0 && v_[first - 1] >= lowest_ - leg)
        --first;
      while (end > 0 && v_[end - 1] > highest_ - leg)
        --end;
      const std::size_t place = std::clamp(at, first, std::max(first, end));
      for (std::size_t other : {place - 1, place})
        if (other >= first && other < end)
          consider(shape, {a, b}, leg, other);
    }
  }
}

std::vector<DividerCombination> DividerSearch::result() const {
  std::vector<DividerCombination> found;
  for (const DividerShapeFacts &facts : DividerShapeTable) {
    const Best &best = best_[static_cast<std::size_t>(facts.shape)];
    if (!best.found || facts.parts > request_.parts)
      continue;
    DividerCombination combination;
    combination.shape = facts.shape;
    std::vector<Decimal> leg{request_.stock[best.leg[0]]};
    if (facts.parts == 3)
      leg.push_back(request_.stock[best.leg[1]]);
    const std::vector<Decimal> other{request_.stock[best.other]};
    const bool upper = upperIsLeg(facts.shape);
    combination.upper = upper ? leg : other;
    combination.lower = upper ? other : leg;
    combination.r1 = best.r1;
    combination.r2 = best.r2;
    combination.ratio = best.r2 / (best.r1 + best.r2);
    combination.error = best.error;
    found.push_back(combination);
  }
  return found;
}

} // namespace

double PreferredTotal(const DividerRequest &request) {
  if (!request.totalRange)
    return 10000;
  return std::sqrt(ToDouble((*request.totalRange)[0]) * ToDouble((*request.totalRange)[1]));
}

std::vector<DividerCombination> FindDividers(const DividerRequest &request) {
  if (request.stock.empty() || !(request.ratio > 0 && request.ratio < 1))
    return {};
  DividerSearch search(request);
  search.pair();
  if (request.parts >= 3)
    for (DividerShape shape : {DividerShape::UpperSeries, DividerShape::UpperParallel,
                               DividerShape::LowerSeries, DividerShape::LowerParallel})
      search.twoValueLeg(shape);
  return search.result();
}

std::vector<DividerCombination> RankedDividers(std::vector<DividerCombination> found,
                                               int tolerance) {
  const auto key = [&](const DividerCombination &c) {
    const bool within = WithinTolerance(c.error, tolerance);
    const int parts = FactsOf(c.shape).parts;
    return std::tuple(!within, within ? parts : 0, std::abs(c.error), parts, c.shape);
  };
  std::sort(
      found.begin(), found.end(),
      [&](const DividerCombination &a, const DividerCombination &b) { return key(a) < key(b); });
  return found;
}

} // namespace marking
