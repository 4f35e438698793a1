#include "CliProcess.h"
#include "RawCli.h"

#include "../files/ChildProcess.h"

#include "files/FileAnalysis.h"
#include "support/ShownTexts.h"
#include "support/StateFolder.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

using testing::ReadBytes;
using testing::RunCli;
using testing::WriteBytes;

namespace {

QByteArray cp932(const QString &text) {
  return QStringEncoder("CP932").encode(text);
}

// What the window's file analysis makes of these bytes.
QByteArray windowRows(const QTemporaryDir &folder, const QByteArray &bytes) {
  const QString path = folder.filePath(QStringLiteral("window.txt"));
  WriteBytes(path, bytes);
  const files::AnalysisError error = files::ReplaceWithRows(path);
  if (error)
    return {};
  return ReadBytes(path);
}

// Permissions hold for an ordinary user only: as root (CI), the program runs
// as nobody.
constexpr uid_t NobodyId = 65534;

testing::CliRun runAsUser(const QString &folder, const QStringList &arguments) {
  QProcess process;
  process.setWorkingDirectory(folder);
  if (::geteuid() == 0)
    testing::LendStateFolderTo(NobodyId);
  if (::geteuid() == 0)
    process.setChildProcessModifier([] {
      if (::setgroups(0, nullptr) != 0 || ::setgid(NobodyId) != 0 || ::setuid(NobodyId) != 0)
        ::_exit(99);
    });
  process.start(QStringLiteral(OHMIRA_CLI_PATH), arguments);
  process.closeWriteChannel();
  process.waitForFinished(60000);
  if (::geteuid() == 0)
    testing::ReclaimStateFolder();
  return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

// Names come sorted, which the expected lists rely on. Hidden files are included so that a
// leftover temporary file with a leading dot is noticed.
QStringList namesIn(const QTemporaryDir &folder) {
  return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

} // namespace

class TestCliConvert : public QObject {
  Q_OBJECT

  // Journals of the rewrites in place go there, for the whole suite.
  const testing::PrivateStateFolder stateFolder_;

private slots:
  void sameRowsAsTheWindow_data() {
    QTest::addColumn<QByteArray>("input");
    // clang-format off
    QTest::newRow("values, CR LF") << QByteArray("470\r\n4.7\r\nabc\r\n");
    QTest::newRow("values, LF, no last line end") << QByteArray("4700\n47\n5\n1000000\n330.5");
    QTest::newRow("lone CR") << QByteArray("12\r34\r");
    QTest::newRow("empty file") << QByteArray();
    QTest::newRow("empty lines") << QByteArray("\r\n\r\n\n");
    QTest::newRow("long lines") << QByteArray("123456789012\n1200000000000\n12345678901\n");
    QTest::newRow("CP932 text") << cp932(QStringLiteral("４７００\r\n抵抗\r\n47ｋ\r\n"));
    QTest::newRow("blanks at the line ends") << cp932(QStringLiteral("2200 \r\n\t330\u3000\r\n 抵抗 \r\n"));
    QTest::newRow("UTF-8 with byte-order mark") << QByteArray("\xEF\xBB\xBF") + QStringLiteral("4700\n抵抗\n").toUtf8();
    QTest::newRow("already analysed") << cp932(texts::ResultHeader + QStringLiteral("\r\n470Ω,黄,紫,茶,金,±5％,\r\n"));
    // clang-format on
  }
  // The same bytes as the window's analysis, to standard output, to a file
  // and from standard input; the input is left as it was.
  void sameRowsAsTheWindow() {
    QFETCH(QByteArray, input);
    QTemporaryDir folder;
    const QByteArray expected = windowRows(folder, input);
    QVERIFY(!expected.isEmpty());
    const QString path = folder.filePath(QStringLiteral("values.txt"));
    WriteBytes(path, input);

    const testing::CliRun toStandardOutput = RunCli({"convert", path});
    QCOMPARE(toStandardOutput.exitCode, 0);
    QCOMPARE(toStandardOutput.out, expected);
    QVERIFY(toStandardOutput.err.isEmpty());

    const QString out = folder.filePath(QStringLiteral("table.csv"));
    const testing::CliRun toFile = RunCli({"convert", path, "-o", out});
    QCOMPARE(toFile.exitCode, 0);
    QVERIFY(toFile.out.isEmpty());
    QCOMPARE(ReadBytes(out), expected);

    const testing::CliRun fromStandardInput = RunCli({"convert", "-"}, input);
    QCOMPARE(fromStandardInput.exitCode, 0);
    QCOMPARE(fromStandardInput.out, expected);

    QCOMPARE(ReadBytes(path), input);
  }

  // --in-place is the window's replace: the same file, the same bytes.
  void inPlace() {
    QTemporaryDir folder;
    const QByteArray input("470\r\n4.7\r\nabc\r\n");
    const QByteArray expected = windowRows(folder, input);
    const QString path = folder.filePath(QStringLiteral("values.txt"));
    WriteBytes(path, input);
    const QString link = folder.filePath(QStringLiteral("link.txt"));
    QVERIFY(::link(QFile::encodeName(path).constData(), QFile::encodeName(link).constData()) == 0);
    const testing::CliRun run = RunCli({"convert", "--in-place", path});
    QCOMPARE(run.exitCode, 0);
    QVERIFY(run.out.isEmpty());
    QCOMPARE(ReadBytes(path), expected);
    // The window's replace keeps no hard link; what it does, this does.
    QCOMPARE(namesIn(folder), QStringList({"link.txt", "values.txt", "window.txt"}));
  }

  // A file that is UTF-8 text but not CP932 text is UTF-8, as in the window,
  // whichever way it is converted. A stream cannot be read ahead: it is
  // CP932 unless it begins with the mark, and refused at its first line
  // that is not.
  void utf8WithoutTheMark() {
    QTemporaryDir folder;
    const QByteArray input = QStringLiteral("47Ω\n抵抗\n").toUtf8();
    const QByteArray expected = windowRows(folder, input);
    QCOMPARE(expected,
             cp932(texts::ResultHeader + QStringLiteral("\r\n470Ω,黄,紫,茶,金,±5％,\r\n抵抗") +
                   texts::NotRecognisedRemark + QStringLiteral("\r\n")));
    const QString path = folder.filePath(QStringLiteral("values.txt"));
    WriteBytes(path, input);

    const testing::CliRun toStandardOutput = RunCli({"convert", path});
    QCOMPARE(toStandardOutput.exitCode, 0);
    QCOMPARE(toStandardOutput.out, expected);
    const QString out = folder.filePath(QStringLiteral("table.csv"));
    const testing::CliRun toFile = RunCli({"convert", path, "-o", out});
    QCOMPARE(toFile.exitCode, 0);
    QCOMPARE(ReadBytes(out), expected);
    const testing::CliRun inPlace = RunCli({"convert", "--in-place", path});
    QCOMPARE(inPlace.exitCode, 0);
    QCOMPARE(ReadBytes(path), expected);

    const testing::CliRun fromStandardInput = RunCli({"convert", "-"}, input);
    QCOMPARE(fromStandardInput.exitCode, 1); // bad input
  }

  // UTF-8 lines and rows: the window's rows, in UTF-8.
  void utf8() {
    QTemporaryDir folder;
    const QString lines = QStringLiteral("４７００\n470\n抵抗\n");
    // The window's rows come out in CP932, so the same lines go in as CP932 and both results are
    // compared as decoded text.
    const QByteArray expected = windowRows(folder, cp932(lines));
    const testing::CliRun run = RunCli({"convert", "--encoding", "utf-8"}, lines.toUtf8());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(QString::fromUtf8(run.out), QStringDecoder("CP932").decode(expected));
  }

  // A file the window would refuse is refused before anything is written:
  // nothing on standard output, the output file as it was, no leftover.
  void refusedFile_data() {
    QTest::addColumn<QByteArray>("input");
    // clang-format off
    QTest::newRow("NUL byte") << QByteArray("470\r\n4\0007\r\n", 9);
    QTest::newRow("not CP932") << QByteArray("470\r\n\x82\r\n");
    QTest::newRow("not UTF-8 after the mark") << QByteArray("\xEF\xBB\xBF" "470\n\xFF\n");
    // clang-format on
  }
  void refusedFile() {
    QFETCH(QByteArray, input);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("values.txt"));
    WriteBytes(path, input);
    const QString out = folder.filePath(QStringLiteral("table.csv"));
    WriteBytes(out, "kept\n");

    const testing::CliRun toStandardOutput = RunCli({"convert", path});
    QCOMPARE(toStandardOutput.exitCode, 1);
    QVERIFY(toStandardOutput.out.isEmpty());
    QVERIFY(toStandardOutput.err.contains("values.txt"));

    const testing::CliRun toFile = RunCli({"convert", path, "-o", out});
    QCOMPARE(toFile.exitCode, 1);
    QCOMPARE(ReadBytes(out), QByteArray("kept\n"));
    QCOMPARE(ReadBytes(path), input);
    QCOMPARE(namesIn(folder), QStringList({"table.csv", "values.txt"}));
  }

  void usageAndMissingFiles_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("standardInput"); // a file of the folder, or none
    // clang-format off
    QTest::newRow("missing file") << QStringList{"convert", "nothing.txt"} << 1 << QString();
    QTest::newRow("a folder") << QStringList{"convert", "."} << 1 << QString();
    QTest::newRow("output is the input") << QStringList{"convert", "values.txt", "-o", "values.txt"} << 2 << QString();
    QTest::newRow("output is a hard link of it") << QStringList{"convert", "values.txt", "-o", "link.txt"} << 2 << QString();
    QTest::newRow("in place from standard input") << QStringList{"convert", "--in-place"} << 2 << QString();
    QTest::newRow("in place and -o") << QStringList{"convert", "--in-place", "values.txt", "-o", "x.csv"} << 2 << QString();
    QTest::newRow("bad encoding") << QStringList{"convert", "values.txt", "--encoding", "latin1"} << 2 << QString();
    QTest::newRow("two files") << QStringList{"convert", "values.txt", "link.txt"} << 2 << QString();
    QTest::newRow("no --json") << QStringList{"convert", "values.txt", "--json"} << 2 << QString();
    QTest::newRow("output is standard input") << QStringList{"convert", "-", "-o", "values.txt"} << 2 << QStringLiteral("values.txt");
    QTest::newRow("output is standard input, no name") << QStringList{"convert", "-o", "values.txt"} << 2 << QStringLiteral("values.txt");
    QTest::newRow("output is /dev/stdin") << QStringList{"convert", "-", "-o", "/dev/stdin"} << 2 << QStringLiteral("values.txt");
    QTest::newRow("output is a hard link of standard input") << QStringList{"convert", "-", "-o", "link.txt"} << 2 << QStringLiteral("values.txt");
    // clang-format on
  }
  // A faulty refusal would write the rows onto the input as it is read, the
  // file growing without end: in a small disk of the test's own.
  void usageAndMissingFiles() {
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, standardInput);
    QTemporaryDir folder;
    const int result = testing::RunOnSmallDisk(folder.path(), "2m", [&] {
      const QByteArray input("470\r\n");
      WriteBytes(folder.filePath(QStringLiteral("values.txt")), input);
      QVERIFY(::link(QFile::encodeName(folder.filePath(QStringLiteral("values.txt"))).constData(),
                     QFile::encodeName(folder.filePath(QStringLiteral("link.txt"))).constData()) ==
              0);
      const int in = standardInput.isEmpty()
                         ? -1
                         : ::open(QFile::encodeName(folder.filePath(standardInput)).constData(),
                                  O_RDONLY | O_CLOEXEC);
      QByteArrayList words;
      for (const QString &argument : arguments)
        words << QFile::encodeName(argument);
      const testing::RawRun run =
          testing::RunCliBytes(words, in, -1, QFile::encodeName(folder.path()));
      if (in >= 0)
        ::close(in);
      QCOMPARE(run.exitCode, exitCode);
      QVERIFY(run.out.isEmpty());
      QVERIFY(!run.err.isEmpty());
      QCOMPARE(ReadBytes(folder.filePath(QStringLiteral("values.txt"))), input);
      QCOMPARE(namesIn(folder), QStringList({"link.txt", "values.txt"}));
    });
    VERIFY_SMALL_DISK_RUN(result);
  }

  // Files the user may not read or write: exit 1, nothing on standard
  // output, every file as it was and nothing new beside them.
  void permissionFaults_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("valuesMode");
    QTest::addColumn<int>("tableMode"); // 0: no table.csv
    QTest::addColumn<int>("folderMode");
    // clang-format off
    QTest::newRow("unreadable input") << QStringList{"convert", "values.txt"} << 0 << 0 << 0777;
    QTest::newRow("unreadable input to a file") << QStringList{"convert", "values.txt", "-o", "new.csv"} << 0 << 0 << 0777;
    QTest::newRow("read-only output file") << QStringList{"convert", "values.txt", "-o", "table.csv"} << 0644 << 0444 << 0777;
    QTest::newRow("read-only folder") << QStringList{"convert", "values.txt", "-o", "new.csv"} << 0644 << 0 << 0555;
    QTest::newRow("in place, read-only file") << QStringList{"convert", "--in-place", "values.txt"} << 0444 << 0 << 0777;
    // clang-format on
  }
  void permissionFaults() {
    QFETCH(QStringList, arguments);
    QFETCH(int, valuesMode);
    QFETCH(int, tableMode);
    QFETCH(int, folderMode);
    QTemporaryDir folder;
    const QString values = folder.filePath(QStringLiteral("values.txt"));
    const QString table = folder.filePath(QStringLiteral("table.csv"));
    WriteBytes(values, "470\r\n");
    QCOMPARE(::chmod(QFile::encodeName(values).constData(), mode_t(valuesMode)), 0);
    QStringList names{"values.txt"};
    if (tableMode != 0) {
      WriteBytes(table, "kept\n");
      QCOMPARE(::chmod(QFile::encodeName(table).constData(), mode_t(tableMode)), 0);
      names.prepend("table.csv");
    }
    QCOMPARE(::chmod(QFile::encodeName(folder.path()).constData(), mode_t(folderMode)), 0);

    const testing::CliRun run = runAsUser(folder.path(), arguments);
    QCOMPARE(::chmod(QFile::encodeName(folder.path()).constData(), 0700), 0);
    QCOMPARE(run.exitCode, 1);
    QVERIFY(run.out.isEmpty());
    QVERIFY(!run.err.isEmpty());
    QCOMPARE(namesIn(folder), names);
    QCOMPARE(ReadBytes(values), QByteArray("470\r\n"));
    if (tableMode != 0)
      QCOMPARE(ReadBytes(table), QByteArray("kept\n"));
  }

  // A writable file in a folder the user may not write to is converted where
  // it is, nothing made beside it.
  void inPlaceInReadOnlyFolder() {
    QTemporaryDir folder;
    const QString values = folder.filePath(QStringLiteral("values.txt"));
    WriteBytes(values, "470\r\n");
    QCOMPARE(::chmod(QFile::encodeName(values).constData(), 0666), 0);
    QCOMPARE(::chmod(QFile::encodeName(folder.path()).constData(), 0555), 0);

    const testing::CliRun run = runAsUser(folder.path(), {"convert", "--in-place", "values.txt"});
    QCOMPARE(::chmod(QFile::encodeName(folder.path()).constData(), 0700), 0);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(namesIn(folder), QStringList{"values.txt"});
    QCOMPARE(ReadBytes(values),
             cp932(texts::ResultHeader + QStringLiteral("\r\n470Ω,黄,紫,茶,金,±5％,\r\n")));
  }

  // SIGTERM stops a conversion to a file like a cancel: no output file, no
  // temporary file left beside it.
  void terminatedLeavesNothing() {
    QTemporaryDir folder;
    const QString out = folder.filePath(QStringLiteral("table.csv"));
    QProcess process;
    // Reading from the pipe keeps the conversion unfinished for as long as the pipe is open.
    process.start(QStringLiteral(OHMIRA_CLI_PATH), {"convert", "-", "-o", out});
    QVERIFY(process.waitForStarted());
    const QByteArray block = QByteArray("4700\n").repeated(20000);
    process.write(block);
    process.waitForBytesWritten();
    // The work file has no name: the rows have begun once the program holds
    // a file of the folder open.
    const auto holdsWorkFile = [&] {
      const QString fds = QStringLiteral("/proc/%1/fd").arg(process.processId());
      // QDir::System is needed because the link of an unnamed file points to no existing path, and
      // QDir lists such broken links only with that filter.
      for (const QString &fd :
           QDir(fds).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        char target[4096];
        const ssize_t size =
            ::readlink(QFile::encodeName(fds + u'/' + fd).constData(), target, sizeof target);
        // readlink writes no closing zero byte, so the length it returns bounds the text. For a
        // file without a name, Linux still gives a path that starts with the folder it was made
        // in.
        if (size > 0 && QFile::decodeName(QByteArray(target, size)).startsWith(folder.path()))
          return true;
      }
      return false;
    };
    // Waiting for the open file makes sure the signal arrives during the conversion and not while
    // the program is still starting.
    QTRY_VERIFY(holdsWorkFile());
    ::kill(pid_t(process.processId()), SIGTERM);
    // The signal is noticed between lines; more lines bring the next check.
    for (int i = 0; i < 50 && process.state() == QProcess::Running; ++i) {
      // The loop ends as soon as the program stops. The limit of 50 rounds, each waiting up to 20
      // ms for the end, keeps a program that ignores the signal from being fed forever.
      process.write(block);
      process.waitForBytesWritten();
      process.waitForFinished(20);
    }
    process.closeWriteChannel();
    // waitForFinished returns false for a process that has already ended, so it is called only
    // while one is left.
    if (process.state() != QProcess::NotRunning)
      QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    // SIGTERM is 15, so the status is 143, the value a shell reports for a process ended by it.
    // The normal exit checked above shows that the program caught the signal and left by itself.
    QCOMPARE(process.exitCode(), 128 + SIGTERM);
    QVERIFY(process.readAllStandardOutput().isEmpty());
    QCOMPARE(QString::fromUtf8(process.readAllStandardError()),
             QStringLiteral("ohmira-cli: 標準入力の変換を中断しました。\n"));
    QCOMPARE(namesIn(folder), QStringList());
  }
};

QTEST_GUILESS_MAIN(TestCliConvert)
#include "tst_cliconvert.moc"
