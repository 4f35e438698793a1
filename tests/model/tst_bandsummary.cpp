/*
 * Checks the tooltip text and E-series membership worked out from a band state. The first test
 * drives a table of colour choices through StateWithBands and SelectColour, then compares value,
 * tolerance range, series flags and nearest E24 value. Another walks the first three bands through
 * all their combinations and holds SeriesOf against marking::PlaceInSeries, so that two separate
 * calculations have to agree. The remaining tests pin the full tooltip wording and show that text
 * typed into the state does not affect it. Each case builds its own state, so the tests share
 * nothing and can run in any order.
 */
#include "ModelTestHelpers.h"

#include "model/BandSummary.h"

#include "marking/ESeries.h"

#include <QTest>

#include <cmath>

using namespace model;
using testing::StateWithBands;

class TestBandSummary : public QObject {
  Q_OBJECT

private slots:
  // The colour columns are indices: 10 is gold and 11 silver, so multiplier 11 means ×0.01 and
  // tolerance 10 means ±5 %. An empty nearest column expects no suggestion.
  void summary_data() {
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::addColumn<int>("multiplier");
    QTest::addColumn<int>("tolerance");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("range");
    QTest::addColumn<QString>("series"); // e6 e12 e24 as "110"
    QTest::addColumn<QString>("nearest");
    // clang-format off
    QTest::newRow("4.7 ＫΩ ±5％") << 4 << 7 << 2 << 10 << "4.7ＫΩ" << "4.465～4.935ＫΩ" << "111" << "";
    QTest::newRow("1 ＫΩ ±1％") << 1 << 0 << 2 << 1 << "1ＫΩ" << "0.99～1.01ＫΩ" << "111" << "";
    QTest::newRow("51 Ω only E24") << 5 << 1 << 0 << 10 << "51Ω" << "48.45～53.55Ω" << "001" << "";
    QTest::newRow("12 Ω E12") << 1 << 2 << 0 << 11 << "12Ω" << "10.8～13.2Ω" << "011" << "";
    QTest::newRow("50 Ω not in E24") << 5 << 0 << 0 << 10 << "50Ω" << "47.5～52.5Ω" << "000" << "51Ω";
    // 13 and 15 are both 1 Ω away, so plain distance cannot decide. By ratio 15/14 is about 1.071
    // and 14/13 about 1.077, which makes 15 the nearer.
    QTest::newRow("14 Ω nearer 15 on the series' scale") << 1 << 4 << 0 << 10 << "14Ω" << "13.3～14.7Ω" << "000" << "15Ω";
    QTest::newRow("0.05 Ω one digit") << 0 << 5 << 11 << 10 << "0.05Ω" << "0.0475～0.0525Ω" << "000" << "0.051Ω";
    // By ratio 100/96 (1.042) beats 96/91 (1.055), so the answer lies in the next decade but keeps
    // this value's unit.
    QTest::newRow("96 ＭΩ rounds to next decade") << 9 << 6 << 6 << 12 << "96ＭΩ" << "76.8～115.2ＭΩ" << "000" << "100ＭΩ";
    // Zero belongs to no series and has no nearest value either, so both columns stay blank.
    QTest::newRow("0 Ω") << 0 << 0 << 0 << 10 << "0Ω" << "0～0Ω" << "000" << "";
    // clang-format on
  }
  void summary() {
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(int, multiplier);
    QFETCH(int, tolerance);
    QFETCH(QString, value);
    QFETCH(QString, range);
    QFETCH(QString, series);
    QFETCH(QString, nearest);
    BandState state = StateWithBands(first, second, multiplier);
    SelectColour(state, 4, tolerance);
    QCOMPARE(BandValueText(state), value);
    QCOMPARE(ToleranceRangeText(state), range);
    const SeriesMembership membership = SeriesOf(state);
    QCOMPARE(
        QString("%1%2%3").arg(int(membership.e6)).arg(int(membership.e12)).arg(int(membership.e24)),
        series);
    // An absent suggestion becomes an empty string here, which is what the table holds for members
    // and for zero.
    QCOMPARE(membership.nearestE24.value_or(QString()), nearest);
  }

  // The whole tooltip of a value outside E24, line by line.
  void summaryNamesTheNearestE24Value() {
    BandState state = StateWithBands(5, 0, 0);
    SelectColour(state, 4, 10);
    QCOMPARE(BandSummaryText(state).split(u'\n'),
             QStringList({QStringLiteral("50Ω ±5％"), QStringLiteral("許容範囲：47.5～52.5Ω"),
                          QStringLiteral("E6：×　E12：×　E24：×"),
                          QStringLiteral("E24 で最も近い値：51Ω")}));
  }

  // Over every band combination, the tooltip and `ohmira-cli series` (which
  // answers from PlaceInSeries) agree on which values are E6, E12 and E24
  // values; for any other value the tooltip's nearest E24 value is one of the
  // two neighbours the companion names.
  void seriesAgreeWithTheCompanion() {
    for (int first = 0; first <= 9; ++first)
      for (int second = 0; second <= 9; ++second)
        for (int multiplier = 0; multiplier <= Silver; ++multiplier) {
          const BandState state = StateWithBands(first, second, multiplier);
          const int number = 10 * first + second;
          const QString where =
              QStringLiteral("bands %1 %2 %3").arg(first).arg(second).arg(multiplier);
          const SeriesMembership membership = SeriesOf(state);
          // Zero is settled here and skipped, because the comparisons below need a value that has
          // a place on a series scale.
          if (number == 0) {
            QVERIFY2(!membership.e6 && !membership.e12 && !membership.e24 && !membership.nearestE24,
                     qPrintable(where));
            continue;
          }
          // Rebuilds the resistance as digits times a power of ten. Bands 4, 7, 2 give 47 with
          // exponent −1 in unit group 1, so 47 × 10^(−1 + 3) = 4700 Ω.
          const Multiplier factor = MultiplierTable[multiplier];
          const marking::Decimal ohms =
              marking::MakeDecimal(number, factor.exponent + 3 * factor.unitGroup);
          const auto place = [&](marking::ESeries series) {
            return marking::PlaceInSeries(series, ohms);
          };
          QVERIFY2(membership.e6 == place(marking::ESeries::E6).member, qPrintable(where));
          QVERIFY2(membership.e12 == place(marking::ESeries::E12).member, qPrintable(where));
          const marking::SeriesPlace e24 = place(marking::ESeries::E24);
          QVERIFY2(membership.e24 == e24.member, qPrintable(where));
          // A suggestion must be there exactly when the value is not an E24 member.
          QVERIFY2(membership.nearestE24.has_value() != e24.member, qPrintable(where));
          if (e24.member)
            continue;
          const QString unit = UnitTable[factor.unitGroup].toString();
          // The suffix has to be checked first, since the next step cuts off as many characters as
          // the unit has without looking at them.
          QVERIFY2(membership.nearestE24->endsWith(unit), qPrintable(where));
          const double nearest = membership.nearestE24->chopped(unit.size()).toDouble() *
                                 std::pow(1000.0, factor.unitGroup);
          // The text went through a double and a scaling, so the two are compared with a relative
          // margin of one part in 10^9.
          const auto same = [nearest](marking::Decimal value) {
            return std::abs(nearest - marking::ToDouble(value)) <= 1e-9 * nearest;
          };
          QVERIFY2(same(e24.nearest), qPrintable(where + u' ' + *membership.nearestE24));
        }
  }

  // The summary follows the bands, not a value typed but not yet converted.
  void summaryIgnoresTypedText() {
    // The texts are set directly and Judge is never called, so the bands still say 4.7 ＫΩ. The ±5
    // % is the start-up tolerance, which this test does not select.
    BandState state = StateWithBands(4, 7, 2);
    state.ValueText = QStringLiteral("9.9");
    state.UnitText = QStringLiteral("ＭΩ");
    const QString text = BandSummaryText(state);
    QVERIFY(text.startsWith(QStringLiteral("4.7ＫΩ ±5％\n許容範囲：4.465～4.935ＫΩ\n")));
    QVERIFY(!text.contains(QStringLiteral("最も近い")));
  }
};

QTEST_APPLESS_MAIN(TestBandSummary)
#include "tst_bandsummary.moc"
