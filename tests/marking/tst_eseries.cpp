/*
 * Checks the tables of the E series against the rounded formula and against each other, then the
 * functions that use them: placing a value among its neighbours, choosing a series for a
 * tolerance, and finding a series by name. The tables hold one decade as whole numbers of two or
 * three figures, so 4.7 is 47 in E24; PlaceInSeries has to carry them to the decade of the value.
 * The table checks need no rows of values typed in full, as they name just the exceptions.
 */
#include "MarkingTestHelpers.h"

#include "marking/ESeries.h"

#include <QTest>

#include <cmath>

using marking::ESeries;
using testing::Ohms;

// Lets the enum be a column type in the tables below.
Q_DECLARE_METATYPE(ESeries)

namespace {

// The value 10^(i/n) rounded to the series' figures: what the published
// lists differ from.
int formulaValue(std::size_t index, std::size_t count, int figures) {
  // The index is divided as a double, since whole numbers would give 0 for each index below the
  // count. For E3, index 2: 10^(2/3) is 4.64, times 10 and rounded 46, where the published value
  // is 47.
  return int(
      std::lround(std::pow(10.0, double(index) / double(count)) * std::pow(10.0, figures - 1)));
}

} // namespace

class TestESeries : public QObject {
  Q_OBJECT

private slots:
  // The published values differ from the formula exactly here.
  void publishedValuesAgainstTheFormula_data() {
    QTest::addColumn<ESeries>("series");
    QTest::addColumn<QList<int>>("published"); // where they differ
    QTest::newRow("E3") << ESeries::E3 << QList<int>{47};
    QTest::newRow("E6") << ESeries::E6 << QList<int>{33, 47};
    QTest::newRow("E12") << ESeries::E12 << QList<int>{27, 33, 39, 47, 82};
    QTest::newRow("E24") << ESeries::E24 << QList<int>{27, 30, 33, 36, 39, 43, 47, 82};
    QTest::newRow("E48") << ESeries::E48 << QList<int>{};
    QTest::newRow("E96") << ESeries::E96 << QList<int>{};
    // Index 185 of 192 gives 919 by the formula. The index is odd, so the value is not among those
    // that E96 shares, and E96 has no exception.
    QTest::newRow("E192") << ESeries::E192 << QList<int>{920};
  }
  void publishedValuesAgainstTheFormula() {
    QFETCH(ESeries, series);
    QFETCH(QList<int>, published);
    const marking::ESeriesEntry &entry = marking::EntryOf(series);
    QList<int> differing;
    // The position is the exponent, so the values must be in order from the start of the decade.
    // The whole lists are compared: an extra difference fails as well as a missing one.
    for (std::size_t i = 0; i < entry.values.size(); ++i)
      if (entry.values[i] != formulaValue(i, entry.values.size(), entry.figures))
        differing.append(entry.values[i]);
    QCOMPARE(differing, published);
  }

  // Each series holds every second value of the next: E3 ⊂ E6 ⊂ … ⊂ E24,
  // E48 ⊂ E96 ⊂ E192; ascending within the decade.
  void seriesNest() {
    for (std::size_t s = 0; s + 1 < marking::ESeriesTable.size(); ++s) {
      const marking::ESeriesEntry &coarse = marking::ESeriesTable[s];
      const marking::ESeriesEntry &fine = marking::ESeriesTable[s + 1];
      // Checked before the jump below, so E48 is covered too. The first series is not
      // sorted-checked itself, but it holds every second value of the next.
      QVERIFY(std::is_sorted(fine.values.begin(), fine.values.end()));
      // From E24 to E48 the figures go from two to three, and the nesting does not hold across
      // that step.
      if (coarse.figures != fine.figures)
        continue;
      // Must come before the loop, as it keeps the index 2 * i inside the finer list.
      QCOMPARE(fine.values.size(), 2 * coarse.values.size());
      for (std::size_t i = 0; i < coarse.values.size(); ++i)
        QCOMPARE(fine.values[2 * i], coarse.values[i]);
    }
  }

  void place_data() {
    QTest::addColumn<ESeries>("series");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("member");
    // Below and above are the neighbours on either side even when the value is a member, so 4.7k
    // in E24 has 4300 and 5100, with itself as nearest.
    QTest::addColumn<QString>("below");
    QTest::addColumn<QString>("above");
    QTest::addColumn<QString>("nearest");
    // clang-format off
    QTest::newRow("E24 member") << ESeries::E24 << "4.7k" << true << "4300" << "5100" << "4700";
    QTest::newRow("E24 historical 3.0") << ESeries::E24 << "30" << true << "27" << "33" << "30";
    QTest::newRow("E24 between") << ESeries::E24 << "4.75k" << false << "4700" << "5100" << "4700";
    QTest::newRow("E24 not the formula's 2.6") << ESeries::E24 << "2.6" << false << "2.4" << "2.7" << "2.7";
    // The neighbours cross the decade: 82 comes from the one before 100, and 1000 from the one
    // after 820.
    QTest::newRow("E12 first of a decade") << ESeries::E12 << "100" << true << "82" << "120" << "100";
    QTest::newRow("E12 last of a decade") << ESeries::E12 << "820" << true << "680" << "1000" << "820";
    QTest::newRow("E12 above the last") << ESeries::E12 << "950" << false << "820" << "1000" << "1000";
    QTest::newRow("E192 920 belongs") << ESeries::E192 << "920" << true << "909" << "931" << "920";
    QTest::newRow("E192 919 does not") << ESeries::E192 << "919" << false << "909" << "920" << "920";
    // 909 and 931 are both 11 away from 920, and the upper one is expected.
    QTest::newRow("E96 has no 920") << ESeries::E96 << "920" << false << "909" << "931" << "931";
    QTest::newRow("E192 last") << ESeries::E192 << "9.88k" << true << "9760" << "10000" << "9880";
    QTest::newRow("E192 first") << ESeries::E192 << "1M" << true << "988000" << "1010000" << "1000000";
    QTest::newRow("E96 four figures") << ESeries::E96 << "4.753k" << false << "4750" << "4870" << "4750";
    QTest::newRow("E3 below one ohm") << ESeries::E3 << "0.3" << false << "0.22" << "0.47" << "0.22";
    // clang-format on
  }
  void place() {
    QFETCH(ESeries, series);
    QFETCH(QString, value);
    QFETCH(bool, member);
    QFETCH(QString, below);
    QFETCH(QString, above);
    QFETCH(QString, nearest);
    const marking::SeriesPlace place = marking::PlaceInSeries(series, Ohms(value));
    QCOMPARE(place.member, member);
    QCOMPARE(marking::DecimalText(place.below), below);
    QCOMPARE(marking::DecimalText(place.above), above);
    QCOMPARE(marking::DecimalText(place.nearest), nearest);
  }

  void seriesForTolerance_data() {
    QTest::addColumn<int>("tolerance");
    // The figures limit the choice: 1 % goes with E96 when three figures can be written, but with
    // E24 when there are two.
    QTest::addColumn<int>("figures");
    QTest::addColumn<ESeries>("series");
    QTest::newRow("20 %") << 2000 << 2 << ESeries::E6;
    QTest::newRow("10 %") << 1000 << 2 << ESeries::E12;
    QTest::newRow("5 %") << 500 << 3 << ESeries::E24;
    QTest::newRow("2 %") << 200 << 3 << ESeries::E48;
    QTest::newRow("1 %") << 100 << 3 << ESeries::E96;
    QTest::newRow("0.5 %") << 50 << 3 << ESeries::E192;
    QTest::newRow("0.01 %") << 1 << 3 << ESeries::E192;
    QTest::newRow("1 % in two figures") << 100 << 2 << ESeries::E24;
  }
  void seriesForTolerance() {
    QFETCH(int, tolerance);
    QFETCH(int, figures);
    QFETCH(ESeries, series);
    QCOMPARE(marking::SeriesForTolerance(tolerance, figures), series);
  }

  // Case does not matter, but the whole name must match: E1920 is refused though it begins with
  // E192.
  void names() {
    QCOMPARE(marking::FindESeries(u"e192"), std::optional(ESeries::E192));
    QCOMPARE(marking::FindESeries(u"E3"), std::optional(ESeries::E3));
    QVERIFY(!marking::FindESeries(u"E5"));
    QVERIFY(!marking::FindESeries(u"E1920"));
  }
};

QTEST_GUILESS_MAIN(TestESeries)
#include "tst_eseries.moc"
