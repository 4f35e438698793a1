#include "CliProcess.h"
#include "RawCli.h"

#include "../files/ChildProcess.h"
#include "support/ShownTexts.h"
#include "support/StateFolder.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using testing::ReadBytes;
using testing::RunCli;
using testing::WriteBytes;

namespace {

QByteArray encoded(const QString &path) {
  return QFile::encodeName(path);
}

const QByteArray Values("470\r\n");

QByteArray table() {
  return QStringEncoder("CP932").encode(texts::ResultHeader +
                                        QStringLiteral("\r\n470Ω,黄,紫,茶,金,±5％,\r\n"));
}

// Who owns the link planted in the sticky folder.
enum class LinkOwner { User, Nobody, NobodyOwningTheFolder };

} // namespace

// Where the companion's rows may go, and where they never do.
class TestCliOutputs : public QObject {
  Q_OBJECT

  const testing::PrivateStateFolder stateFolder_;

private slots:
  // A link in a sticky folder everybody may write to leads the rows only
  // where the kernel's protected-symlinks rule would follow it: a link of
  // the user's own or of the folder's owner, never one another user planted.
  void linkInAStickyFolder_data() {
    QTest::addColumn<LinkOwner>("owner");
    QTest::addColumn<bool>("dangling");
    QTest::addColumn<bool>("followed");
    QTest::addColumn<bool>("toFolder"); // the link leads to the file's folder, not to the file
    // clang-format off
    QTest::newRow("nobody's link to root's file") << LinkOwner::Nobody << false << false << false;
    QTest::newRow("nobody's dangling link") << LinkOwner::Nobody << true << false << false;
    QTest::newRow("own link") << LinkOwner::User << false << true << false;
    QTest::newRow("own dangling link") << LinkOwner::User << true << true << false;
    QTest::newRow("link of the folder's owner") << LinkOwner::NobodyOwningTheFolder << false << true << false;
    QTest::newRow("nobody's link to root's folder") << LinkOwner::Nobody << false << false << true;
    QTest::newRow("nobody's link to root's folder, a new file") << LinkOwner::Nobody << true << false << true;
    QTest::newRow("own link to a folder") << LinkOwner::User << false << true << true;
    // clang-format on
  }
  void linkInAStickyFolder() {
    QFETCH(LinkOwner, owner);
    QFETCH(bool, dangling);
    QFETCH(bool, followed);
    QFETCH(bool, toFolder);
    if (owner != LinkOwner::User && !testing::RunningAsRoot())
      QSKIP("only root can give a link to another user");
    QTemporaryDir base;
    const QString sticky = base.filePath(QStringLiteral("sticky"));
    const QString files = base.filePath(QStringLiteral("files"));
    QVERIFY(QDir().mkdir(sticky) && QDir().mkdir(files));
    QCOMPARE(::chmod(encoded(sticky).constData(), 01777), 0);
    const QString target = files + QString::fromUtf16(dangling ? u"/new.csv" : u"/kept.csv");
    const QByteArray earlier("root's own text\n");
    if (!dangling)
      WriteBytes(target, earlier);
    const QString link = sticky + QStringLiteral("/out.csv");
    QCOMPARE(::symlink(encoded(toFolder ? files : target).constData(), encoded(link).constData()),
             0);
    const QString output = toFolder ? link + u'/' + QFileInfo(target).fileName() : link;
    if (owner != LinkOwner::User)
      QCOMPARE(::lchown(encoded(link).constData(), testing::NobodyId, testing::NobodyId), 0);
    if (owner == LinkOwner::NobodyOwningTheFolder)
      QCOMPARE(::chown(encoded(sticky).constData(), testing::NobodyId, testing::NobodyId), 0);
    const QString values = base.filePath(QStringLiteral("a.txt"));
    WriteBytes(values, Values);

    const testing::CliRun run = RunCli({"convert", values, "-o", output});
    QCOMPARE(run.exitCode, followed ? 0 : 1);
    QCOMPARE(run.err.isEmpty(), followed);
    QCOMPARE(QFileInfo(link).isSymLink(), true);
    QCOMPARE(QDir(sticky).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                    QDir::NoDotAndDotDot),
             QStringList{"out.csv"});
    if (followed)
      QCOMPARE(ReadBytes(target), table());
    else if (dangling)
      QVERIFY(!QFileInfo::exists(target));
    else
      QCOMPARE(ReadBytes(target), earlier);
  }

  // Writing a file of /proc or /sys asks the kernel to change something:
  // refused, while devices such as /dev/null and a terminal stay writable.
  void filesOfTheKernel_data() {
    QTest::addColumn<QString>("output");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<bool>("tableOnStandardOutput");
    // clang-format off
    QTest::newRow("the program's own name") << "/proc/self/comm" << 1 << false;
    QTest::newRow("a new file among the kernel's") << "/sys/kernel/table.csv" << 1 << false;
    QTest::newRow("/dev/null") << "/dev/null" << 0 << false;
    QTest::newRow("/dev/stdout, a pipe") << "/dev/stdout" << 0 << true;
    // clang-format on
  }
  void filesOfTheKernel() {
    QFETCH(QString, output);
    QFETCH(int, exitCode);
    QFETCH(bool, tableOnStandardOutput);
    QTemporaryDir folder;
    const QString values = folder.filePath(QStringLiteral("a.txt"));
    WriteBytes(values, Values);
    const testing::CliRun run = RunCli({"convert", values, "-o", output});
    QCOMPARE(run.exitCode, exitCode);
    QCOMPARE(run.out, tableOnStandardOutput ? table() : QByteArray());
    // Refused as a kind of file nothing is written to (ENXIO), before any try.
    if (exitCode != 0)
      QCOMPARE(QString::fromUtf8(run.err),
               QStringLiteral("ohmira-cli: %1 に書き込めませんでした。この種類のファイルは開けませ"
                              "ん (エラー番号 6)。\n")
                   .arg(output));
  }

  // The host name, in a name space of the test's own so that a fault could
  // only rename that.
  void hostNameIsNotWritten() {
    QTemporaryDir folder;
    const QString values = folder.filePath(QStringLiteral("a.txt"));
    WriteBytes(values, Values);
    QStringList unshare{QStringLiteral("--uts")};
    if (!testing::RunningAsRoot())
      unshare << QStringLiteral("--map-root-user");
    QProcess process;
    process.start(QStringLiteral("unshare"),
                  unshare << QStringLiteral("sh") << QStringLiteral("-c")
                          << QStringLiteral("hostname ohmira-test && \"$0\" convert \"$1\" -o "
                                            "/proc/sys/kernel/hostname; echo \"exit $?\"; "
                                            "cat /proc/sys/kernel/hostname")
                          << QStringLiteral(OHMIRA_CLI_PATH) << values);
    QVERIFY(process.waitForFinished(60000));
    if (process.exitCode() != 0 && !testing::RunningAsRoot())
      QSKIP("no user namespaces here to own a host name in");
    QCOMPARE(process.exitCode(), 0);
    QCOMPARE(process.readAllStandardOutput(), QByteArray("exit 1\nohmira-test\n"));
  }

  // Standard output that is the input file itself would grow without end as
  // it is read: refused at once, in a small disk of the test's own that such
  // a fault could only fill.
  void standardOutputIsTheInput_data() {
    QTest::addColumn<QByteArrayList>("arguments");
    QTest::addColumn<bool>("inputRedirected"); // < f.txt
    QTest::addColumn<int>("outputFlags");      // for > f.txt
    // clang-format off
    QTest::newRow("convert f.txt >> f.txt") << QByteArrayList{"convert", "f.txt"} << false << int(O_WRONLY | O_APPEND);
    QTest::newRow("convert - < f.txt >> f.txt") << QByteArrayList{"convert", "-"} << true << int(O_WRONLY | O_APPEND);
    QTest::newRow("convert < f.txt >> f.txt") << QByteArrayList{"convert"} << true << int(O_WRONLY | O_APPEND);
    QTest::newRow("convert f.txt 1<> f.txt") << QByteArrayList{"convert", "f.txt"} << false << int(O_RDWR);
    QTest::newRow("-o f.txt, standard output the same") << QByteArrayList{"convert", "f.txt", "-o", "f.txt"} << false << int(O_WRONLY | O_APPEND);
    // clang-format on
  }
  void standardOutputIsTheInput() {
    QFETCH(QByteArrayList, arguments);
    QFETCH(bool, inputRedirected);
    QFETCH(int, outputFlags);
    QTemporaryDir folder;
    const int result = testing::RunOnSmallDisk(folder.path(), "2m", [&] {
      const QByteArray file = encoded(folder.filePath(QStringLiteral("f.txt")));
      WriteBytes(QFile::decodeName(file), QByteArray("470\r\n").repeated(1000));
      const int output = ::open(file.constData(), outputFlags | O_CLOEXEC);
      const int input = inputRedirected ? ::open(file.constData(), O_RDONLY | O_CLOEXEC) : -1;
      QVERIFY(output >= 0);
      const testing::RawRun run =
          testing::RunCliBytes(arguments, input, output, encoded(folder.path()));
      ::close(output);
      if (input >= 0)
        ::close(input);
      QCOMPARE(run.exitCode, 2);
      QVERIFY(!run.err.isEmpty());
      QCOMPARE(ReadBytes(QFile::decodeName(file)), QByteArray("470\r\n").repeated(1000));
    });
    VERIFY_SMALL_DISK_RUN(result);
  }

  // Names that are no UTF-8, from an old archive: read and written under
  // the very same bytes, and shown with the bytes that are no text escaped.
  void namesThatAreNoUtf8_data() {
    QTest::addColumn<QByteArray>("stem");
    QTest::addColumn<QString>("shown");
    QTest::newRow("Latin-1") << QByteArray("caf\xE9") << QStringLiteral("caf\\xE9");
    QTest::newRow("Shift_JIS") << QByteArray("\x83\x5C") << QStringLiteral("\\x83\\");
  }
  void namesThatAreNoUtf8() {
    QFETCH(QByteArray, stem);
    QFETCH(QString, shown);
    QTemporaryDir folder;
    const QByteArray where = encoded(folder.path()) + '/';
    // Qt cannot remove what it cannot name.
    const auto removeNames = qScopeGuard([&] {
      for (const char *suffix : {".txt", ".csv"})
        ::unlink(where + stem + suffix);
    });
    const int values = ::open(where + stem + ".txt", O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    QVERIFY(values >= 0);
    QCOMPARE(::write(values, Values.constData(), size_t(Values.size())), Values.size());
    ::close(values);
    const QByteArray workFolder = encoded(folder.path());

    const testing::RawRun toStandardOutput =
        testing::RunCliBytes({"convert", stem + ".txt"}, -1, -1, workFolder);
    QCOMPARE(toStandardOutput.exitCode, 0);
    QCOMPARE(toStandardOutput.out, table());

    const testing::RawRun toFile =
        testing::RunCliBytes({"convert", stem + ".txt", "-o", stem + ".csv"}, -1, -1, workFolder);
    QCOMPARE(toFile.exitCode, 0);
    const int table = ::open(where + stem + ".csv", O_RDONLY | O_CLOEXEC);
    QVERIFY(table >= 0);
    QByteArray bytes(4096, '\0');
    bytes.truncate(::read(table, bytes.data(), size_t(bytes.size())));
    ::close(table);
    QCOMPARE(bytes, ::table());

    const testing::RawRun missing =
        testing::RunCliBytes({"convert", stem + "-missing.txt"}, -1, -1, workFolder);
    QCOMPARE(missing.exitCode, 1);
    QVERIFY2(
        QString::fromUtf8(missing.err)
            .startsWith(QStringLiteral("ohmira-cli: ") + shown + QStringLiteral("-missing.txt を")),
        missing.err.constData());
  }

  // A rewrite in place needs a work file in the temporary folder: when it
  // cannot have one, the message names that folder and what to do, and the
  // file is left as it was.
  void unusableTemporaryFolder_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("temporaryFolder"); // in the test's folder
    QTest::addColumn<QString>("message");
    const QString missingJapanese = QStringLiteral(
        "一時フォルダー %1 を使えません。ファイルまたはフォルダーが見つかりません (エラー番号 2)。"
        "環境変数 TMPDIR に、書き込めるフォルダーを指定して下さい。\n");
    // clang-format off
    QTest::newRow("missing, in place") << QStringList{"convert", "--in-place", "values.txt"} << "missing"
        << QStringLiteral("ohmira-cli: values.txt を解析できませんでした。") + missingJapanese;
    QTest::newRow("missing, onto a hard-linked output") << QStringList{"convert", "a.txt", "-o", "values.txt"} << "missing"
        << QStringLiteral("ohmira-cli: values.txt に書き込めませんでした。") + missingJapanese;
    QTest::newRow("a file, in English") << QStringList{"--lang", "en", "convert", "--in-place", "values.txt"} << "a.txt"
        << "ohmira-cli: cannot convert values.txt: the temporary folder %1 cannot be used (Not a directory); "
           "set TMPDIR to a folder you may write to\n";
    // clang-format on
  }
  void unusableTemporaryFolder() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, temporaryFolder);
    QFETCH(QString, message);
    QTemporaryDir folder;
    const QString values = folder.filePath(QStringLiteral("values.txt"));
    WriteBytes(values, Values);
    WriteBytes(folder.filePath(QStringLiteral("a.txt")), Values);
    // A second name: the file is rewritten where it is, not replaced.
    QCOMPARE(::link(encoded(values).constData(),
                    encoded(folder.filePath(QStringLiteral("link.txt"))).constData()),
             0);
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TMPDIR"), folder.filePath(temporaryFolder));
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(folder.path());
    process.start(QStringLiteral(OHMIRA_CLI_PATH), arguments);
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitCode(), 1);
    QCOMPARE(QString::fromUtf8(process.readAllStandardError()),
             message.arg(folder.filePath(temporaryFolder)));
    QCOMPARE(ReadBytes(values), Values);
  }

  // A stop signal while the program waits for a pipe's writer, or for its
  // first line, ends it as a stop (128 + the signal), not as a failed read.
  void stopWhileAPipeWaits_data() {
    QTest::addColumn<bool>("writerOpen");
    QTest::addColumn<int>("signalNumber");
    QTest::newRow("no writer yet, SIGTERM") << false << int(SIGTERM);
    QTest::newRow("a silent writer, SIGTERM") << true << int(SIGTERM);
    QTest::newRow("no writer yet, SIGINT") << false << int(SIGINT);
  }
  void stopWhileAPipeWaits() {
    QFETCH(bool, writerOpen);
    QFETCH(int, signalNumber);
    QTemporaryDir folder;
    const QString fifo = folder.filePath(QStringLiteral("values"));
    QCOMPARE(::mkfifo(encoded(fifo).constData(), 0600), 0);
    // Read and write: the pipe has a writer, which never writes.
    const int writer = writerOpen ? ::open(encoded(fifo).constData(), O_RDWR | O_CLOEXEC) : -1;
    QProcess process;
    process.start(QStringLiteral(OHMIRA_CLI_PATH), {"convert", fifo});
    QVERIFY(process.waitForStarted());
    // Once the program catches the signal, each one sent while it waits
    // breaks the wait; the first may come just before the wait begins.
    const QString status = QStringLiteral("/proc/%1/status").arg(process.processId());
    const auto catches = [&] {
      for (const QByteArray &line : ReadBytes(status).split('\n'))
        if (line.startsWith("SigCgt:"))
          return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (signalNumber - 1) & 1) != 0;
      return false;
    };
    QTRY_VERIFY(catches());
    for (int i = 0; i < 100 && process.state() != QProcess::NotRunning; ++i) {
      ::kill(pid_t(process.processId()), signalNumber);
      process.waitForFinished(100);
    }
    if (writer >= 0)
      ::close(writer);
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 128 + signalNumber);
    QVERIFY(process.readAllStandardOutput().isEmpty());
    QCOMPARE(QString::fromUtf8(process.readAllStandardError()),
             QStringLiteral("ohmira-cli: %1 の変換を中断しました。\n").arg(fifo));
  }
};

QTEST_GUILESS_MAIN(TestCliOutputs)
#include "tst_clioutputs.moc"
