/*
 * Runs the save-as, append and analysis commands against a platform that records what it is asked
 * to show, and checks what they leave behind. A case queues its answers to dialogs and questions
 * first, then calls the command, then compares the bytes on disk, the recorded dialogs and
 * messages, the status texts and the current path. The fixture holds this shared state, and init()
 * sets it up anew for every case and data row. Hooks that run while a question is shown or events
 * are processed let a case change files or call commands in mid-run.
 */
#include "FileCommandsFixture.h"
#include "FileTestHelpers.h"

#include "files/FileCommands.h"
#include "files/ResultFormat.h"
#include "support/MessageChecks.h"
#include "support/RecordingPlatform.h"
#include "support/ShownTexts.h"
#include "textfiles/RewriteJournal.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

using namespace files;
using platform::FileDialogMode;
using platform::FileDialogOptions;
using platform::MessageAnswer;
using platform::MessageButtons;
using platform::MessageIcon;
using testing::Cp932;
using testing::FileOf;
using testing::Header;
using testing::ReadBytes;
using testing::Row4k7;
using testing::WriteBytes;

using texts::NotRecognised;

namespace {

// Labels and patterns alternate, parted by "|". The half-width katakana belong to the expected
// text, so an editor that normalises them breaks the comparison with the recorded dialog.
const QString SaveFilter =
    QStringLiteral("csvﾌｧｲﾙ (*.csv)|*.csv|ﾃｷｽﾄﾌｧｲﾙ (*.txt)|*.txt|すべてのﾌｧｲﾙ (*.*)|*.*");
const QString OpenFilter = QStringLiteral("すべてのﾌｧｲﾙ (*.*)|*.*");
using texts::Confirmation;
// Compared as a whole, so an option switched on besides these two fails the cases as well.
const FileDialogOptions SaveOptions{.askBeforeOverwrite = true, .requireExistingFolder = true};

// The three-line example and its result table.
const QByteArray ThreeLines = "470\r\n4.7\r\nabc\r\n";
// The expected row for 4.7 says 4Ω, and its bands agree: yellow 4, black 0, gold times 0.1, so 40
// × 0.1 = 4. These rows end with a comma, unlike the one that save-as writes for 4.75 below.
const QStringList ThreeRows{Header, QStringLiteral("470Ω,黄,紫,茶,金,±5％,"),
                            QStringLiteral("4Ω,黄,黒,金,金,±5％,"), NotRecognised("abc")};

} // namespace

class TestFileCommands : public QObject, testing::FileCommandsFixture {
  Q_OBJECT

  std::unique_ptr<QWidget> window;

  // The answer has to be in the queue before the command runs, since the command asks for it
  // during the call. Qt Test runs slots without parameters, so this overload is not taken for a
  // test beside the saveAs() slot.
  void saveAs(const QString &path) {
    platform->dialogAnswers.push_back(path);
    commands->SaveResultAs();
  }
  // Goes through the open dialog; analyseGivenPath covers the overload that takes the path
  // directly.
  void analyse(const QString &path) {
    platform->dialogAnswers.push_back(path);
    commands->AnalyseFile();
  }
  // Expects the success message to be the only one recorded, so a case that has already caused a
  // message must clear the list first, as appendAfterAnalysis does.
  void verifyAppendedMessage(const QString &path) {
    QCOMPARE(testing::ShownMessages(*platform), testing::OnlyMessage(texts::Appended(path)));
    QCOMPARE(platform->messages.front().shownTitle, QStringLiteral("Ohmira"));
  }

private slots:
  // Qt Test calls this before each test function and each data row; if a check fails here, the
  // test itself is not run.
  void init() {
    QVERIFY(startCase());
    window = std::make_unique<QWidget>();
    // The commands get a bare pointer and the window stays owned by this class. analyse() compares
    // the same pointer with the owner given when the table is opened.
    commands->setOwnerWindow(window.get());
  }

  void saveAs_data() {
    QTest::addColumn<QString>("typedValue");
    QTest::addColumn<QByteArray>("earlierContent");
    QTest::addColumn<QString>("row");
    // clang-format off
    QTest::newRow("converted value") << QString() << QByteArray() << Row4k7;
    // The typed text goes into the row as it is, but the bands hold two digits only: yellow 4,
    // violet 7 and red times 100 give 4700, not 4750.
    QTest::newRow("typed value as it stands") << "4.75" << QByteArray() << QStringLiteral("4.75ＫΩ,黄,紫,赤,金,±5％");
    // 4000 bytes are more than the header and one row, so a rewrite that did not shorten the file
    // would leave x's behind them.
    QTest::newRow("over a longer file") << QString() << QByteArray(4000, 'x') << Row4k7;
    // clang-format on
  }
  void saveAs() {
    QFETCH(QString, typedValue);
    QFETCH(QByteArray, earlierContent);
    QFETCH(QString, row);
    // An empty typedValue keeps the value that the fixture starts with, which gives Row4k7.
    if (!typedValue.isEmpty())
      state.ValueText = typedValue;
    const QString path = pathOf("result.csv");
    if (!earlierContent.isEmpty())
      QVERIFY(WriteBytes(path, earlierContent));

    saveAs(path);

    QCOMPARE(ReadBytes(path), FileOf({Header, row}));
    QCOMPARE(platform->dialogs.size(), 1u);
    const auto &dialog = platform->dialogs.front();
    QCOMPARE(dialog.mode, FileDialogMode::Save);
    QCOMPARE(dialog.filter, SaveFilter);
    // No file has been used yet, so there is no name to offer; saveAsCancelled shows the dialog
    // with one.
    QCOMPARE(dialog.initialName, QString());
    QCOMPARE(dialog.options, SaveOptions);
    QCOMPARE(commands->CurrentFilePath(), path);
    QCOMPARE(statusTexts, QStringList{path});
    QVERIFY(platform->messages.empty());
    // A work file left beside the target would show up in this list.
    QCOMPARE(folderEntries(), QStringList{"result.csv"});
  }

  // Another program writes to the file while the result replaces it: the
  // save gives up with the number of a busy file, and the other program's
  // bytes stay where it wrote them.
  void saveAsOverAFileWrittenMeanwhile() {
    const QString path = pathOf("result.csv");
    QVERIFY(WriteBytes(path, "earlier\r\n"));
    // Static because the observer below is a lambda without captures, which can still reach a
    // static variable.
    static int other = -1;
    // O_APPEND puts the bytes at the end of whatever the file holds at the time of the write.
    other = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_APPEND | O_CLOEXEC);
    QVERIFY(other >= 0);
    // A failed check returns from the case at once, so the guard undoes both steps on each way
    // out. The observer goes first, because it writes through the descriptor that is closed next.
    const auto stopObserving = qScopeGuard([] {
      textfiles::ObserveRewritePhases(nullptr);
      ::close(other);
    });
    // Only the Exchanged phase triggers the write, so it lands in the middle of the save. A failed
    // QVERIFY would merely leave the lambda, so an incomplete write ends the whole program
    // instead.
    textfiles::ObserveRewritePhases([](textfiles::RewritePhase phase) {
      if (phase == textfiles::RewritePhase::Exchanged && ::write(other, "more\r\n", 6) != 6)
        qFatal("the other program could not write");
    });

    saveAs(path);

    QCOMPARE(testing::ShownMessages(*platform),
             testing::OnlyMessage(QStringLiteral("File_Save Error-%1").arg(EBUSY)));
    // The earlier line and the line written meanwhile are both there, with nothing of the result
    // between or after them.
    QCOMPARE(ReadBytes(path), QByteArray("earlier\r\nmore\r\n"));
    QVERIFY(statusTexts.isEmpty());
    QCOMPARE(folderEntries(), QStringList{"result.csv"});
  }

  // A dialog can be given up in two ways: with no answer at all or with an empty name. Both must
  // have the same effect. The append and open-dialog cases reuse these rows and fetch the column
  // by its name, so renaming it means changing them too.
  void saveAsCancelled_data() {
    QTest::addColumn<std::optional<QString>>("answer");
    QTest::newRow("cancel") << std::optional<QString>();
    QTest::newRow("empty name") << std::optional<QString>(QString());
  }
  void saveAsCancelled() {
    QFETCH(std::optional<QString>, answer);
    const QString earlier = pathOf("earlier.csv");
    saveAs(earlier);
    // The value changes after the first save, so a second save that went ahead would put a row
    // other than Row4k7 into the file.
    state.ValueText = "47";

    platform->dialogAnswers.push_back(answer);
    commands->SaveResultAs();

    QCOMPARE(platform->dialogs.size(), 2u);
    // The dialog offers the current file, and giving up the dialog does not forget that file.
    QCOMPARE(platform->dialogs.back().initialName, earlier);
    QCOMPARE(commands->CurrentFilePath(), earlier);
    QCOMPARE(statusTexts, QStringList{earlier});
    QCOMPARE(ReadBytes(earlier), FileOf({Header, Row4k7}));
    QCOMPARE(folderEntries(), QStringList{"earlier.csv"});
  }

  // After save-as there is a current file, so append asks nothing: the one dialog is that of the
  // save. Each of the two commands reports the path as a status text.
  void appendAfterSaveAs() {
    const QString path = pathOf("result.csv");
    saveAs(path);
    commands->AppendResult();

    QCOMPARE(platform->dialogs.size(), 1u);
    QCOMPARE(ReadBytes(path), FileOf({Header, Row4k7, Row4k7}));
    QCOMPARE(statusTexts, (QStringList{path, path}));
    verifyAppendedMessage(path);
  }

  // Without a current file, append asks with the same filter and options as save-as, and the
  // chosen file becomes the current one.
  void appendToNewFile() {
    const QString path = pathOf("new.csv");
    platform->dialogAnswers.push_back(path);
    commands->AppendResult();

    QCOMPARE(platform->dialogs.size(), 1u);
    QCOMPARE(platform->dialogs.front().mode, FileDialogMode::Save);
    QCOMPARE(platform->dialogs.front().filter, SaveFilter);
    QCOMPARE(platform->dialogs.front().options, SaveOptions);
    QCOMPARE(ReadBytes(path), FileOf({Row4k7})); // no header
    QCOMPARE(commands->CurrentFilePath(), path);
    QCOMPARE(statusTexts, QStringList{path});
    verifyAppendedMessage(path);
  }

  void appendCancelled_data() { saveAsCancelled_data(); }
  // No save comes first here, so giving up the dialog must leave no current file, no status text,
  // no message and no file.
  void appendCancelled() {
    QFETCH(std::optional<QString>, answer);
    platform->dialogAnswers.push_back(answer);
    commands->AppendResult();

    QCOMPARE(platform->dialogs.size(), 1u);
    QCOMPARE(commands->CurrentFilePath(), QString());
    QVERIFY(statusTexts.isEmpty());
    QVERIFY(platform->messages.empty());
    QVERIFY(folderEntries().isEmpty());
  }

  void appendAfterAnalysis() {
    const QString path = pathOf("values.txt");
    QVERIFY(WriteBytes(path, ThreeLines));
    analyse(path);
    // Drops the question that the analysis asked, since verifyAppendedMessage allows a single
    // message.
    platform->messages.clear();

    commands->AppendResult();

    QCOMPARE(platform->dialogs.size(), 1u);
    QCOMPARE(ReadBytes(path), FileOf(ThreeRows + QStringList{Row4k7}));
    // The analysis adds no status text; the one entry comes from append.
    QCOMPARE(statusTexts, QStringList{path});
    verifyAppendedMessage(path);
  }

  void analyse_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("rows");
    // clang-format off
    QTest::newRow("three lines") << ThreeLines << ThreeRows;
    // Digits after the last line end count as a line of their own.
    QTest::newRow("last line without a line end") << QByteArray("470\r\n4700") << QStringList{Header, "470Ω,黄,紫,茶,金,±5％,", "4.7ＫΩ,黄,紫,赤,金,±5％,"};
    // An empty file has no line, so only the header is written, while each bare line end in the
    // next row counts as an empty, unrecognised line.
    QTest::newRow("empty file") << QByteArray() << QStringList{Header};
    QTest::newRow("empty lines") << QByteArray("\r\n\r\n") << QStringList{Header, NotRecognised(""), NotRecognised("")};
    // LF, lone CR and CR LF each end one line, so the content holds three values.
    QTest::newRow("LF and lone CR line ends") << QByteArray("47\n470\r4700\r\n") << QStringList{Header, "47Ω,黄,紫,黒,金,±5％,", "470Ω,黄,紫,茶,金,±5％,", "4.7ＫΩ,黄,紫,赤,金,±5％,"};
    QTest::newRow("Japanese lines") << Cp932(QStringLiteral("抵抗値\r\n47Ｋ\r\n")) << QStringList{Header, NotRecognised("抵抗値"), "470Ω,黄,紫,茶,金,±5％,"};
    // Spaces, tabs and the ideographic space U+3000 are dropped before and after the text, and the
    // unrecognised text appears in its row without them too.
    QTest::newRow("blanks at the line ends") << Cp932(QStringLiteral("2200 \r\n\t330\u3000\r\n 抵抗 \r\n")) << QStringList{Header, "2.2ＫΩ,赤,赤,赤,金,±5％,", "330Ω,橙,橙,茶,金,±5％,", NotRecognised("抵抗")};
    // clang-format on
  }
  void analyse() {
    QFETCH(QByteArray, content);
    QFETCH(QStringList, rows);
    const QString path = pathOf("values.txt");
    QVERIFY(WriteBytes(path, content));

    analyse(path);

    QCOMPARE(ReadBytes(path), FileOf(rows));
    QCOMPARE(platform->dialogs.size(), 1u);
    const auto &dialog = platform->dialogs.front();
    QCOMPARE(dialog.mode, FileDialogMode::Open);
    QCOMPARE(dialog.filter, OpenFilter);
    QCOMPARE(dialog.initialName, QString());
    QCOMPARE(dialog.options, FileDialogOptions{}); // no save dialog set any yet
    // No answer was queued for this question and the analysis still went on, so the recording
    // platform accepts by default. Cases that refuse have to queue Cancel.
    QCOMPARE(platform->messages.size(), 1u);
    const auto &message = platform->messages.front();
    QCOMPARE(message.text, Confirmation);
    QCOMPARE(message.title, std::nullopt);
    QCOMPARE(message.buttons, MessageButtons::OkCancel);
    QCOMPARE(message.icon, MessageIcon::Question);
    QCOMPARE(platform->opened.size(), 1u);
    QCOMPARE(platform->opened.front().owner, window.get());
    QCOMPARE(platform->opened.front().target, path);
    QCOMPARE(commands->CurrentFilePath(), path);
    QVERIFY(statusTexts.isEmpty());
    QCOMPARE(folderEntries(), QStringList{"values.txt"});
    QVERIFY(!commands->isBusy());
  }

  // The rows of the first run are read again as values; the Japanese texts
  // come back unchanged.
  void analyseTwice() {
    const QString path = pathOf("values.txt");
    QVERIFY(WriteBytes(path, ThreeLines));
    analyse(path);
    analyse(path);

    // ThreeRows has four entries, its own header first, so the second table has five: a new header
    // and the four old rows as unrecognised text.
    QStringList again{Header};
    for (const QString &row : ThreeRows)
      again << NotRecognised(row);
    QCOMPARE(ReadBytes(path), FileOf(again));
    QCOMPARE(platform->dialogs.back().initialName, path);
    QCOMPARE(platform->opened.size(), 2u);
  }

  // The one file dialog keeps the options of the last save dialog.
  void analyseSavedFile() {
    const QString path = pathOf("result.csv");
    saveAs(path);
    analyse(path);

    QCOMPARE(platform->dialogs.size(), 2u);
    QCOMPARE(platform->dialogs.back().mode, FileDialogMode::Open);
    QCOMPARE(platform->dialogs.back().initialName, path);
    QCOMPARE(platform->dialogs.back().options, SaveOptions);
    // The saved header is read as a line like any other, so it stands below the new header as
    // unrecognised text.
    QCOMPARE(ReadBytes(path),
             FileOf({Header, NotRecognised(Header), QStringLiteral("4Ω,黄,黒,金,金,±5％,")}));
  }

  void openDialogCancelled_data() { saveAsCancelled_data(); }
  void openDialogCancelled() {
    QFETCH(std::optional<QString>, answer);
    const QString earlier = pathOf("earlier.txt");
    QVERIFY(WriteBytes(earlier, ThreeLines));
    // Refusing the question leaves the file unchanged but still makes it the current one, which
    // gives the next dialog a name to offer.
    platform->messageAnswers.push_back(MessageAnswer::Cancel);
    analyse(earlier);

    platform->dialogAnswers.push_back(answer);
    commands->AnalyseFile();

    QCOMPARE(platform->dialogs.size(), 2u);
    QCOMPARE(platform->dialogs.back().initialName, earlier);
    QCOMPARE(platform->messages.size(), 1u); // the first run's confirmation only
    QCOMPARE(ReadBytes(earlier), ThreeLines);
    QVERIFY(platform->opened.empty());
    QCOMPARE(commands->CurrentFilePath(), earlier);
  }

  void confirmationCancelled() {
    const QString path = pathOf("values.txt");
    QVERIFY(WriteBytes(path, ThreeLines));
    platform->messageAnswers.push_back(MessageAnswer::Cancel);

    analyse(path);

    QCOMPARE(platform->messages.size(), 1u);
    QCOMPARE(platform->messages.front().text, Confirmation);
    QCOMPARE(ReadBytes(path), ThreeLines);
    QVERIFY(platform->opened.empty());
    QCOMPARE(commands->CurrentFilePath(), path);
    QCOMPARE(folderEntries(), QStringList{"values.txt"});
    QVERIFY(!commands->isBusy());
  }

  // The session ends while the user is asked: no analysis starts, and the
  // file stays as it was.
  void sessionEndsDuringTheConfirmation() {
    const QString path = pathOf("values.txt");
    QVERIFY(WriteBytes(path, ThreeLines));
    // askTermination says no until the question has been recorded, so the count runs to its end
    // and the end of the session can first be seen once the question is up.
    bool asked = false;
    platform->onMessage = [&](const platform::RecordingPlatform::Message &) { asked = true; };
    platform->askTermination = [&] { return asked; };

    analyse(path);

    QCOMPARE(platform->messages.size(), 1u);
    QCOMPARE(platform->messages.front().text, Confirmation);
    QCOMPARE(platform->progress.size(), 1u); // the count's alone
    QCOMPARE(ReadBytes(path), ThreeLines);
    QVERIFY(platform->opened.empty());
    QCOMPARE(folderEntries(), QStringList{"values.txt"});
  }

  // The count lets events in, now and then rather than for every line; no
  // file command may start meanwhile.
  void commandsRefusedWhileCounting() {
    constexpr int LineCount = 20000;
    const QString path = pathOf("values.txt");
    QByteArray content;
    for (int i = 0; i < LineCount; ++i)
      content += "4700\r\n";
    QVERIFY(WriteBytes(path, content));
    const QString other = pathOf("other.csv");

    QList<bool> busyDuringEvents;
    // Runs inside the analysis whenever it lets events in. The queued answer gives a command that
    // wrongly starts a file to work on, so the checks below would notice a second dialog, an
    // other.csv or a different current path. Clearing the queue keeps the answer from a later
    // dialog.
    platform->onProcessEvents = [&] {
      busyDuringEvents << commands->isBusy();
      platform->dialogAnswers.push_back(other);
      commands->SaveResultAs();
      commands->AppendResult();
      commands->AnalyseFile();
      commands->AnalyseFile(other);
      platform->dialogAnswers.clear();
    };
    analyse(path);
    platform->onProcessEvents = nullptr;

    // An empty list contains no false either, so without this check an analysis that let no events
    // in would pass the next one.
    QVERIFY(!busyDuringEvents.isEmpty());
    QVERIFY(!busyDuringEvents.contains(false));
    // 20000 lines allow fewer than 5000 calls, so letting events in at every line, or even at
    // every fourth, fails.
    QVERIFY2(platform->processEventsCalls < LineCount / 4,
             qPrintable(QString::number(platform->processEventsCalls)));
    QCOMPARE(platform->dialogs.size(), 1u);
    QCOMPARE(platform->messages.size(), 1u);
    QCOMPARE(commands->CurrentFilePath(), path);
    QVERIFY(!QFile::exists(other));
    const QList<QByteArray> lines = ReadBytes(path).split('\n');
    QCOMPARE(lines.size(), LineCount + 2); // header, rows, nothing after the last CR LF
    // Index 0 is the header and 1 to 20000 are the rows, so this is the last row. Splitting at LF
    // leaves its CR in place.
    QCOMPARE(lines.at(LineCount), Cp932(QStringLiteral("4.7ＫΩ,黄,紫,赤,金,±5％,\r")));

    QVERIFY(!commands->isBusy());
    // The refusal has to end with the analysis: the same command now goes through.
    saveAs(other);
    QCOMPARE(ReadBytes(other), FileOf({Header, Row4k7}));
  }

  // What the user confirmed is the file as counted: a line added during the
  // question is not merged into the table; the file keeps it.
  void linesAddedAfterCountAreRefused() {
    const QString path = pathOf("values.txt");
    QVERIFY(WriteBytes(path, "470\r\n"));
    platform->onMessage = [&](const auto &) {
      // The failure shown later is a message too and calls this hook again; the count of one
      // limits the added line to the question.
      if (platform->messages.size() == 1) // the question
        QVERIFY(testing::AppendBytes(path, "4700\r\n"));
    };

    analyse(path);

    QCOMPARE(ReadBytes(path), QByteArray("470\r\n4700\r\n"));
    QCOMPARE(platform->messages.size(), 2u);
    QCOMPARE(platform->messages.back().text, texts::CannotAnalyse(path, texts::Changed));
    QVERIFY(platform->opened.empty());
  }

  void analyseGivenPath() {
    const QString path = pathOf("dropped.txt");
    QVERIFY(WriteBytes(path, ThreeLines));
    // With the path given there is no dialog, but the table, the current file and the opening
    // afterwards are the same as with one.
    commands->AnalyseFile(path);

    QVERIFY(platform->dialogs.empty());
    QCOMPARE(ReadBytes(path), FileOf(ThreeRows));
    QCOMPARE(commands->CurrentFilePath(), path);
    QCOMPARE(platform->opened.size(), 1u);
  }
};

// The owner window is a QWidget and needs a QApplication, which QTEST_MAIN creates when Qt Widgets
// is in use.
QTEST_MAIN(TestFileCommands)
#include "tst_filecommands.moc"
