/*
 * Pins the fixed tables behind the colour grid: header colours, which cells exist in each band's
 * row, and the lookups for units, tolerances and multipliers. The tests call the table functions
 * directly, without a band state, and repeat the expected numbers here so that an edit to a table
 * shows up as a failure. Colours are given by index throughout, so reordering the table breaks
 * these tests.
 */
#include "model/ColourTable.h"

#include <QTest>

using model::Rgb;
// Lets Rgb be used as a test data column. It has to stand at global scope and before the first
// addColumn<Rgb>.
Q_DECLARE_METATYPE(model::Rgb)

class TestColourTable : public QObject {
  Q_OBJECT

private slots:
  void headerColours_data() {
    QTest::addColumn<int>("colour");
    QTest::addColumn<Rgb>("text");
    QTest::addColumn<Rgb>("background");
    QTest::newRow("gold on white") << 10 << Rgb{128, 128, 0} << Rgb{255, 255, 255};
    QTest::newRow("white on grey") << 9 << Rgb{255, 255, 255} << Rgb{128, 128, 128};
    QTest::newRow("silver on black") << 11 << Rgb{192, 192, 192} << Rgb{0, 0, 0};
    QTest::newRow("grey on white") << 8 << Rgb{128, 128, 128} << Rgb{255, 255, 255};
    QTest::newRow("brown on window") << 1 << Rgb{128, 64, 0} << model::WindowBackground;
    QTest::newRow("green darker than its cell") << 5 << Rgb{0, 192, 0} << model::WindowBackground;
    QTest::newRow("plain body: black on cream") << 12 << Rgb{0, 0, 0} << Rgb{255, 224, 192};
  }
  void headerColours() {
    QFETCH(int, colour);
    QFETCH(Rgb, text);
    QFETCH(Rgb, background);
    // value() throws if a colour has no header text of its own, so a colour without one cannot go
    // in this table. Black is tested separately for that reason.
    QCOMPARE(model::ColourTable[colour].headerText.value(), text);
    QCOMPARE(model::ColourTable[colour].headerBackground, background);
  }

  void blackHeaderUsesDefaultTextColour() {
    QVERIFY(!model::ColourTable[0].headerText.has_value());
  }

  void allowedCells() {
    // Bands 1 and 2 take the ten digits, band 3 adds gold and silver, and band 4 has the five
    // tolerance colours. Bands count from 1, hence the band - 1 below.
    const int expectedCounts[] = {10, 10, 12, 5};
    for (int band = 1; band <= 4; ++band) {
      int count = 0;
      for (int colour = 0; colour < model::ColourCount; ++colour)
        count += model::IsAllowed(band, colour);
      QCOMPARE(count, expectedCounts[band - 1]);
    }
    QVERIFY(!model::IsAllowed(4, 5));
    QVERIFY(!model::IsAllowed(4, 0));
    QVERIFY(!model::IsAllowed(4, 3));
    QVERIFY(model::IsAllowed(4, 12));
    QVERIFY(!model::IsAllowed(3, 12));
    QVERIFY(!model::IsAllowed(1, 10));
    // Band numbers just outside 1 to 4 must answer false.
    QVERIFY(!model::IsAllowed(0, 0));
    QVERIFY(!model::IsAllowed(5, 0));
  }

  void units() {
    QCOMPARE(model::UnitIndexOf(u"ＫΩ"), std::optional<int>(1));
    // The table spells units with full-width letters, so an ASCII K is a different text and is not
    // found.
    QCOMPARE(model::UnitIndexOf(u"KΩ"), std::nullopt);
    QCOMPARE(model::UnitIndexOf(u"\u03a9"), std::optional<int>(0));
    QCOMPARE(model::UnitIndexOf(u"\u2126"), std::nullopt); // the ohm sign is not the omega
    QCOMPARE(model::UnitIndexOf(u"\uff27\u03a9"), std::optional<int>(3));
  }

  void tolerances() {
    // The position in both arrays is the expected tolerance index: colour 10 and ±5％ both stand at
    // position 2.
    const int colours[] = {1, 2, 10, 11, 12};
    const char16_t *texts[] = {u"±1％", u"±2％", u"±5％", u"±10％", u"±20％"};
    for (int i = 0; i < 5; ++i) {
      QCOMPARE(model::ToleranceIndexOfColour(colours[i]), std::optional<int>(i));
      QCOMPARE(model::ToleranceIndexOf(QStringView(texts[i])), std::optional<int>(i));
    }
    QCOMPARE(model::ToleranceIndexOf(u"±5%"), std::nullopt); // half-width percent
    QCOMPARE(model::ToleranceIndexOfColour(3), std::nullopt);
  }

  // The value a multiplier colour stands for must equal 10^exponent in its unit.
  void multiplierTableIsConsistent() {
    // Colour 2, for example, is shown in ＫΩ with exponent −1, and 3 + (−1) = 2, the power of ten
    // for red. A wrong unit or a wrong exponent breaks the sum.
    const int unitPower[] = {0, 3, 6, 9};
    const int factorPower[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, -1, -2};
    // Stops before index 12, the plain body colour, which the multiplier band does not allow.
    for (int colour = 0; colour < 12; ++colour) {
      const model::Multiplier m = model::MultiplierTable[colour];
      QCOMPARE(unitPower[m.unitGroup] + m.exponent, factorPower[colour]);
    }
  }
};

QTEST_APPLESS_MAIN(TestColourTable)
#include "tst_colourtable.moc"
