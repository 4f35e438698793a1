// The band-and-code window's 組み合わせ and 分圧 pages through their widgets:
// reached by the keyboard, a search by Enter, each row's parts drawn as
// bands and said in words, コピー copying the chosen row, a name on every
// control for a screen reader.

#include "MarkingWindowFixture.h"

#include "ui/markings/FoundList.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>

class TestMarkingWindowFinder : public testing::MarkingWindowTest {
  Q_OBJECT

  QTabWidget *tabs() const { return find<QTabWidget>(QStringLiteral("tabPages")); }
  // The arrow keys on the tab bar, which Tab reaches after 閉じる.
  void goToPage(int index) {
    markings->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(markings));
    find(QStringLiteral("cmdClose"))->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), tabs()->tabBar());
    for (int i = 0; i < index; ++i)
      QTest::keyClick(tabs()->tabBar(), Qt::Key_Right);
    QCOMPARE(tabs()->currentIndex(), index);
  }

private slots:
  void init() { makeFixture(); }
  void cleanup() { dropFixture(); }

  void pagesAreNamedTabs() {
    open();
    QStringList names;
    for (int i = 0; i < tabs()->count(); ++i)
      names << tabs()->tabText(i);
    QCOMPARE(names, (QStringList{"色帯・表示コード", "組み合わせ", "分圧"}));
  }

  void findsByEnterAndCopiesTheChosenRow() {
    open();
    goToPage(1);
    auto *target = find<QLineEdit>(QStringLiteral("txtTarget"));
    auto *series = find<QComboBox>(QStringLiteral("cboFinderSeries"));
    QCOMPARE(series->currentText(), QStringLiteral("E24"));
    enter(target, QStringLiteral("1234"));
    auto *list = find<ui::FoundList>(QStringLiteral("lstFound"));
    QVERIFY(list->count() >= 4);
    QCOMPARE(list->item(0)->text(),
             QStringLiteral("1.2 kΩ = 1.2 kΩ、目標との差 -2.76%、1.2 kΩ 茶 赤 赤 金"));
    // Each row's bands are drawn under its text.
    QVERIFY(list->visualItemRect(list->item(0)).height() >= 2 * list->fontMetrics().height());
    // On a beige body: brown, red, red and gold.
    const QImage shown = list->viewport()->grab().toImage();
    const QRect row = list->visualItemRect(list->item(0));
    QSet<QRgb> colours;
    for (int y = row.top(); y <= row.bottom(); ++y)
      for (int x = row.left(); x <= row.right(); ++x)
        colours.insert(testing::LogicalPixel(shown, {x, y}).rgb());
    for (const QColor &drawn :
         {QColor(255, 224, 192), QColor(128, 64, 64), QColor(255, 0, 0), QColor(128, 128, 0)})
      QVERIFY2(colours.contains(drawn.rgb()), qPrintable(drawn.name()));
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(list->currentRow(), 1);
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    QTest::mouseClick(find<QPushButton>(QStringLiteral("cmdCopy")), Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), list->item(1)->text());
    // Another series searches again.
    series->setCurrentIndex(series->findText(QStringLiteral("E96")));
    emit series->activated(series->currentIndex());
    QVERIFY(list->item(0)->text().contains(QStringLiteral("茶 茶")));
    QVERIFY(list->item(0)->text().endsWith(QStringLiteral("茶")));
    // A refusal says why and lists nothing.
    enter(target, QStringLiteral("0"));
    QCOMPARE(list->count(), 0);
    QCOMPARE(
        find<QLabel>(QStringLiteral("lblFinderMessage"))->text(),
        QStringLiteral(
            "0 Ω は組み合わせでは作れません。0 Ω の抵抗 (ジャンパー) は黒の色帯 1 本で表します。"));
    QCOMPARE(target->accessibleDescription(),
             find<QLabel>(QStringLiteral("lblFinderMessage"))->text());
  }

  void dividesByEnter() {
    open();
    goToPage(2);
    enter(find<QLineEdit>(QStringLiteral("txtVin")), QStringLiteral("10"));
    auto *list = find<ui::FoundList>(QStringLiteral("lstDivider"));
    QCOMPARE(list->count(), 0); // no Vout nor ratio yet
    QVERIFY(!find<QLabel>(QStringLiteral("lblDividerMessage"))->text().isEmpty());
    enter(find<QLineEdit>(QStringLiteral("txtVout")), QStringLiteral("5"));
    QVERIFY(list->count() >= 1);
    QVERIFY(list->item(0)->text().startsWith(QStringLiteral("R1 = 5.1 kΩ、R2 = 5.1 kΩ、出力 5 V")));
    auto *parts = find<QComboBox>(QStringLiteral("cboParts"));
    parts->setCurrentIndex(1);
    emit parts->activated(1);
    QVERIFY(list->count() >= 3);
  }

  // Every control of the pages has a name and a caption.
  void everyControlIsNamed_data() {
    QTest::addColumn<QString>("page");
    QTest::newRow("組み合わせ") << "tabFinder";
    QTest::newRow("分圧") << "tabDivider";
  }
  void everyControlIsNamed() {
    QFETCH(QString, page);
    open();
    QWidget *widget = find(page);
    int named = 0;
    for (QWidget *control : widget->findChildren<QWidget *>()) {
      if (qobject_cast<QLineEdit *>(control) == nullptr &&
          qobject_cast<QComboBox *>(control) == nullptr &&
          qobject_cast<QListWidget *>(control) == nullptr)
        continue;
      if (control->parentWidget() != widget)
        continue;
      QVERIFY2(!control->accessibleName().isEmpty(), qPrintable(control->objectName()));
      ++named;
    }
    QVERIFY(named >= 6);
  }
};

QTEST_MAIN(TestMarkingWindowFinder)
#include "tst_markingwindow_finder.moc"
