// From the keyboard and the popup menu to the bytes on disk, through the
// real window with only the dialogs answered by the recording platform.

#include "../UiTestHelpers.h"
#include "support/ShownTexts.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QStringEncoder>
#include <QTemporaryDir>

using testing::MainWindowFixture;

namespace {

QByteArray Cp932(const QString &text) {
  QStringEncoder encoder("CP932");
  return encoder.encode(text);
}

bool WriteAll(const QString &path, const QByteArray &bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray ReadAll(const QString &path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return {};
  return file.readAll();
}

} // namespace

class TestFileMenuEndToEnd : public QObject {
  Q_OBJECT

  std::unique_ptr<MainWindowFixture> fixture;
  QTemporaryDir folder;

  // Right-clicks a colour name and picks a menu item by its access key.
  void chooseFromMenu(Qt::Key accessKey) {
    QWidget *label = fixture->find(QStringLiteral("Label1_4"));
    QTest::mousePress(label, Qt::RightButton);
    QMenu *menu = fixture->window.fileMenu();
    QVERIFY(menu->isVisible());
    QTest::keyClick(menu, accessKey);
    QTest::mouseRelease(label, Qt::RightButton);
    QVERIFY(!menu->isVisible());
  }

  // Types a value with the key commands while a grid cell has the focus.
  void typeOnCell(const QList<Qt::Key> &keys) {
    QWidget *cell = fixture->find(QStringLiteral("Check1_0"));
    cell->setFocus();
    for (Qt::Key key : keys)
      QTest::keyClick(cell, key);
  }

private slots:
  void init() { fixture = std::make_unique<MainWindowFixture>(); }
  void cleanup() { fixture.reset(); }

  void saveAsThenAppendWritesHeaderAndTwoRows() {
    const QString path = folder.filePath(QStringLiteral("saved.csv"));
    typeOnCell(
        {Qt::Key_K, Qt::Key_Backspace, Qt::Key_4, Qt::Key_Period, Qt::Key_7, Qt::Key_Return});
    QVERIFY(fixture->platform.messages.empty());

    fixture->platform.dialogAnswers.push_back(path);
    chooseFromMenu(Qt::Key_S);
    const QByteArray row = Cp932(QStringLiteral("4.7ＫΩ,黄,紫,赤,金,±5％")) + "\r\n";
    const QByteArray header = Cp932(texts::ResultHeader) + "\r\n";
    QCOMPARE(ReadAll(path), header + row);
    QCOMPARE(fixture->find<QLabel>(QStringLiteral("StatusBar1_Panel1"))->text(), path);

    chooseFromMenu(Qt::Key_A);
    QCOMPARE(fixture->platform.dialogs.size(), std::size_t{1}); // append asked nothing
    QCOMPARE(ReadAll(path), header + row + row);
    QCOMPARE(fixture->platform.messages.back().text, texts::Appended(path));
  }

  void analysisRewritesTheChosenFileAndOpensIt() {
    const QString path = folder.filePath(QStringLiteral("values.txt"));
    QVERIFY(WriteAll(path, "470\n4.7\nabc\n"));
    fixture->platform.dialogAnswers.push_back(path);
    fixture->platform.messageAnswers.push_back(platform::MessageAnswer::Ok);
    chooseFromMenu(Qt::Key_O);

    const QByteArray expected =
        Cp932(texts::ResultHeader +
              QStringLiteral("\r\n"
                             "470Ω,黄,紫,茶,金,±5％,\r\n"
                             "4Ω,黄,黒,金,金,±5％,\r\n") +
              texts::NotRecognised(QStringLiteral("abc")) + QStringLiteral("\r\n"));
    QCOMPARE(ReadAll(path), expected);
    QCOMPARE(fixture->platform.messages.size(), std::size_t{1});
    QCOMPARE(fixture->platform.messages[0].icon, platform::MessageIcon::Question);
    QCOMPARE(fixture->platform.opened.size(), std::size_t{1});
    QCOMPARE(fixture->platform.opened[0].target, path);
    QCOMPARE(fixture->platform.opened[0].owner, &fixture->window);

    // Append now goes to the analysed file without a dialog.
    chooseFromMenu(Qt::Key_A);
    QCOMPARE(fixture->platform.dialogs.size(), std::size_t{1});
    QVERIFY(ReadAll(path).endsWith(Cp932(QStringLiteral("0Ω,黒,黒,黒,金,±5％\r\n"))));
  }

  void cancelledConfirmationLeavesTheFileAlone() {
    const QString path = folder.filePath(QStringLiteral("keep.txt"));
    QVERIFY(WriteAll(path, "4700\r\n"));
    fixture->platform.dialogAnswers.push_back(path);
    fixture->platform.messageAnswers.push_back(platform::MessageAnswer::Cancel);
    chooseFromMenu(Qt::Key_O);
    QCOMPARE(ReadAll(path), QByteArray("4700\r\n"));
    QVERIFY(fixture->platform.opened.empty());
  }

  // Esc or the close box during the count: the program ends without asking
  // and the file stays as it was.
  void closingDuringTheCountLeavesTheFileAlone() {
    const QString path = folder.filePath(QStringLiteral("closing.txt"));
    QVERIFY(WriteAll(path, "4700\r\n47\r\n"));
    fixture->platform.dialogAnswers.push_back(path);
    fixture->platform.onProcessEvents = [this] { fixture->window.close(); };
    chooseFromMenu(Qt::Key_O);
    QVERIFY(!fixture->window.isVisible());
    QVERIFY(fixture->platform.messages.empty());
    QVERIFY(fixture->platform.opened.empty());
    QCOMPARE(ReadAll(path), QByteArray("4700\r\n47\r\n"));
  }

  // A right click while the count lets events run shows the file items
  // disabled, and they are enabled again afterwards.
  void fileItemsAreDisabledDuringAnAnalysis() {
    const QString path = folder.filePath(QStringLiteral("busy.txt"));
    QVERIFY(WriteAll(path, "4700\r\n"));
    QMenu *menu = fixture->window.fileMenu();
    QStringList enabledDuringCount;
    QString activeFromKeys;
    fixture->platform.onProcessEvents = [&] {
      fixture->window.ShowFileMenu(QPoint(10, 10));
      for (QAction *item : menu->actions())
        if (!item->isSeparator() && item->isEnabled())
          enabledDuringCount << item->objectName();
      menu->hide();
      // Opened by a key, the first item that can be chosen is the active one.
      fixture->window.ShowFileMenuAtFocus();
      if (menu->activeAction())
        activeFromKeys = menu->activeAction()->objectName();
      menu->hide();
    };
    fixture->platform.dialogAnswers.push_back(path);
    fixture->platform.messageAnswers.push_back(platform::MessageAnswer::Cancel);
    chooseFromMenu(Qt::Key_O);
    QCOMPARE(enabledDuringCount, (QStringList{"mnuMarkings", "mnuVersion", "mnuEnd"}));
    QCOMPARE(activeFromKeys, QStringLiteral("mnuMarkings"));

    fixture->platform.onProcessEvents = nullptr;
    fixture->window.ShowFileMenu(QPoint(10, 10));
    for (QAction *item : menu->actions())
      QVERIFY2(item->isEnabled(), qPrintable(item->objectName()));
    menu->hide();
  }
};

QTEST_MAIN(TestFileMenuEndToEnd)
#include "tst_filemenu_endtoend.moc"
