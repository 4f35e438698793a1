// The band-and-code window opens once from the menu and F9, starts from the
// main window's bands, and closes by every path.

#include "MarkingWindowFixture.h"

#include <QAction>
#include <QMenu>

// Drives the main window and the band-and-code window together, checking when the second is
// created, what it copies from the first and what closes it. Each test runs on its own fixture,
// built in init and dropped in cleanup. The opening test takes the window pointer from the fixture
// itself, because it must first see that no such window exists; the others start with open().
class TestMarkingWindowOpening : public testing::MarkingWindowTest {
  Q_OBJECT

private slots:
  void init() { makeFixture(); }
  void cleanup() { dropFixture(); }

  void opensOnceFromTheMenuAndF9_data() {
    QTest::addColumn<QString>("how");
    // clang-format off
    QTest::newRow("menu item") << "menu";
    QTest::newRow("F9 on a cell") << "Check1_0";
    QTest::newRow("F9 on a band button") << "Command1_2";
    QTest::newRow("F9 in the value box") << "Text1_0";
    // clang-format on
  }
  // Any row but "menu" gives the object name of the main-window widget that receives F9.
  void opensOnceFromTheMenuAndF9() {
    QFETCH(QString, how);
    // Nothing of it is made before it is asked for.
    QVERIFY(!fixture->windows.markingWindow());
    // Keeps the loop below from passing merely because there was nothing to look through.
    QVERIFY(QApplication::topLevelWidgets().size() >= 1);
    for (QWidget *top : QApplication::topLevelWidgets())
      QVERIFY(!qobject_cast<ui::MarkingWindow *>(top));
    const auto openOnce = [&] {
      if (how == u"menu") {
        fixture->window.fileMenu()->findChild<QAction *>(QStringLiteral("mnuMarkings"))->trigger();
      } else {
        // On the second call the marking window is already showing, so the main window has to be
        // active again before its widget can take the focus and the key.
        fixture->window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&fixture->window));
        QWidget *target = fixture->find(how);
        target->setFocus();
        QTest::keyClick(target, Qt::Key_F9);
      }
    };
    openOnce();
    markings = fixture->windows.markingWindow();
    QVERIFY(markings);
    QVERIFY(markings->isVisible());
    QCOMPARE(markings->windowTitle(), QStringLiteral("色帯・表示コード"));
    QVERIFY(!markings->isModal());
    openOnce();
    QCOMPARE(fixture->windows.markingWindow(), markings);
    // The same pointer alone would not reveal a second window left beside the first, so the
    // top-level widgets are counted too.
    int windows = 0;
    for (QWidget *top : QApplication::topLevelWidgets())
      windows += qobject_cast<ui::MarkingWindow *>(top) != nullptr;
    QCOMPARE(windows, 1);
  }

  // It starts from the main window's bands each time it opens, and is left
  // as it is while it stays open.
  void startsFromTheMainWindowsBands() {
    // Yellow 4, violet 7 and red 2 give 47 × 100 = 4.7 kΩ. The fourth band is not clicked, so the
    // gold ±5% expected below is what the main window already had.
    for (auto [band, colour] : {std::pair{1, 4}, {2, 7}, {3, 2}})
      QTest::mouseClick(fixture->cell(band, colour), Qt::LeftButton);
    open();
    QCOMPARE(shownColours(), QStringLiteral("黄 紫 赤 金"));
    QCOMPARE(resultLines().value(0), QStringLiteral("抵抗値: 4.7 kΩ ±5%"));
    QCOMPARE(valueBox()->text(), QStringLiteral("4.7 kΩ"));

    QTest::mouseClick(fixture->cell(4, 1), Qt::LeftButton); // brown, ±1 %
    // Asking again while the window is open must not reload it, so gold stays although the main
    // window now has brown. Only the close and reopening below bring brown in.
    fixture->window.ShowMarkings();
    QCOMPARE(shownColours(), QStringLiteral("黄 紫 赤 金"));
    markings->close();
    fixture->window.ShowMarkings();
    QCOMPARE(shownColours(), QStringLiteral("黄 紫 赤 茶"));
  }

  void closedByEveryPath_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("mainStays");
    // clang-format off
    QTest::newRow("閉じる") << "button" << true;
    QTest::newRow("Esc") << "Esc" << true;
    QTest::newRow("close box") << "close" << true;
    QTest::newRow("quit item") << "quit" << false;
    QTest::newRow("Esc in the main window") << "main Esc" << false;
    QTest::newRow("main window closed") << "main close" << false;
    // clang-format on
  }
  void closedByEveryPath() {
    QFETCH(QString, how);
    QFETCH(bool, mainStays);
    open();
    if (how == u"button") {
      auto *button = find<QPushButton>(QStringLiteral("cmdClose"));
      QCOMPARE(button->text(), QStringLiteral("閉じる"));
      QTest::mouseClick(button, Qt::LeftButton);
    } else if (how == u"Esc") {
      QTest::keyClick(find(QStringLiteral("chkBand1_3")), Qt::Key_Escape);
    } else if (how == u"close") {
      markings->close();
    } else if (how == u"quit") {
      fixture->window.fileMenu()->findChild<QAction *>(QStringLiteral("mnuEnd"))->trigger();
    } else if (how == u"main Esc") {
      QTest::keyClick(fixture->cell(1, 0), Qt::Key_Escape);
    } else {
      fixture->window.close();
    }
    // The window is still read here after closing, so closing has to hide it, not destroy it.
    QVERIFY(!markings->isVisible());
    // The last three rows close the main window, and the marking window must go with it.
    QCOMPARE(fixture->window.isVisible(), mainStays);
  }
};

QTEST_MAIN(TestMarkingWindowOpening)
#include "tst_markingwindow_opening.moc"
