// Dropping a file onto the main window analyses it as if it had been chosen
// in the open dialog; other drops are refused with a message.

#include "../UiTestHelpers.h"
#include "support/MessageChecks.h"
#include "support/ShownTexts.h"
#include "ui/parts/PartsWindow.h"

#include <QComboBox>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QLineEdit>
#include <QMimeData>
#include <QStringDecoder>
#include <QTemporaryDir>

using platform::MessageButtons;
using testing::MainWindowFixture;

namespace {

using texts::Confirmation;
const QString Header = texts::ResultHeader + QStringLiteral("\r\n");

// The file's text, read back from CP932.
QString ReadText(const QString &path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return QStringLiteral("<unreadable>");
  QStringDecoder decoder("CP932");
  return decoder.decode(file.readAll());
}

bool WriteBytes(const QString &path, const QByteArray &bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

class TestFileDrop : public QObject {
  Q_OBJECT

  std::unique_ptr<QTemporaryDir> dir;
  std::unique_ptr<MainWindowFixture> fixture;

  // A drag that enters `target` and, if taken, drops there, as the window
  // system delivers it. Returns whether the drop was accepted.
  bool dragAndDrop(QWidget *target, QMimeData &data, bool *entered = nullptr) {
    const QPoint at = target->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    if (entered)
      *entered = enter.isAccepted();
    if (!enter.isAccepted())
      return false;
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    return drop.isAccepted();
  }
  static void setFiles(QMimeData &data, const QStringList &paths) {
    QList<QUrl> urls;
    for (const QString &path : paths)
      urls << QUrl::fromLocalFile(path);
    data.setUrls(urls);
  }
  // The command runs once the drop has ended.
  static void finishDrop() { QCoreApplication::processEvents(); }
  QStringList messageTexts() const {
    QStringList texts;
    for (const auto &message : fixture->platform.messages)
      texts << message.text;
    return texts;
  }

private slots:
  void init() {
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    fixture = std::make_unique<MainWindowFixture>();
  }
  void cleanup() { fixture.reset(); }

  // Anywhere on the window, the boxes too: they take dropped text, not files.
  void oneFileIsAnalysed_data() {
    QTest::addColumn<QString>("target");
    QTest::newRow("window") << QStringLiteral("Form1");
    QTest::newRow("grid cell") << QStringLiteral("Check3_2");
    QTest::newRow("band button") << QStringLiteral("Command1_0");
    QTest::newRow("value box") << QStringLiteral("Text1_0");
    QTest::newRow("unit box") << QStringLiteral("Combo1_0");
  }
  void oneFileIsAnalysed() {
    QFETCH(QString, target);
    QWidget *widget =
        target == QLatin1String("Form1") ? &fixture->window : fixture->find<QWidget>(target);
    QVERIFY(widget);
    if (auto *list = qobject_cast<QComboBox *>(widget))
      widget = list->lineEdit();
    const QString path = dir->filePath("values.txt");
    QVERIFY(WriteBytes(path, "470\r\n"));
    QMimeData data;
    setFiles(data, {path});
    // File managers offer the path as text as well.
    data.setText(path);

    QVERIFY(dragAndDrop(widget, data));
    QVERIFY(fixture->platform.messages.empty()); // not inside the drop
    finishDrop();

    QVERIFY(fixture->platform.dialogs.empty());
    QCOMPARE(messageTexts(), QStringList{Confirmation});
    QCOMPARE(fixture->platform.messages.front().buttons, MessageButtons::OkCancel);
    QCOMPARE(ReadText(path), Header + QStringLiteral("470Ω,黄,紫,茶,金,±5％,\r\n"));
    QCOMPARE(fixture->window.fileCommands().CurrentFilePath(), path);
    QCOMPARE(fixture->platform.opened.size(), 1u);
    QCOMPARE(fixture->platform.opened.front().target, path);
    QCOMPARE(fixture->platform.opened.front().owner, &fixture->window);
    if (auto *box = qobject_cast<QLineEdit *>(widget))
      QVERIFY(!box->text().contains(path));
  }

  // A parts list is shown, never offered for a rewrite; values with a
  // remark after them in Japanese are still a list of values.
  void partsListsAreShownNotRewritten_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("partsList");
    QTest::newRow("KiCad BOM") << QByteArray("\"Reference\",\"Value\",\"Footprint\"\n"
                                             "\"R1\",\"4k7\",\"R_0603_1608Metric\"\n")
                               << true;
    QTest::newRow("columns without a header")
        << QByteArray("R1;4k7;0603\r\nR2;10k;0603\r\n") << true;
    QTest::newRow("values") << QByteArray("470\r\n4700\r\n") << false;
    QTest::newRow("values in CP932") << QByteArray("\x92\xef\x8d\x52 4700\r\n") << false;
  }
  void partsListsAreShownNotRewritten() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, partsList);
    const QString path = dir->filePath("dropped.csv");
    QVERIFY(WriteBytes(path, bytes));
    fixture->platform.messageAnswers.push_back(platform::MessageAnswer::Cancel);
    QMimeData data;
    setFiles(data, {path});
    QVERIFY(dragAndDrop(&fixture->window, data));
    finishDrop();
    QCOMPARE(fixture->windows.partsWindow(path) != nullptr, partsList);
    QCOMPARE(messageTexts(), partsList ? QStringList{} : QStringList{Confirmation});
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), bytes);
  }

  void confirmationStillAsks() {
    const QString path = dir->filePath("values.txt");
    QVERIFY(WriteBytes(path, "470\r\n"));
    fixture->platform.messageAnswers.push_back(platform::MessageAnswer::Cancel);
    QMimeData data;
    setFiles(data, {path});

    QVERIFY(dragAndDrop(&fixture->window, data));
    finishDrop();

    QCOMPARE(messageTexts(), QStringList{Confirmation});
    QCOMPARE(ReadText(path), QStringLiteral("470\r\n"));
    QCOMPARE(fixture->window.fileCommands().CurrentFilePath(), path);
    QVERIFY(fixture->platform.opened.empty());
  }

  void refused_data() {
    QTest::addColumn<QStringList>("names"); // in the temporary folder; "/" starts an address
    QTest::addColumn<QString>("message");
    // clang-format off
    QTest::newRow("two files") << QStringList{"a.txt", "b.txt"} << QStringLiteral("ファイルは 1 つずつドロップして下さい。");
    QTest::newRow("a folder") << QStringList{"folder"} << QStringLiteral( "フォルダーは解析できません。ファイルをドロップして下さい。");
    QTest::newRow("a file and a folder") << QStringList{"a.txt", "folder"} << QStringLiteral("ファイルは 1 つずつドロップして下さい。");
    QTest::newRow("an empty list") << QStringList{} << QStringLiteral("ファイルは 1 つずつドロップして下さい。");
    QTest::newRow("a web address") << QStringList{"/https://example.org/values.txt"} << QStringLiteral("このコンピューター上のファイルをドロップして下さい。");
    // clang-format on
  }
  void refused() {
    QFETCH(QStringList, names);
    QFETCH(QString, message);
    QVERIFY(WriteBytes(dir->filePath("a.txt"), "470\r\n"));
    QVERIFY(WriteBytes(dir->filePath("b.txt"), "470\r\n"));
    QVERIFY(QDir(dir->path()).mkdir("folder"));
    QList<QUrl> urls;
    for (const QString &name : names)
      urls << (name.startsWith(u'/') ? QUrl(name.mid(1))
                                     : QUrl::fromLocalFile(dir->filePath(name)));
    QMimeData data;
    data.setUrls(urls);

    bool entered = false;
    QVERIFY(!dragAndDrop(&fixture->window, data, &entered));
    QVERIFY(entered); // the drag is taken, so that the drop can say what is wrong
    finishDrop();

    QCOMPARE(testing::ShownMessages(fixture->platform), testing::OnlyMessage(message));
    QCOMPARE(fixture->platform.messages.front().shownTitle, QStringLiteral("Ohmira"));
    QCOMPARE(ReadText(dir->filePath("a.txt")), QStringLiteral("470\r\n"));
    QVERIFY(fixture->platform.opened.empty());
    QVERIFY(fixture->window.fileCommands().CurrentFilePath().isEmpty());
  }

  // Text is no file: the window does not take it, the value box still does.
  void textIsNoFile() {
    QMimeData data;
    data.setText(QStringLiteral("47"));
    bool entered = true;
    QVERIFY(!dragAndDrop(&fixture->window, data, &entered));
    QVERIFY(!entered);

    auto *valueBox = fixture->find<QLineEdit>(QStringLiteral("Text1_0"));
    valueBox->clear();
    QVERIFY(dragAndDrop(valueBox, data));
    finishDrop();
    QCOMPARE(valueBox->text(), QStringLiteral("47"));
    QVERIFY(fixture->platform.messages.empty());
  }

  // While an analysis counts its file, the window takes no drop at all.
  void refusedWhileAnalysing() {
    const QString path = dir->filePath("values.txt");
    const QString other = dir->filePath("other.txt");
    QVERIFY(WriteBytes(path, "470\r\n"));
    QVERIFY(WriteBytes(other, "4700\r\n"));
    // A drag that entered before the analysis began, and drops during it:
    // the drop is refused too, so that a move keeps its file.
    QMimeData early;
    setFiles(early, {other});
    const QPoint at = fixture->window.rect().center();
    QDragEnterEvent enter(at, Qt::MoveAction, &early, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&fixture->window, &enter);
    QVERIFY(enter.isAccepted());
    QList<bool> taken;
    fixture->platform.onProcessEvents = [&] {
      if (taken.isEmpty()) {
        QDropEvent drop(at, Qt::MoveAction, &early, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&fixture->window, &drop);
        taken << drop.isAccepted();
      }
      QMimeData data;
      setFiles(data, {other});
      bool entered = false;
      taken << (dragAndDrop(&fixture->window, data, &entered) || entered);
    };

    fixture->window.fileCommands().AnalyseFile(path);
    fixture->platform.onProcessEvents = nullptr;
    finishDrop();

    QCOMPARE(taken, (QList<bool>{false, false}));
    QCOMPARE(messageTexts(), QStringList{Confirmation});
    QCOMPARE(ReadText(other), QStringLiteral("4700\r\n"));
    QCOMPARE(fixture->window.fileCommands().CurrentFilePath(), path);
  }
};

QTEST_MAIN(TestFileDrop)
#include "tst_filedrop.moc"
