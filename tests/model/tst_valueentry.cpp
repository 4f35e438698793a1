/*
 * Tests Judge, which turns a typed value and unit into band colours or shows a message. Each test
 * prepares a BandState, writes ValueText and sometimes UnitText, calls Judge with a
 * RecordingPlatform, and then looks at the recorded messages and the state. Accepted values must
 * move the bands and rewrite the text; a number out of range must change nothing; a unit problem
 * keeps the bands but still runs the selections. The starting state matters: a selection runs only
 * for a row that does not already show the wanted colour, so several tests press a released cell
 * first.
 */
#include "ModelTestHelpers.h"

#include "model/ValueEntry.h"
#include "support/MessageChecks.h"
#include "support/RecordingPlatform.h"
#include "support/ShownTexts.h"

#include <QTest>

using namespace model;
using testing::ReleasedCell;
using testing::StartUpState;
using testing::StateWithBands;

namespace {

using texts::RangeMessage;

// Start-up state with every released cell of rows 1 to 3 pressed again, so
// that every selection of a conversion runs.
BandState StateWithNothingReleased() {
  BandState state = StartUpState();
  // Row 4 is left alone because a conversion sets only digits and multiplier, and the tolerance
  // stays as it was.
  for (int band = 1; band <= 3; ++band)
    ActivateCell(state, band, 0);
  return state;
}

} // namespace

class TestValueEntry : public QObject {
  Q_OBJECT

private slots:
  // The last two columns are the texts after the conversion. They are rebuilt from the bands, so
  // they can differ from what was typed in both number and unit.
  void valueToBands_data() {
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::addColumn<int>("multiplier");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("unitAfter");
    // clang-format off
    QTest::newRow("1 Ω") << "Ω" << "1" << 1 << 0 << 10 << "1" << "Ω";
    // The lowest value needs a leading zero digit: 01 × 0.01 Ω.
    QTest::newRow("0.01 Ω") << "Ω" << "0.01" << 0 << 1 << 11 << "0.01" << "Ω";
    // A power of ten starts the next column of the multiplier table.
    QTest::newRow("10 Ω") << "Ω" << "10" << 1 << 0 << 0 << "10" << "Ω";
    QTest::newRow("100 Ω") << "Ω" << "100" << 1 << 0 << 1 << "100" << "Ω";
    QTest::newRow("10 ＫΩ") << "ＫΩ" << "10" << 1 << 0 << 3 << "10" << "ＫΩ";
    // Halves go to the even neighbour: 12.5 becomes 12 while 13.5 in the next row becomes 14.
    QTest::newRow("12.5 Ω") << "Ω" << "12.5" << 1 << 2 << 0 << "12" << "Ω";
    QTest::newRow("13.5 Ω") << "Ω" << "13.5" << 1 << 4 << 0 << "14" << "Ω";
    // Three figures are rounded to two: 47.5 tens become 48 tens, so 480.
    QTest::newRow("475 Ω") << "Ω" << "475" << 4 << 8 << 1 << "480" << "Ω";
    // Rounding can reach the next decade. 99.5 becomes 100, which needs digits 1 and 0 with ×10
    // instead of 9 and 9 with ×1.
    QTest::newRow("99.5 Ω") << "Ω" << "99.5" << 1 << 0 << 1 << "100" << "Ω";
    QTest::newRow("990 Ω") << "Ω" << "990" << 9 << 9 << 1 << "990" << "Ω";
    QTest::newRow("4.7 ＫΩ") << "ＫΩ" << "4.7" << 4 << 7 << 2 << "4.7" << "ＫΩ";
    // Unlike 475 Ω, which rounds up to 480, the second decimal is dropped here.
    QTest::newRow("4.75 ＫΩ truncates") << "ＫΩ" << "4.75" << 4 << 7 << 2 << "4.7" << "ＫΩ";
    // Values below 1 move to the smaller unit, since 50 × 10 Ω is shown as 500 Ω.
    QTest::newRow("0.5 ＫΩ") << "ＫΩ" << "0.5" << 5 << 0 << 1 << "500" << "Ω";
    QTest::newRow("0.1 ＫΩ") << "ＫΩ" << "0.1" << 1 << 0 << 1 << "100" << "Ω";
    // Below 0.1 the first digit is zero, 05 × 10 Ω, although 50 × 1 Ω would be the same
    // resistance.
    QTest::newRow("0.05 ＫΩ") << "ＫΩ" << "0.05" << 0 << 5 << 1 << "50" << "Ω";
    QTest::newRow("47 ＫΩ") << "ＫΩ" << "47" << 4 << 7 << 3 << "47" << "ＫΩ";
    QTest::newRow("0.47 ＭΩ") << "ＭΩ" << "0.47" << 4 << 7 << 4 << "470" << "ＫΩ";
    QTest::newRow("5 ＭΩ") << "ＭΩ" << "5" << 5 << 0 << 5 << "5" << "ＭΩ";
    QTest::newRow("99 ＧΩ") << "ＧΩ" << "99" << 9 << 9 << 9 << "99" << "ＧΩ";
    QTest::newRow("0.33 ＧΩ") << "ＧΩ" << "0.33" << 3 << 3 << 7 << "330" << "ＭΩ";
    QTest::newRow("blanks and sign") << "Ω" << " +47 " << 4 << 7 << 0 << "47" << "Ω";
    // clang-format on
  }
  void valueToBands() {
    QFETCH(QString, unit);
    QFETCH(QString, typed);
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(int, multiplier);
    QFETCH(QString, value);
    QFETCH(QString, unitAfter);
    BandState state = StateWithNothingReleased();
    state.UnitText = unit;
    state.ValueText = typed;
    platform::RecordingPlatform platform;
    Judge(state, platform);
    QVERIFY(platform.messages.empty());
    QCOMPARE(state.bandIndex(1), first);
    QCOMPARE(state.bandIndex(2), second);
    QCOMPARE(state.bandIndex(3), multiplier);
    // ReleasedCell gives -1 for no released cell and -2 for several, so these checks also prove
    // that exactly one cell in each row is released.
    QCOMPARE(ReleasedCell(state, 1), first);
    QCOMPARE(ReleasedCell(state, 2), second);
    QCOMPARE(ReleasedCell(state, 3), multiplier);
    QCOMPARE(state.ValueText, value);
    QCOMPARE(state.UnitText, unitAfter);
  }

  void judgeMessages_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("title");
    QTest::newRow("letters") << "abc" << texts::NotANumberTitle;
    QTest::newRow("empty") << "" << texts::NotANumberTitle;
    QTest::newRow("full-width") << "４７" << texts::NotANumberTitle;
    // Forty-five nines are about 10^45, beyond the largest float of about 3.4 × 10^38. The
    // expected answer is therefore the not-a-number title and not the overflow one.
    QTest::newRow("beyond float") << QString(45, u'9') << texts::NotANumberTitle;
    QTest::newRow("0.009") << "0.009" << texts::UnderflowTitle;
    QTest::newRow("zero") << "0" << texts::UnderflowTitle;
    QTest::newRow("negative") << "-5" << texts::UnderflowTitle;
    QTest::newRow("991") << "991" << texts::OverflowTitle;
    // 990 is still accepted in the table above, so this row marks the upper limit from the other
    // side.
    QTest::newRow("990.01") << "990.01" << texts::OverflowTitle;
    QTest::newRow("five digits") << "12345" << texts::OverflowTitle;
  }
  // A rejected value leaves the whole state untouched.
  void judgeMessages() {
    QFETCH(QString, typed);
    QFETCH(QString, title);
    BandState state = StateWithBands(4, 7, 2);
    ActivateCell(state, 1, 4); // a pressed row must stay pressed: no selection runs
    state.ValueText = typed;
    // Taken after the cell is pressed and the text typed, so that the comparisons below cover what
    // Judge does and nothing before it.
    const BandState before = state;
    platform::RecordingPlatform platform;
    Judge(state, platform);
    QCOMPARE(testing::ShownMessages(platform), testing::OnlyMessage(RangeMessage, title));
    QCOMPARE(state.ValueText, before.ValueText);
    QCOMPARE(state.cellsPressed(), before.cellsPressed());
    QCOMPARE(state.bandIndices(), before.bandIndices());
    QCOMPARE(state.CurrentValue, before.CurrentValue);
  }

  void lowestValueIsAccepted() {
    BandState state = StateWithNothingReleased();
    state.ValueText = QStringLiteral("0.01");
    platform::RecordingPlatform platform;
    Judge(state, platform);
    QVERIFY(platform.messages.empty());
    QCOMPARE(state.bandIndex(3), Silver);
  }

  // currentValue is what CurrentValue holds when no selection runs afterwards. The number is
  // rounded before the unit is turned down, so 475 without a unit leaves 480.
  void unitMessages_data() {
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<float>("currentValue");
    // clang-format off
    QTest::newRow("ASCII K") << "KΩ" << "4.7" << texts::ChooseAUnit << 4.7f;
    QTest::newRow("empty unit") << "" << "475" << texts::ChooseAUnit << 480.0f;
    QTest::newRow("150 ＧΩ") << "ＧΩ" << "150" << texts::UpTo99Giga << 150.0f;
    // 99.5 is rounded to 100 first and only then held against the limit of 99.
    QTest::newRow("99.5 ＧΩ rounds up") << "ＧΩ" << "99.5" << texts::UpTo99Giga << 100.0f;
    // clang-format on
  }
  // The bands stay, but the three selections still run: a row whose released
  // cell the user had pressed shows its band again and the value text is
  // rebuilt from the bands.
  void unitMessages() {
    QFETCH(QString, unit);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(float, currentValue);
    BandState state = StateWithBands(4, 7, 2);
    // Presses the released cell of row 1 again. That row now shows no band, so its selection runs
    // and rewrites the value text as 4.7.
    ActivateCell(state, 1, 4);
    state.UnitText = unit;
    state.ValueText = typed;
    platform::RecordingPlatform platform;
    Judge(state, platform);
    QCOMPARE(testing::ShownMessages(platform), testing::OnlyMessage(message));
    QCOMPARE(platform.messages.front().shownTitle, QStringLiteral("Ohmira"));
    QCOMPARE(state.bandIndices(), (std::array<int, 4>{4, 7, 2, 10}));
    QCOMPARE(ReleasedCell(state, 1), 4);
    QCOMPARE(state.ValueText, QStringLiteral("4.7"));
    QCOMPARE(state.UnitText, unit);

    // Without a row to reselect, the pre-rounded value is what remains.
    BandState untouched = StateWithBands(4, 7, 2);
    untouched.UnitText = unit;
    untouched.ValueText = typed;
    // The platform is used again and now holds a second message, which does no harm because the
    // message checks are already done.
    Judge(untouched, platform);
    QCOMPARE(untouched.CurrentValue, currentValue);
    QCOMPARE(untouched.ValueText, typed);
  }

  // With the derived colours already showing, no selection runs and the
  // typed text stays as it is.
  void alreadyShownBandsKeepTypedText() {
    // 4.75 ＫΩ gives digits 4 and 7 with multiplier 2, exactly the bands already set. With nothing
    // to select, nothing rebuilds the text to 4.7.
    BandState state = StateWithBands(4, 7, 2);
    state.ValueText = QStringLiteral("4.75");
    platform::RecordingPlatform platform;
    Judge(state, platform);
    QVERIFY(platform.messages.empty());
    QCOMPARE(state.ValueText, QStringLiteral("4.75"));
    QCOMPARE(state.bandIndices(), (std::array<int, 4>{4, 7, 2, 10}));
  }

  // Only the rows whose colour changes are selected; a row already showing
  // its colour is left alone even when the others are rewritten.
  void partialReselection() {
    // Going from 4.7 to 4.8 changes only the second digit, so row 2 is the one row that needs a
    // selection.
    BandState state = StateWithBands(4, 7, 2);
    state.ValueText = QStringLiteral("4.8");
    platform::RecordingPlatform platform;
    Judge(state, platform);
    QCOMPARE(state.bandIndices(), (std::array<int, 4>{4, 8, 2, 10}));
    QCOMPARE(state.ValueText, QStringLiteral("4.8"));
    QCOMPARE(state.UnitText, QStringLiteral("ＫΩ"));
  }
};

QTEST_GUILESS_MAIN(TestValueEntry)
#include "tst_valueentry.moc"
