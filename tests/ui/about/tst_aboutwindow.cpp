// The About window: its texts and places, the hover underline of the two
// addresses, opening them, closing, and the one instance.

#include "../UiTestHelpers.h"
#include "ui/common/Fonts.h"

#include "ApplicationInfo.h"
#include "ui/about/AboutWindow.h"

#include <QAccessible>
#include <QLabel>
#include <QPushButton>

using testing::MainWindowFixture;
using testing::MoveMouse;
using testing::PxRect;

namespace {

// Read once the application exists.
QStringList JapaneseFamilies() {
  // The ui:: qualifier is needed: without it the call would find this function again and recurse
  // without end.
  return ui::JapaneseFamilies();
}

} // namespace

// Each test, and each data row of a test, runs between init and cleanup, so it meets a main window
// and an About window that no earlier case has touched. The windows ask the fixture's recording
// platform to open an address, and the tests read its list of opened targets. Qt Test calls a
// _data function before init, so the rows may use the application's palette and constants but
// neither the fixture nor the About window.
class TestAboutWindow : public QObject {
  Q_OBJECT

  std::unique_ptr<MainWindowFixture> fixture;
  // Not owned: the window belongs to the fixture's windows and is valid only between init and
  // cleanup.
  ui::AboutWindow *about = nullptr;

  // The lookup goes by object name and type together and gives null when either does not match.
  // web() and email() are used without a check, so renaming one of these labels crashes the tests
  // that use them.
  QLabel *label(const QString &name) const { return about->findChild<QLabel *>(name); }
  QLabel *web() const { return label(QStringLiteral("lblWebAddress")); }
  QLabel *email() const { return label(QStringLiteral("lblEmailAddress")); }
  QPushButton *closeButton() const {
    return about->findChild<QPushButton *>(QStringLiteral("cmdClose"));
  }
  // findChild looks only at descendants, so the window's own name needs a case of its own.
  QWidget *widget(const QString &name) const {
    return name == u"frmAbout" ? about : about->findChild<QWidget *>(name);
  }

private slots:
  void init() {
    fixture = std::make_unique<MainWindowFixture>();
    fixture->window.ShowAbout();
    // Read after ShowAbout, which is what brings the window up. If a check in init fails, Qt Test
    // skips the test function, so no test runs with a null window.
    about = fixture->windows.aboutWindow();
    QVERIFY(about);
    QVERIFY(QTest::qWaitForWindowExposed(about));
  }
  void cleanup() {
    // Cleared first, so that the pointer never outlives the window that the fixture destroys.
    about = nullptr;
    fixture.reset();
  }

  void windowIsAFixedToolWindowOfItsOwn() {
    QCOMPARE(about->objectName(), QStringLiteral("frmAbout"));
    QCOMPARE(about->windowTitle(), QStringLiteral("Ohmiraのﾊﾞｰｼﾞｮﾝ情報"));
    QCOMPARE(about->size(), QSize(253, 95));
    // Equal minimum and maximum sizes are what keep the window from being resized.
    QCOMPARE(about->minimumSize(), about->maximumSize());
    QVERIFY(!about->parentWidget());
    QVERIFY(!about->isModal());
    // A tool window stays out of the task bar.
    QCOMPARE(about->windowType(), Qt::Tool);
    QVERIFY(!about->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!about->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    // Passes as well when the application has no active window at all, as on a platform that does
    // not activate windows; it fails when another of its windows is the active one.
    QVERIFY(about->isActiveWindow() || QApplication::activeWindow() == nullptr);
  }

  void labelsShowTheirTexts_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    // Designed places are given in twips and become pixels through PxRect. The version label's
    // 1508, 60, 765, 195 become 101, 4, 51, 13, since 1508 / 15 = 100.53 rounds up.
    QTest::addColumn<QRect>("designed");
    QTest::addColumn<bool>("centred");
    QTest::addColumn<qreal>("points");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QColor>("colour");
    // Taken from the application's palette instead of a fixed black, so that the rows hold under a
    // dark theme too.
    const QColor text = QPalette().color(QPalette::WindowText);
    const QColor blue(0, 0, 255);
    // clang-format off
    QTest::newRow("version") << "lblVersion" << "ﾊﾞｰｼﾞｮﾝ 1.2.0" << PxRect(1508, 60, 765, 195) << true << 9.75 << true << text;
    QTest::newRow("programmer") << "lblProgrammer" << QStringLiteral("作者   ： ") + QString::fromUtf8(platform::AuthorName) << PxRect(90, 330, 1245, 180) << false << 9.0 << false << text;
    QTest::newRow("e-mail title") << "lblEmailTitle" << "E_Mail ： " << PxRect(90, 570, 690, 180) << false << 9.0 << false << text;
    QTest::newRow("e-mail address") << "lblEmailAddress" << QString::fromUtf8(platform::AuthorEmail) << PxRect(780, 570, 1500, 180) << false << 9.0 << false << blue;
    QTest::newRow("web title") << "lblWebTitle" << "Web　  ： " << PxRect(90, 810, 705, 180) << false << 9.0 << false << text;
    QTest::newRow("web address") << "lblWebAddress" << QString::fromUtf8(platform::AuthorWeb) << PxRect(810, 810, 2895, 180) << false << 9.0 << false << blue;
    // clang-format on
  }

  void labelsShowTheirTexts() {
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QRect, designed);
    QFETCH(bool, centred);
    QFETCH(qreal, points);
    QFETCH(bool, bold);
    QFETCH(QColor, colour);
    QLabel *shown = label(name);
    QVERIFY2(shown, qPrintable(name));
    QCOMPARE(shown->text(), text);
    QCOMPARE(shown->font().families(), JapaneseFamilies());
    QCOMPARE(shown->font().pointSizeF(), points);
    QCOMPARE(shown->font().bold(), bold);
    QVERIFY(!shown->font().underline());
    QCOMPARE(shown->palette().color(QPalette::WindowText), colour);
    // The label is as large as its text asks for, which depends on the font. The designed width
    // therefore counts only in the centred comparison, and the designed height is not compared.
    QCOMPARE(shown->size(), shown->sizeHint());
    QCOMPARE(shown->y(), designed.y());
    // Both centres are doubled to stay in whole numbers, so a difference of 2 is one pixel. The
    // version label is designed with 2 * 101 + 51 = 253, which is also the width of the window. A
    // label 60 wide at x = 96 gives 252 and passes; at x = 98 it gives 256 and fails.
    if (centred)
      QVERIFY(qAbs(2 * shown->x() + shown->width() - 2 * designed.x() - designed.width()) <= 2);
    else
      QCOMPARE(shown->x(), designed.x());
  }

  void closeButtonIsTheDefault() {
    QPushButton *button = closeButton();
    QCOMPARE(button->text(), QStringLiteral("閉じる"));
    // In pixels 94, 68, 64, 23: the button ends at y = 91 in a window 95 high.
    QCOMPARE(button->geometry(), PxRect(1410, 1020, 960, 345));
    QVERIFY(button->isDefault());
  }

  // Pointer paths, each place named by the widget the pointer is over.
  void hoverUnderlinesTheAddressUnderThePointer_data() {
    QTest::addColumn<QStringList>("path");
    QTest::addColumn<bool>("webUnderlined");
    QTest::addColumn<bool>("emailUnderlined");
    // clang-format off
    QTest::newRow("web") << QStringList{"lblWebAddress"} << true << false;
    QTest::newRow("e-mail") << QStringList{"lblEmailAddress"} << false << true;
    QTest::newRow("web, background") << QStringList{"lblWebAddress", "frmAbout"} << false << false;
    QTest::newRow("web to e-mail") << QStringList{"lblWebAddress", "lblEmailAddress"} << false << true;
    QTest::newRow("e-mail to web") << QStringList{"lblEmailAddress", "lblWebAddress"} << true << false;
    // Another label or the button leaves the underline as it was; the window's background or the
    // other address takes it away.
    QTest::newRow("web, title label") << QStringList{"lblWebAddress", "lblWebTitle"} << true << false;
    QTest::newRow("e-mail, button") << QStringList{"lblEmailAddress", "cmdClose"} << false << true;
    QTest::newRow("e-mail, version, background") << QStringList{"lblEmailAddress", "lblVersion", "frmAbout"} << false << false;
    // clang-format on
  }

  void hoverUnderlinesTheAddressUnderThePointer() {
    QFETCH(QStringList, path);
    QFETCH(bool, webUnderlined);
    QFETCH(bool, emailUnderlined);
    // An empty QPoint makes MoveMouse take the widget's centre. The window's own centre, (126,
    // 47), falls in the designed place of the e-mail address, x 52 to 152 and y 38 to 50, so the
    // background is pointed at explicitly at (240, 10). The underlines are compared after the last
    // move only.
    for (const QString &place : path)
      MoveMouse(widget(place), place == u"frmAbout" ? QPoint(240, 10) : QPoint());
    QCOMPARE(web()->font().underline(), webUnderlined);
    QCOMPARE(email()->font().underline(), emailUnderlined);
  }

  void anyButtonOpensTheAddress_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("button");
    // An empty target means that the click must open nothing.
    QTest::addColumn<QString>("target");
    const QString address = QString::fromUtf8(platform::AuthorWeb);
    const QString mail = QStringLiteral("mailto:") + QString::fromUtf8(platform::AuthorEmail);
    QTest::newRow("web, left") << "lblWebAddress" << int(Qt::LeftButton) << address;
    QTest::newRow("web, right") << "lblWebAddress" << int(Qt::RightButton) << address;
    QTest::newRow("web, middle") << "lblWebAddress" << int(Qt::MiddleButton) << address;
    QTest::newRow("e-mail, left") << "lblEmailAddress" << int(Qt::LeftButton) << mail;
    QTest::newRow("e-mail, right") << "lblEmailAddress" << int(Qt::RightButton) << mail;
    QTest::newRow("web title") << "lblWebTitle" << int(Qt::LeftButton) << "";
    QTest::newRow("background") << "frmAbout" << int(Qt::LeftButton) << "";
  }

  void anyButtonOpensTheAddress() {
    QFETCH(QString, name);
    QFETCH(int, button);
    QFETCH(QString, target);
    QWidget *place = widget(name);
    QTest::mouseClick(place, Qt::MouseButton(button), {},
                      name == u"frmAbout" ? QPoint(240, 10) : place->rect().center());
    if (target.isEmpty()) {
      QVERIFY(fixture->platform.opened.empty());
      return;
    }
    // The size is checked first because a failed QCOMPARE leaves the function, which keeps
    // opened[0] from being read in an empty list.
    QCOMPARE(fixture->platform.opened.size(), std::size_t{1});
    QCOMPARE(fixture->platform.opened[0].target, target);
    // The request names the About window as its owner, not the main window behind it.
    QCOMPARE(fixture->platform.opened[0].owner, about);
  }

  // The window system sends a press, then the double click for the second.
  void doubleClickOpensOnce() {
    // This click already opens the address once, so the double click after it must add nothing to
    // the list.
    QTest::mouseClick(web(), Qt::LeftButton);
    QTest::mouseDClick(web(), Qt::LeftButton);
    QCOMPARE(fixture->platform.opened.size(), std::size_t{1});
  }

  // Without a mouse: the window opens with the focus on its button; Tab goes
  // on to the e-mail address, the web address and round again; Enter or
  // Space open the address that has the focus, as a click does.
  void keysReachAndOpenTheAddresses_data() {
    // Tab presses counted from the button: 1 reaches the e-mail address, 2 the web address, and 3
    // comes back to the button.
    QTest::addColumn<int>("tabs");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("focused");
    QTest::addColumn<QString>("target");
    const QString address = QString::fromUtf8(platform::AuthorWeb);
    const QString mail = QStringLiteral("mailto:") + QString::fromUtf8(platform::AuthorEmail);
    // clang-format off
    QTest::newRow("e-mail, Enter") << 1 << int(Qt::Key_Return) << "lblEmailAddress" << mail;
    QTest::newRow("e-mail, Space") << 1 << int(Qt::Key_Space) << "lblEmailAddress" << mail;
    QTest::newRow("web, keypad Enter") << 2 << int(Qt::Key_Enter) << "lblWebAddress" << address;
    QTest::newRow("web, Space") << 2 << int(Qt::Key_Space) << "lblWebAddress" << address;
    QTest::newRow("round to the button") << 3 << int(Qt::Key_Return) << "cmdClose" << "";
    QTest::newRow("just opened") << 0 << int(Qt::Key_Return) << "cmdClose" << "";
    // clang-format on
  }

  void keysReachAndOpenTheAddresses() {
    QFETCH(int, tabs);
    QFETCH(int, key);
    QFETCH(QString, focused);
    QFETCH(QString, target);
    QVERIFY(about->focusWidget());
    // focusWidget() is the window's own record of its focused child, so these comparisons hold
    // even while the window is not the active one.
    QCOMPARE(about->focusWidget(), closeButton());
    // The focused widget is asked for anew at each press, since each Tab moves it on.
    for (int i = 0; i < tabs; ++i)
      QTest::keyClick(about->focusWidget(), Qt::Key_Tab);
    QCOMPARE(about->focusWidget()->objectName(), focused);
    QTest::keyClick(about->focusWidget(), Qt::Key(key));
    if (target.isEmpty()) {
      QVERIFY(fixture->platform.opened.empty());
      QVERIFY(!about->isVisible()); // the button closed the window
      return;
    }
    QCOMPARE(fixture->platform.opened.size(), std::size_t{1});
    QCOMPARE(fixture->platform.opened[0].target, target);
    QCOMPARE(fixture->platform.opened[0].owner, about);
    QVERIFY(about->isVisible());
    // Opening by key underlines nothing: that is the pointer's.
    QVERIFY(!web()->font().underline() && !email()->font().underline());
  }

  // Reopened after Tab had moved on, the window starts at its button again.
  void reopeningPutsTheFocusOnTheButton() {
    QTest::keyClick(about->focusWidget(), Qt::Key_Tab);
    QCOMPARE(about->focusWidget(), email());
    // Closing hides the window without deleting it; the pointer is used again below for the same
    // window.
    about->close();
    fixture->window.ShowAbout();
    QCOMPARE(about->focusWidget(), closeButton());
  }

  // A screen reader finds links with their addresses, which its press action
  // opens.
  void addressesAreLinks_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("target");
    // clang-format off
    QTest::newRow("e-mail") << "lblEmailAddress" << QStringLiteral("mailto:") + QString::fromUtf8(platform::AuthorEmail);
    QTest::newRow("web") << "lblWebAddress" << QString::fromUtf8(platform::AuthorWeb);
    // clang-format on
  }

  void addressesAreLinks() {
    QFETCH(QString, name);
    QFETCH(QString, target);
    QLabel *address = label(name);
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(address);
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), QAccessible::Link);
    // The name is the text shown, while the value is the target that opens. They differ for the
    // e-mail address, whose target starts with mailto:.
    QCOMPARE(accessible->text(QAccessible::Name), address->text());
    QCOMPARE(accessible->text(QAccessible::Value), target);
    QVERIFY(accessible->state().focusable);
    QVERIFY(accessible->state().linked);
    // Null for an object that offers no actions, hence the check before its names are read.
    QAccessibleActionInterface *actions = accessible->actionInterface();
    QVERIFY(actions);
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    actions->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(fixture->platform.opened.size(), std::size_t{1});
    QCOMPARE(fixture->platform.opened[0].target, target);
    QCOMPARE(fixture->platform.opened[0].owner, about);
  }

  void closingLeavesTheMainWindowOpen_data() {
    // 0 stands for a click on the button; the other rows hold the key to press.
    QTest::addColumn<int>("key");
    QTest::newRow("click") << 0;
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("Esc") << int(Qt::Key_Escape);
  }

  void closingLeavesTheMainWindowOpen() {
    QFETCH(int, key);
    // The keys go to the window and not to the button, so they must close it without the button
    // receiving them itself.
    if (key == 0)
      QTest::mouseClick(closeButton(), Qt::LeftButton);
    else
      QTest::keyClick(about, Qt::Key(key));
    QVERIFY(!about->isVisible());
    QVERIFY(fixture->window.isVisible());
  }

  void openingTwiceShowsOneWindow() {
    // First asked for while the window is open, then again after it was closed: both times the
    // same object has to come back.
    fixture->window.ShowAbout();
    QCOMPARE(fixture->windows.aboutWindow(), about);
    about->close();
    fixture->window.ShowAbout();
    QCOMPARE(fixture->windows.aboutWindow(), about);
    QVERIFY(about->isVisible());
    int shown = 0;
    // topLevelWidgets() lists hidden windows too, so visibility is part of the test. Each match
    // adds 1, and a second About window would make the sum 2.
    for (QWidget *window : QApplication::topLevelWidgets())
      shown += window->objectName() == u"frmAbout" && window->isVisible();
    QCOMPARE(shown, 1);
  }
};

// Creates the QApplication before the test object, as the fixture's widgets need one. The moc
// output is included below because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestAboutWindow)
#include "tst_aboutwindow.moc"
