/*
 * Points the analysis, save-as and append commands at targets that must fail and checks the
 * message, the files and the current path afterwards. A data row names the target and the expected
 * text; the test slot hands it to a check function, under an ordinary user's rights where root
 * would not be refused. The check function builds the target in the case's own folder, queues the
 * dialog answer, runs the command and compares the folder with its earlier state. The file-size
 * and temporary-folder cases change a limit or the environment instead of the target. A folder
 * made read-only has to be unlocked again through cleanup().
 */
#include "ChildProcess.h"
#include "FileCommandsFixture.h"
#include "FileTestHelpers.h"

#include "files/FileCommands.h"
#include "support/MessageChecks.h"
#include "support/RecordingPlatform.h"
#include "support/ShownTexts.h"
#include "support/StateFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

using namespace files;
using platform::MessageButtons;
using platform::MessageIcon;
using testing::Cp932;
using testing::ReadBytes;
using testing::RunWithFileSizeLimit;
using testing::WriteBytes;

namespace {

// What the failing file is; each case builds it in a fresh folder.
enum class Fault {
  ReadOnlyFile,
  Missing,
  ParentIsFile,
  Directory,
  Fifo,
  NulBytes,
  InvalidBytes,
  // In this case and the next the file is still good when it is counted; a hook on the question
  // spoils it before the rewrite. The others are in place before the command starts.
  VanishedAfterCount,
  BinaryAfterCount,
};

const QByteArray Values = "470\r\n4.7\r\nabc\r\n";
// The start of a program file, put in place while the user is asked to confirm.
const QByteArray ElfStart("\x7f"
                          "ELF\x02\x01\x01\0\0\0\r\n\x80\x81",
                          14);

} // namespace

// Lets Fault serve as a column of the test data. The macro has to stand outside any namespace,
// hence here and not beside the enum.
Q_DECLARE_METATYPE(Fault)

// Every failure leaves the user's file byte for byte as it was, names the
// error in a message and lets the program go on.
class TestFileFaults : public QObject, testing::FileCommandsFixture {
  Q_OBJECT

  QString lockedFolder; // made read-only by a case; writable again in cleanup()

  // Why a fault case cannot be shown here, or nullptr.
  static const char *skipReason(const QString &target) {
    // Only a missing device skips a case; a target missing elsewhere can be the very thing the
    // case is about.
    if (target.startsWith(QStringLiteral("/dev/")) && !QFile::exists(target))
      return "no /dev/full here";
    return nullptr;
  }
  // Permission bits do not stop root, so a case that expects error 13 would see the command
  // succeed in a run as root.
  void runAsOrdinaryUser(bool needed, const std::function<void()> &body) {
    if (needed)
      testing::RunAsOrdinaryUser(dir->path(), body);
    else
      body();
  }
  // What a file of /proc says, which a write there would change.
  static QByteArray kernelFileText(const QString &path) {
    // Empty for a target outside /proc, so the comparison before and after the command holds
    // trivially there.
    return path.startsWith(QStringLiteral("/proc/")) ? ReadBytes(path) : QByteArray();
  }
  // A case's target: a device as it stands, anything else in the folder.
  QString targetPath(const QString &target) const {
    // A leading slash marks the device and /proc targets. "earlier.csv/inner.csv" has none and
    // ends up in the folder.
    return target.startsWith('/') ? target : pathOf(target);
  }
  // Holds a value other than the one the commands write, so an overwritten file cannot pass for an
  // untouched one.
  static QByteArray earlierResult() {
    return testing::FileOf({testing::Header, "47Ω,黄,紫,黒,金,±5％"});
  }
  void verifyOnlyMessage(const QString &text) {
    QCOMPARE(testing::ShownMessages(*platform), testing::OnlyMessage(text));
  }
  void lockFolder(const QString &folder) {
    // Noted before the chmod, so that cleanup() restores the folder even if the check fails. Mode
    // 0555 still allows listing and entering the folder, but no new names in it.
    lockedFolder = folder;
    QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0555) == 0);
  }

  // Builds the failing target for a case; returns its path.
  QString prepare(Fault fault) {
    const QString path = pathOf("values.txt");
    switch (fault) {
    case Fault::ReadOnlyFile:
      WriteBytes(path, Values);
      // Reading still works without write permission: the file is counted and confirmed, and the
      // failure comes only when it is to be rewritten.
      QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
      break;
    case Fault::Missing:
      break;
    case Fault::ParentIsFile:
      WriteBytes(path, Values);
      // A path below a regular file, which the system refuses with ENOTDIR, 20.
      return path + QStringLiteral("/inner.txt");
    case Fault::Directory:
      QDir(dir->path()).mkdir("values.txt");
      break;
    case Fault::Fifo:
      ::mkfifo(QFile::encodeName(path).constData(), 0644);
      break;
    case Fault::NulBytes:
      // The size has to be given: without it QByteArray would stop at the first NUL and lose the
      // bytes this case is about.
      WriteBytes(path, QByteArray("470\r\n47\0\0\x01\r\n4700\r\n", 16));
      break;
    case Fault::InvalidBytes:
      // 82 A0 is a valid pair, but 20 cannot be the trail of the lead byte 81. The content thus
      // turns bad only after a good line and a good character.
      WriteBytes(path, QByteArray("470\r\n\x82\xa0\x81\x20\xff\r\n"));
      break;
    case Fault::VanishedAfterCount:
      WriteBytes(path, Values);
      // The hook runs after prepare() has returned, so it keeps its own copy of the path.
      platform->onMessage = [path](const auto &) { QFile::remove(path); };
      break;
    case Fault::BinaryAfterCount:
      WriteBytes(path, Values);
      platform->onMessage = [path](const auto &) { WriteBytes(path, ElfStart); };
      break;
    }
    return path;
  }

  void checkAnalysisFault(Fault fault, bool confirmed, const QString &reason) {
    // The file of an earlier command, which a refused file must not replace
    // as the one that append writes to.
    const QString earlier = pathOf("earlier.csv");
    platform->dialogAnswers.push_back(earlier);
    commands->SaveResultAs();
    const QString path = prepare(fault);
    // Taken after the save and prepare(), so earlier.csv and the target are in the list and only
    // what the analysis adds or removes shows as a difference.
    const QStringList entriesBefore = testing::FolderEntries(dir->path());
    // A pipe would block a reader.
    const bool regularFile = QFileInfo(path).isFile();
    const QByteArray before = regularFile ? ReadBytes(path) : QByteArray();

    platform->dialogAnswers.push_back(path);
    commands->AnalyseFile();
    cleanup();

    const QString failure = texts::CannotAnalyse(path, reason);
    // The question and the failure make two messages; a file refused by the count shows the
    // failure alone. Either way the failure is the last one.
    QCOMPARE(platform->messages.size(), confirmed ? 2u : 1u);
    const auto &message = platform->messages.back();
    QCOMPARE(message.text, failure);
    QCOMPARE(message.title, std::nullopt);
    QCOMPARE(message.buttons, MessageButtons::Ok);
    QCOMPARE(message.icon, MessageIcon::None);
    // The list taken before still has the deleted file in it, so the expected names are given here
    // in full.
    if (fault == Fault::VanishedAfterCount) {
      QVERIFY(!QFile::exists(path));
      QCOMPARE(testing::FolderEntries(dir->path()), QStringList{"earlier.csv"});
    } else {
      // The bytes read before are those from before the hook ran, so the replaced file is compared
      // with what the hook wrote.
      if (fault == Fault::BinaryAfterCount)
        QCOMPARE(ReadBytes(path), ElfStart);
      else if (regularFile)
        QCOMPARE(ReadBytes(path), before);
      QCOMPARE(testing::FolderEntries(dir->path()), entriesBefore);
    }
    QVERIFY(platform->opened.empty());
    // Only a file that was read as text to its end is the current file.
    QCOMPARE(commands->CurrentFilePath(), confirmed ? path : earlier);
    QVERIFY(!commands->isBusy());
  }

  // Builds the whole set of files on each call although a row uses one target at most: the others
  // show that the failed save touched nothing else.
  void checkSaveAsFault(const QString &target, const QString &message) {
    const QByteArray earlier = earlierResult();
    QDir(dir->path()).mkdir("folder");
    QDir(dir->path()).mkdir("locked");
    QVERIFY(WriteBytes(pathOf("earlier.csv"), earlier));
    QVERIFY(WriteBytes(pathOf("locked/earlier.csv"), earlier));
    QVERIFY(WriteBytes(pathOf("read-only.csv"), earlier));
    QFile::setPermissions(pathOf("read-only.csv"), QFile::ReadOwner);
    QCOMPARE(::mkfifo(QFile::encodeName(pathOf("pipe")).constData(), 0644), 0);
    // Locked last, because earlier.csv has to be written into the folder first.
    lockFolder(pathOf("locked"));
    const QString path = targetPath(target);
    const QByteArray kernelText = kernelFileText(path);

    platform->dialogAnswers.push_back(path);
    commands->SaveResultAs();
    // Unlocks the folder before the checks, which leave the function at the first mismatch. When
    // Qt Test calls cleanup() again after the case, the noted path is already empty.
    cleanup();

    QCOMPARE(kernelFileText(path), kernelText);

    verifyOnlyMessage(message);
    QVERIFY(statusTexts.isEmpty());
    // A failed save-as still leaves the chosen path as the current one, unlike an analysis that
    // fails before its question.
    QCOMPARE(commands->CurrentFilePath(), path);
    QCOMPARE(ReadBytes(pathOf("earlier.csv")), earlier);
    QCOMPARE(ReadBytes(pathOf("locked/earlier.csv")), earlier);
    QCOMPARE(ReadBytes(pathOf("read-only.csv")), earlier);
    QCOMPARE(testing::FolderEntries(pathOf("locked")), QStringList{"earlier.csv"});
    QCOMPARE(testing::FolderEntries(dir->path()),
             (QStringList{"earlier.csv", "folder", "locked", "pipe", "read-only.csv"}));
  }

  // Works like checkSaveAsFault with fewer files: earlier.csv is read-only itself and serves as
  // the read-only target, as the parent that is a file and as proof that nothing was written.
  void checkAppendFault(const QString &target, const QString &message) {
    const QByteArray earlier = earlierResult();
    QDir(dir->path()).mkdir("folder");
    QVERIFY(WriteBytes(pathOf("earlier.csv"), earlier));
    QFile::setPermissions(pathOf("earlier.csv"), QFile::ReadOwner);
    QCOMPARE(::mkfifo(QFile::encodeName(pathOf("pipe")).constData(), 0644), 0);
    const QString path = targetPath(target);
    const QByteArray kernelText = kernelFileText(path);

    platform->dialogAnswers.push_back(path);
    commands->AppendResult();

    // For /proc/self/comm a changed text would show that the row had reached the kernel and
    // renamed the process.
    QCOMPARE(kernelFileText(path), kernelText);

    verifyOnlyMessage(message); // and no success message
    QVERIFY(statusTexts.isEmpty());
    // As with save-as, the chosen path becomes the current one although nothing could be written
    // to it.
    QCOMPARE(commands->CurrentFilePath(), path);
    QCOMPARE(ReadBytes(pathOf("earlier.csv")), earlier);
    QCOMPARE(testing::FolderEntries(dir->path()), (QStringList{"earlier.csv", "folder", "pipe"}));
  }
private slots:
  void init() { QVERIFY(startCase()); }
  // Qt Test calls this after each case and the check functions call it by hand; clearing the path
  // gives a second call nothing to do. An ordinary user could not delete the files in a folder
  // left at 0555.
  void cleanup() {
    if (!lockedFolder.isEmpty())
      ::chmod(QFile::encodeName(lockedFolder).constData(), 0755);
    lockedFolder.clear();
  }

  void analysisFault_data() {
    // The numbers in the texts are Linux errno values: 2 is ENOENT, 13 EACCES, 20 ENOTDIR and 21
    // EISDIR.
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<bool>("needsNonRoot");
    QTest::addColumn<bool>("confirmed"); // the failure shows after the confirmation
    QTest::addColumn<QString>("reason");
    // clang-format off
    QTest::newRow("read-only file") << Fault::ReadOnlyFile << true << true << "アクセスが拒否されました (エラー番号 13)。ファイルのアクセス権を確認して下さい。";
    QTest::newRow("deleted before the count") << Fault::Missing << false << false << "ファイルまたはフォルダーが見つかりません (エラー番号 2)。ファイル名を確認して下さい。";
    QTest::newRow("parent is a file") << Fault::ParentIsFile << false << false << "パスの途中にフォルダーではない項目があります (エラー番号 20)。ファイル名を確認して下さい。";
    QTest::newRow("directory") << Fault::Directory << false << false << "ファイルではなくフォルダーです (エラー番号 21)。ファイル名を確認して下さい。";
    QTest::newRow("pipe") << Fault::Fifo << false << false << texts::NotRegularFile;
    QTest::newRow("NUL bytes") << Fault::NulBytes << false << false << texts::NotCp932Text;
    QTest::newRow("invalid CP932 bytes") << Fault::InvalidBytes << false << false << texts::NotCp932Text;
    QTest::newRow("deleted after the count") << Fault::VanishedAfterCount << false << true << "ファイルまたはフォルダーが見つかりません (エラー番号 2)。ファイル名を確認して下さい。";
    QTest::newRow("binary after the count") << Fault::BinaryAfterCount << false << true << texts::NotCp932Text;
    // clang-format on
  }
  void analysisFault() {
    QFETCH(Fault, fault);
    QFETCH(bool, needsNonRoot);
    QFETCH(bool, confirmed);
    QFETCH(QString, reason);
    runAsOrdinaryUser(needsNonRoot, [&] { checkAnalysisFault(fault, confirmed, reason); });
  }
  // The file system refuses to let the rows grow past what the file holds.
  void analysisFileSizeLimit() {
    const QString path = pathOf("values.txt");
    QByteArray content;
    for (int i = 0; i < 2000; ++i)
      content += "4700\r\n";
    QVERIFY(WriteBytes(path, content));
    const QString failure =
        texts::CannotAnalyse(path, QStringLiteral("ファイルが大きすぎます (エラー番号 27)。"));

    // 2000 lines of 6 bytes make 12000, so the limit is 13000. A result row takes 28 bytes in
    // CP932 with its line end, 56000 for all of them, so the limit is reached when only part of
    // the rows is written.
    const int result = RunWithFileSizeLimit(content.size() + 1000, [&] {
      commands->AnalyseFile(path);
      // The body reports by number, 0 for success and 1 to 3 for the check that failed, and the
      // QCOMPARE after the call shows which.
      if (platform->messages.size() != 2)
        return 1;
      if (platform->messages.back().text != failure)
        return 2;
      return platform->opened.empty() ? 0 : 3;
    });

    QCOMPARE(result, 0);
    QCOMPARE(ReadBytes(path), content);
    QCOMPARE(testing::FolderEntries(dir->path()), QStringList{"values.txt"});
  }

  void saveAsFault_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("needsNonRoot");
    QTest::addColumn<QString>("message");
    // clang-format off
    QTest::newRow("directory") << "folder" << false << "File_Save Error-21";
    QTest::newRow("parent is a file") << "earlier.csv/inner.csv" << false << "File_Save Error-20";
    QTest::newRow("read-only file") << "read-only.csv" << true << "File_Save Error-13";
    // Here the folder refuses the new name, while in the row before the file itself refuses to be
    // written; both give 13.
    QTest::newRow("new file in a read-only folder") << "locked/new.csv" << true << "File_Save Error-13";
    // Nothing reads the pipe: waiting for a reader would freeze the window.
    QTest::newRow("pipe without a reader") << "pipe" << false << "File_Save Error-6";
    // /dev/full can be opened, but writes to it fail with ENOSPC, 28, so this error comes from the
    // writing and not from the opening.
    QTest::newRow("full disk") << "/dev/full" << false << "File_Save Error-28";
    // Writing there renames this very process.
    QTest::newRow("file of the kernel") << "/proc/self/comm" << false << "File_Save Error-6";
    // clang-format on
  }
  void saveAsFault() {
    QFETCH(QString, target);
    QFETCH(bool, needsNonRoot);
    QFETCH(QString, message);
    // Decided here and not in checkSaveAsFault, since QSKIP returns only from the function it
    // stands in.
    if (const char *reason = skipReason(target))
      QSKIP(reason);
    runAsOrdinaryUser(needsNonRoot, [&] { checkSaveAsFault(target, message); });
  }
  // A save that fails half-way leaves the earlier file whole.
  void saveAsFileSizeLimit() {
    const QString path = pathOf("result.csv");
    const QByteArray earlier = QByteArray(30, 'x') + "\r\n";
    QVERIFY(WriteBytes(path, earlier));

    // 30 x's and CR LF make 32 bytes, which is also the limit: the file as it stands fits, but the
    // header and the row do not, and the write fails with EFBIG, 27.
    const int result = RunWithFileSizeLimit(earlier.size(), [&] {
      platform->dialogAnswers.push_back(path);
      commands->SaveResultAs();
      // Save-as asks no question through a message, so the failure is the only one.
      if (platform->messages.size() != 1)
        return 1;
      if (platform->messages.front().text != QStringLiteral("File_Save Error-27"))
        return 2;
      return statusTexts.isEmpty() ? 0 : 3;
    });

    QCOMPARE(result, 0);
    QCOMPARE(ReadBytes(path), earlier);
    QCOMPARE(testing::FolderEntries(dir->path()), QStringList{"result.csv"});
  }

  // A file with a second name is rewritten in place, through a work file in
  // the temporary folder. When there is none, the analysis names that folder
  // and what to do, not the user's file; save-as shows the error's number
  // with the same sentences.
  void unusableTemporaryFolder() {
    const QString path = pathOf("values.txt");
    QVERIFY(WriteBytes(path, Values));
    // Putting a new file in the place of values.txt would leave link.txt with the old content, so
    // the two names would no longer be one file.
    QCOMPARE(::link(QFile::encodeName(path).constData(),
                    QFile::encodeName(pathOf("link.txt")).constData()),
             0);
    const QString missing = pathOf("missing");
    const QByteArray saved = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(missing));
    platform->dialogAnswers.push_back(path);
    commands->AnalyseFile();
    platform->dialogAnswers.push_back(path);
    commands->SaveResultAs();
    // TMPDIR is put back before the first check, because a failed check returns at once and would
    // leave the missing folder to the cases that follow. An unset variable reads as empty and is
    // unset again.
    if (saved.isEmpty())
      qunsetenv("TMPDIR");
    else
      qputenv("TMPDIR", saved);

    QCOMPARE(platform->messages.size(), 3u); // the question, then the two failures
    const QString sentences =
        QStringLiteral("一時フォルダー ") + missing +
        QStringLiteral(" を使えません。ファイルまたはフォルダーが見つかりません (エラー番号 "
                       "2)。環境変数 TMPDIR に、書き込めるフォルダーを指定して下さい。");
    QCOMPARE(platform->messages[1].text,
             path + QStringLiteral("\r\nを解析できませんでした。\r\n") + sentences);
    QCOMPARE(platform->messages[2].text, QStringLiteral("File_Save Error-2\r\n") + sentences);
    // Neither command got as far as changing the content, which both names share.
    QCOMPARE(ReadBytes(path), Values);
    QCOMPARE(testing::FolderEntries(dir->path()), (QStringList{"link.txt", "values.txt"}));
  }

  void appendFault_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("needsNonRoot");
    QTest::addColumn<QString>("message");
    // clang-format off
    QTest::newRow("full disk") << "/dev/full" << false << "File_SaveAdd Error-28";
    QTest::newRow("directory") << "folder" << false << "File_SaveAdd Error-21";
    QTest::newRow("parent is a file") << "earlier.csv/inner.csv" << false << "File_SaveAdd Error-20";
    QTest::newRow("read-only file") << "earlier.csv" << true << "File_SaveAdd Error-13";
    QTest::newRow("pipe without a reader") << "pipe" << false << "File_SaveAdd Error-6";
    QTest::newRow("file of the kernel") << "/proc/self/comm" << false << "File_SaveAdd Error-6";
    // No such file exists, and still the expected number is 6 and not 2: the place alone is enough
    // for the refusal.
    QTest::newRow("new file among the kernel's") << "/proc/self/result.csv" << false << "File_SaveAdd Error-6";
    // clang-format on
  }
  void appendFault() {
    QFETCH(QString, target);
    QFETCH(bool, needsNonRoot);
    QFETCH(QString, message);
    if (const char *reason = skipReason(target))
      QSKIP(reason);
    runAsOrdinaryUser(needsNonRoot, [&] { checkAppendFault(target, message); });
  }
};

// No case here creates a widget, so a main with a QCoreApplication is enough and the tests need no
// display.
QTEST_GUILESS_MAIN(TestFileFaults)
#include "tst_filefaults.moc"
