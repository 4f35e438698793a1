// The band-and-code window's controls: the lists and the wheel, the band
// buttons, copying, and the keyboard route.

#include "MarkingWindowFixture.h"

#include <QApplication>
#include <QClipboard>
#include <QWheelEvent>

class TestMarkingWindowControls : public testing::MarkingWindowTest {
  Q_OBJECT

private slots:
  void init() { makeFixture(); }
  void cleanup() { dropFixture(); }

  // As in the main window, a wheel turned over a list that lacks the focus
  // changes neither the list nor the bands; with the focus it picks.
  void aWheelChangesAListOnlyWhileItHasTheFocus_data() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<bool>("focused");
    // clang-format off
    QTest::newRow("band count, unfocused") << "cboBands" << false;
    QTest::newRow("tolerance, unfocused") << "cboTolerance" << false;
    QTest::newRow("TCR, unfocused") << "cboTcr" << false;
    QTest::newRow("band count, focused") << "cboBands" << true;
    QTest::newRow("tolerance, focused") << "cboTolerance" << true;
    QTest::newRow("TCR, focused") << "cboTcr" << true;
    // clang-format on
  }
  void aWheelChangesAListOnlyWhileItHasTheFocus() {
    QFETCH(QString, list);
    QFETCH(bool, focused);
    open();
    enter(valueBox(), QStringLiteral("4k7"));
    auto *box = find<QComboBox>(list);
    if (focused) {
      box->setFocus();
      QTRY_VERIFY(box->hasFocus());
    } else {
      valueBox()->setFocus();
      QTRY_VERIFY(valueBox()->hasFocus());
    }
    const int before = box->currentIndex();
    const QString colours = shownColours();
    const QPointF at(box->width() / 2.0, box->height() / 2.0);
    QWheelEvent wheel(at, box->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(box, &wheel);
    QCOMPARE(box->currentIndex() != before, focused);
    if (!focused)
      QCOMPARE(shownColours(), colours);
  }

  // The tolerance and TCR lists choose the band, and show what the bands say.
  void listsChooseAndShowTheBands() {
    open();
    auto *bands = find<QComboBox>(QStringLiteral("cboBands"));
    QStringList choices;
    for (int i = 0; i < bands->count(); ++i)
      choices << bands->itemText(i);
    QCOMPARE(choices, (QStringList{"自動", "3 本", "4 本", "5 本", "6 本"}));
    auto *tolerance = find<QComboBox>(QStringLiteral("cboTolerance"));
    auto *tcr = find<QComboBox>(QStringLiteral("cboTcr"));
    QCOMPARE(tolerance->count(), 11);
    QCOMPARE(tolerance->itemText(0), QStringLiteral("±0.01%"));
    QCOMPARE(tolerance->itemText(10), QStringLiteral("±20%"));
    QCOMPARE(tcr->itemText(0), QStringLiteral("なし"));
    QCOMPARE(tcr->itemText(1), QStringLiteral("250 ppm/K"));
    QCOMPARE(tcr->itemText(9), QStringLiteral("1 ppm/K"));
    enter(valueBox(), QStringLiteral("4.7k"));
    QCOMPARE(tolerance->currentText(), QStringLiteral("±5%"));
    // ±1 % under auto: five bands, as for a metal-film part.
    tolerance->setCurrentIndex(6);
    emit tolerance->activated(6);
    QCOMPARE(shownColours(), QStringLiteral("黄 紫 黒 茶 茶"));
    // A TCR: six bands.
    tcr->setCurrentIndex(3);
    emit tcr->activated(3);
    QCOMPARE(shownColours(), QStringLiteral("黄 紫 黒 茶 茶 赤"));
    QCOMPARE(tcr->currentText(), QStringLiteral("50 ppm/K"));
    // A band picked in the grid is shown in its list.
    QTest::mouseClick(cell(5, QStringLiteral("赤")), Qt::LeftButton);
    QCOMPARE(tolerance->currentText(), QStringLiteral("±2%"));
    QTest::mouseClick(cell(6, QStringLiteral("黒")), Qt::LeftButton);
    QCOMPARE(tcr->currentText(), QStringLiteral("250 ppm/K"));
    tcr->setCurrentIndex(0);
    emit tcr->activated(0);
    QCOMPARE(shownColours(), QStringLiteral("黄 紫 黒 茶 赤"));
  }

  // A click on a band button steps it to the next colour its role has.
  void bandButtonsStep_data() {
    QTest::addColumn<int>("band");
    QTest::addColumn<QString>("colours");
    // clang-format off
    QTest::newRow("first digit: white to brown, black would not read") << 1 << "茶 紫 赤 金";
    QTest::newRow("second digit: violet to grey") << 2 << "白 灰 赤 金";
    QTest::newRow("multiplier: red to orange") << 3 << "白 紫 橙 金";
    QTest::newRow("tolerance: gold to silver") << 4 << "白 紫 赤 銀";
    // clang-format on
  }
  void bandButtonsStep() {
    QFETCH(int, band);
    QFETCH(QString, colours);
    open();
    enter(valueBox(), QStringLiteral("9.7k"));
    QCOMPARE(shownColours(), QStringLiteral("白 紫 赤 金"));
    auto *drawing = find<ui::ResistorDrawing>(QStringLiteral("picResistor"));
    QTest::mouseClick(drawing->bandButton(band), Qt::LeftButton);
    QCOMPARE(shownColours(), colours);
  }

  // One line: value, tolerance, colours; Ctrl+C copies it outside the text
  // boxes, and a box's own selection inside them.
  void copiesOneLine_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("copied");
    const QString line = QStringLiteral("4.75 kΩ ±1% 黄 紫 緑 茶 茶");
    // clang-format off
    QTest::newRow("コピー") << "button" << line;
    QTest::newRow("Ctrl+C on a cell") << "chkBand1_4" << line;
    QTest::newRow("Ctrl+C on the band count") << "cboBands" << line;
    QTest::newRow("Ctrl+C on a band button") << "cmdBand_2" << line;
    QTest::newRow("Ctrl+C in the value box: its selection") << "txtValue" << "4.75 kΩ";
    QTest::newRow("with a TCR") << "six" << "4.75 kΩ ±0.1% 50 ppm/K 黄 紫 緑 茶 紫 赤";
    // clang-format on
  }
  void copiesOneLine() {
    QFETCH(QString, how);
    QFETCH(QString, copied);
    open();
    enter(valueBox(), QStringLiteral("4.75k"));
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    if (how == u"six") {
      choose(QStringLiteral("cboTolerance"),
             find<QComboBox>(QStringLiteral("cboTolerance"))->findText(QStringLiteral("±0.1%")));
      choose(QStringLiteral("cboTcr"),
             find<QComboBox>(QStringLiteral("cboTcr"))->findText(QStringLiteral("50 ppm/K")));
      QTest::mouseClick(find<QPushButton>(QStringLiteral("cmdCopy")), Qt::LeftButton);
    } else if (how == u"button") {
      auto *button = find<QPushButton>(QStringLiteral("cmdCopy"));
      QCOMPARE(button->text(), QStringLiteral("コピー"));
      QTest::mouseClick(button, Qt::LeftButton);
    } else {
      markings->activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(markings));
      QWidget *target = find(how);
      target->setFocus();
      if (auto *box = qobject_cast<QLineEdit *>(target))
        box->selectAll();
      QTest::keyClick(target, Qt::Key_C, Qt::ControlModifier);
    }
    QCOMPARE(QGuiApplication::clipboard()->text(), copied);
  }

  // Tab goes through every control in reading order, stopping at the chosen
  // cell of each row; the arrows move in the grid and Space picks.
  void keyboardReachesEverything() {
    open();
    enter(valueBox(), QStringLiteral("4.7k"));
    markings->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(markings));
    find(QStringLiteral("cboBands"))->setFocus();
    QStringList route;
    for (int i = 0; i < 30; ++i) {
      QWidget *focus = QApplication::focusWidget();
      QVERIFY(focus);
      if (!route.isEmpty() && focus->objectName() == route.front())
        break;
      route << focus->objectName();
      QTest::keyClick(focus, Qt::Key_Tab);
    }
    const QStringList expected{
        "cboBands",   "cmdBand_1",  "cmdBand_2",   "cmdBand_3", "cmdBand_4",          "chkBand1_4",
        "chkBand2_7", "chkBand3_2", "chkBand4_10", "txtValue",  "cboTolerance",       "cboTcr",
        "txtCode",    "txtResult",  "cmdCopy",     "cmdClose",  "qt_tabwidget_tabbar"};
    QCOMPARE(route, expected);

    QWidget *yellow = find(QStringLiteral("chkBand1_4"));
    yellow->setFocus();
    const auto press = [](Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); };
    const auto focused = [] { return QApplication::focusWidget()->objectName(); };
    press(Qt::Key_Right);
    QCOMPARE(focused(), QStringLiteral("chkBand1_5"));
    press(Qt::Key_Down);
    QCOMPARE(focused(), QStringLiteral("chkBand2_5"));
    press(Qt::Key_Space);
    QCOMPARE(shownColours(), QStringLiteral("黄 緑 赤 金"));
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    QCOMPARE(focused(), QStringLiteral("chkBand4_5"));
    press(Qt::Key_Down); // the last row: stays
    QCOMPARE(focused(), QStringLiteral("chkBand4_5"));
    press(Qt::Key_Left);
    press(Qt::Key_Left);
    QCOMPARE(focused(), QStringLiteral("chkBand4_3"));
    press(Qt::Key_Up); // the multiplier row has orange
    QCOMPARE(focused(), QStringLiteral("chkBand3_3"));
    press(Qt::Key_Down);
    for (int i = 0; i < 5; ++i)
      press(Qt::Key_Right);
    QCOMPARE(focused(), QStringLiteral("chkBand4_8"));
    press(Qt::Key_Right); // no white tolerance: on to gold
    QCOMPARE(focused(), QStringLiteral("chkBand4_10"));
    press(Qt::Key_Right);
    press(Qt::Key_Right); // no pink tolerance: on to none
    QCOMPARE(focused(), QStringLiteral("chkBand4_13"));
    press(Qt::Key_Right);
    QCOMPARE(focused(), QStringLiteral("chkBand4_13"));
    press(Qt::Key_Space);
    QCOMPARE(shownColours(), QStringLiteral("黄 緑 赤 無地"));
    QCOMPARE(focused(), QStringLiteral("chkBand4_13"));
  }

  // Going from four to five bands keeps the focus on the band and colour
  // it was on.
  void focusStaysWhenTheRowsChange() {
    open();
    enter(valueBox(), QStringLiteral("4.7k"));
    markings->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(markings));
    QWidget *violet = find(QStringLiteral("chkBand2_7"));
    violet->setFocus();
    QTest::keyClick(violet, Qt::Key_Right);                      // grey
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right); // white
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(shownColours(), QStringLiteral("黄 白 赤 金"));
    chooseBands(3);
    QCOMPARE(shownColours(), QStringLiteral("黄 白 黒 茶 茶"));
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("chkBand2_9"));
  }
};

QTEST_MAIN(TestMarkingWindowControls)
#include "tst_markingwindow_controls.moc"
