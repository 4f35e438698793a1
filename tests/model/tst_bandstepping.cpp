/*
 * Checks how the colour bands react to a step button and to a choice of unit or tolerance. Each
 * test prepares a BandState, calls one operation on it and then compares the band indices, the
 * released cells and the texts, which have to stay in agreement. Buttons count from 0 while bands
 * count from 1, hence the button + 1 in the checks.
 */
#include "ModelTestHelpers.h"

#include "model/BandStepping.h"

#include <QTest>

using namespace model;
using testing::ReleasedCell;
using testing::StartUpState;
using testing::StateWithBands;

class TestBandStepping : public QObject {
  Q_OBJECT

private slots:
  void cycles_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<QList<int>>("cycle");
    // The first step gives 1 because start-up leaves the band at 0. The list ends where it began,
    // so the wrap-around is tested too.
    QTest::newRow("band 1") << 0 << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 0};
    QTest::newRow("band 2") << 1 << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 0};
    QTest::newRow("band 3") << 2 << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0};
    // Start-up leaves this band at 10, the ±5％ colour. The cycle visits only the colours that have
    // a tolerance, going from 12 to 1 and from 2 back to 10.
    QTest::newRow("band 4") << 3 << QList<int>{11, 12, 1, 2, 10};
  }
  void cycles() {
    QFETCH(int, button);
    QFETCH(QList<int>, cycle);
    BandState state = StartUpState();
    for (int expected : cycle) {
      StepBand(state, button);
      QCOMPARE(state.bandIndex(button + 1), expected);
      // ReleasedCell gives -1 for no released cell and -2 for several, so equality also proves
      // that exactly one is released.
      QCOMPARE(ReleasedCell(state, button + 1), expected);
      QCOMPARE(state.bandName(button + 1), ColourTable[expected].name.toString());
    }
  }

  void toleranceTextFollowsBandFour() {
    BandState state = StartUpState();
    const QStringList expected{"±10％", "±20％", "±1％", "±2％"};
    for (const QString &text : expected) {
      StepBand(state, 3);
      QCOMPARE(state.ToleranceText, text);
    }
  }

  void silverStepsToBlack() {
    // Multiplier 11 is × 0.01, so the bands start at 0.47 Ω. The step wraps to black, × 1, and the
    // value becomes 47 Ω.
    BandState state = StateWithBands(4, 7, 11);
    StepBand(state, 2);
    QCOMPARE(state.bandIndex(3), Black);
    QCOMPARE(state.UnitText, QStringLiteral("Ω"));
    QCOMPARE(state.ValueText, QStringLiteral("47"));
  }

  // A row whose released cell was pressed by the user still steps from the
  // band's colour.
  void steppingFromPressedRow() {
    BandState state = StateWithBands(4, 7, 2);
    ActivateCell(state, 1, 4);
    StepBand(state, 0);
    QCOMPARE(state.bandIndex(1), 5);
    QCOMPARE(ReleasedCell(state, 1), 5);
    // 57 × 10^2 is 5700 Ω, shown as 5.7 in kilo-ohms.
    QCOMPARE(state.ValueText, QStringLiteral("5.7"));
  }

  void chooseUnit_data() {
    QTest::addColumn<int>("multiplier");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<int>("newMultiplier");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("unitAfter");
    // clang-format off
    QTest::newRow("470 Ω → ＫΩ") << 1 << "ＫΩ" << 4 << "470" << "ＫΩ";
    // The number is kept and the unit changes: 0.47 ＫΩ is 47 × 10^1, which is then shown as 470 Ω.
    // The text can thus end on a smaller unit than the one chosen.
    QTest::newRow("0.47 Ω → ＫΩ") << 11 << "ＫΩ" << 1 << "470" << "Ω";
    QTest::newRow("0.47 Ω → ＭΩ") << 11 << "ＭΩ" << 4 << "470" << "ＫΩ";
    QTest::newRow("0.47 Ω → ＧΩ") << 11 << "ＧΩ" << 7 << "470" << "ＭΩ";
    // 470 ＧΩ would need 47 × 10^10, past the highest power of 9, so the multiplier stops there and
    // the value becomes 47 ＧΩ.
    QTest::newRow("470 Ω → ＧΩ") << 1 << "ＧΩ" << 9 << "47" << "ＧΩ";
    // Multiplier 10 is × 0.1, which makes 4.7 Ω from the digits 47.
    QTest::newRow("4.7 ＫΩ → Ω") << 2 << "Ω" << 10 << "4.7" << "Ω";
    QTest::newRow("47 ＫΩ → ＭΩ") << 3 << "ＭΩ" << 6 << "47" << "ＭΩ";
    QTest::newRow("4.7 ＧΩ → ＭΩ") << 8 << "ＭΩ" << 5 << "4.7" << "ＭΩ";
    // clang-format on
  }
  void chooseUnit() {
    QFETCH(int, multiplier);
    QFETCH(QString, unit);
    QFETCH(int, newMultiplier);
    QFETCH(QString, value);
    QFETCH(QString, unitAfter);
    BandState state = StateWithBands(4, 7, multiplier);
    // The unit text is the input: it must hold the choice before ChooseUnit is called, which may
    // then rewrite it.
    state.UnitText = unit;
    ChooseUnit(state);
    QCOMPARE(state.bandIndex(3), newMultiplier);
    QCOMPARE(ReleasedCell(state, 3), newMultiplier);
    QCOMPARE(state.bandIndex(1), 4);
    QCOMPARE(state.bandIndex(2), 7);
    QCOMPARE(state.ValueText, value);
    QCOMPARE(state.UnitText, unitAfter);
  }

  void chooseUnitImpliedByBandKeepsTypedValue() {
    BandState state = StateWithBands(4, 7, 2);
    state.ValueText = QStringLiteral("9.9");
    // Multiplier 2 already shows 4.7 ＫΩ, so no band has to move and the value text is left alone.
    state.UnitText = QStringLiteral("ＫΩ");
    ChooseUnit(state);
    QCOMPARE(state.ValueText, QStringLiteral("9.9"));
    QCOMPARE(state.bandIndex(3), 2);
  }

  void chooseUnitThatMovesBandDiscardsTypedValue() {
    BandState state = StateWithBands(4, 7, 2);
    state.ValueText = QStringLiteral("9.9");
    state.UnitText = QStringLiteral("ＭΩ");
    ChooseUnit(state);
    // The multiplier had to move, so the value text is written again from the bands and 9.9 is
    // lost.
    QCOMPARE(state.ValueText, QStringLiteral("4.7"));
    QCOMPARE(state.UnitText, QStringLiteral("ＭΩ"));
  }

  void chooseUnknownUnitResetsText() {
    BandState state = StateWithBands(4, 7, 2);
    // Units are matched by their exact text: this K is the ordinary letter, not the full-width one
    // of the known units. Only the unit text changes; band and value stay.
    state.UnitText = QStringLiteral("KΩ");
    ChooseUnit(state);
    QCOMPARE(state.UnitText, QStringLiteral("Ω"));
    QCOMPARE(state.bandIndex(3), 2);
    QCOMPARE(state.ValueText, QStringLiteral("4.7"));
  }

  void chooseTolerance_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("colour");
    QTest::addColumn<QString>("textAfter");
    QTest::newRow("±1％") << "±1％" << 1 << "±1％";
    QTest::newRow("±2％") << "±2％" << 2 << "±2％";
    QTest::newRow("±5％") << "±5％" << 10 << "±5％";
    QTest::newRow("±10％") << "±10％" << 11 << "±10％";
    QTest::newRow("±20％") << "±20％" << 12 << "±20％";
    // An unmatched text leaves band 4 at its start-up colour 10 and changes only the tolerance
    // text.
    QTest::newRow("unknown") << "5%" << 10 << "±1％";
  }
  void chooseTolerance() {
    QFETCH(QString, text);
    QFETCH(int, colour);
    QFETCH(QString, textAfter);
    BandState state = StartUpState();
    // A text that no band could produce, so any rewriting of the value by ChooseTolerance would
    // show.
    state.ValueText = QStringLiteral("typed");
    state.ToleranceText = text;
    ChooseTolerance(state);
    QCOMPARE(state.bandIndex(4), colour);
    QCOMPARE(ReleasedCell(state, 4), colour);
    QCOMPARE(state.ToleranceText, textAfter);
    QCOMPARE(state.ValueText, QStringLiteral("typed"));
  }
};

QTEST_APPLESS_MAIN(TestBandStepping)
#include "tst_bandstepping.moc"
