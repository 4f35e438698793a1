// Mouse events through the window system, which applies modality as a
// real click meets it.
#define QTEST_QPA_MOUSE_HANDLING

#include "platform/widgets/QtPlatform.h"
#include "platform/widgets/QtProgress.h"
#include "platform/widgets/WindowPlacement.h"
#include "support/ShownTexts.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QTest>

using platform::QtProgress;

// The desktop's progress dialog: hidden while a command is short, then a
// dialog that shows the lines done and offers Cancel, leaving the owner
// window free for other work.
class QtProgressTest : public QObject {
  Q_OBJECT

  QWidget window_;

  static QProgressBar *barOf(const QtProgress &progress) {
    return progress.dialog()->findChild<QProgressBar *>();
  }

private slots:
  void initTestCase() {
    window_.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window_));
  }

  void labelText_data() {
    QTest::addColumn<qint64>("done");
    QTest::addColumn<qint64>("total");
    QTest::addColumn<QString>("expected");
    // clang-format off
    QTest::newRow("total not known") << qint64(0) << qint64(0) << QStringLiteral("解析しています…\n0 行");
    QTest::newRow("thousands") << qint64(1234) << qint64(56789) << QStringLiteral("解析しています…\n1,234 / 56,789 行");
    QTest::newRow("beyond int") << qint64(3000000000) << qint64(4000000000) << QStringLiteral("解析しています…\n3,000,000,000 / 4,000,000,000 行");
    // clang-format on
  }
  void labelText() {
    QFETCH(qint64, done);
    QFETCH(qint64, total);
    QFETCH(QString, expected);
    QCOMPARE(QtProgress::labelText(texts::Analysing, done, total), expected);
  }

  void hiddenWhileShort() {
    QtProgress progress(&window_, texts::Analysing);
    progress.setValue(0, 100);
    progress.setValue(50, 100);
    QVERIFY(!progress.dialog()->isVisible());
    QVERIFY(!progress.wasCancelled());
  }

  void shownOnceLongAndCancelled() {
    QtProgress progress(&window_, texts::Analysing);
    progress.setValue(0, 0);
    QTest::qWait(int(QtProgress::ShowAfterMs) + 50);
    progress.setValue(2500, 10000);

    QProgressDialog *dialog = progress.dialog();
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->parentWidget(), &window_);
    QCOMPARE(dialog->windowModality(), Qt::NonModal);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Ohmira"));
    QCOMPARE(dialog->labelText(), QStringLiteral("解析しています…\n2,500 / 10,000 行"));
    QCOMPARE(barOf(progress)->value() * 4, barOf(progress)->maximum());

    // The total is unknown while counting: a busy bar.
    progress.setValue(3000, 0);
    QCOMPARE(barOf(progress)->maximum(), 0);
    QCOMPARE(dialog->labelText(), QStringLiteral("解析しています…\n3,000 行"));

    auto *cancel = dialog->findChild<QPushButton *>();
    QVERIFY(cancel);
    QCOMPARE(cancel->text(), QStringLiteral("キャンセル"));
    QVERIFY(!progress.wasCancelled());
    QTest::mouseClick(cancel, Qt::LeftButton);
    QVERIFY(progress.wasCancelled());
  }

  // While the dialog is up, the owner window still takes clicks and typing
  // as they come from the window system.
  void ownerWindowWorksWhileShown() {
    QWidget owner;
    auto *button = new QPushButton(QStringLiteral("1"), &owner);
    auto *box = new QLineEdit(&owner);
    box->move(0, 40);
    int clicks = 0;
    connect(button, &QPushButton::clicked, this, [&clicks] { ++clicks; });
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));

    QtProgress progress(&owner, QStringLiteral("解析しています…"), 0);
    progress.setValue(10, 0);
    QVERIFY(progress.dialog()->isVisible());
    QVERIFY(!QApplication::activeModalWidget());

    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(clicks, 1);
    QTest::mouseClick(box, Qt::LeftButton);
    owner.activateWindow();
    box->setFocus();
    for (char key : {'4', '.', '7'})
      QTest::keyClick(owner.windowHandle(), key);
    QCOMPARE(box->text(), QStringLiteral("4.7"));
    progress.setValue(20, 0);
    QVERIFY(progress.dialog()->isVisible());
    QVERIFY(!progress.wasCancelled());
  }

  // Cancel is one click or one key away in the dialog.
  void cancelledFromTheDialog_data() {
    QTest::addColumn<QString>("how");
    // clang-format off
    QTest::newRow("Cancel button") << "click";
    QTest::newRow("Esc") << "Esc";
    QTest::newRow("Space on the focused button") << "Space";
    QTest::newRow("close box") << "close";
    // clang-format on
  }
  void cancelledFromTheDialog() {
    QFETCH(QString, how);
    QtProgress progress(&window_, QStringLiteral("解析しています…"), 0);
    progress.setValue(1, 0);
    QProgressDialog *dialog = progress.dialog();
    QVERIFY(dialog->isVisible());
    dialog->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    auto *cancel = dialog->findChild<QPushButton *>();
    if (how == u"click")
      QTest::mouseClick(cancel, Qt::LeftButton);
    else if (how == u"Esc")
      QTest::keyClick(dialog->windowHandle(), Qt::Key_Escape);
    else if (how == u"Space")
      QTest::keyClick(dialog->windowHandle(), Qt::Key_Space);
    else
      dialog->close();
    QVERIFY(progress.wasCancelled());
  }

  // The dialog takes the focus as it appears; an Enter typed for the value
  // box at that moment must not end the analysis.
  void enterDoesNotCancel() {
    QtProgress progress(&window_, QStringLiteral("解析しています…"), 0);
    progress.setValue(1, 0);
    QProgressDialog *dialog = progress.dialog();
    dialog->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter})
      QTest::keyClick(dialog->windowHandle(), key);
    progress.setValue(2, 0);
    QVERIFY(!progress.wasCancelled());
    QVERIFY(dialog->isVisible());
  }

  // Beside the owner if there is room, else below, left or above, always on
  // the owner's screen; covering as little as can be when nothing is free.
  void placedBesideTheOwner_data() {
    QTest::addColumn<QRect>("owner");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QPoint>("expected");
    const QRect screen(0, 0, 1920, 1080);
    const QSize size(250, 120);
    // clang-format off
    QTest::newRow("room on the right") << QRect(100, 100, 300, 200) << size << screen << QPoint(408, 100);
    QTest::newRow("at the right edge: below") << QRect(1600, 100, 300, 200) << size << screen << QPoint(1600, 308);
    QTest::newRow("right and below full: left") << QRect(1600, 900, 300, 170) << size << screen << QPoint(1342, 900);
    QTest::newRow("only above is free") << QRect(0, 700, 1920, 300) << size << screen << QPoint(0, 572);
    QTest::newRow("second screen, right of the first") << QRect(1930, 50, 300, 200) << size << QRect(1920, 0, 1280, 1024) << QPoint(2238, 50);
    QTest::newRow("second screen, left of the first") << QRect(-1200, 50, 300, 200) << size << QRect(-1280, 0, 1280, 1024) << QPoint(-892, 50);
    QTest::newRow("owner fills the screen: inside it") << screen << size << screen << QPoint(1670, 0);
    QTest::newRow("larger than the screen: corner on it") << QRect(100, 100, 300, 200) << QSize(3000, 2000) << screen << QPoint(0, 0);
    // clang-format on
  }
  void placedBesideTheOwner() {
    QFETCH(QRect, owner);
    QFETCH(QSize, size);
    QFETCH(QRect, screen);
    QFETCH(QPoint, expected);
    QCOMPARE(platform::PlaceBeside(owner, size, screen), expected);
  }

  // The dialog as it appears leaves the whole owner window free, wherever
  // the owner stands on the screen.
  void shownWhereItLeavesTheOwnerFree_data() {
    QTest::addColumn<QPoint>("ownerAt");
    // clang-format off
    QTest::newRow("top left") << QPoint(0, 0);
    QTest::newRow("centre") << QPoint(260, 220);
    QTest::newRow("right edge") << QPoint(520, 100);
    QTest::newRow("bottom right") << QPoint(520, 450);
    // clang-format on
  }
  void shownWhereItLeavesTheOwnerFree() {
    QFETCH(QPoint, ownerAt);
    // The main window's size.
    QWidget owner;
    owner.setFixedSize(281, 148);
    owner.move(ownerAt);
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    QtProgress progress(&owner, texts::Analysing, 0);
    progress.setValue(1, 0);
    QProgressDialog *dialog = progress.dialog();
    QVERIFY(dialog->isVisible());
    const QRect placed = dialog->frameGeometry();
    QVERIFY2(!placed.intersects(owner.frameGeometry()), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                       .arg(placed.x())
                                                                       .arg(placed.y())
                                                                       .arg(placed.width())
                                                                       .arg(placed.height())));
    QVERIFY(owner.screen()->availableGeometry().contains(placed));
  }

  void startedByThePlatform() {
    platform::QtPlatform platform(&window_);
    const std::unique_ptr<platform::Progress> progress =
        platform.startProgress(nullptr, texts::Analysing);
    auto *dialog = window_.findChild<QProgressDialog *>();
    QVERIFY(dialog);
    QCOMPARE(dialog->parentWidget(), &window_);
  }

  void goneWhenDestroyed() {
    { QtProgress progress(&window_, texts::Analysing); }
    QVERIFY(!window_.findChild<QProgressDialog *>());
  }
};

QTEST_MAIN(QtProgressTest)
#include "tst_qtprogress.moc"
