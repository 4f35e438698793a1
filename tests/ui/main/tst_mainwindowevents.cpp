// How the main window reacts: clicks on cells and band buttons, list picks,
// typing into the boxes, Enter and double click in the value box, closing.

#include "../UiTestHelpers.h"

#include "support/MessageChecks.h"
#include "support/ShownTexts.h"
#include "ui/about/AboutWindow.h"
#include "ui/common/ColourButton.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>
#include <qpa/qwindowsysteminterface.h>

using testing::MainWindowFixture;
using testing::TypeText;

// Drives a fresh main window for each row with clicks, keys, list picks and wheel turns, and
// checks what the boxes, the cells and the fixture's state hold afterwards. Two directions run
// through the tests: choosing a colour rewrites the texts from the bands, while typing changes
// only the texts until Enter or a double click converts them into bands. A conversion that fails
// shows a message and leaves the typed text in place. The last tests close the window or end the
// event loop, so they look at visibility and the exit code instead.
class TestMainWindowEvents : public QObject {
  Q_OBJECT

  std::unique_ptr<MainWindowFixture> fixture;

  // The boxes are looked up by object name at each call, since init replaces the fixture for each
  // row.
  QLineEdit *valueBox() const { return fixture->find<QLineEdit>(QStringLiteral("Text1_0")); }
  QComboBox *unitBox() const { return fixture->find<QComboBox>(QStringLiteral("Combo1_0")); }
  QComboBox *toleranceBox() const { return fixture->find<QComboBox>(QStringLiteral("Combo1_1")); }

  // Opens the box's list and picks an entry with the keyboard, as a user would.
  static void pickFromList(QComboBox *box, int index) {
    // QComboBox sends its activated signal only for a user's choice, so setting the box's index
    // from here would not count as a pick; hence the open list and Return in its view. The wait
    // makes sure that the list is shown before the key goes to it.
    box->showPopup();
    QAbstractItemView *view = box->view();
    QTRY_VERIFY(view->isVisible());
    view->setCurrentIndex(box->model()->index(index, 0));
    QTest::keyClick(view, Qt::Key_Return);
  }

private slots:
  void init() { fixture = std::make_unique<MainWindowFixture>(); }
  void cleanup() { fixture.reset(); }

  void clickingCellsSelectsAndTogglesThem() {
    // Band 1 at 4 with band 2 still at 0 reads as 40, and the old colour 0 sinks as 4 comes out.
    QTest::mouseClick(fixture->cell(1, 4), Qt::LeftButton);
    QCOMPARE(valueBox()->text(), QStringLiteral("40"));
    QVERIFY(!fixture->cell(1, 4)->isSunk());
    QVERIFY(fixture->cell(1, 0)->isSunk());
    QCOMPARE(fixture->bandButton(0)->colour(), QColor(255, 255, 0));

    // Power 2 makes it 40 × 100 = 4000 Ω, which is shown as 4 with the unit ＫΩ.
    QTest::mouseClick(fixture->cell(3, 2), Qt::LeftButton);
    QCOMPARE(valueBox()->text(), QStringLiteral("4"));
    QCOMPARE(unitBox()->currentText(), QStringLiteral("ＫΩ"));

    // The released cell pressed again: the band and the texts stay.
    QTest::mouseClick(fixture->cell(1, 4), Qt::LeftButton);
    QVERIFY(fixture->cell(1, 4)->isSunk());
    QCOMPARE(fixture->bandButton(0)->colour(), QColor(255, 255, 0));
    QCOMPARE(valueBox()->text(), QStringLiteral("4"));

    // Released once more, it rewrites what was typed.
    valueBox()->selectAll();
    // Typing changes the state's text but no band. The bands still stand for 4000 Ω, so the 12
    // gives way to 4 when the cell comes out again.
    QTest::keyClicks(valueBox(), "12");
    QCOMPARE(fixture->state().ValueText, QStringLiteral("12"));
    QTest::mouseClick(fixture->cell(1, 4), Qt::LeftButton);
    QVERIFY(!fixture->cell(1, 4)->isSunk());
    QCOMPARE(valueBox()->text(), QStringLiteral("4"));
  }

  void spaceActivatesTheFocusedCell() {
    fixture->cell(2, 7)->setFocus();
    QTest::keyClick(fixture->cell(2, 7), Qt::Key_Space);
    QVERIFY(!fixture->cell(2, 7)->isSunk());
    // Bands 0 and 7 read as 07, shown without the leading zero.
    QCOMPARE(valueBox()->text(), QStringLiteral("7"));
  }

  void enterOnAButtonOrCellConvertsInsteadOfActivating_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("cell") << "Check1_5";
    QTest::newRow("band button") << "Command1_0";
  }

  void enterOnAButtonOrCellConvertsInsteadOfActivating() {
    QFETCH(QString, name);
    auto *button = fixture->find<ui::ColourButton>(name);
    button->setFocus();
    QTest::keyClick(button, Qt::Key_Return);
    QCOMPARE(fixture->messageTitles(), QStringList{texts::UnderflowTitle});
    // Return ran the conversion, and the start-up value 0 is too small for it. The cell still sunk
    // and band 1 still at 0 show that the key did not also work as a click.
    QVERIFY(fixture->cell(1, 5)->isSunk());
    QCOMPARE(fixture->state().bandIndex(1), 0);
  }

  void clickingABandButtonStepsItsBand_data() {
    // Buttons count from 0 and bands from 1, so button 2 is band 3. One click moves a band one
    // colour on from start-up: bands 1 and 3 from 0 to 1, band 4 from 10 to 11.
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("colour");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("tolerance");
    // clang-format off
    QTest::newRow("band 1") << 0 << 1 << "10" << "±5％";
    // The value stays 0 because both digit bands are 0, and 0 × 10 is still 0.
    QTest::newRow("band 3") << 2 << 1 << "0" << "±5％";
    QTest::newRow("band 4") << 3 << 11 << "0" << "±10％";
    // clang-format on
  }

  void clickingABandButtonStepsItsBand() {
    QFETCH(int, button);
    QFETCH(int, colour);
    QFETCH(QString, value);
    QFETCH(QString, tolerance);
    QTest::mouseClick(fixture->bandButton(button), Qt::LeftButton);
    QVERIFY(!fixture->cell(button + 1, colour)->isSunk());
    QCOMPARE(fixture->bandButton(button)->colour(), fixture->cell(button + 1, colour)->colour());
    QCOMPARE(valueBox()->text(), value);
    QCOMPARE(toleranceBox()->currentText(), tolerance);
  }

  void pickingFromTheListsChoosesUnitAndTolerance() {
    // Entry 1 is ＫΩ. With the start-up power 0 it moves band 3 to 0 + 3, and the value stays 0
    // because both digits are 0.
    pickFromList(unitBox(), 1);
    QVERIFY(!fixture->cell(3, 3)->isSunk());
    QCOMPARE(unitBox()->currentText(), QStringLiteral("ＫΩ"));
    QCOMPARE(valueBox()->text(), QStringLiteral("0"));

    // List entries count from 0, but entry 0, ±1％, belongs to colour 1 of band 4.
    pickFromList(toleranceBox(), 0);
    QVERIFY(!fixture->cell(4, 1)->isSunk());
    QCOMPARE(fixture->bandButton(3)->colour(), QColor(128, 64, 64));
    QCOMPARE(toleranceBox()->currentText(), QStringLiteral("±1％"));
  }

  // A wheel over a list changes it only while the list has the keyboard
  // focus; over an unfocused list it neither picks nor takes the focus.
  void aWheelChangesAListOnlyWhileItHasTheFocus_data() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<bool>("focused");
    QTest::addColumn<bool>("overTheText");
    QTest::addColumn<int>("notches"); // positive: away from the user, up the list
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("band");
    QTest::addColumn<int>("released");
    // clang-format off
    QTest::newRow("unit, unfocused, over the text") << "Combo1_0" << false << true << -1 << "Ω" << 3 << 0;
    // Text and arrow get separate rows because an editable combo box has a line edit as its child:
    // over the text the wheel meets that child first, over the arrow the box itself.
    QTest::newRow("unit, unfocused, over the arrow") << "Combo1_0" << false << false << -1 << "Ω" << 3 << 0;
    QTest::newRow("tolerance, unfocused") << "Combo1_1" << false << true << 1 << "±5％" << 4 << 10;
    // One notch towards the user goes one entry down the list, from Ω to ＫΩ, and band 3 follows
    // from 0 to 3. In the next row one notch away goes up from ±5％ to ±2％, and band 4 follows from
    // 10 to 2.
    QTest::newRow("unit, focused") << "Combo1_0" << true << true << -1 << "ＫΩ" << 3 << 3;
    QTest::newRow("tolerance, focused") << "Combo1_1" << true << false << 1 << "±2％" << 4 << 2;
    // clang-format on
  }

  void aWheelChangesAListOnlyWhileItHasTheFocus() {
    QFETCH(QString, list);
    QFETCH(bool, focused);
    QFETCH(bool, overTheText);
    QFETCH(int, notches);
    QFETCH(QString, text);
    QFETCH(int, band);
    QFETCH(int, released);
    auto *box = fixture->find<QComboBox>(list);
    // In the unfocused rows the value box gets the focus, so that the last check has a definite
    // widget that must still have it.
    QWidget *focus = focused ? static_cast<QWidget *>(box) : valueBox();
    focus->setFocus();
    QTRY_VERIFY(focus->hasFocus());
    // From the window system, so that Qt delivers it as it does a real
    // wheel: to the widget under the pointer, on to its parents, giving the
    // focus to a widget that takes it from the wheel.
    const QPoint position = overTheText ? box->lineEdit()->geometry().center()
                                        : QPoint(box->width() - 4, box->height() / 2);
    // Both positions are in the box's own coordinates, as a child's geometry is relative to its
    // parent. The event needs the point in the window and on the screen.
    const QPoint inWindow = box->mapTo(&fixture->window, position);
    // 120 is Qt's angle for one notch of an ordinary wheel, and the sign gives the direction. The
    // pixel delta is left null.
    QWindowSystemInterface::handleWheelEvent(fixture->window.windowHandle(), QPointF(inWindow),
                                             QPointF(fixture->window.mapToGlobal(inWindow)),
                                             QPoint(), QPoint(0, 120 * notches));
    // Delivers events still waiting in the queue, so that the checks below see the wheel's effect.
    QWindowSystemInterface::flushWindowSystemEvents();
    QCOMPARE(box->currentText(), text);
    QVERIFY(!fixture->cell(band, released)->isSunk());
    QCOMPARE(QApplication::focusWidget(), focus);
  }

  // Typed unit text is read by the next conversion; confirming or leaving the
  // box is no pick from the list and moves no band.
  void typingAUnitOnlyChangesTheText_data() {
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("message");
    // clang-format off
    QTest::newRow("ASCII K is no unit") << "KΩ" << texts::ChooseAUnit;
    QTest::newRow("full-width unit") << "ＫΩ" << "";
    // clang-format on
  }

  void typingAUnitOnlyChangesTheText() {
    QFETCH(QString, unit);
    QFETCH(QString, message);
    QLineEdit *edit = unitBox()->lineEdit();
    edit->setFocus();
    edit->selectAll();
    TypeText(edit, unit);
    QCOMPARE(fixture->state().UnitText, unit);
    QTest::keyClick(edit, Qt::Key_Return);
    valueBox()->setFocus();
    QVERIFY(!fixture->cell(3, 0)->isSunk());
    QCOMPARE(fixture->state().UnitText, unit);
    // Under its default insert policy an editable combo box adds the typed text as a new entry on
    // Return. The count of 4 shows that this does not happen here.
    QCOMPARE(unitBox()->count(), 4);

    valueBox()->selectAll();
    QTest::keyClicks(valueBox(), "4.7");
    QTest::keyClick(valueBox(), Qt::Key_Return);
    if (message.isEmpty()) {
      QVERIFY(fixture->platform.messages.empty());
      // 4.7 ＫΩ is 47 × 10² Ω, so the conversion moves band 3 to power 2 and the box shows 4.7
      // again.
      QVERIFY(!fixture->cell(3, 2)->isSunk());
      QCOMPARE(valueBox()->text(), QStringLiteral("4.7"));
    } else {
      QCOMPARE(testing::ShownMessages(fixture->platform), testing::OnlyMessage(message));
    }
  }

  void typingATolerancePicksNothingUntilTheList() {
    QLineEdit *edit = toleranceBox()->lineEdit();
    edit->setFocus();
    edit->selectAll();
    TypeText(edit, QStringLiteral("±1％"));
    valueBox()->setFocus();
    QCOMPARE(fixture->state().ToleranceText, QStringLiteral("±1％"));
    // The typed text matches a list entry and still picks nothing: the state holds ±1％ while band
    // 4 stays at 10, the colour of ±5％.
    QVERIFY(!fixture->cell(4, 10)->isSunk());
  }

  void enterAndDoubleClickInTheValueBoxConvert_data() {
    // An empty title means that the conversion succeeds without a message. In the rows with a
    // title the box keeps what was typed.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("doubleClick");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("shown");
    // clang-format off
    QTest::newRow("enter 4.7") << "4.7" << false << "" << "4.7";
    // Two digit bands cannot hold 475, so it becomes 48 × 10, and the box shows the 480 that the
    // bands stand for.
    QTest::newRow("double click 475") << "475" << true << "" << "480";
    QTest::newRow("enter 0.00") << "0.00" << false << texts::UnderflowTitle << "0.00";
    QTest::newRow("double click 991") << "991" << true << texts::OverflowTitle << "991";
    QTest::newRow("enter abc") << "abc" << false << texts::NotANumberTitle << "abc";
    QTest::newRow("enter empty") << "" << false << texts::NotANumberTitle << "";
    // clang-format on
  }

  void enterAndDoubleClickInTheValueBoxConvert() {
    QFETCH(QString, typed);
    QFETCH(bool, doubleClick);
    QFETCH(QString, title);
    QFETCH(QString, shown);
    QLineEdit *box = valueBox();
    box->setFocus();
    box->selectAll();
    // Needed for the row with empty text: keyClicks then sends nothing, and the selected start-up
    // text would stay in the box.
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, typed);
    if (doubleClick)
      QTest::mouseDClick(box, Qt::LeftButton);
    else
      QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(fixture->messageTitles(), title.isEmpty() ? QStringList() : QStringList{title});
    QCOMPARE(box->text(), shown);
  }

  void typingStopsAtFourCharactersButProgramTextShowsInFull() {
    QLineEdit *box = valueBox();
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, "12345");
    QCOMPARE(box->text(), QStringLiteral("1234"));
    QCOMPARE(fixture->state().ValueText, QStringLiteral("1234"));

    // The key commands append past the limit.
    fixture->cell(1, 0)->setFocus();
    for (Qt::Key key :
         {Qt::Key_Backspace, Qt::Key_1, Qt::Key_2, Qt::Key_3, Qt::Key_4, Qt::Key_5, Qt::Key_6})
      QTest::keyClick(fixture->cell(1, 0), key);
    QCOMPARE(box->text(), QStringLiteral("123456"));

    // Typed into, the long text cannot grow but can shrink.
    box->setFocus();
    box->end(false);
    QTest::keyClick(box, Qt::Key_7);
    QCOMPARE(box->text(), QStringLiteral("123456"));
    // Two deletions bring six characters down to four. That is still the limit, so the 9 is
    // refused.
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClick(box, Qt::Key_Backspace);
    QCOMPARE(box->text(), QStringLiteral("1234"));
    QTest::keyClick(box, Qt::Key_9);
    QCOMPARE(box->text(), QStringLiteral("1234"));
    QTest::keyClick(box, Qt::Key_Home);
    // Takes away the leading 1 and leaves the cursor at the front. With three characters there is
    // room again, so the 9 goes in before 234.
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClick(box, Qt::Key_9);
    QCOMPARE(box->text(), QStringLiteral("9234"));
    QCOMPARE(fixture->state().ValueText, QStringLiteral("9234"));
  }

  // Every way out closes the About window with the main window.
  void closingTheWindowClosesTheAboutWindow_data() {
    // In the quit row this is also the object name by which the menu action is found.
    QTest::addColumn<QString>("how");
    QTest::newRow("close box") << "close";
    QTest::newRow("quit item") << "mnuEnd";
    QTest::newRow("Esc on a cell") << "Esc";
  }

  void closingTheWindowClosesTheAboutWindow() {
    QFETCH(QString, how);
    fixture->window.ShowAbout();
    // The pointer is used again after the main window has closed, so the test counts on the About
    // window being hidden then and not deleted.
    ui::AboutWindow *about = fixture->windows.aboutWindow();
    QVERIFY(QTest::qWaitForWindowExposed(about));
    if (how == u"close") {
      fixture->window.close();
    } else if (how == u"mnuEnd") {
      fixture->window.fileMenu()->findChild<QAction *>(how)->trigger();
    } else {
      fixture->cell(2, 3)->setFocus();
      QTest::keyClick(fixture->cell(2, 3), Qt::Key_Escape);
    }
    QVERIFY(!fixture->window.isVisible());
    QVERIFY(!about->isVisible());
    QVERIFY(fixture->platform.messages.empty());
  }

  void quittingEndsTheProgramAlsoWithTheAboutWindowOpen() {
    fixture->window.ShowAbout();
    // The call waits until the event loop below is running, since quitting the application before
    // exec has no effect on it.
    QTimer::singleShot(0, &fixture->window, [this] { fixture->window.QuitProgram(); });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    bool timedOut = false;
    // If something keeps the loop alive, the watchdog ends it after 5000 ms with exit code 1, so
    // the test fails and does not hang.
    connect(&watchdog, &QTimer::timeout, [&timedOut] {
      timedOut = true;
      QApplication::exit(1);
    });
    watchdog.start(5000);
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(!timedOut);
  }
};

// Defines a main of its own, so these tests build into a separate program.
QTEST_MAIN(TestMainWindowEvents)
#include "tst_mainwindowevents.moc"
