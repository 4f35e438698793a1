/*
 * Checks the voltage divider search, which picks an upper and a lower resistance from a stock so
 * that lower / (upper + lower) meets a wanted ratio. A request carries the ratio, the stock, the
 * number of parts and an optional range for the total; the result holds a best choice for the
 * shapes that can meet it, a shape saying which side, if either, is made of two resistors. A slow
 * search over the same stock gives the errors to expect, and further tests fix the choice between
 * equal ratios, the ranking and the requests that yield nothing.
 */
#include "MarkingTestHelpers.h"

#include "marking/VoltageDivider.h"

#include <QTest>

#include <cmath>

using marking::DividerShape;
using testing::Ohms;

Q_DECLARE_METATYPE(marking::ESeries)

namespace {

double parallel(double a, double b) {
  return a * b / (a + b);
}

// Every choice of values for R1 and R2, each value as often as wanted: the
// slow search the divider must agree with. The smallest |error| of each shape
// whose total is in [lowest, highest].
std::array<double, 5> bruteForce(const std::vector<double> &v, double ratio, double lowest,
                                 double highest) {
  // One slot per shape, addressed by the enumerator's number, so the five shapes have to be
  // numbered 0 to 4. A slot left at INFINITY tells the caller that no choice met the range.
  std::array<double, 5> best;
  best.fill(INFINITY);
  const auto consider = [&](DividerShape shape, double r1, double r2) {
    // The ends of the range count as inside; the slack keeps a total that was rounded in doubles
    // from falling off the edge. Limits of 0 and INFINITY drop nothing.
    if (r1 + r2 < lowest * (1 - 1e-12) || r1 + r2 > highest * (1 + 1e-12))
      return;
    double &own = best[std::size_t(shape)];
    // Relative error of the ratio: 3.3k above 6.8k gives 6.8 / 10.1 = 0.6733, which for a wanted
    // 0.66 is an error of 0.0201.
    own = std::min(own, std::abs(r2 / (r1 + r2) / ratio - 1));
  };
  // a and b form the side made of two and c is the lone resistor, below them in the Upper shapes
  // and above them in the Lower ones. The pair needs no third value and is tried outside the
  // innermost loop.
  for (double a : v)
    for (double b : v) {
      consider(DividerShape::Pair, a, b);
      for (double c : v) {
        consider(DividerShape::UpperSeries, a + b, c);
        consider(DividerShape::UpperParallel, parallel(a, b), c);
        consider(DividerShape::LowerSeries, c, a + b);
        consider(DividerShape::LowerParallel, c, parallel(a, b));
      }
    }
  return best;
}

// Rebuilds the resistance of one side from its chosen values. The array has room for three, so
// values must not hold more; unused places stay 0.
double ohmsOf(const std::vector<marking::Decimal> &values, marking::Arrangement arrangement) {
  std::array<double, 3> v{};
  for (std::size_t i = 0; i < values.size(); ++i)
    v[i] = marking::ToDouble(values[i]);
  return marking::CombinedOhms(arrangement, v);
}

} // namespace

class TestVoltageDivider : public QObject {
  Q_OBJECT

private slots:
  // Each shape's best is as close as a search over every choice finds, its
  // values give its r1, r2 and ratio, and its total is in the range.
  void agreesWithBruteForce_data() {
    QTest::addColumn<double>("ratio");
    QTest::addColumn<marking::ESeries>("series");
    QTest::addColumn<QString>("lowest");
    QTest::addColumn<QString>("highest");
    QTest::addColumn<QString>("totalLow"); // empty: no range
    QTest::addColumn<QString>("totalHigh");
    using marking::ESeries;
    // clang-format off
    QTest::newRow("12 V to 3.3 V, E12") << 3.3 / 12 << ESeries::E12 << "10" << "1M" << "" << "";
    QTest::newRow("5 V to 3.3 V, E24") << 3.3 / 5 << ESeries::E24 << "100" << "100k" << "" << "";
    QTest::newRow("a half, E6") << 0.5 << ESeries::E6 << "10" << "10k" << "" << "";
    QTest::newRow("1/3, E3") << 1.0 / 3 << ESeries::E3 << "1" << "10k" << "" << "";
    QTest::newRow("tiny ratio, E12") << 0.001 << ESeries::E12 << "1" << "1M" << "" << "";
    QTest::newRow("near one, E24") << 0.999 << ESeries::E24 << "1" << "1M" << "" << "";
    QTest::newRow("with a range, E24") << 0.2735 << ESeries::E24 << "1" << "1M" << "10k" << "20k";
    QTest::newRow("narrow range, E12") << 0.41 << ESeries::E12 << "1" << "1M" << "4.7k" << "4.8k";
    // Totals up to 25 rule out both series shapes, since three of the smallest value already make
    // 30. The pair (10 + 10) and the parallel shapes (10 + 5) still fit, so three shapes are
    // expected instead of five.
    QTest::newRow("range at the stock's foot") << 0.6 << ESeries::E12 << "10" << "1M" << "1" << "25";
    QTest::newRow("E48, ratio 0.8101") << 0.8101 << ESeries::E48 << "100" << "10k" << "" << "";
    QTest::newRow("one value in stock") << 0.5 << ESeries::E12 << "100" << "100" << "" << "";
    // clang-format on
  }
  void agreesWithBruteForce() {
    QFETCH(double, ratio);
    QFETCH(marking::ESeries, series);
    QFETCH(QString, lowest);
    QFETCH(QString, highest);
    QFETCH(QString, totalLow);
    QFETCH(QString, totalHigh);
    marking::DividerRequest request;
    request.ratio = ratio;
    request.stock = marking::SeriesValues(series, Ohms(lowest), Ohms(highest));
    request.parts = 3;
    double low = 0, high = INFINITY;
    if (!totalLow.isEmpty()) {
      request.totalRange = std::array{Ohms(totalLow), Ohms(totalHigh)};
      low = marking::ToDouble(Ohms(totalLow));
      high = marking::ToDouble(Ohms(totalHigh));
    }
    std::vector<double> v;
    for (const marking::Decimal &value : request.stock)
      v.push_back(marking::ToDouble(value));
    const std::array<double, 5> expected = bruteForce(v, ratio, low, high);
    const std::vector<marking::DividerCombination> found = marking::FindDividers(request);
    std::size_t shapes = 0;
    // Shapes that cannot meet the range are left out of the result, so the finite errors give the
    // size to expect.
    for (double error : expected)
      shapes += std::isfinite(error) ? 1 : 0;
    QCOMPARE(found.size(), shapes);
    for (const marking::DividerCombination &combination : found) {
      const marking::DividerShapeFacts &facts = marking::FactsOf(combination.shape);
      // Looked up by shape and not by position, so gaps in the result and its order do not matter.
      const double best = expected[std::size_t(combination.shape)];
      QVERIFY2(std::abs(std::abs(combination.error) - best) <= 1e-12,
               qPrintable(QStringLiteral("%1: %2 against %3")
                              .arg(facts.key)
                              .arg(combination.error, 0, 'g', 17)
                              .arg(best, 0, 'g', 17)));
      // Recomputes both sides from the chosen values, so that a right error attached to the wrong
      // resistors is caught. The last ratio check keeps the sign of the error, which the
      // comparison above drops.
      const double r1 = ohmsOf(combination.upper, facts.upper);
      const double r2 = ohmsOf(combination.lower, facts.lower);
      QCOMPARE(int(combination.upper.size() + combination.lower.size()), facts.parts);
      QVERIFY(std::abs(r1 / combination.r1 - 1) < 1e-12);
      QVERIFY(std::abs(r2 / combination.r2 - 1) < 1e-12);
      QVERIFY(std::abs(combination.ratio - r2 / (r1 + r2)) < 1e-12);
      QVERIFY(std::abs(combination.ratio / ratio - 1 - combination.error) < 1e-12);
      QVERIFY(r1 + r2 >= low * (1 - 1e-12) && r1 + r2 <= high * (1 + 1e-12));
    }
  }

  // Equal ratios at other scales: the total nearest 10 kΩ, or the middle of
  // the range; two parts leave out the shapes of three.
  void preferredTotal_data() {
    QTest::addColumn<QString>("totalLow");
    QTest::addColumn<QString>("totalHigh");
    QTest::addColumn<int>("parts");
    QTest::addColumn<QString>("r1");
    QTest::addColumn<QString>("r2");
    // 33 to 68 gives the same ratio in each decade, so the total has to decide: 3.3k + 6.8k =
    // 10.1k is the nearest to 10k.
    QTest::newRow("no range") << ""
                              << "" << 2 << "3.3k"
                              << "6.8k";
    // 10.1k lies just above this range. Both 330 + 680 = 1010 and 33 + 68 = 101 fit, and the
    // former has to win.
    QTest::newRow("around 1 kΩ") << "100"
                                 << "10k" << 2 << "330"
                                 << "680";
    QTest::newRow("high range") << "500k"
                                << "2M" << 3 << "330k"
                                << "680k";
  }
  void preferredTotal() {
    QFETCH(QString, totalLow);
    QFETCH(QString, totalHigh);
    QFETCH(int, parts);
    QFETCH(QString, r1);
    QFETCH(QString, r2);
    marking::DividerRequest request;
    // Built from the pair's own figures, so that a hit can have an error of exactly 0, as the last
    // check demands.
    request.ratio = 6.8 / (3.3 + 6.8);
    request.stock = marking::SeriesValues(marking::ESeries::E6, Ohms("1"), Ohms("10M"));
    request.parts = parts;
    if (!totalLow.isEmpty())
      request.totalRange = std::array{Ohms(totalLow), Ohms(totalHigh)};
    const std::vector<marking::DividerCombination> found = marking::FindDividers(request);
    QCOMPARE(found.size(), std::size_t(parts == 2 ? 1 : 5));
    QCOMPARE(found.front().shape, DividerShape::Pair);
    QCOMPARE(found.front().upper, std::vector{Ohms(r1)});
    QCOMPARE(found.front().lower, std::vector{Ohms(r2)});
    QCOMPARE(found.front().error, 0.0);
  }

  // Within the tolerance fewer parts win over a closer three; outside it
  // the closest first.
  void ranking() {
    const auto with = [](DividerShape shape, double error) {
      marking::DividerCombination combination;
      combination.shape = shape;
      combination.error = error;
      return combination;
    };
    const std::vector<marking::DividerCombination> found{with(DividerShape::Pair, -0.004),
                                                         with(DividerShape::UpperSeries, 0.0001),
                                                         with(DividerShape::LowerParallel, 0.02)};
    std::vector<DividerShape> order;
    // 100 is 1 %: the pair at 0.4 % and the three at 0.01 % both pass, so fewer parts lead. The 2
    // % choice is outside and comes last.
    for (const auto &combination : marking::RankedDividers(found, 100))
      order.push_back(combination.shape);
    QCOMPARE(order, (std::vector{DividerShape::Pair, DividerShape::UpperSeries,
                                 DividerShape::LowerParallel}));
    order.clear();
    // At 0.1 % the pair no longer passes, so the three leads and the others follow by distance,
    // 0.4 % before 2 %.
    for (const auto &combination : marking::RankedDividers(found, 10))
      order.push_back(combination.shape);
    QCOMPARE(order, (std::vector{DividerShape::UpperSeries, DividerShape::Pair,
                                 DividerShape::LowerParallel}));
  }

  // No ratio to make, no stock: nothing, not a division by zero.
  void refusesWhatCannotBe() {
    marking::DividerRequest request;
    request.stock = marking::SeriesValues(marking::ESeries::E6, Ohms("1"), Ohms("1k"));
    // A ratio has to lie strictly between 0 and 1. NaN needs its own case because it compares
    // false with everything, so testing for ratio <= 0 or ratio >= 1 would let it through.
    for (double ratio : {0.0, 1.0, 1.5, -0.2, double(NAN)}) {
      request.ratio = ratio;
      QVERIFY(marking::FindDividers(request).empty());
    }
    // Two equal values make 0.5, so the range alone must empty the result: even three of the
    // largest, 1k each, total 3k, far under 1M.
    request.ratio = 0.5;
    request.totalRange = std::array{Ohms("1M"), Ohms("2M")}; // beyond two of the stock's largest
    QVERIFY(marking::FindDividers(request).empty());
  }
};

QTEST_GUILESS_MAIN(TestVoltageDivider)
#include "tst_voltagedivider.moc"
