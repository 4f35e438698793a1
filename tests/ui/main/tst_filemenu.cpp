// The popup menu: where the mouse opens it, its items and their commands.

#include "../UiTestHelpers.h"

#include "ui/about/AboutWindow.h"

#include <QAccessible>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QToolTip>

using testing::MainWindowFixture;

namespace {

// The text a label shows, whichever format it reads its text in.
QString ShownText(const QLabel *label) {
  // AutoText is settled with Qt::mightBeRichText, the same test QLabel applies when it draws. An
  // AutoText label holding a path that ends in "<b>bold.csv" therefore counts as rich here too,
  // and its tag is lost from the result just as it is on screen.
  const bool rich = label->textFormat() == Qt::RichText ||
                    (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
  if (!rich)
    return label->text();
  QTextDocument document;
  // Parsing the HTML drops tags, decodes entities and merges runs of ordinary spaces.
  // toPlainText() turns non-breaking spaces back into ordinary ones, so text escaped with them
  // still compares equal to the original.
  document.setHtml(label->text());
  return document.toPlainText();
}

// Brings up the tooltip of `widget` as hovering does; null when none shows.
QLabel *ShowToolTip(QWidget *widget) {
  const QPoint centre = widget->rect().center();
  QHelpEvent help(QEvent::ToolTip, centre, widget->mapToGlobal(centre));
  // sendEvent() delivers the event before it returns, so the test needs no hover delay and the tip
  // can be looked for at once.
  QApplication::sendEvent(widget, &help);
  // Qt's tooltip window is a private class derived from QLabel, so it has to be found by its
  // object name. The visibility check passes over a tip that is hidden but not yet deleted.
  for (QWidget *top : QApplication::topLevelWidgets())
    if (top->objectName() == u"qtooltip_label" && top->isVisible())
      return qobject_cast<QLabel *>(top);
  return nullptr;
}

} // namespace

// Each test drives the real main window held by the fixture, naming widgets by object name, and
// then reads the result from the menu, the window state or the fixture's platform. That platform
// stands in for the system's dialogs: answers are queued in it beforehand, and the dialogs,
// messages and opened files it recorded are checked afterwards.
class TestFileMenu : public QObject {
  Q_OBJECT

  std::unique_ptr<MainWindowFixture> fixture;

  QComboBox *unitBox() const { return fixture->find<QComboBox>(QStringLiteral("Combo1_0")); }
  // The name must be that of an action owned by the menu. findChild() gives null for any other,
  // and the callers trigger the result directly.
  QAction *item(const QString &name) const {
    return fixture->window.fileMenu()->findChild<QAction *>(name);
  }

private slots:
  // Qt Test calls this before each test function and again for each data row, so no row sees a
  // value, menu or saved path left by another.
  void init() { fixture = std::make_unique<MainWindowFixture>(); }
  // Destroys the old window before the next init() builds one. Assigning in init() alone would
  // construct the new fixture while the old one still existed.
  void cleanup() { fixture.reset(); }

  void fileMenuHasItsItemsInOrder() {
    QMenu *menu = fixture->window.fileMenu();
    QCOMPARE(menu->objectName(), QStringLiteral("mnuFile"));
    QCOMPARE(menu->title(), QStringLiteral("ファイル(&F)"));
    const QList<QAction *> actions = menu->actions();
    // Names and captions run in parallel, and an empty caption marks a separator. Entries 2 and 5,
    // mnuBar1 and mnuBar2, are the separators, so a new item needs an entry at the same index in
    // both lists.
    const QStringList names{"mnuOpen", "mnuParts",    "mnuBar1",    "mnuSave", "mnuSaveAdd",
                            "mnuBar2", "mnuMarkings", "mnuVersion", "mnuEnd"};
    const QStringList captions{"ファイル解析(&O)",     "部品表を開く(&P)...", "",
                               "名前を付けて保存(&S)", "追加保存(&A)",        "",
                               "色帯・表示コード(&C)", "ﾊﾞｰｼﾞｮﾝ(&V)",         "終了(&Q)"};
    // Has to come before the loop: QCOMPARE leaves the function on a mismatch, which keeps
    // names[i] and captions[i] in range.
    QCOMPARE(actions.size(), names.size());
    for (int i = 0; i < actions.size(); ++i) {
      QCOMPARE(actions[i]->objectName(), names[i]);
      QCOMPARE(actions[i]->isSeparator(), captions[i].isEmpty());
      if (!captions[i].isEmpty())
        QCOMPARE(actions[i]->text(), captions[i]);
    }
  }

  // Where a mouse button opens the popup menu. `receiver` gets the press at
  // `at` (its centre when null); "Form1" is the window itself.
  void rightButtonOpensTheMenuOnlyWhereItShould_data() {
    QTest::addColumn<QString>("receiver");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("menu");
    // The column is declared as int and test data must match its column's type exactly, hence the
    // conversion here and the int() casts in the rows below.
    const int right = Qt::RightButton;
    // clang-format off
    QTest::newRow("background") << "Form1" << QPoint(250, 75) << right << true;
    QTest::newRow("column rule") << "Form1" << QPoint(112, 86) << right << true;
    QTest::newRow("lead") << "Form1" << QPoint(8, 40) << right << true;
    QTest::newRow("colour name") << "Label1_3" << QPoint() << right << true;
    QTest::newRow("no-band name") << "Label1_12" << QPoint() << right << true;
    QTest::newRow("row caption") << "Label2_0" << QPoint() << right << true;
    QTest::newRow("box caption") << "Label3_1" << QPoint() << right << true;
    QTest::newRow("band number") << "Label4_2" << QPoint() << right << true;
    QTest::newRow("cell") << "Check1_0" << QPoint() << right << true;
    QTest::newRow("tolerance cell") << "Check4_12" << QPoint() << right << true;
    QTest::newRow("status bar") << "StatusBar1" << QPoint(270, 6) << right << true;
    QTest::newRow("status panel") << "StatusBar1_Panel1" << QPoint() << right << true;
    QTest::newRow("band button") << "Command1_1" << QPoint() << right << false;
    QTest::newRow("resistor body") << "Picture1" << QPoint(20, 8) << right << false;
    QTest::newRow("value box") << "Text1_0" << QPoint() << right << false;
    // The box and its line edit are separate widgets that receive their own presses, so the arrow
    // and the text each need a row.
    QTest::newRow("unit box arrow") << "Combo1_0" << QPoint(50, 10) << right << false;
    QTest::newRow("unit box text") << "Combo1_0/edit" << QPoint() << right << false;
    QTest::newRow("tolerance box") << "Combo1_1" << QPoint(58, 10) << right << false;
    // From here on the presses land where the right button does open the menu, or on another cell,
    // which shows that the button decides and not only the place.
    QTest::newRow("left on colour name") << "Label1_3" << QPoint() << int(Qt::LeftButton) << false;
    QTest::newRow("left on background") << "Form1" << QPoint(250, 75) << int(Qt::LeftButton) << false;
    QTest::newRow("middle on cell") << "Check2_2" << QPoint() << int(Qt::MiddleButton) << false;
    QTest::newRow("middle on status bar") << "StatusBar1_Panel1" << QPoint() << int(Qt::MiddleButton) << false;
    // clang-format on
  }

  void rightButtonOpensTheMenuOnlyWhereItShould() {
    QFETCH(QString, receiver);
    QFETCH(QPoint, at);
    QFETCH(int, button);
    QFETCH(bool, menu);
    // "Form1" and "Combo1_0/edit" are labels of this test that are resolved here; other names go
    // to the fixture's lookup.
    QWidget *target = receiver == u"Form1"           ? &fixture->window
                      : receiver == u"Combo1_0/edit" ? unitBox()->lineEdit()
                                                     : fixture->find(receiver);
    QVERIFY(target);
    // QPoint(0, 0) is null as well, so a row cannot ask for the top left corner this way.
    const QPoint position = at.isNull() ? target->rect().center() : at;
    const auto state = fixture->state();
    // Only the press is sent before the check, because the menu has to open on the press and not
    // on the release.
    QTest::mousePress(target, Qt::MouseButton(button), {}, position);
    QMenu *fileMenu = fixture->window.fileMenu();
    QCOMPARE(fileMenu->isVisible(), menu);
    if (menu)
      QCOMPARE(fileMenu->geometry().topLeft(), target->mapToGlobal(position));
    // Closed first so that no popup is open when the target gets the release. In rows without a
    // menu this changes nothing.
    fileMenu->hide();
    QTest::mouseRelease(target, Qt::MouseButton(button), {}, position);
    // Opening the menu must not act on what lies under the mouse: a right press on Check1_0, for
    // instance, may not select that cell's colour.
    QCOMPARE(fixture->state().ValueText, state.ValueText);
    QCOMPARE(fixture->state().bandIndices(), state.bandIndices());
  }

  // The boxes keep their own edit menus; asking anything for a context menu
  // never brings up the popup menu.
  void contextMenuRequestsShowNoFileMenu_data() {
    QTest::addColumn<QString>("receiver");
    QTest::addColumn<bool>("ownMenu");
    QTest::newRow("value box") << "Text1_0" << true;
    QTest::newRow("unit box") << "Combo1_0/edit" << true;
    QTest::newRow("band button") << "Command1_0" << false;
    QTest::newRow("resistor body") << "Picture1" << false;
    QTest::newRow("colour name") << "Label1_0" << false;
    QTest::newRow("cell") << "Check1_0" << false;
  }

  void contextMenuRequestsShowNoFileMenu() {
    QFETCH(QString, receiver);
    QFETCH(bool, ownMenu);
    QWidget *target =
        receiver == u"Combo1_0/edit" ? unitBox()->lineEdit() : fixture->find(receiver);
    QContextMenuEvent request(QContextMenuEvent::Mouse, target->rect().center(),
                              target->mapToGlobal(target->rect().center()));
    QApplication::sendEvent(target, &request);
    QWidget *popup = QApplication::activePopupWidget();
    QVERIFY(popup != fixture->window.fileMenu());
    QVERIFY(!fixture->window.fileMenu()->isVisible());
    // Exactly the ownMenu rows may have a popup, and the checks above have already ruled out that
    // it is the file menu.
    QCOMPARE(popup != nullptr, ownMenu);
    if (popup)
      popup->close();
  }

  // Without a mouse: the Menu key and F10, with or without Shift, open the
  // menu under the band button or cell that has the focus, its first item
  // active. Elsewhere these keys are the boxes' own.
  void menuKeysOpenTheMenuAtTheFocusedWidget_data() {
    QTest::addColumn<QString>("receiver");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("menu");
    const int menuKey = Qt::Key_Menu;
    const int f10 = Qt::Key_F10;
    const int none = Qt::NoModifier;
    const int shift = Qt::ShiftModifier;
    // clang-format off
    QTest::newRow("Menu key on a cell") << "Check1_0" << menuKey << none << true;
    QTest::newRow("F10 on a cell") << "Check3_11" << f10 << none << true;
    QTest::newRow("Shift+F10 on a cell") << "Check4_12" << f10 << shift << true;
    QTest::newRow("Menu key on a band button") << "Command1_0" << menuKey << none << true;
    QTest::newRow("Shift+F10 on a band button") << "Command1_3" << f10 << shift << true;
    QTest::newRow("Menu key in the value box") << "Text1_0" << menuKey << none << false;
    QTest::newRow("F10 in the unit box") << "Combo1_0/edit" << f10 << none << false;
    // clang-format on
  }

  void menuKeysOpenTheMenuAtTheFocusedWidget() {
    QFETCH(QString, receiver);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, menu);
    QWidget *target =
        receiver == u"Combo1_0/edit" ? unitBox()->lineEdit() : fixture->find(receiver);
    QVERIFY(target);
    // Focus moves before the state is recorded, so the comparison at the end covers only what the
    // key did.
    target->setFocus();
    const auto state = fixture->state();
    QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QMenu *fileMenu = fixture->window.fileMenu();
    QCOMPARE(fileMenu->isVisible(), menu);
    if (menu) {
      // y = height() is the first pixel row below the widget, since its own rows run from 0 to
      // height() - 1. The menu thus touches the widget without covering it.
      QCOMPARE(fileMenu->geometry().topLeft(), target->mapToGlobal(QPoint(0, target->height())));
      QVERIFY(fileMenu->activeAction());
      QCOMPARE(fileMenu->activeAction()->objectName(), QStringLiteral("mnuOpen"));
    }
    // In the rows without the file menu no other popup may be up either, the box's edit menu
    // included.
    QVERIFY(QApplication::activePopupWidget() == (menu ? fileMenu : nullptr));
    QCOMPARE(fixture->state().ValueText, state.ValueText);
    QCOMPARE(fixture->state().bandIndices(), state.bandIndices());
  }

  // The whole way to the About window by keys: the Menu key, then the item's
  // letter.
  void keysAloneReachTheAboutWindow() {
    QWidget *cell = fixture->find(QStringLiteral("Check2_5"));
    cell->setFocus();
    QTest::keyClick(cell, Qt::Key_Menu);
    QMenu *fileMenu = fixture->window.fileMenu();
    QVERIFY(fileMenu->isVisible());
    // An open menu takes the bare letter as the access key, so the V of "(&V)" works without Alt.
    QTest::keyClick(fileMenu, Qt::Key_V);
    QVERIFY(!fileMenu->isVisible());
    QVERIFY(fixture->windows.aboutWindow());
    QVERIFY(fixture->windows.aboutWindow()->isVisible());
  }

  void saveAndAppendShowTheFileInTheStatusBar() {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("result.csv"));
    // The answer must be queued before the trigger, because the dialog is asked for and answered
    // inside it.
    fixture->platform.dialogAnswers.push_back(path);
    item(QStringLiteral("mnuSave"))->trigger();
    auto *panel = fixture->find<QLabel>(QStringLiteral("StatusBar1_Panel1"));
    QCOMPARE(panel->text(), path);
    QCOMPARE(panel->toolTip(), path);
    QVERIFY(QFile::exists(path));

    // No second answer is queued. The dialog count staying at 1 shows that append reuses the saved
    // path, and the single message belongs to the append.
    item(QStringLiteral("mnuSaveAdd"))->trigger();
    QCOMPARE(fixture->platform.dialogs.size(), std::size_t{1});
    QCOMPARE(fixture->platform.messages.size(), std::size_t{1});
    QCOMPARE(panel->text(), path);
  }

  // The panel and its tooltip show the chosen name as it is, after save-as
  // and after append alike.
  void statusBarShowsTheFileNameLiterally_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("name");
    // clang-format off
    QTest::newRow("bold tag") << "mnuSave" << "<b>bold.csv";
    // The fixture is new, so nothing has been saved when append runs. It then has to ask for a
    // file, and takes the queued answer.
    QTest::newRow("bold tag, appended") << "mnuSaveAdd" << "<b>bold.csv";
    QTest::newRow("line break tag") << "mnuSave" << "x <i>y<br>z.csv";
    // Read as HTML this would show as "a < b.csv".
    QTest::newRow("entity") << "mnuSave" << "a &lt; b.csv";
    // The tag makes the text look rich, and as HTML the two spaces would shrink to one, so
    // escaping the tag alone is not enough.
    QTest::newRow("two spaces") << "mnuSave" << "<u>two  spaces.csv";
    QTest::newRow("plain") << "mnuSaveAdd" << "result.csv";
    // clang-format on
  }

  void statusBarShowsTheFileNameLiterally() {
    QFETCH(QString, item);
    QFETCH(QString, name);
    QTemporaryDir folder;
    const QString path = folder.filePath(name);
    fixture->platform.dialogAnswers.push_back(path);
    // The fetched string hides the member function of the same name, hence this->.
    this->item(item)->trigger();
    QVERIFY(QFile::exists(path));

    auto *panel = fixture->find<QLabel>(QStringLiteral("StatusBar1_Panel1"));
    QCOMPARE(ShownText(panel), path);
    QLabel *tip = ShowToolTip(panel);
    QVERIFY(tip);
    QCOMPARE(ShownText(tip), path);
    QToolTip::hideText();
    // A screen reader says the name once, as it stands.
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(panel);
    QCOMPARE(accessible->text(QAccessible::Name), path);
    // Qt offers the tooltip as the description when none is set, and here the tooltip is the path,
    // which would be read out a second time.
    QCOMPARE(accessible->text(QAccessible::Description), QString());
  }

  void analysisAsksForTheFileToOpen() {
    item(QStringLiteral("mnuOpen"))->trigger();
    QCOMPARE(fixture->platform.dialogs.size(), std::size_t{1});
    QCOMPARE(fixture->platform.dialogs[0].mode, platform::FileDialogMode::Open);
    // No answer was queued, so the test ends at the request for a file, and nothing may have been
    // opened.
    QVERIFY(fixture->platform.opened.empty());
  }

  void versionItemOpensTheAboutWindow() {
    // The About window does not exist until it is first asked for, so the pointer is checked
    // before its visibility.
    QVERIFY(!fixture->windows.aboutWindow());
    item(QStringLiteral("mnuVersion"))->trigger();
    QVERIFY(fixture->windows.aboutWindow());
    QVERIFY(fixture->windows.aboutWindow()->isVisible());
  }
};

QTEST_MAIN(TestFileMenu)
#include "tst_filemenu.moc"
