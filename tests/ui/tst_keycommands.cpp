// The keyboard commands of the band buttons and the grid cells, from Qt's key
// events through the Windows key codes to the window's operations.

#include "UiTestHelpers.h"

#include "support/ShownTexts.h"
#include "ui/ColourButton.h"
#include "ui/KeyCommands.h"
#include "ui/WindowsKeyCode.h"

#include <QComboBox>
#include <QLineEdit>

using testing::MainWindowFixture;

namespace {

// The default lets a plain key be written as {Qt::Key_4} in the lists passed to press().
struct Key {
  Qt::Key key;
  Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

} // namespace

// Drives the main window by its widgets' object names: Check with band and colour number for a
// grid cell, Command1 for a band button, Text1_0 for the value, Combo1_0 for the unit and Combo1_1
// for the tolerance. Keys are sent to a focused widget, and the result is read back from the boxes
// and the grid. Each test starts from a new window, with the value 0 and ±5 %.
class TestKeyCommands : public QObject {
  Q_OBJECT

  std::unique_ptr<MainWindowFixture> fixture;

  QWidget *widget(const QString &name) const { return fixture->find(name); }
  QString valueText() const { return fixture->find<QLineEdit>(QStringLiteral("Text1_0"))->text(); }
  QString unitText() const {
    return fixture->find<QComboBox>(QStringLiteral("Combo1_0"))->currentText();
  }
  QString toleranceText() const {
    return fixture->find<QComboBox>(QStringLiteral("Combo1_1"))->currentText();
  }
  // The cells work the other way round from usual buttons: the chosen colour of a band is the one
  // that is not sunk. Bands count from 1, colours from 0, so released(3, 3) means orange on band
  // 3.
  bool released(int band, int colour) const {
    return !fixture->find<ui::ColourButton>(QStringLiteral("Check%1_%2").arg(band).arg(colour))
                ->isSunk();
  }
  // Sets the focus once and sends all keys to that same widget, in order.
  void press(QWidget *target, std::initializer_list<Key> keys) {
    target->setFocus();
    for (const Key &key : keys)
      QTest::keyClick(target, key.key, key.modifiers);
  }

private slots:
  void init() { fixture = std::make_unique<MainWindowFixture>(); }
  void cleanup() { fixture.reset(); }

  // The inputs are Qt's key, the modifiers and the X11 keycode of the physical key; the result is
  // the Windows virtual-key code, or 0 when there is none.
  void qtKeysMapToWindowsKeyCodes_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<unsigned>("xkbKeycode");
    QTest::addColumn<int>("code");
    const int none = Qt::NoModifier;
    const int keypad = Qt::KeypadModifier;
    // clang-format off
    QTest::newRow("Backspace") << int(Qt::Key_Backspace) << none << 22u << 8;
    QTest::newRow("Return") << int(Qt::Key_Return) << none << 36u << 13;
    // Both Enter keys give 13, so a command need not tell them apart.
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << keypad << 104u << 13;
    QTest::newRow("Esc") << int(Qt::Key_Escape) << none << 9u << 27;
    QTest::newRow("Delete") << int(Qt::Key_Delete) << none << 119u << 46;
    // The same physical key as the keypad point below, keycode 91. Qt's key decides: Delete gives
    // 46, the point gives 110.
    QTest::newRow("keypad Delete (Num Lock off)") << int(Qt::Key_Delete) << keypad << 91u << 46;
    QTest::newRow("0") << int(Qt::Key_0) << none << 19u << 48;
    QTest::newRow("9") << int(Qt::Key_9) << none << 18u << 57;
    // Keypad digits have codes of their own, 96 plus the digit, so 9 gives 105; the main row gives
    // 48 plus the digit.
    QTest::newRow("keypad 0") << int(Qt::Key_0) << keypad << 90u << 96;
    QTest::newRow("keypad 9") << int(Qt::Key_9) << keypad << 81u << 105;
    QTest::newRow("keypad point") << int(Qt::Key_Period) << keypad << 91u << 110;
    // Some layouts type a comma with the keypad's point key. It is the same key and gets the same
    // code.
    QTest::newRow("keypad comma") << int(Qt::Key_Comma) << keypad << 91u << 110;
    QTest::newRow("full stop") << int(Qt::Key_Period) << none << 60u << 190;
    QTest::newRow("G") << int(Qt::Key_G) << none << 42u << 71;
    // Modifiers do not change the code of a letter.
    QTest::newRow("Shift+G") << int(Qt::Key_G) << int(Qt::ShiftModifier) << 42u << 71;
    QTest::newRow("Ctrl+K") << int(Qt::Key_K) << int(Qt::ControlModifier) << 45u << 75;
    // Function keys run on from here: 111 plus the number, so F8 gives 119 and F10 gives 121.
    QTest::newRow("F1") << int(Qt::Key_F1) << none << 67u << 112;
    QTest::newRow("F8") << int(Qt::Key_F8) << none << 74u << 119;
    QTest::newRow("F10") << int(Qt::Key_F10) << none << 76u << 121;
    QTest::newRow("Shift+F10") << int(Qt::Key_F10) << int(Qt::ShiftModifier) << 76u << 121;
    QTest::newRow("Menu key") << int(Qt::Key_Menu) << none << 135u << 93;
    // Qt reports the character, $, and not the key that typed it. Keycode 13 leads back to the 4
    // key, whose code is 52.
    QTest::newRow("Shift+4 typing $") << int(Qt::Key_Dollar) << int(Qt::ShiftModifier) << 13u << 52;
    // Qt has no key to report here, only 0, so the keycode alone identifies the 0 key.
    QTest::newRow("Shift+0 on a JIS layout") << 0 << int(Qt::ShiftModifier) << 19u << 48;
    QTest::newRow("Shift+. typing >") << int(Qt::Key_Greater) << int(Qt::ShiftModifier) << 60u << 190;
    // With neither a known key nor a keycode there is nothing to trace, and the answer is 0.
    QTest::newRow("$ without a keycode") << int(Qt::Key_Dollar) << int(Qt::ShiftModifier) << 0u << 0;
    QTest::newRow("unknown") << int(Qt::Key_unknown) << none << 0u << 0;
    // clang-format on
  }

  void qtKeysMapToWindowsKeyCodes() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(unsigned, xkbKeycode);
    QFETCH(int, code);
    QCOMPARE(ui::WindowsKeyCode(key, Qt::KeyboardModifiers(modifiers), xkbKeycode), code);
  }

  // From start-up: 4 and 7 give «047»; K moves band 3 to orange, which
  // rewrites the value from the bands as «0»; Enter then finds it too small.
  void digitsThenUnitKeyThenEnter() {
    QWidget *cell = widget(QStringLiteral("Check2_5"));
    // The digits are appended to the 0 that stands there at start-up, which gives the leading
    // zero.
    press(cell, {{Qt::Key_4}, {Qt::Key_7}});
    QCOMPARE(valueText(), QStringLiteral("047"));
    // Typing digits leaves the focus on the cell, so the next key is still a command and not text
    // in the box.
    QVERIFY(cell->hasFocus());
    press(cell, {{Qt::Key_K}});
    QVERIFY(released(3, 3));
    QCOMPARE(valueText(), QStringLiteral("0"));
    QCOMPARE(unitText(), QStringLiteral("ＫΩ"));
    press(cell, {{Qt::Key_Return}});
    // The whole list of titles is compared, so a second message would fail the test too.
    QCOMPARE(fixture->messageTitles(), QStringList{texts::UnderflowTitle});
  }

  // The other order from the test above: the unit comes first and the old value is cleared, so the
  // typed 47 is still in the box at Enter.
  void unitKeyThenClearedDigitsConvert() {
    QWidget *cell = widget(QStringLiteral("Check1_0"));
    press(cell, {{Qt::Key_K}, {Qt::Key_Backspace}, {Qt::Key_4}, {Qt::Key_7}, {Qt::Key_Return}});
    QVERIFY(fixture->platform.messages.empty());
    // 47 kΩ is 47 × 10³: yellow (4), violet (7) and orange (3).
    QVERIFY(released(1, 4));
    QVERIFY(released(2, 7));
    QVERIFY(released(3, 3));
    QCOMPARE(valueText(), QStringLiteral("47"));
    QCOMPARE(unitText(), QStringLiteral("ＫΩ"));
  }

  void fiveDigitsPastTheTypingLimitOverflow() {
    QWidget *button = widget(QStringLiteral("Command1_2"));
    // Backspace takes away the starting 0, so the value is 12345 and not 012345.
    press(button,
          {{Qt::Key_Backspace}, {Qt::Key_1}, {Qt::Key_2}, {Qt::Key_3}, {Qt::Key_4}, {Qt::Key_5}});
    // All five digits are accepted; the value is judged only at Enter.
    QCOMPARE(valueText(), QStringLiteral("12345"));
    press(button, {{Qt::Key_Return}});
    QCOMPARE(fixture->messageTitles(), QStringList{texts::OverflowTitle});
  }

  void keypadDigitsAndPointAndDeleteEditTheValue() {
    QWidget *cell = widget(QStringLiteral("Check4_1"));
    // Delete empties the value as Backspace does, and the keypad's digits and point append to it.
    press(cell, {{Qt::Key_Delete},
                 {Qt::Key_4, Qt::KeypadModifier},
                 {Qt::Key_Period, Qt::KeypadModifier},
                 {Qt::Key_7, Qt::KeypadModifier}});
    QCOMPARE(valueText(), QStringLiteral("4.7"));
    press(cell, {{Qt::Key_Delete}, {Qt::Key_0}, {Qt::Key_Period}, {Qt::Key_5}});
    QCOMPARE(valueText(), QStringLiteral("0.5"));
    // One Backspace clears the whole value, not just its last character.
    press(cell, {{Qt::Key_Backspace}});
    QCOMPARE(valueText(), QString());
  }

  // The commands act the same whether a cell or a band button has the focus.
  void stepFourthBandFourTimes_data() {
    QTest::addColumn<QString>("focus");
    QTest::newRow("on a cell") << "Check3_8";
    QTest::newRow("on a band button") << "Command1_0";
  }

  void stepFourthBandFourTimes() {
    QFETCH(QString, focus);
    // From ±5 % the steps go to ±10 % and ±20 %, then round to ±1 % and ±2 %.
    const QStringList expected{"±10％", "±20％", "±1％", "±2％"};
    // The cell number on band 4 that belongs to each tolerance above, in the same order.
    const QList<int> colours{11, 12, 1, 2};
    for (int i = 0; i < 4; ++i) {
      press(widget(focus), {{Qt::Key_F4}});
      QCOMPARE(toleranceText(), expected[i]);
      QVERIFY(released(4, colours[i]));
    }
  }

  void functionKeysStepTheirBands_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("band");
    QTest::newRow("F1") << int(Qt::Key_F1) << 1;
    QTest::newRow("F2") << int(Qt::Key_F2) << 2;
    QTest::newRow("F3") << int(Qt::Key_F3) << 3;
  }

  void functionKeysStepTheirBands() {
    QFETCH(int, key);
    QFETCH(int, band);
    press(widget(QStringLiteral("Check1_3")), {{Qt::Key(key)}});
    // One press from the start-up state brings each of the three bands to colour 1, though the
    // focus is on a cell of band 1.
    QVERIFY(released(band, 1));
  }

  // Shift and Ctrl are not looked at.
  void unitKeysChooseTheirUnit_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<int>("multiplier");
    // Bands 4, 7 with brown: 470 Ω, power of ten 1.
    QTest::newRow("O") << int(Qt::Key_O) << int(Qt::NoModifier) << "Ω" << 1;
    // The unit key keeps the 470 and raises the power by three: 47 × 10⁴ = 470 kΩ. M raises it by
    // six, to 7.
    QTest::newRow("K") << int(Qt::Key_K) << int(Qt::NoModifier) << "ＫΩ" << 4;
    QTest::newRow("M") << int(Qt::Key_M) << int(Qt::NoModifier) << "ＭΩ" << 7;
    // 470 GΩ would need a power of 10, and the colours end at 9 (white), so 9 is chosen and the
    // bands say 47 GΩ.
    QTest::newRow("Shift+G") << int(Qt::Key_G) << int(Qt::ShiftModifier) << "ＧΩ" << 9;
    // F5 to F8 do the same as O, K, M and G.
    QTest::newRow("F5") << int(Qt::Key_F5) << int(Qt::NoModifier) << "Ω" << 1;
    QTest::newRow("Ctrl+F6") << int(Qt::Key_F6) << int(Qt::ControlModifier) << "ＫΩ" << 4;
    QTest::newRow("F7") << int(Qt::Key_F7) << int(Qt::NoModifier) << "ＭΩ" << 7;
    QTest::newRow("F8") << int(Qt::Key_F8) << int(Qt::NoModifier) << "ＧΩ" << 9;
  }

  void unitKeysChooseTheirUnit() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, unit);
    QFETCH(int, multiplier);
    // Sets the bands to 4, 7 and × 10 by mouse, so the unit key starts from 470 Ω.
    for (const QString name : {"Check1_4", "Check2_7", "Check3_1"})
      QTest::mouseClick(widget(name), Qt::LeftButton);
    press(widget(QStringLiteral("Check2_7")), {{Qt::Key(key), Qt::KeyboardModifiers(modifiers)}});
    QVERIFY(released(3, multiplier));
    QCOMPARE(unitText(), unit);
  }

  void shiftedDigitsStillAppend() {
    QWidget *cell = widget(QStringLiteral("Check1_0"));
    // The 5 is appended even with Ctrl held, since the modifiers play no part in the code.
    press(cell, {{Qt::Key_Backspace}, {Qt::Key_5, Qt::ControlModifier}});
    QCOMPARE(valueText(), QStringLiteral("5"));
  }

  void otherKeysDoNothing_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("A") << int(Qt::Key_A);
    QTest::newRow("F9") << int(Qt::Key_F9);
    QTest::newRow("minus") << int(Qt::Key_Minus);
    QTest::newRow("comma") << int(Qt::Key_Comma);
  }

  void otherKeysDoNothing() {
    QFETCH(int, key);
    // The state before the key, held for comparison with the state after it.
    const model::BandState before = fixture->state();
    press(widget(QStringLiteral("Command1_1")), {{Qt::Key(key)}});
    QCOMPARE(fixture->state().ValueText, before.ValueText);
    QCOMPARE(fixture->state().UnitText, before.UnitText);
    QCOMPARE(fixture->state().bandIndices(), before.bandIndices());
    QVERIFY(fixture->window.isVisible());
    // Called directly because key events do not show the return value: false means that the key is
    // no command.
    QVERIFY(!ui::HandleKey(fixture->window, ui::WindowsKeyCode(key, Qt::NoModifier)));
  }

  // The boxes take keys as typing only.
  void keysInTheValueBoxAreTyping() {
    auto *box = fixture->find<QLineEdit>(QStringLiteral("Text1_0"));
    box->setFocus();
    // Puts the cursor at the end with nothing selected, so that typing adds to the 0 and does not
    // replace it.
    box->end(false);
    QTest::keyClick(box, Qt::Key_F4);
    QTest::keyClick(box, Qt::Key_K);
    QTest::keyClick(box, Qt::Key_Escape);
    // K arrived as a letter, in lower case because no Shift was held. F4 and Esc left no trace in
    // the text.
    QCOMPARE(box->text(), QStringLiteral("0k"));
    // F4 did not step the fourth band: the tolerance is still the one from start-up.
    QCOMPARE(toleranceText(), QStringLiteral("±5％"));
    QVERIFY(fixture->window.isVisible());
  }

  void escQuitsWithoutAsking() {
    // On a cell Esc closes the window, while in the value box above it does not.
    press(widget(QStringLiteral("Check1_0")), {{Qt::Key_Escape}});
    QVERIFY(!fixture->window.isVisible());
    QVERIFY(fixture->platform.messages.empty());
  }
};

QTEST_MAIN(TestKeyCommands)
#include "tst_keycommands.moc"
