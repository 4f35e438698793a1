// The main window as a screen reader sees it: roles, names, states and the
// order in which their changes are announced.

#include "../AccessibleEventRecorder.h"
#include "../UiTestHelpers.h"

#include "model/ColourTable.h"
#include "ui/common/ColourButton.h"
#include "ui/main/LineWidget.h"
#include "ui/main/PlainToolTip.h"
#include "ui/markings/MarkingWindow.h"

#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSet>
#include <QTabWidget>

using testing::AccessibleEventRecorder;
using testing::MainWindowFixture;

namespace {

// The interface belongs to Qt's accessibility cache and must not be deleted here. It is null for a
// null object, which Name below does not check, so a misspelt object name passed there crashes.
QAccessibleInterface *Accessible(QObject *object) {
  return QAccessible::queryAccessibleInterface(object);
}

QString Name(QObject *object) {
  return Accessible(object)->text(QAccessible::Name);
}

// Every object below `root` in the accessible tree, as a screen reader walks it.
void Walk(QAccessibleInterface *root, QList<QAccessibleInterface *> &found) {
  // Parents are added before their children. Each child must also report the index it was fetched
  // by, because a screen reader moves between siblings that way. A failed check leaves only the
  // current call: the failure is recorded, but the callers carry on with their own children.
  for (int i = 0; i < root->childCount(); ++i) {
    QAccessibleInterface *child = root->child(i);
    QVERIFY(child);
    QCOMPARE(root->indexOfChild(child), i);
    found.append(child);
    Walk(child, found);
  }
}

// What a screen reader meets below `root`: the shown widgets, without the
// items of a list's own popup.
QList<QAccessibleInterface *> Shown(QAccessibleInterface *root) {
  QList<QAccessibleInterface *> tree;
  Walk(root, tree);
  QList<QAccessibleInterface *> shown;
  for (QAccessibleInterface *accessible : tree) {
    // List rows and other items without a widget give null here and are dropped, so callers can
    // use the object of each returned entry as a widget without checking.
    const auto *widget = qobject_cast<QWidget *>(accessible->object());
    // The role test drops the direct children of a combo box, its edit field included. What lies
    // deeper in a closed popup is dropped because isVisible() is false while an ancestor is
    // hidden.
    if (widget && widget->isVisible() && accessible->parent()->role() != QAccessible::ComboBox)
      shown.append(accessible);
  }
  return shown;
}

} // namespace

// Each case gets its own main window. Tests of announcements first bring the widgets to a known
// state, then make the recorder, then act, so that the focus changes of the set-up are not among
// the events they read. After reading events they also check that the expected one came, since a
// loop over an empty list would pass unnoticed.
class TestAccessibility : public QObject {
  Q_OBJECT

  std::unique_ptr<MainWindowFixture> fixture;

  QComboBox *list(const QString &name) const { return fixture->find<QComboBox>(name); }

private slots:
  // Runs once, before the first init, so accessibility is already on when the first window is
  // made.
  void initTestCase() { AccessibleEventRecorder::switchAccessibilityOn(); }
  void init() { fixture = std::make_unique<MainWindowFixture>(); }
  void cleanup() { fixture.reset(); }

  void cellsAreCheckBoxesCheckedWhileChosen() {
    int cells = 0;
    for (int band = 1; band <= model::BandCount; ++band) {
      int checked = 0;
      for (int colour = 0; colour < model::ColourCount; ++colour) {
        ui::ColourButton *widget = fixture->cell(band, colour);
        // Bands do not offer every colour; a missing cell is null and is not counted.
        if (!widget)
          continue;
        ++cells;
        QAccessibleInterface *accessible = Accessible(widget);
        QCOMPARE(accessible->role(), QAccessible::CheckBox);
        const QAccessible::State state = accessible->state();
        QVERIFY(state.checkable);
        QVERIFY(state.focusable);
        // Sunk and checked are opposites here: the chosen cell is the raised one. The cast is
        // needed because the state is a bit field, while QCOMPARE wants both sides of one type.
        QCOMPARE(bool(state.checked), !widget->isSunk());
        checked += state.checked;
      }
      // At start-up every band has exactly one chosen cell.
      QCOMPARE(checked, 1);
    }
    // The cells of bands 1 to 4, 37 in all. Cells count their bands from 1, while bandButton
    // counts from 0.
    QCOMPARE(cells, 10 + 10 + 12 + 5);
    // Black, black, black, gold.
    QVERIFY(Accessible(fixture->cell(3, 0))->state().checked);
    QVERIFY(Accessible(fixture->cell(4, 10))->state().checked);
    // A band button is a plain button.
    QCOMPARE(Accessible(fixture->bandButton(0))->role(), QAccessible::Button);
    QVERIFY(!Accessible(fixture->bandButton(0))->state().checkable);
  }

  // However a cell is chosen, its name, description and check mark are new
  // before anything about it is announced; the cell it replaces is
  // announced as no longer chosen.
  void choosingACellAnnouncesTheNewState_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("takesFocus");
    // clang-format off
    QTest::newRow("mouse click") << "click" << true;
    QTest::newRow("Space") << "space" << false;
    QTest::newRow("screen reader's toggle action") << "toggle" << false;
    QTest::newRow("screen reader's press action") << "press" << false;
    // clang-format on
  }
  void choosingACellAnnouncesTheNewState() {
    QFETCH(QString, how);
    QFETCH(bool, takesFocus);
    ui::ColourButton *red = fixture->cell(3, 2);
    ui::ColourButton *black = fixture->cell(3, 0);
    // For the mouse row the focus starts on the black cell, so that the click has to move it and a
    // Focus event is due. In the other rows red already has the focus, and no Focus event may
    // come.
    QWidget *focus = how == u"click" ? static_cast<QWidget *>(black) : red;
    focus->setFocus();
    // A window may become active only after a moment, and until then setFocus() gives no real
    // focus.
    QVERIFY(QTest::qWaitFor([focus] { return focus->hasFocus(); }));

    // Made after the focus has settled; otherwise the Focus event of the set-up would be taken for
    // one caused by the choice.
    AccessibleEventRecorder recorder;
    QAccessibleActionInterface *actions = Accessible(red)->actionInterface();
    if (how == u"click") {
      QTest::mouseClick(red, Qt::LeftButton);
    } else if (how == u"space") {
      QTest::keyClick(red, Qt::Key_Space);
    } else {
      QVERIFY(actions);
      actions->doAction(how == u"toggle" ? QAccessibleActionInterface::toggleAction()
                                         : QAccessibleActionInterface::pressAction());
      // Qt's press action clicks after a short animation.
      QVERIFY(QTest::qWaitFor([this] { return !fixture->state().cellPressed(3, 2); }));
    }
    // The model keeps the same inverted sense as the widget: a cell that is not pressed is the
    // chosen one. Red is colour 2, so band 3 now has index 2.
    QVERIFY(!fixture->state().cellPressed(3, 2));
    QCOMPARE(fixture->state().bandIndex(3), 2);

    bool stateChanged = false;
    bool focused = false;
    // Every state or focus event of the cell has to carry the new texts, not just the last one. A
    // single event sent before the name or the description was brought up to date fails the test.
    for (const auto &event : recorder.eventsOf(red)) {
      if (event.type != QAccessible::StateChanged && event.type != QAccessible::Focus)
        continue;
      stateChanged |= event.type == QAccessible::StateChanged;
      focused |= event.type == QAccessible::Focus;
      QCOMPARE(event.name, QStringLiteral("第３色帯 赤"));
      QCOMPARE(event.description, QStringLiteral("選択中"));
      QVERIFY(event.state.checked);
    }
    QVERIFY(stateChanged);
    // Compared both ways: a missing Focus event fails the mouse row, and a superfluous one fails
    // the others.
    QCOMPARE(focused, takesFocus);
    QCOMPARE(red->hasFocus(), true);

    bool blackAnnounced = false;
    // The cell that loses the choice must be announced too, although the user did not touch it.
    for (const auto &event : recorder.eventsOf(black)) {
      if (event.type != QAccessible::StateChanged)
        continue;
      blackAnnounced = true;
      QCOMPARE(event.description, QStringLiteral("未選択"));
      QVERIFY(!event.state.checked);
    }
    QVERIFY(blackAnnounced);
  }

  // Clicking the chosen cell again presses it in: no longer chosen, said so.
  void unchoosingACellIsAnnounced() {
    // Gold is the tolerance chosen at start-up, so Space here takes the choice away instead of
    // making one.
    ui::ColourButton *gold = fixture->cell(4, 10);
    gold->setFocus();
    AccessibleEventRecorder recorder;
    QTest::keyClick(gold, Qt::Key_Space);
    QVERIFY(gold->isSunk());
    // Kept in a variable because the search needs begin and end of one and the same list. The
    // first StateChanged is the one examined, so the earliest announcement must already say the
    // new state.
    const auto events = recorder.eventsOf(gold);
    const auto change = std::find_if(events.begin(), events.end(), [](const auto &event) {
      return event.type == QAccessible::StateChanged;
    });
    QVERIFY(change != events.end());
    QVERIFY(!change->state.checked);
    QCOMPARE(change->description, QStringLiteral("未選択"));
  }

  // The lists are named after their captions whatever they show; what they
  // show is their value, and a new value is announced.
  void listsKeepTheirNamesAfterAChange_data() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("caption");
    // What to do, in words split at the spaces: "key" presses K, "pick 2" takes the list's entry
    // with index 2, and "cell 3 7" clicks the cell of band 3 and colour 7.
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("value");
    // clang-format off
    QTest::newRow("unit by key K") << "Combo1_0" << "単位" << "key" << "ＫΩ";
    QTest::newRow("unit picked") << "Combo1_0" << "単位" << "pick 2" << "ＭΩ";
    QTest::newRow("unit by the multiplier band, violet") << "Combo1_0" << "単位" << "cell 3 7" << "ＭΩ";
    QTest::newRow("tolerance by its band") << "Combo1_1" << "誤差" << "cell 4 1" << "±1％";
    QTest::newRow("tolerance picked") << "Combo1_1" << "誤差" << "pick 3" << "±10％";
    // clang-format on
  }
  void listsKeepTheirNamesAfterAChange() {
    QFETCH(QString, list);
    QFETCH(QString, caption);
    QFETCH(QString, change);
    QFETCH(QString, value);
    // this-> is needed because QFETCH has just declared a local string named list, which hides the
    // member function.
    QComboBox *box = this->list(list);
    QAccessibleInterface *accessible = Accessible(box);
    QCOMPARE(accessible->role(), QAccessible::ComboBox);
    QCOMPARE(accessible->text(QAccessible::Name), caption);
    // The list must not show the expected value yet, or the change would be none and nothing would
    // be announced.
    QVERIFY(accessible->text(QAccessible::Value) != value);

    AccessibleEventRecorder recorder;
    const QStringList words = change.split(u' ');
    if (words[0] == u"key") {
      // The key goes to a grid cell, not to the list, so the unit has to change without the list
      // having the focus.
      QTest::keyClick(fixture->cell(1, 0), Qt::Key_K);
    } else if (words[0] == u"pick") {
      const int index = words[1].toInt();
      // setCurrentIndex() alone does not send activated, which Qt keeps for a choice made by the
      // user, so the signal is sent by hand.
      box->setCurrentIndex(index);
      emit box->activated(index);
    } else {
      QTest::mouseClick(fixture->cell(words[1].toInt(), words[2].toInt()), Qt::LeftButton);
    }
    QCOMPARE(box->currentText(), value);
    QCOMPARE(accessible->text(QAccessible::Name), caption);
    QCOMPARE(accessible->text(QAccessible::Value), value);

    bool valueAnnounced = false;
    for (const auto &event : recorder.eventsOf(box)) {
      // Holds for events of every type: the new value must not slip into the name.
      QCOMPARE(event.name, caption);
      if (event.type == QAccessible::ValueChanged && event.value == value)
        valueAnnounced = true;
    }
    QVERIFY(valueAnnounced);
  }

  // No two controls share a name: the band buttons say they are on the
  // resistor, the cells that they are in the grid's rows. (The edit field of
  // a list is the list's own part.)
  void controlsHaveDistinctNames() {
    QStringList names;
    for (QAccessibleInterface *accessible : Shown(Accessible(&fixture->window)))
      if (accessible->state().focusable)
        names << accessible->text(QAccessible::Name);
    // 4 band buttons, 3 other controls and the 37 cells of the grid, 44 in all. A new control that
    // takes the focus changes this sum.
    QCOMPARE(names.size(), 4 + 3 + 37);
    QVERIFY(!names.contains(QString()));
    // A set drops duplicates, so it is as large as the list only when no two names are equal.
    QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), names.size());
    // Both controls stand for the first band in black; only the words about the resistor tell them
    // apart.
    QCOMPARE(Name(fixture->bandButton(0)), QStringLiteral("抵抗器の第１色帯 黒"));
    QCOMPARE(Name(fixture->cell(1, 0)), QStringLiteral("第１色帯 黒"));
  }

  // The leads and the column rules are drawing, not content.
  void drawingIsLeftOutOfTheTree() {
    QAccessibleInterface *window = Accessible(&fixture->window);
    QCOMPARE(window->role(), QAccessible::Window);
    QCOMPARE(window->text(QAccessible::Name), QStringLiteral("Ohmira"));
    const QList<ui::LineWidget *> lines = fixture->window.findChildren<ui::LineWidget *>();
    QCOMPARE(lines.size(), 4 + 13);

    QList<QAccessibleInterface *> tree;
    Walk(window, tree);
    QSet<QObject *> shown;
    for (QAccessibleInterface *accessible : tree)
      shown.insert(accessible->object());
    for (ui::LineWidget *line : lines) {
      QVERIFY(!shown.contains(line));
      // A line still has an interface when asked for directly, so its absence has to be seen from
      // the parent: -1 means that the window does not count it as a child.
      QCOMPARE(window->indexOfChild(Accessible(line)), -1);
    }
    // Everything else is still there, the cells and the status bar too.
    for (const char *name : {"Picture1", "Command1_0", "Check1_0", "Check4_12", "Combo1_1",
                             "Label4_3", "StatusBar1", "StatusBar1_Panel1"})
      QVERIFY2(shown.contains(fixture->find(QString::fromLatin1(name))), name);
    // Pointing at a lead finds the window itself, not the line.
    const QPoint lead = lines[0]->mapToGlobal(lines[0]->rect().center());
    // childAt() takes screen coordinates, hence the mapping above. A null result means that no
    // child lies there, which leaves the window itself.
    QAccessibleInterface *hit = window->childAt(lead.x(), lead.y());
    QVERIFY(!hit || !qobject_cast<ui::LineWidget *>(hit->object()));
  }

  // The band buttons sit in a group that says what it is.
  void resistorIsANamedGroup() {
    QAccessibleInterface *body = Accessible(fixture->find(QStringLiteral("Picture1")));
    QCOMPARE(body->role(), QAccessible::Grouping);
    QCOMPARE(body->text(QAccessible::Name), QStringLiteral("抵抗器"));
    // In the order they stack: the focused one is raised to show its mark.
    QSet<QObject *> children;
    QSet<QObject *> buttons;
    for (int k = 0; k < body->childCount(); ++k)
      children.insert(body->child(k)->object());
    for (int k = 0; k < model::BandCount; ++k)
      buttons.insert(fixture->bandButton(k));
    // Equal sets also show that the group holds nothing besides the band buttons.
    QCOMPARE(children, buttons);
  }

  // The band-and-code window: every control named, no two alike, no
  // container without a name.
  void markingWindowNamesEverything_data() {
    QTest::addColumn<QString>("value");
    // The index to take in cboBands, which is the number of bands less 2: index 3 is five bands.
    QTest::addColumn<int>("bands");
    QTest::addColumn<bool>("shrunk");
    // clang-format off
    QTest::newRow("three bands") << "4.7k" << 1 << false;
    QTest::newRow("four bands") << "4.7k" << 2 << false;
    // 4.753k has four significant digits, while five bands have three for digits, so the value is
    // refused.
    QTest::newRow("five bands, a refusal offering values") << "4.753k" << 3 << false;
    QTest::newRow("six bands") << "4.75k" << 4 << false;
    QTest::newRow("at its smallest: the result scrolls") << "4.75k" << 4 << true;
    // clang-format on
  }
  void markingWindowNamesEverything() {
    QFETCH(QString, value);
    QFETCH(int, bands);
    QFETCH(bool, shrunk);
    fixture->window.ShowMarkings();
    ui::MarkingWindow *markings = fixture->windows.markingWindow();
    QVERIFY(QTest::qWaitForWindowExposed(markings));
    auto *count = markings->findChild<QComboBox *>(QStringLiteral("cboBands"));
    count->setCurrentIndex(bands);
    // Sent by hand, as with the main window's lists: setting the index does not count as a choice
    // by the user.
    emit count->activated(bands);
    auto *box = markings->findChild<QLineEdit *>(QStringLiteral("txtValue"));
    box->setText(value);
    // Stands for the Enter key, on which the window takes the typed value.
    emit box->returnPressed();
    // Shrunk, the result shows its scroll bars and the corner between them.
    if (shrunk) {
      // A size below the minimum is raised to the minimum, so this gives the smallest window
      // allowed. The events are then processed so that the layout and the scroll bars are up to
      // date before they are checked.
      markings->resize(1, 1);
      QApplication::processEvents();
      auto *result = markings->findChild<QPlainTextEdit *>(QStringLiteral("txtResult"));
      QVERIFY(result->verticalScrollBar()->isVisible());
    }

    QAccessibleInterface *window = Accessible(markings);
    QCOMPARE(window->role(), QAccessible::Dialog);
    QCOMPARE(window->text(QAccessible::Name), QStringLiteral("色帯・表示コード"));
    QStringList names;
    for (QAccessibleInterface *accessible : Shown(window)) {
      const auto *widget = qobject_cast<QWidget *>(accessible->object());
      const QString name = accessible->text(QAccessible::Name);
      // No filler and no group without a name.
      if (accessible->role() == QAccessible::Client ||
          accessible->role() == QAccessible::Grouping ||
          (accessible->childCount() > 0 && accessible->role() != QAccessible::ComboBox))
        QVERIFY2(!name.isEmpty(), qPrintable(widget->objectName()));
      // Whatever its role, a control that takes the focus needs a name. Only these names are
      // collected, so labels may repeat one another or a control.
      if (accessible->state().focusable) {
        QVERIFY2(!name.isEmpty(), qPrintable(widget->objectName()));
        names << name;
      }
    }
    QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), names.size());
    // The list holds only controls that take the focus, so each of these is shown to be reachable
    // as well as named.
    for (const char *name : {"cboBands", "txtValue", "cboTolerance", "cboTcr", "txtCode",
                             "txtResult", "cmdCopy", "cmdClose"})
      QVERIFY2(names.contains(Name(markings->findChild<QWidget *>(QString::fromLatin1(name)))),
               name);
    // The name stays the caption; the text of the result does not take its place.
    QCOMPARE(Name(markings->findChild<QWidget *>(QStringLiteral("txtResult"))),
             QStringLiteral("結果"));
    QVERIFY(
        Accessible(markings->findChild<QWidget *>(QStringLiteral("txtResult")))->state().readOnly);
    QAccessibleInterface *resistor =
        Accessible(markings->findChild<QWidget *>(QStringLiteral("picResistor")));
    QCOMPARE(resistor->role(), QAccessible::Grouping);
    QCOMPARE(resistor->text(QAccessible::Name), QStringLiteral("抵抗器"));
    // One child for each colour band, whatever number of bands the row asked for.
    QCOMPARE(resistor->childCount(), int(markings->colours().size()));
  }

  // The 組み合わせ and 分圧 pages, searched: every part a screen reader
  // meets has a name, and so does every control it can reach.
  void markingPagesNameEverything_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::newRow("組み合わせ") << 1 << "txtTarget"
                                << "1234";
    QTest::newRow("分圧") << 2 << "txtVin"
                          << "5";
  }
  void markingPagesNameEverything() {
    QFETCH(int, page);
    QFETCH(QString, box);
    QFETCH(QString, typed);
    fixture->window.ShowMarkings();
    ui::MarkingWindow *markings = fixture->windows.markingWindow();
    QVERIFY(QTest::qWaitForWindowExposed(markings));
    markings->findChild<QTabWidget *>(QStringLiteral("tabPages"))->setCurrentIndex(page);
    // The divider page works from two voltages, so txtVout gets its 3.3 before Enter in txtVin
    // starts the search with 5.
    if (page == 2)
      markings->findChild<QLineEdit *>(QStringLiteral("txtVout"))->setText(QStringLiteral("3.3"));
    auto *edit = markings->findChild<QLineEdit *>(box);
    edit->setText(typed);
    emit edit->returnPressed();
    int focusable = 0;
    for (QAccessibleInterface *accessible : Shown(Accessible(markings))) {
      const auto *widget = qobject_cast<QWidget *>(accessible->object());
      const QString name = accessible->text(QAccessible::Name);
      if (accessible->role() == QAccessible::Client ||
          accessible->role() == QAccessible::Grouping ||
          (accessible->childCount() > 0 && accessible->role() != QAccessible::ComboBox &&
           accessible->role() != QAccessible::List &&
           accessible->role() != QAccessible::PageTabList))
        QVERIFY2(!name.isEmpty(), qPrintable(widget->objectName()));
      // Lists are excused from the check above, which is about containers, but one that takes the
      // focus still has to have a name here.
      if (accessible->state().focusable) {
        QVERIFY2(!name.isEmpty(), qPrintable(widget->objectName()));
        ++focusable;
      }
    }
    // A lower bound, so that the loop cannot pass by meeting hardly any controls. The exact number
    // differs between the pages.
    QVERIFY(focusable >= 8);
    // The rows say their combinations.
    QAccessibleInterface *list = Accessible(markings->findChild<QWidget *>(
        page == 1 ? QStringLiteral("lstFound") : QStringLiteral("lstDivider")));
    QCOMPARE(list->role(), QAccessible::List);
    QVERIFY(list->childCount() >= 1);
    // The row's name includes its difference from the target, so a screen reader can compare rows
    // without looking at other columns.
    QVERIFY(list->child(0)->text(QAccessible::Name).contains(QStringLiteral("目標との差")));
  }

  // A refused value is told on the box it was typed into, and the
  // description goes once a value is taken.
  void markingRefusalIsTold() {
    fixture->window.ShowMarkings();
    ui::MarkingWindow *markings = fixture->windows.markingWindow();
    QVERIFY(QTest::qWaitForWindowExposed(markings));
    auto *count = markings->findChild<QComboBox *>(QStringLiteral("cboBands"));
    // Index 2 is four bands, which leave two for digits. 4.75k needs three and is refused.
    count->setCurrentIndex(2);
    emit count->activated(2);
    auto *box = markings->findChild<QLineEdit *>(QStringLiteral("txtValue"));
    box->setText(QStringLiteral("4.75k"));
    // Made after the value is set, so that the events come from the refusal and not from the
    // typing.
    AccessibleEventRecorder recorder;
    emit box->returnPressed();
    const QString told = QStringLiteral(
        "4.75 kΩ は有効数字が 3 桁のため、4 本帯 (2 桁) では表せません。"
        "E24 で近い値は 4.7 kΩ と 5.1 kΩ です。そのまま表すには 5 本帯を選んで下さい。");
    QCOMPARE(Accessible(box)->text(QAccessible::Description), told);
    // The refusal goes into the description alone; the name of the box must stay.
    QCOMPARE(Name(box), QStringLiteral("抵抗値"));
    const auto events = recorder.eventsOf(box);
    // Having the description is not enough: the change must also be announced, with the full text
    // already in place.
    QVERIFY(std::any_of(events.begin(), events.end(), [&](const auto &event) {
      return event.type == QAccessible::DescriptionChanged && event.description == told;
    }));
    // Two digits fit four bands, so the value is taken this time.
    box->setText(QStringLiteral("4.7k"));
    emit box->returnPressed();
    // Its tooltip again.
    QCOMPARE(Accessible(box)->text(QAccessible::Description), box->toolTip());
  }

  // Its cells are check boxes named by band and colour, checked while
  // chosen; its band buttons are the bands on the resistor.
  void markingCellsAreCheckBoxes() {
    fixture->window.ShowMarkings();
    ui::MarkingWindow *markings = fixture->windows.markingWindow();
    QVERIFY(QTest::qWaitForWindowExposed(markings));
    auto *box = markings->findChild<QLineEdit *>(QStringLiteral("txtValue"));
    // The number of bands is left as the window opens with it; 4.75k then comes out as five bands,
    // three of them digits.
    box->setText(QStringLiteral("4.75k"));
    emit box->returnPressed();
    int cells = 0;
    for (int band = 1; band <= 5; ++band) {
      int checked = 0;
      // Tries columns 0 to 13 in every band. A band without a cell in some column gives null there
      // and is passed over.
      for (int column = 0; column < 14; ++column) {
        auto *cell = markings->findChild<ui::ColourButton *>(
            QStringLiteral("chkBand%1_%2").arg(band).arg(column));
        if (!cell)
          continue;
        ++cells;
        QAccessibleInterface *accessible = Accessible(cell);
        QCOMPARE(accessible->role(), QAccessible::CheckBox);
        QVERIFY(accessible->state().checkable);
        QVERIFY(accessible->state().focusable);
        // In this window the checked cell is the chosen one, while the main window's cells are
        // read through isSunk(), the other way round.
        QCOMPARE(bool(accessible->state().checked), cell->isChecked());
        QCOMPARE(accessible->text(QAccessible::Description),
                 cell->isChecked() ? QStringLiteral("選択中") : QStringLiteral("未選択"));
        checked += accessible->state().checked ? 1 : 0;
      }
      // Exactly one per band, so a value that left some band without a choice would fail.
      QCOMPARE(checked, 1);
    }
    // Digits 10, 10, 10; multiplier 13 (pink to white); tolerance 11.
    QCOMPARE(cells, 10 + 10 + 10 + 13 + 11);
    auto *brown = markings->findChild<ui::ColourButton *>(QStringLiteral("chkBand5_1"));
    QCOMPARE(Name(brown), QStringLiteral("第５色帯 (許容差) 茶"));
    QVERIFY(Accessible(brown)->state().checked);
    // These buttons count from 1, unlike the main window's Command1_0 to Command1_3.
    auto *band = markings->findChild<ui::ColourButton *>(QStringLiteral("cmdBand_5"));
    QCOMPARE(Name(band), QStringLiteral("抵抗器の第５色帯 茶"));
    QCOMPARE(Accessible(band)->role(), QAccessible::Button);
    // Yellow is the digit 4, the first of 4.75k.
    QCOMPARE(Name(markings->findChild<QWidget *>(QStringLiteral("cmdBand_1"))),
             QStringLiteral("抵抗器の第１色帯 黄"));
  }

  void bandNumbersLabelTheirButtons() {
    for (int k = 0; k < model::BandCount; ++k) {
      auto *number = fixture->find<QLabel>(QStringLiteral("Label4_%1").arg(k));
      // The buddy is what Qt derives the relation between label and button from. It is then read
      // from both ends: the label must lead to its button alone, and the button back to one label.
      QCOMPARE(number->buddy(), fixture->bandButton(k));
      QList<QObject *> labelled;
      for (const auto &relation : Accessible(number)->relations(QAccessible::Labelled))
        labelled << relation.first->object();
      QCOMPARE(labelled, QList<QObject *>{fixture->bandButton(k)});
      QStringList labels;
      for (const auto &relation : Accessible(fixture->bandButton(k))->relations(QAccessible::Label))
        labels << relation.first->text(QAccessible::Name);
      // Labels and buttons count from 0, but the number shown is one higher: Label4_0 says 1.
      QCOMPARE(labels, QStringList{QString::number(k + 1)});
    }
  }

  // The status bar's tooltip repeats its text so that a long file name can be
  // read in full; a screen reader says it once.
  void statusTextIsSaidOnce_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("toolTip");
    QTest::addColumn<QString>("description");
    // clang-format off
    QTest::newRow("start-up hint") << "" << "" << "";
    QTest::newRow("analysed file") << "/tmp/values.txt" << "/tmp/values.txt" << "";
    // PlainToolTip may change how such a name is written, so the tooltip need not equal the text
    // letter for letter. It still has to be recognised as a repetition.
    QTest::newRow("file name like a tag") << "/tmp/<b>x.csv" << ui::PlainToolTip("/tmp/<b>x.csv") << "";
    QTest::newRow("tooltip of its own") << "a" << "b" << "b";
    // clang-format on
  }
  void statusTextIsSaidOnce() {
    QFETCH(QString, text);
    QFETCH(QString, toolTip);
    QFETCH(QString, description);
    auto *panel = fixture->find<QLabel>(QStringLiteral("StatusBar1_Panel1"));
    // An empty text leaves the panel as it is at start-up, so the first row checks the hint
    // itself.
    if (!text.isEmpty()) {
      panel->setText(text);
      panel->setToolTip(toolTip);
    }
    QAccessibleInterface *accessible = Accessible(panel);
    QCOMPARE(accessible->role(), QAccessible::StaticText);
    QCOMPARE(accessible->text(QAccessible::Name), panel->text());
    // Empty when the tooltip only repeats the text; a tooltip that says something else, as "b"
    // over "a", is still told.
    QCOMPARE(accessible->text(QAccessible::Description), description);
  }
};

// Creates the QApplication first, then runs the tests.
QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
