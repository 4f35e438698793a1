/*
 * Checks the resistor search against a slow triple loop over the same stock, then pins how results
 * are ordered, capped and classed. A row's texts become decimals through Ohms, SeriesValues builds
 * the stock, FindCombinations returns a best choice per arrangement plus a list of exact hits, and
 * RankedCombinations and MissOf work on that result. A table of reference formulas is matched to
 * the finder's best list by position, so the two orders must agree. Qt Test runs a _data slot
 * before the slot of the same name and repeats the latter per row; QFETCH variables carry the
 * column names.
 */
#include "MarkingTestHelpers.h"

#include "marking/ResistorFinder.h"

#include <QTest>

#include <cmath>
#include <functional>

using marking::Arrangement;
using testing::Ohms;

Q_DECLARE_METATYPE(marking::ESeries)
Q_DECLARE_METATYPE(marking::FinderMiss)

namespace {

// Every ordered choice of `count` values, each value as often as wanted:
// the slow search the finder must agree with.
double bruteForceError(const std::vector<double> &stock, int count, double target,
                       const std::function<double(double, double, double)> &combine) {
  double best = INFINITY;
  const std::size_t n = stock.size();
  // With count 1 or 2 the surplus loops run once at index 0, so combine still gets three numbers
  // and ignores the rest. The cost grows with the cube of the stock: E96 from 1k to 100k has 2 ×
  // 96 + 1 = 193 values, about 7.2 million calls for an arrangement of three. An empty stock
  // returns INFINITY.
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = 0; j < (count >= 2 ? n : 1); ++j)
      for (std::size_t k = 0; k < (count >= 3 ? n : 1); ++k)
        best = std::min(best, std::abs(combine(stock[i], stock[j], stock[k]) / target - 1));
  return best;
}

double par(double a, double b) {
  return 1 / (1 / a + 1 / b);
}

// The test's own formula for an arrangement. count says how many of combine's arguments matter,
// and so how many values the finder must return.
struct Reference {
  Arrangement arrangement;
  int count;
  std::function<double(double, double, double)> combine;
};
// Entry i is compared with result.best[i], so the order matters. In the two mixed forms the first
// argument is the lone resistor, and the finder has to list that value first: 10, 20, 20 gives 10
// + 10 = 20 for SeriesOfParallel but 10 ∥ 40 = 8 for ParallelOfSeries.
const std::vector<Reference> References{
    {Arrangement::Single, 1, [](double a, double, double) { return a; }},
    {Arrangement::Series, 2, [](double a, double b, double) { return a + b; }},
    {Arrangement::Parallel, 2, [](double a, double b, double) { return par(a, b); }},
    {Arrangement::SeriesOfThree, 3, [](double a, double b, double c) { return a + b + c; }},
    {Arrangement::ParallelOfThree, 3,
     [](double a, double b, double c) { return par(par(a, b), c); }},
    {Arrangement::SeriesOfParallel, 3, [](double a, double b, double c) { return a + par(b, c); }},
    {Arrangement::ParallelOfSeries, 3, [](double a, double b, double c) { return par(a, b + c); }},
};

} // namespace

class TestResistorFinder : public QObject {
  Q_OBJECT

private slots:
  // Both ends of a range belong to the result, even when they coincide, and ends that are no
  // series values are passed over: E3 from 3 to 30 starts at 4.7 and stops at 22. A range may
  // cross a decade, as 0.91, 1, 1.1 does.
  void seriesValues_data() {
    QTest::addColumn<marking::ESeries>("series");
    QTest::addColumn<QString>("lowest");
    QTest::addColumn<QString>("highest");
    QTest::addColumn<QString>("values");
    using marking::ESeries;
    QTest::newRow("E6, a decade and its end") << ESeries::E6 << "10"
                                              << "100"
                                              << "10 15 22 33 47 68 100";
    QTest::newRow("E3, between series values") << ESeries::E3 << "3"
                                               << "30"
                                               << "4.7 10 22";
    QTest::newRow("E12, one value") << ESeries::E12 << "4.7k"
                                    << "4.7k"
                                    << "4700";
    QTest::newRow("E24, fractions") << ESeries::E24 << "0.75"
                                    << "1.2"
                                    << "0.75 0.82 0.91 1 1.1 1.2";
  }
  void seriesValues() {
    QFETCH(marking::ESeries, series);
    QFETCH(QString, lowest);
    QFETCH(QString, highest);
    QFETCH(QString, values);
    QStringList texts;
    for (const marking::Decimal &value : marking::SeriesValues(series, Ohms(lowest), Ohms(highest)))
      texts.append(marking::DecimalText(value));
    QCOMPARE(texts.join(u' '), values);
  }

  // The best of each arrangement is as close as a search over every choice
  // of values finds, and an exact answer is there exactly when one exists.
  void agreesWithBruteForce_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<marking::ESeries>("series");
    QTest::addColumn<QString>("lowest");
    QTest::addColumn<QString>("highest");
    using marking::ESeries;
    // clang-format off
    QTest::newRow("5k, E12") << "5k" << ESeries::E12 << "1" << "1M";
    QTest::newRow("4k, E24") << "4k" << ESeries::E24 << "10" << "100k";
    QTest::newRow("1234, E24") << "1234" << ESeries::E24 << "1" << "1M";
    QTest::newRow("0.5, E6") << "0.5" << ESeries::E6 << "1" << "1k";
    // Nothing comes near this target: three 10 Ω in parallel still give 3.33 Ω, a relative error
    // of about 32. The finder must report that best rather than leave the arrangement out.
    QTest::newRow("below the stock") << "0.1" << ESeries::E12 << "10" << "10k";
    QTest::newRow("above the stock") << "50M" << ESeries::E24 << "1" << "1M";
    QTest::newRow("a stock value") << "4.7k" << ESeries::E12 << "1" << "1M";
    QTest::newRow("12345, E96") << "12345" << ESeries::E96 << "1k" << "100k";
    QTest::newRow("3.14159, E48") << "3.14159" << ESeries::E48 << "1" << "100";
    QTest::newRow("one value in stock") << "333" << ESeries::E12 << "100" << "100";
    // Few values: the best mixed connection is the only one that close.
    QTest::newRow("327.4, E6") << "327.4" << ESeries::E6 << "10" << "100k";
    QTest::newRow("68.4, E6") << "68.4" << ESeries::E6 << "10" << "100k";
    QTest::newRow("9420, E3") << "9420" << ESeries::E3 << "10" << "100k";
    QTest::newRow("901.5, E3") << "901.5" << ESeries::E3 << "10" << "100k";
    QTest::newRow("prime, E3") << "7919" << ESeries::E3 << "1" << "10M";
    // Three different values, none of them twice.
    QTest::newRow("12345.6, E24") << "12345.6" << ESeries::E24 << "1" << "1M";
    QTest::newRow("86.42, E12") << "86.42" << ESeries::E12 << "1" << "10k";
    QTest::newRow("271828, E6") << "271828" << ESeries::E6 << "10" << "1M";
    QTest::newRow("31415, E3") << "31415" << ESeries::E3 << "10" << "100k";
    QTest::newRow("987.65, E48") << "987.65" << ESeries::E48 << "10" << "10k";
    // Near three of the largest: the last two values alike and large.
    QTest::newRow("23456.7, E96, one decade") << "23456.7" << ESeries::E96 << "1k" << "10k";
    QTest::newRow("27777, E24, one decade") << "27777" << ESeries::E24 << "1k" << "10k";
    QTest::newRow("5371.2, E6, one decade") << "5371.2" << ESeries::E6 << "1k" << "10k";
    QTest::newRow("1790.4, E12, two decades") << "1790.4" << ESeries::E12 << "100" << "10k";
    // clang-format on
  }
  void agreesWithBruteForce() {
    QFETCH(QString, target);
    QFETCH(marking::ESeries, series);
    QFETCH(QString, lowest);
    QFETCH(QString, highest);
    const std::vector<marking::Decimal> stock =
        marking::SeriesValues(series, Ohms(lowest), Ohms(highest));
    std::vector<double> values;
    for (const marking::Decimal &value : stock)
      values.push_back(marking::ToDouble(value));
    const double t = marking::ToDouble(Ohms(target));
    const marking::FinderResult result = marking::FindCombinations(Ohms(target), stock, 3);
    QCOMPARE(result.best.size(), References.size());
    bool anyExact = false;
    for (std::size_t i = 0; i < References.size(); ++i) {
      const Reference &reference = References[i];
      const marking::Combination &found = result.best[i];
      QCOMPARE(found.arrangement, reference.arrangement);
      QCOMPARE(int(found.values.size()), reference.count);
      const double expected = bruteForceError(values, reference.count, t, reference.combine);
      // The result's errors are signed while the search keeps magnitudes, so the sign is dropped
      // here. The slack absorbs rounding from a different order of operations, and equally close
      // choices on either side of the target both pass.
      QVERIFY2(std::abs(std::abs(found.error) - expected) <= 1e-12,
               qPrintable(QStringLiteral("arrangement %1: %2 against %3")
                              .arg(int(i))
                              .arg(found.error, 0, 'g', 17)
                              .arg(expected, 0, 'g', 17)));
      // The combination is what its values give.
      std::vector<double> own;
      for (const marking::Decimal &value : found.values)
        own.push_back(marking::ToDouble(value));
      // Pads to three so that own[2] exists for arrangements of one or two values; their formulas
      // ignore the padding. The fallback of 1 keeps back() from being called on an empty vector.
      own.resize(3, own.empty() ? 1 : own.back());
      // The sign counts here: 4.7k for 5k has to report -0.06, not 0.06.
      QVERIFY(std::abs(reference.combine(own[0], own[1], own[2]) / t - 1 - found.error) < 1e-12);
      // The slow search works in doubles and takes anything under 1e-12 as exact, while the finder
      // must not. Row targets therefore have to avoid near coincidences like the 523.8… one in
      // exactFirst, which would set anyExact while result.exact stays empty.
      anyExact = anyExact || expected < 1e-12;
    }
    QCOMPARE(!result.exact.empty(), anyExact);
    for (const marking::Combination &exact : result.exact)
      QCOMPARE(exact.error, 0.0);
  }

  // Exact answers, fewest values first: 5 kΩ of E12 is 10 kΩ ∥ 10 kΩ.
  void exactFirst() {
    const std::vector<marking::Decimal> stock =
        marking::SeriesValues(marking::ESeries::E12, Ohms("1"), Ohms("10M"));
    const marking::FinderResult result = marking::FindCombinations(Ohms("5k"), stock, 3);
    QVERIFY(!result.exact.empty());
    QCOMPARE(result.exact.front().arrangement, Arrangement::Parallel);
    QCOMPARE(result.exact.front().values, (std::vector{Ohms("10k"), Ohms("10k")}));
    QVERIFY(result.exact.size() <= marking::MostExactCombinations);
    // Of the many three that make 1234 Ω, the first five; fewest values first.
    const marking::FinderResult many = marking::FindCombinations(
        Ohms("1234"), marking::SeriesValues(marking::ESeries::E24, Ohms("1"), Ohms("10M")), 3);
    // The list has to be full, not merely within its limit, because 1234 has more exact triples
    // than fit; 1200 + 33 + 1, 1200 + 24 + 10 and 1200 + 22 + 12 are among them.
    QCOMPARE(many.exact.size(), marking::MostExactCombinations);
    for (std::size_t i = 1; i < many.exact.size(); ++i)
      QVERIFY(many.exact[i - 1].values.size() <= many.exact[i].values.size());
    // Equal in doubles but not in fact is not exact: 1 kΩ ∥ 2.2 kΩ ∥ 2.2 kΩ
    // is 523.809523809523809… Ω.
    const marking::FinderResult near =
        marking::FindCombinations(Ohms("523.809523809524"), stock, 3);
    // Target and combination differ by about 4 parts in 10^16, which a comparison of doubles with
    // slack cannot tell apart, so exactness has to be decided on the decimals. Index 4 below is
    // ParallelOfThree.
    QVERIFY(near.exact.empty());
    QVERIFY(std::abs(near.best[4].error) < 1e-12);
  }

  // Within the tolerance the fewest values, then the closest; outside it the
  // closest; and why the first misses, when it does.
  void ranking_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<marking::ESeries>("series");
    QTest::addColumn<int>("tolerance");
    QTest::addColumn<int>("most");
    QTest::addColumn<Arrangement>("first");
    QTest::addColumn<Arrangement>("second");
    QTest::addColumn<marking::FinderMiss>("miss");
    using marking::ESeries;
    using marking::FinderMiss;
    // clang-format off
    QTest::newRow("one value within ±5 %") << "1234" << ESeries::E24 << 500 << 3 << Arrangement::Single << Arrangement::Parallel << FinderMiss::None;
    QTest::newRow("two within ±1 %") << "1234" << ESeries::E24 << 100 << 3 << Arrangement::Parallel << Arrangement::Series << FinderMiss::None;
    // With a tolerance of 0 both leading places go to the same arrangement with different values,
    // so the ranking must take in the list of exact hits and not just the best per arrangement.
    QTest::newRow("only three within ±0.001 %") << "1234" << ESeries::E24 << 0 << 3 << Arrangement::SeriesOfThree << Arrangement::SeriesOfThree << FinderMiss::None;
    QTest::newRow("a hit of two first") << "5k" << ESeries::E12 << 100 << 3 << Arrangement::Parallel << Arrangement::Series << FinderMiss::None;
    // The best pair is 1k + 220 = 1220, 1.2 % low, ahead of 2.2k ∥ 2.2k = 1100, 11 % low. The
    // target is within the stock's reach, so the miss is one of tolerance.
    QTest::newRow("none within: closest first") << "1234.5" << ESeries::E3 << 1 << 2 << Arrangement::Series << Arrangement::Parallel << FinderMiss::OutOfTolerance;
    QTest::newRow("below the stock") << "0.238" << ESeries::E192 << 50 << 3 << Arrangement::ParallelOfThree << Arrangement::Parallel << FinderMiss::BelowStock;
    QTest::newRow("between a third and a half of the smallest") << "0.45" << ESeries::E3 << 1 << 3 << Arrangement::ParallelOfThree << Arrangement::Parallel << FinderMiss::OutOfTolerance;
    // Two values reach down to 1 ∥ 1 = 0.5, so 0.35 is below the stock here, although three could
    // go down to 0.333. MissOf therefore needs the number of values as well as the stock.
    QTest::newRow("below two of the smallest") << "0.35" << ESeries::E192 << 50 << 2 << Arrangement::Parallel << Arrangement::Single << FinderMiss::BelowStock;
    QTest::newRow("above the stock") << "50M" << ESeries::E24 << 500 << 2 << Arrangement::Series << Arrangement::Single << FinderMiss::AboveStock;
    // clang-format on
  }
  void ranking() {
    QFETCH(QString, target);
    QFETCH(marking::ESeries, series);
    QFETCH(int, tolerance);
    QFETCH(int, most);
    QFETCH(Arrangement, first);
    QFETCH(Arrangement, second);
    QFETCH(marking::FinderMiss, miss);
    const std::vector<marking::Decimal> stock =
        marking::SeriesValues(series, Ohms("1"), Ohms("10M"));
    const std::vector<marking::Combination> ranked = marking::RankedCombinations(
        marking::FindCombinations(Ohms(target), stock, most), tolerance);
    QVERIFY(ranked.size() >= 2);
    QCOMPARE(ranked[0].arrangement, first);
    QCOMPARE(ranked[1].arrangement, second);
    QCOMPARE(marking::MissOf(ranked, tolerance, Ohms(target), stock, most), miss);
    // Each combination once.
    for (std::size_t i = 0; i < ranked.size(); ++i)
      for (std::size_t j = i + 1; j < ranked.size(); ++j)
        QVERIFY(ranked[i].arrangement != ranked[j].arrangement ||
                ranked[i].values != ranked[j].values);
  }

  // The edge of the tolerance is within it: 1.05 kΩ for 1 kΩ at ±5 %.
  void withinTolerance_data() {
    QTest::addColumn<double>("error");
    QTest::addColumn<int>("tolerance");
    QTest::addColumn<bool>("within");
    // In doubles this is 0.050000000000000044, a hair above 0.05, so a bare comparison would
    // reject it. The slack has to stay small as well: 0.0501 is out at 5 %, and 1e-6 is out at
    // zero tolerance.
    QTest::newRow("at the edge") << 1050.0 / 1000 - 1 << 500 << true;
    QTest::newRow("at the lower edge") << 950.0 / 1000 - 1 << 500 << true;
    QTest::newRow("just past it") << 0.0501 << 500 << false;
    QTest::newRow("zero tolerance, exact") << 0.0 << 0 << true;
    QTest::newRow("zero tolerance, near") << 1e-6 << 0 << false;
  }
  void withinTolerance() {
    QFETCH(double, error);
    QFETCH(int, tolerance);
    QFETCH(bool, within);
    QCOMPARE(marking::WithinTolerance(error, tolerance), within);
  }

  // --max 2 leaves out the arrangements of three.
  void fewerValues() {
    const std::vector<marking::Decimal> stock =
        marking::SeriesValues(marking::ESeries::E24, Ohms("1"), Ohms("1M"));
    // Up to two values leave Single, Series and Parallel; one leaves Single. An empty stock gives
    // an empty list, not entries without values.
    QCOMPARE(marking::FindCombinations(Ohms("1234"), stock, 2).best.size(), std::size_t(3));
    QCOMPARE(marking::FindCombinations(Ohms("1234"), stock, 1).best.size(), std::size_t(1));
    QVERIFY(marking::FindCombinations(Ohms("1234"), {}, 3).best.empty());
  }
};

// Runs the slots under a QCoreApplication, so no display is needed. The .moc include that follows
// is required because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestResistorFinder)
#include "tst_resistorfinder.moc"
