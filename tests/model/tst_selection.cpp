/*
 * Checks how choosing colour cells changes a BandState. In a row the chosen cell is the released
 * one and the others are pressed; SelectColour releases a cell and updates the band and the texts
 * derived from it, while ActivateCell acts as a click and can also press the released cell again.
 * Many tests first plant a marker in a text field, then see whether it survives, which tells
 * whether a selection really ran. The texts, the band indices and the released cells are therefore
 * checked separately.
 */
#include "ModelTestHelpers.h"

#include <QTest>

using namespace model;
using testing::ReleasedCell;
using testing::StartUpState;
using testing::StateWithBands;

class TestSelection : public QObject {
  Q_OBJECT

private slots:
  // The state starts at black, black, black and gold, which reads as 0 Ω ±5％.
  void startUpState() {
    const BandState state = StartUpState();
    // The extra parentheses keep the commas inside the braces from being taken as separators of
    // the macro's arguments.
    QCOMPARE(state.bandIndices(), (std::array<int, 4>{0, 0, 0, 10}));
    QCOMPARE(state.bandNames(), (std::array<QString, 4>{"黒", "黒", "黒", "金"}));
    QCOMPARE(state.buttonColour(1), (Rgb{0, 0, 0}));
    QCOMPARE(state.buttonColour(4), (Rgb{128, 128, 0}));
    QCOMPARE(state.ValueText, QStringLiteral("0"));
    QCOMPARE(state.UnitText, QStringLiteral("Ω"));
    QCOMPARE(state.ToleranceText, QStringLiteral("±5％"));
    QCOMPARE(state.ValueExponent, 0);
    QCOMPARE(state.CurrentValue, 0.0f);
    for (int band = 1; band <= 3; ++band)
      QCOMPARE(ReleasedCell(state, band), 0);
    QCOMPARE(ReleasedCell(state, 4), 10);
  }

  // A plain BandState has no selection at all, unlike the start-up state: ReleasedCell gives -1
  // when no cell of the row is released.
  void freshStateHasWhiteButtonsAndAllCellsPressed() {
    const BandState state;
    for (int band = 1; band <= 4; ++band) {
      QCOMPARE(state.buttonColour(band), White);
      QCOMPARE(ReleasedCell(state, band), -1);
      QVERIFY(state.bandName(band).isEmpty());
    }
  }

  void bandsToValue_data() {
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::addColumn<int>("multiplier");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<int>("exponent");
    // clang-format off
    QTest::newRow("47 red") << 4 << 7 << 2 << "4.7" << "ＫΩ" << -1;
    QTest::newRow("47 silver") << 4 << 7 << 11 << "0.47" << "Ω" << -2;
    QTest::newRow("47 brown") << 4 << 7 << 1 << "470" << "Ω" << 1;
    QTest::newRow("47 gold") << 4 << 7 << 10 << "4.7" << "Ω" << -1;
    QTest::newRow("47 orange") << 4 << 7 << 3 << "47" << "ＫΩ" << 0;
    QTest::newRow("47 white") << 4 << 7 << 9 << "47" << "ＧΩ" << 0;
    QTest::newRow("47 grey") << 4 << 7 << 8 << "4.7" << "ＧΩ" << -1;
    QTest::newRow("47 violet") << 4 << 7 << 7 << "470" << "ＭΩ" << 1;
    QTest::newRow("01 silver") << 0 << 1 << 11 << "0.01" << "Ω" << -2;
    QTest::newRow("99 yellow") << 9 << 9 << 4 << "990" << "ＫΩ" << 1;
    // A zero value still takes its unit and exponent from the multiplier colour, so green shows ＭΩ
    // and not Ω.
    QTest::newRow("00 green") << 0 << 0 << 5 << "0" << "ＭΩ" << -1;
    // clang-format on
  }
  void bandsToValue() {
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(int, multiplier);
    QFETCH(QString, value);
    QFETCH(QString, unit);
    QFETCH(int, exponent);
    const BandState state = StateWithBands(first, second, multiplier);
    QCOMPARE(state.ValueText, value);
    QCOMPARE(state.UnitText, unit);
    QCOMPARE(state.ValueExponent, exponent);
    QCOMPARE(state.bandName(3), ColourTable[multiplier].name.toString());
  }

  // Rows 1 and 3 already show colours 4 and 2, so both calls must return without rewriting the
  // texts; "9.1" and "xx" would otherwise be replaced.
  void selectingReleasedCellChangesNothing() {
    BandState state = StateWithBands(4, 7, 2);
    state.ValueText = QStringLiteral("9.1"); // typed, not yet confirmed
    state.UnitText = QStringLiteral("xx");
    SelectColour(state, 1, 4);
    SelectColour(state, 3, 2);
    QCOMPARE(state.ValueText, QStringLiteral("9.1"));
    QCOMPARE(state.UnitText, QStringLiteral("xx"));
  }

  void selectingInDigitRowDiscardsTypedValue() {
    BandState state = StateWithBands(4, 7, 2);
    state.ValueText = QStringLiteral("9.1");
    SelectColour(state, 2, 8);
    // The text is rebuilt from bands 4 8 2, 48 × 10^-1 = 4.8, and the typed 9.1 is lost.
    QCOMPARE(state.ValueText, QStringLiteral("4.8"));
    QCOMPARE(ReleasedCell(state, 2), 8);
  }

  // A tolerance selection writes the tolerance text, the band name and the button colour, but
  // leaves the value alone, even one typed and not yet converted.
  void toleranceRowKeepsValueText() {
    BandState state = StateWithBands(4, 7, 2);
    state.ValueText = QStringLiteral("9.1");
    SelectColour(state, 4, 11);
    QCOMPARE(state.ToleranceText, QStringLiteral("±10％"));
    QCOMPARE(state.ValueText, QStringLiteral("9.1"));
    QCOMPARE(state.bandName(4), QStringLiteral("銀"));
    SelectColour(state, 4, 12);
    QCOMPARE(state.ToleranceText, QStringLiteral("±20％"));
    QCOMPARE(state.buttonColour(4), (Rgb{255, 224, 192}));
  }

  // Clicking the released cell presses it and keeps the band; clicking it
  // again runs the whole selection, rewriting the value text.
  void activatingReleasedCellTogglesIt() {
    BandState state = StateWithBands(4, 7, 2);
    state.ValueText = QStringLiteral("9.1");
    ActivateCell(state, 1, 4);
    // No cell is released now, yet the band index keeps its colour. Code that needs the band's
    // colour must read bandIndex, not the released cell.
    QCOMPARE(ReleasedCell(state, 1), -1);
    QCOMPARE(state.bandIndex(1), 4);
    QCOMPARE(state.ValueText, QStringLiteral("9.1"));
    ActivateCell(state, 1, 4);
    QCOMPARE(ReleasedCell(state, 1), 4);
    QCOMPARE(state.ValueText, QStringLiteral("4.7"));
  }

  // Gold is released at start-up, so the first click merely presses it and the marker stays. The
  // second click selects it and writes "±5％", while the value text "12" is untouched both times.
  void activatingToleranceCellTwiceRewritesToleranceOnly() {
    BandState state = StartUpState();
    state.ValueText = QStringLiteral("12");
    state.ToleranceText = QStringLiteral("typed");
    ActivateCell(state, 4, 10);
    QCOMPARE(state.ToleranceText, QStringLiteral("typed"));
    ActivateCell(state, 4, 10);
    QCOMPARE(state.ToleranceText, QStringLiteral("±5％"));
    QCOMPARE(state.ValueText, QStringLiteral("12"));
  }

  // Black is released in row 3 at first; one click on silver moves the release there without a
  // separate step to press black. Silver is 10^-2 in plain ohms, hence the exponent.
  void activatingAnotherCellMovesTheSelection() {
    BandState state = StartUpState();
    ActivateCell(state, 3, 11);
    QCOMPARE(ReleasedCell(state, 3), 11);
    QCOMPARE(state.bandIndex(3), 11);
    QCOMPARE(state.UnitText, QStringLiteral("Ω"));
    QCOMPARE(state.ValueExponent, -2);
  }

  // Band 4 has no cell for colour 5, band 1 none for gold and band 3 none for colour 12. Such
  // calls must leave the bands and the released tolerance cell as they were.
  void cellsThatDoNotExistAreIgnored() {
    BandState state = StartUpState();
    SelectColour(state, 4, 5);
    ActivateCell(state, 1, 10);
    SelectColour(state, 3, 12);
    QCOMPARE(state.bandIndices(), (std::array<int, 4>{0, 0, 0, 10}));
    QCOMPARE(ReleasedCell(state, 4), 10);
  }
};

QTEST_APPLESS_MAIN(TestSelection)
#include "tst_selection.moc"
