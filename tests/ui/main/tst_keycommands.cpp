// The keyboard commands of the band buttons and the grid cells, from Qt's key
// events through the Windows key codes to the window's operations.

#include "../UiTestHelpers.h"

#include "support/ShownTexts.h"
#include "ui/common/ColourButton.h"
#include "ui/main/KeyCommands.h"
#include "ui/main/WindowsKeyCode.h"

#include <QComboBox>
#include <QLineEdit>

using platform::KeyPositionSource;
using testing::MainWindowFixture;

// Checks keyboard handling in two layers: table rows feed synthetic QKeyEvents to
// ui::WindowsKeyCode and compare the code that comes out, and key presses on cells and band
// buttons are followed through to the value, the lists, the bands and the messages. QtTest runs
// init and cleanup around each row, so a row starts from a fresh MainWindowFixture and nothing
// carries over. Results are mostly read from the shown widgets, and from the fixture's state where
// before and after are compared. The declaration here makes KeyPositionSource known to Qt's
// meta-type system, so that a data table can hold it as a column.
Q_DECLARE_METATYPE(KeyPositionSource)

namespace {

// One entry in the list given to press(). The default modifiers let {Qt::Key_4} stand for the
// plain key, while {Qt::Key_4, Qt::KeypadModifier} is the 4 of the keypad.
struct Key {
  Qt::Key key;
  Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

} // namespace

class TestKeyCommands : public QObject {
  Q_OBJECT

  std::unique_ptr<MainWindowFixture> fixture;

  // Looks the widget up by object name at each call, because init replaces the fixture and a
  // pointer kept from an earlier row would dangle.
  QWidget *widget(const QString &name) const { return fixture->find(name); }
  // Reads what the box shows and not the state's ValueText, so a change that reaches the state but
  // not the box fails the test.
  QString valueText() const { return fixture->find<QLineEdit>(QStringLiteral("Text1_0"))->text(); }
  QString unitText() const {
    return fixture->find<QComboBox>(QStringLiteral("Combo1_0"))->currentText();
  }
  QString toleranceText() const {
    return fixture->find<QComboBox>(QStringLiteral("Combo1_1"))->currentText();
  }
  // A chosen colour is the cell that stands out, so released means not sunk. Bands count from 1.
  bool released(int band, int colour) const { return !fixture->cell(band, colour)->isSunk(); }
  // Sets the focus once, then sends the keys to the same target in list order. keyClick addresses
  // the widget directly with a press and a release, so later keys still reach it if a command has
  // moved the focus; a test that cares about the focus checks it separately.
  void press(QWidget *target, std::initializer_list<Key> keys) {
    target->setFocus();
    for (const Key &key : keys)
      QTest::keyClick(target, key.key, key.modifiers);
  }

private slots:
  void init() { fixture = std::make_unique<MainWindowFixture>(); }
  // Destroys the window before the next init builds its own. Assigning in init alone would
  // construct the new fixture while the old one still existed.
  void cleanup() { fixture.reset(); }

  // A key event as the platform sends it, to the code of the key: the digit
  // row, the keypad and the full stop key by the key's own code where the
  // platform gives one, everything else by what the key types.
  void keyEventsMapToWindowsKeyCodes_data() {
    // Each streamed value must have exactly its column's type, as QtTest checks this at run time:
    // hence the int(...) casts on the Qt keys and the u suffixes. String literals are turned into
    // QString for the text column.
    QTest::addColumn<KeyPositionSource>("source");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<unsigned>("scanCode");
    QTest::addColumn<unsigned>("virtualKey");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("code");
    const auto none = KeyPositionSource::None;
    const auto xkb = KeyPositionSource::XkbKeycode;
    const auto windows = KeyPositionSource::WindowsVirtualKey;
    const auto mac = KeyPositionSource::MacVirtualKey;
    const int plain = Qt::NoModifier;
    const int shift = Qt::ShiftModifier;
    const int keypad = Qt::KeypadModifier;
    // clang-format off
    // No position known (offscreen, other plugins): by the Qt key alone.
    QTest::newRow("Backspace") << none << int(Qt::Key_Backspace) << plain << 0u << 0u << "\b" << 8;
    QTest::newRow("Return") << none << int(Qt::Key_Return) << plain << 0u << 0u << "\r" << 13;
    // Return and the keypad's Enter are two different Qt keys that share the code 13.
    QTest::newRow("keypad Enter") << none << int(Qt::Key_Enter) << keypad << 0u << 0u << "\r" << 13;
    QTest::newRow("Esc") << none << int(Qt::Key_Escape) << plain << 0u << 0u << "\x1b" << 27;
    QTest::newRow("Delete") << none << int(Qt::Key_Delete) << plain << 0u << 0u << "" << 46;
    // The keypad modifier alone does not make a decimal point: with Num Lock off the same key
    // sends Delete and has to give 46, not 110.
    QTest::newRow("keypad Delete (Num Lock off)") << none << int(Qt::Key_Delete) << keypad << 0u << 0u << "" << 46;
    QTest::newRow("0") << none << int(Qt::Key_0) << plain << 0u << 0u << "0" << 48;
    QTest::newRow("9") << none << int(Qt::Key_9) << plain << 0u << 0u << "9" << 57;
    // The keypad modifier moves a digit from 48 + digit to 96 + digit: 0 gives 96 and 9 gives 105,
    // against 48 and 57 in the digit row.
    QTest::newRow("keypad 0") << none << int(Qt::Key_0) << keypad << 0u << 0u << "0" << 96;
    QTest::newRow("keypad 9") << none << int(Qt::Key_9) << keypad << 0u << 0u << "9" << 105;
    QTest::newRow("keypad point") << none << int(Qt::Key_Period) << keypad << 0u << 0u << "." << 110;
    // Layouts differ in the sign on the keypad's decimal key, so point and comma both give 110
    // there. The full stop without the keypad modifier is 190.
    QTest::newRow("keypad comma") << none << int(Qt::Key_Comma) << keypad << 0u << 0u << "," << 110;
    QTest::newRow("full stop") << none << int(Qt::Key_Period) << plain << 0u << 0u << "." << 190;
    QTest::newRow("G") << none << int(Qt::Key_G) << plain << 0u << 0u << "g" << 71;
    QTest::newRow("Shift+G") << none << int(Qt::Key_G) << shift << 0u << 0u << "G" << 71;
    // With Ctrl held the text is the control character 0x0b, so the code has to come from the Qt
    // key: K gives 75, its upper-case ASCII value.
    QTest::newRow("Ctrl+K") << none << int(Qt::Key_K) << int(Qt::ControlModifier) << 0u << 0u << "\x0b" << 75;
    QTest::newRow("F1") << none << int(Qt::Key_F1) << plain << 0u << 0u << "" << 112;
    // The function keys run on from 112 for F1, so F8 is 112 + 7 = 119.
    QTest::newRow("F8") << none << int(Qt::Key_F8) << plain << 0u << 0u << "" << 119;
    QTest::newRow("F10") << none << int(Qt::Key_F10) << plain << 0u << 0u << "" << 121;
    QTest::newRow("Shift+F10") << none << int(Qt::Key_F10) << shift << 0u << 0u << "" << 121;
    QTest::newRow("Menu key") << none << int(Qt::Key_Menu) << plain << 0u << 0u << "" << 93;
    // The sign alone does not tell which key typed it, and without a position the result is 0. The
    // X11 row below types the same sign with keycode 13 and gets a digit's code.
    QTest::newRow("$ without a position") << none << int(Qt::Key_Dollar) << shift << 0u << 0u << "$" << 0;
    QTest::newRow("- without a position") << none << int(Qt::Key_Minus) << plain << 0u << 0u << "-" << 189;
    QTest::newRow("unknown") << none << int(Qt::Key_unknown) << plain << 0u << 0u << "" << 0;
    // X11 and Wayland: XKB keycodes in the scan code, keysyms in the virtual key.
    QTest::newRow("X11 Backspace") << xkb << int(Qt::Key_Backspace) << plain << 22u << 0xff08u << "\b" << 8;
    QTest::newRow("X11 G") << xkb << int(Qt::Key_G) << plain << 42u << 0x67u << "g" << 71;
    QTest::newRow("X11 F8") << xkb << int(Qt::Key_F8) << plain << 74u << 0xffc5u << "" << 119;
    QTest::newRow("X11 Menu key") << xkb << int(Qt::Key_Menu) << plain << 135u << 0xff67u << "" << 93;
    QTest::newRow("X11 keypad Enter") << xkb << int(Qt::Key_Enter) << keypad << 104u << 0xff8du << "\r" << 13;
    // Keycode 10 is the 1 key, so 13 is the 4 key and the code is 48 + 4 = 52, although Qt reports
    // a dollar sign.
    QTest::newRow("X11 Shift+4 typing $") << xkb << int(Qt::Key_Dollar) << shift << 13u << 0x24u << "$" << 52;
    QTest::newRow("X11 Shift+. typing >") << xkb << int(Qt::Key_Greater) << shift << 60u << 0x3eu << ">" << 190;
    QTest::newRow("X11 keypad 1") << xkb << int(Qt::Key_1) << keypad << 87u << 0xffb1u << "1" << 97;
    // The same physical key as in the row above. With Num Lock off it types no digit, so keycode
    // 87 must not give 97 again; Qt::Key_End decides and gives 35.
    QTest::newRow("X11 keypad 1, Num Lock off") << xkb << int(Qt::Key_End) << keypad << 87u << 0xff9cu << "" << 35;
    QTest::newRow("X11 keypad 8") << xkb << int(Qt::Key_8) << keypad << 80u << 0xffb8u << "8" << 104;
    QTest::newRow("X11 keypad 9") << xkb << int(Qt::Key_9) << keypad << 81u << 0xffb9u << "9" << 105;
    QTest::newRow("X11 minus key") << xkb << int(Qt::Key_Minus) << plain << 20u << 0x2du << "-" << 189;
    // Windows: its own virtual-key codes.
    QTest::newRow("Windows AZERTY 6 typing -") << windows << int(Qt::Key_Minus) << plain << 0x07u << 0x36u << "-" << 54;
    // On Windows the virtual key already is the wanted code, 0x34 = 52, whatever sign the shifted
    // key types.
    QTest::newRow("Windows Shift+4 typing $") << windows << int(Qt::Key_Dollar) << shift << 0x05u << 0x34u << "$" << 52;
    QTest::newRow("Windows keypad 5") << windows << int(Qt::Key_5) << keypad << 0x4cu << 0x65u << "5" << 101;
    QTest::newRow("Windows keypad 8") << windows << int(Qt::Key_8) << keypad << 0x48u << 0x68u << "8" << 104;
    QTest::newRow("Windows keypad 9") << windows << int(Qt::Key_9) << keypad << 0x49u << 0x69u << "9" << 105;
    // The virtual key is not simply passed through: 0x0c would be 12, but the 5 key without Num
    // Lock has to give 0.
    QTest::newRow("Windows keypad 5, Num Lock off") << windows << int(Qt::Key_Clear) << keypad << 0x4cu << 0x0cu << "" << 0;
    QTest::newRow("Windows AZERTY full stop key typing ;") << windows << int(Qt::Key_Semicolon) << plain << 0x33u << 0xbeu << ";" << 190;
    QTest::newRow("Windows K") << windows << int(Qt::Key_K) << plain << 0x25u << 0x4bu << "k" << 75;
    // macOS: kVK_ codes in the virtual key, no scan code.
    QTest::newRow("Mac AZERTY 6 typing -") << mac << int(Qt::Key_Minus) << plain << 0u << 0x16u << "-" << 54;
    // The macOS codes do not run in the order of the digits, so neighbours are checked separately:
    // in the digit row 8 is 0x1c and 9 is 0x19, on the keypad they are 0x5b and 0x5c.
    QTest::newRow("Mac Shift+8 typing *") << mac << int(Qt::Key_Asterisk) << shift << 0u << 0x1cu << "*" << 56;
    QTest::newRow("Mac 8") << mac << int(Qt::Key_8) << plain << 0u << 0x1cu << "8" << 56;
    QTest::newRow("Mac 9") << mac << int(Qt::Key_9) << plain << 0u << 0x19u << "9" << 57;
    QTest::newRow("Mac keypad 8") << mac << int(Qt::Key_8) << keypad << 0u << 0x5bu << "8" << 104;
    QTest::newRow("Mac keypad 9") << mac << int(Qt::Key_9) << keypad << 0u << 0x5cu << "9" << 105;
    QTest::newRow("Mac full stop") << mac << int(Qt::Key_Period) << plain << 0u << 0x2fu << "." << 190;
    QTest::newRow("Mac keypad decimal point") << mac << int(Qt::Key_Period) << keypad << 0u << 0x41u << "." << 110;
    // Virtual key 0 is a real key on macOS, so the 0 here does not mean that the position is
    // missing. It is no digit key either, so the Q it types decides and gives 81.
    QTest::newRow("Mac key A, code 0") << mac << int(Qt::Key_Q) << plain << 0u << 0u << "q" << 81;
    // clang-format on
  }

  void keyEventsMapToWindowsKeyCodes() {
    QFETCH(KeyPositionSource, source);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(unsigned, scanCode);
    QFETCH(unsigned, virtualKey);
    QFETCH(QString, text);
    QFETCH(int, code);
    // The event is built by hand because QTest::keyClick cannot supply native codes. The 0 after
    // the virtual key stands for the native modifiers.
    const QKeyEvent event(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), scanCode,
                          virtualKey, 0, text);
    QCOMPARE(ui::WindowsKeyCode(event, source), code);
  }

  // The key events X11 sends for three layouts, with and without Shift, on a
  // grid cell: the digit row, the keypad and the full stop key append by the
  // key, whatever it types. The value box holds «9» before each key.
  void layoutsAppendByKey_data() {
    // The value column is the whole text expected after one key: «9» with the appended sign, «9»
    // alone for a key without a command, or nothing after Delete.
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<unsigned>("keycode");
    QTest::addColumn<unsigned>("keysym");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("value");
    const int plain = Qt::NoModifier;
    const int shift = Qt::ShiftModifier;
    const int keypad = Qt::KeypadModifier;
    // clang-format off
    // French AZERTY: digits only with Shift.
    QTest::newRow("AZERTY 1 typing &") << int(Qt::Key_Ampersand) << plain << 10u << 0x26u << "&" << "91";
    QTest::newRow("AZERTY Shift+1") << int(Qt::Key_1) << shift << 10u << 0x31u << "1" << "91";
    QTest::newRow("AZERTY 2 typing é") << int(Qt::Key_Eacute) << plain << 11u << 0xe9u << "é" << "92";
    // Keycodes 10 to 18 are the keys 1 to 9, and 19 is 0. Keycode 15 therefore appends 6 both
    // here, where it types a minus, and in the next row, where Shift makes it type the digit.
    QTest::newRow("AZERTY 6 typing -") << int(Qt::Key_Minus) << plain << 15u << 0x2du << "-" << "96";
    QTest::newRow("AZERTY Shift+6") << int(Qt::Key_6) << shift << 15u << 0x36u << "6" << "96";
    QTest::newRow("AZERTY 8 typing _") << int(Qt::Key_Underscore) << plain << 17u << 0x5fu << "_" << "98";
    QTest::newRow("AZERTY 0 typing à") << int(Qt::Key_Agrave) << plain << 19u << 0xe0u << "à" << "90";
    QTest::newRow("AZERTY Shift+0") << int(Qt::Key_0) << shift << 19u << 0x30u << "0" << "90";
    QTest::newRow("AZERTY full stop key typing :") << int(Qt::Key_Colon) << plain << 60u << 0x3au << ":" << "9.";
    QTest::newRow("AZERTY Shift+full stop key typing /") << int(Qt::Key_Slash) << shift << 60u << 0x2fu << "/" << "9.";
    // The reverse case: keycode 59 is not the full stop key, but it types a full stop here, and
    // then the typed sign counts.
    QTest::newRow("AZERTY Shift+semicolon key typing .") << int(Qt::Key_Period) << shift << 59u << 0x2eu << "." << "9.";
    QTest::newRow("AZERTY keypad 5") << int(Qt::Key_5) << keypad << 84u << 0xffb5u << "5" << "95";
    // German QWERTZ: the shifted digits type signs.
    QTest::newRow("QWERTZ 7") << int(Qt::Key_7) << plain << 16u << 0x37u << "7" << "97";
    QTest::newRow("QWERTZ Shift+3 typing §") << int(Qt::Key_section) << shift << 12u << 0xa7u << "§" << "93";
    QTest::newRow("QWERTZ Shift+7 typing /") << int(Qt::Key_Slash) << shift << 16u << 0x2fu << "/" << "97";
    QTest::newRow("QWERTZ Shift+0 typing =") << int(Qt::Key_Equal) << shift << 19u << 0x3du << "=" << "90";
    QTest::newRow("QWERTZ full stop") << int(Qt::Key_Period) << plain << 60u << 0x2eu << "." << "9.";
    QTest::newRow("QWERTZ Shift+full stop typing :") << int(Qt::Key_Colon) << shift << 60u << 0x3au << ":" << "9.";
    // Keycode 59 typing a comma has no command and leaves the «9», while the keypad's decimal key
    // in the next row appends a point even though it types a comma.
    QTest::newRow("QWERTZ comma key") << int(Qt::Key_Comma) << plain << 59u << 0x2cu << "," << "9";
    QTest::newRow("QWERTZ keypad decimal typing ,") << int(Qt::Key_Comma) << keypad << 91u << 0xffacu << "," << "9.";
    // Japanese 106/109 keys.
    QTest::newRow("JIS 2") << int(Qt::Key_2) << plain << 11u << 0x32u << "2" << "92";
    QTest::newRow("JIS Shift+2 typing \"") << int(Qt::Key_QuoteDbl) << shift << 11u << 0x22u << "\"" << "92";
    QTest::newRow("JIS Shift+7 typing '") << int(Qt::Key_Apostrophe) << shift << 16u << 0x27u << "'" << "97";
    QTest::newRow("JIS Shift+0 typing ~") << int(Qt::Key_AsciiTilde) << shift << 19u << 0x7eu << "~" << "90";
    QTest::newRow("JIS full stop") << int(Qt::Key_Period) << plain << 60u << 0x2eu << "." << "9.";
    QTest::newRow("JIS Shift+full stop typing >") << int(Qt::Key_Greater) << shift << 60u << 0x3eu << ">" << "9.";
    QTest::newRow("JIS minus key") << int(Qt::Key_Minus) << plain << 20u << 0x2du << "-" << "9";
    QTest::newRow("JIS keypad 7") << int(Qt::Key_7) << keypad << 79u << 0xffb7u << "7" << "97";
    // Without Num Lock the keypad keys give up their digits: Insert and Home leave the «9» alone,
    // and the point key acts as Delete and empties the value.
    QTest::newRow("JIS keypad 0, Num Lock off") << int(Qt::Key_Insert) << keypad << 90u << 0xff9eu << "" << "9";
    QTest::newRow("JIS Shift+keypad 7 (Home)") << int(Qt::Key_Home) << (keypad | shift) << 79u << 0xff95u << "" << "9";
    QTest::newRow("JIS keypad point, Num Lock off (Delete)") << int(Qt::Key_Delete) << keypad << 91u << 0xff9fu << "" << "";
    // clang-format on
  }

  void layoutsAppendByKey() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(unsigned, keycode);
    QFETCH(unsigned, keysym);
    QFETCH(QString, text);
    QFETCH(QString, value);
    // Has to be set before the events are sent: it makes the scan codes count as XKB keycodes, so
    // that 15 means the 6 key whatever it types.
    fixture->platform.keyPositions = KeyPositionSource::XkbKeycode;
    fixture->state().ValueText = QStringLiteral("9");
    // The state was written to directly, so the window needs a refresh to show «9» before the key
    // arrives.
    fixture->window.refresh();
    QWidget *cell = widget(QStringLiteral("Check2_3"));
    cell->setFocus();
    const auto mods = Qt::KeyboardModifiers(modifiers);
    const quint32 state = modifiers & Qt::ShiftModifier ? 1 : 0; // X11's Shift mask
    QKeyEvent press(QEvent::KeyPress, key, mods, keycode, keysym, state, text);
    QApplication::sendEvent(cell, &press);
    // The release carries the same codes as the press. A key that appended on both events would
    // give «911» here instead of «91».
    QKeyEvent release(QEvent::KeyRelease, key, mods, keycode, keysym, state, text);
    QApplication::sendEvent(cell, &release);
    QCOMPARE(valueText(), value);
    QVERIFY(cell->hasFocus());
  }

  // From start-up: 4 and 7 give «047»; K moves band 3 to orange, which
  // rewrites the value from the bands as «0»; Enter then finds it too small.
  void digitsThenUnitKeyThenEnter() {
    QWidget *cell = widget(QStringLiteral("Check2_5"));
    press(cell, {{Qt::Key_4}, {Qt::Key_7}});
    QCOMPARE(valueText(), QStringLiteral("047"));
    QVERIFY(cell->hasFocus());
    // Typing digits moves no band, so bands 1 and 2 are still 0. Orange makes that 0 × 1000, and
    // the typed 047 is lost.
    press(cell, {{Qt::Key_K}});
    QVERIFY(released(3, 3));
    QCOMPARE(valueText(), QStringLiteral("0"));
    QCOMPARE(unitText(), QStringLiteral("ＫΩ"));
    press(cell, {{Qt::Key_Return}});
    QCOMPARE(fixture->messageTitles(), QStringList{texts::UnderflowTitle});
  }

  // K has to come first, because choosing a unit rewrites the value from the bands and would
  // discard digits typed before it. Backspace then empties the value, and 47 with ＫΩ converts to
  // bands 4 and 7 with power 3, as 47 × 10³ Ω.
  void unitKeyThenClearedDigitsConvert() {
    QWidget *cell = widget(QStringLiteral("Check1_0"));
    press(cell, {{Qt::Key_K}, {Qt::Key_Backspace}, {Qt::Key_4}, {Qt::Key_7}, {Qt::Key_Return}});
    QVERIFY(fixture->platform.messages.empty());
    QVERIFY(released(1, 4));
    QVERIFY(released(2, 7));
    QVERIFY(released(3, 3));
    QCOMPARE(valueText(), QStringLiteral("47"));
    QCOMPARE(unitText(), QStringLiteral("ＫΩ"));
  }

  // Keys on a button append without the limit of four characters that typing in the box has. The
  // fifth digit therefore gets in, and it is the conversion on Enter that reports the value as too
  // large.
  void fiveDigitsPastTheTypingLimitOverflow() {
    QWidget *button = widget(QStringLiteral("Command1_2"));
    press(button,
          {{Qt::Key_Backspace}, {Qt::Key_1}, {Qt::Key_2}, {Qt::Key_3}, {Qt::Key_4}, {Qt::Key_5}});
    QCOMPARE(valueText(), QStringLiteral("12345"));
    press(button, {{Qt::Key_Return}});
    QCOMPARE(fixture->messageTitles(), QStringList{texts::OverflowTitle});
  }

  void keypadDigitsAndPointAndDeleteEditTheValue() {
    QWidget *cell = widget(QStringLiteral("Check4_1"));
    // Delete empties the start-up «0» first; without it the result would be «04.7».
    press(cell, {{Qt::Key_Delete},
                 {Qt::Key_4, Qt::KeypadModifier},
                 {Qt::Key_Period, Qt::KeypadModifier},
                 {Qt::Key_7, Qt::KeypadModifier}});
    QCOMPARE(valueText(), QStringLiteral("4.7"));
    press(cell, {{Qt::Key_Delete}, {Qt::Key_0}, {Qt::Key_Period}, {Qt::Key_5}});
    QCOMPARE(valueText(), QStringLiteral("0.5"));
    // Both ends of either row of digits.
    press(cell, {{Qt::Key_Delete},
                 {Qt::Key_9, Qt::KeypadModifier},
                 {Qt::Key_0, Qt::KeypadModifier},
                 {Qt::Key_9},
                 {Qt::Key_0}});
    QCOMPARE(valueText(), QStringLiteral("9090"));
    // Backspace on a cell empties the whole value and does not take just one character: «9090»
    // becomes empty, not «909».
    press(cell, {{Qt::Key_Backspace}});
    QCOMPARE(valueText(), QString());
  }

  void stepFourthBandFourTimes_data() {
    QTest::addColumn<QString>("focus");
    QTest::newRow("on a cell") << "Check3_8";
    QTest::newRow("on a band button") << "Command1_0";
  }

  // Each F4 moves band 4 to its next colour: from 10 (±5％) to 11 and 12, then round to 1, not 0.
  // The two lists run in parallel, so a change to one needs the matching change in the other.
  void stepFourthBandFourTimes() {
    QFETCH(QString, focus);
    const QStringList expected{"±10％", "±20％", "±1％", "±2％"};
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

  // Bands 1 to 3 start at colour 0, so one press releases colour 1. The focus stays on a cell of
  // band 1 in each row, which shows that the key and not the focused cell picks the band.
  void functionKeysStepTheirBands() {
    QFETCH(int, key);
    QFETCH(int, band);
    press(widget(QStringLiteral("Check1_3")), {{Qt::Key(key)}});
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
    // The unit adds its own power to the 1 already there: K gives 1 + 3 = 4, and M gives 1 + 6 =
    // 7.
    QTest::newRow("K") << int(Qt::Key_K) << int(Qt::NoModifier) << "ＫΩ" << 4;
    QTest::newRow("M") << int(Qt::Key_M) << int(Qt::NoModifier) << "ＭΩ" << 7;
    // By the same sum G would come to 10, but the colour expected is 9, which makes the bands read
    // 47 × 10⁹ Ω.
    QTest::newRow("Shift+G") << int(Qt::Key_G) << int(Qt::ShiftModifier) << "ＧΩ" << 9;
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
    // The bands are set up by clicks before the key, since the outcome depends on the power
    // already chosen: from the start-up power 0, K would give 3 and not 4.
    for (const QString name : {"Check1_4", "Check2_7", "Check3_1"})
      QTest::mouseClick(widget(name), Qt::LeftButton);
    press(widget(QStringLiteral("Check2_7")), {{Qt::Key(key), Qt::KeyboardModifiers(modifiers)}});
    QVERIFY(released(3, multiplier));
    QCOMPARE(unitText(), unit);
  }

  // Ctrl held down with the digit makes no difference: after Backspace the 5 is appended as it
  // would be alone.
  void shiftedDigitsStillAppend() {
    QWidget *cell = widget(QStringLiteral("Check1_0"));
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
    // A copy taken before the press, to be held against the live state afterwards.
    const model::BandState before = fixture->state();
    press(widget(QStringLiteral("Command1_1")), {{Qt::Key(key)}});
    QCOMPARE(fixture->state().ValueText, before.ValueText);
    QCOMPARE(fixture->state().UnitText, before.UnitText);
    QCOMPARE(fixture->state().bandIndices(), before.bandIndices());
    QVERIFY(fixture->window.isVisible());
    // The handler is also called directly and has to return false for a code without a command,
    // which an unchanged state alone would not show.
    QVERIFY(!ui::HandleKey(fixture->window, ui::WindowsKeyCode(key, Qt::NoModifier)));
  }

  // The boxes take keys as typing only.
  void keysInTheValueBoxAreTyping() {
    auto *box = fixture->find<QLineEdit>(QStringLiteral("Text1_0"));
    box->setFocus();
    // Puts the cursor at the end without selecting, so that the k lands behind the start-up «0»
    // and does not replace it.
    box->end(false);
    QTest::keyClick(box, Qt::Key_F4);
    QTest::keyClick(box, Qt::Key_K);
    QTest::keyClick(box, Qt::Key_Escape);
    // Of the three keys only K leaves text behind. F4 has not moved the tolerance from ±5％, and
    // Esc has not closed the window.
    QCOMPARE(box->text(), QStringLiteral("0k"));
    QCOMPARE(toleranceText(), QStringLiteral("±5％"));
    QVERIFY(fixture->window.isVisible());
  }

  // The keys on a cell type past the box's limit; shortening that value in
  // the box leaves the cursor where the user deleted.
  void shorteningALongValueKeepsTheCursor() {
    press(widget(QStringLiteral("Check1_0")),
          {{Qt::Key_Backspace}, {Qt::Key_1}, {Qt::Key_2}, {Qt::Key_3}, {Qt::Key_4}, {Qt::Key_5}});
    auto *box = fixture->find<QLineEdit>(QStringLiteral("Text1_0"));
    QCOMPARE(box->text(), QStringLiteral("12345"));
    box->setFocus();
    // The cursor stands between 2 and 3, so Backspace removes the 2 and leaves the cursor at 1.
    // QLineEdit::setText moves the cursor to the end, so writing the text back after the edit
    // would give 4 here.
    box->setCursorPosition(2);
    QTest::keyClick(box, Qt::Key_Backspace);
    QCOMPARE(box->text(), QStringLiteral("1345"));
    QCOMPARE(box->cursorPosition(), 1);
    QTest::keyClick(box, Qt::Key_9);
    QCOMPARE(box->text(), QStringLiteral("1345")); // at the limit again
  }

  void escQuitsWithoutAsking() {
    press(widget(QStringLiteral("Check1_0")), {{Qt::Key_Escape}});
    // The window object is still there after closing and can be asked whether it is shown.
    QVERIFY(!fixture->window.isVisible());
    QVERIFY(fixture->platform.messages.empty());
  }
};

// Supplies a main with the QApplication that widgets need. The moc output is included below it
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestKeyCommands)
#include "tst_keycommands.moc"
