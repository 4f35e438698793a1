#include "ChildProcess.h"
#include "FileCommandsFixture.h"
#include "FileTestHelpers.h"

#include "files/FileAnalysis.h"
#include "files/FileCommands.h"
#include "support/MessageChecks.h"
#include "support/RecordingPlatform.h"
#include "support/ShownTexts.h"
#include "support/StateFolder.h"
#include "textfiles/StopSignals.h"
#include "textfiles/TextFileReader.h"
#include "textfiles/TextFileWriter.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <grp.h>
#include <memory>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

using namespace files;
using testing::Cp932;
using testing::FileOf;
using testing::OnlyMessage;
using testing::ReadBytes;
using testing::ShownMessages;
using testing::WriteBytes;

namespace {

// A child's answers besides its own checks.
constexpr int CannotBecomeNobody = 250;
constexpr int ThrewInChild = 251;

// What the chosen file is; each case builds it in a fresh folder.
enum class Input { FifoWithoutWriter, FifoWithSilentWriter, Socket, Unreadable };

const QByteArray Values = "470\r\n4.7\r\nabc\r\n";

// Runs `work` in a child process, as the ordinary user "nobody" when the
// tests run as root, so that permission bits apply; returns its exit code.
int RunAsOrdinaryUser(const std::function<int()> &work) {
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child < 0)
    return -1;
  if (child == 0) {
    if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(testing::NobodyId) != 0 ||
                             ::setuid(testing::NobodyId) != 0))
      ::_exit(CannotBecomeNobody);
    // Nothing may return into the test library's loop in the child.
    try {
      ::_exit(work());
    } catch (...) {
      ::_exit(ThrewInChild);
    }
  }
  return testing::WaitForChild(child);
}

} // namespace

Q_DECLARE_METATYPE(Input)

// Files that cannot be read as text, and texts that cannot be written: the
// command refuses at once with its message, the user's files stay as they
// were, nothing is left beside them, and a refused file never becomes the
// file that append writes to.
class TestInputFaults : public QObject, testing::FileCommandsFixture {
  Q_OBJECT

  int heldFifo = -1; // the silent writer's end, closed in cleanup()
  int heldSocket = -1;

  // The file of an earlier save-as: the current file until a file is read.
  QString saveEarlierResult() {
    const QString earlier = pathOf("earlier.csv");
    platform->dialogAnswers.push_back(earlier);
    commands->SaveResultAs();
    return earlier;
  }
  static QByteArray earlierResult() { return FileOf({texts::ResultHeader, testing::Row4k7}); }

  // Builds the chosen file at `path`; false if it could not be made.
  bool prepare(Input input, const QString &path) {
    const QByteArray name = QFile::encodeName(path);
    switch (input) {
    case Input::FifoWithoutWriter:
      return ::mkfifo(name.constData(), 0666) == 0;
    case Input::FifoWithSilentWriter:
      // Both ends in one descriptor: opening it never waits, and the pipe
      // has a writer that never writes.
      if (::mkfifo(name.constData(), 0666) != 0)
        return false;
      heldFifo = ::open(name.constData(), O_RDWR | O_CLOEXEC);
      return heldFifo >= 0;
    case Input::Socket: {
      heldSocket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
      sockaddr_un address{};
      address.sun_family = AF_UNIX;
      if (heldSocket < 0 || size_t(name.size()) >= sizeof address.sun_path)
        return false;
      std::copy(name.begin(), name.end(), address.sun_path);
      return ::bind(heldSocket, reinterpret_cast<const sockaddr *>(&address), sizeof address) ==
                 0 &&
             ::listen(heldSocket, 1) == 0;
    }
    case Input::Unreadable:
      // The owner's, writable but not readable.
      return WriteBytes(path, Values) && ::chmod(name.constData(), 0200) == 0;
    }
    return false;
  }

private slots:
  void init() {
    QVERIFY(startCase());
    // The ordinary user of a child must reach the folder, and write the
    // earlier file's folder.
    QVERIFY(::chmod(QFile::encodeName(dir->path()).constData(), 0777) == 0);
  }
  void cleanup() {
    for (int *held : {&heldFifo, &heldSocket}) {
      if (*held >= 0)
        ::close(*held);
      *held = -1;
    }
  }

  // A file that would block a reader, or that cannot be read, is refused
  // before the question; append then still writes to the earlier file,
  // never into the refused one.
  void refusedBeforeTheQuestion_data() {
    QTest::addColumn<Input>("input");
    QTest::addColumn<QString>("reason");
    // clang-format off
    QTest::newRow("pipe without a writer") << Input::FifoWithoutWriter << texts::NotRegularFile;
    QTest::newRow("pipe whose writer never writes") << Input::FifoWithSilentWriter << texts::NotRegularFile;
    QTest::newRow("socket") << Input::Socket << texts::NotRegularFile;
    QTest::newRow("file the user may not read") << Input::Unreadable << QStringLiteral("アクセスが拒否されました (エラー番号 13)。ファイルのアクセス権を確認して下さい。");
    // clang-format on
  }
  void refusedBeforeTheQuestion() {
    QFETCH(Input, input);
    QFETCH(QString, reason);
    const QString earlier = saveEarlierResult();
    // The ordinary user may add to it.
    QVERIFY(::chmod(QFile::encodeName(earlier).constData(), 0666) == 0);
    const QString path = pathOf("values.txt");
    QVERIFY(prepare(input, path));
    const QStringList entries = folderEntries();

    // As an ordinary user, whom permission bits stop.
    const int result = RunAsOrdinaryUser([&] {
      commands->AnalyseFile(path);
      if (ShownMessages(*platform) != OnlyMessage(texts::CannotAnalyse(path, reason)))
        return 1;
      if (commands->CurrentFilePath() != earlier || !platform->opened.empty())
        return 2;
      commands->AppendResult();
      if (platform->messages.size() != 2 ||
          platform->messages.back().text != texts::Appended(earlier))
        return 3;
      return platform->dialogs.size() == 1 ? 0 : 4; // append asked for no file
    });

    QCOMPARE(result, 0);
    QCOMPARE(ReadBytes(earlier), earlierResult() + Cp932(testing::Row4k7) + "\r\n");
    if (input == Input::Unreadable) {
      QVERIFY(::chmod(QFile::encodeName(path).constData(), 0600) == 0);
      QCOMPARE(ReadBytes(path), Values);
    }
    QCOMPARE(folderEntries(), entries);
  }

  // Characters that code page 932 has no place for are refused before any
  // file is touched, with the numbered error of EILSEQ or the analysis's
  // reason; the earlier file stays as it was and no new file appears.
  void characterWithoutAPlace_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("message"); // %1: the file
    QTest::addColumn<bool>("newFile");
    const QString eilseq = QString::number(EILSEQ);
    // clang-format off
    QTest::newRow("save-as over a file") << "save" << "File_Save Error-" + eilseq << false;
    QTest::newRow("save-as to a new file") << "save" << "File_Save Error-" + eilseq << true;
    QTest::newRow("append to a file") << "append" << "File_SaveAdd Error-" + eilseq << false;
    QTest::newRow("append to a new file") << "append" << "File_SaveAdd Error-" + eilseq << true;
    // clang-format on
  }
  void characterWithoutAPlace() {
    QFETCH(QString, command);
    QFETCH(QString, message);
    QFETCH(bool, newFile);
    const QString earlier = pathOf("earlier.csv");
    QVERIFY(WriteBytes(earlier, earlierResult()));
    const QString path = newFile ? pathOf("new.csv") : earlier;
    state.ValueText = QStringLiteral("4.7😀");

    platform->dialogAnswers.push_back(path);
    if (command == "save")
      commands->SaveResultAs();
    else
      commands->AppendResult();

    QCOMPARE(ShownMessages(*platform), OnlyMessage(message));
    QVERIFY(statusTexts.isEmpty());
    QCOMPARE(ReadBytes(earlier), earlierResult());
    QCOMPARE(folderEntries(), QStringList{"earlier.csv"});
  }

  void characterWithoutAPlaceInAnalysedText() {
    const QString earlier = saveEarlierResult();
    const QString path = pathOf("values.txt");
    const QByteArray content = "\xEF\xBB\xBF" + QStringLiteral("470\r\n😀\r\n").toUtf8();
    QVERIFY(WriteBytes(path, content));

    commands->AnalyseFile(path);

    QCOMPARE(ShownMessages(*platform), OnlyMessage(texts::CannotAnalyse(path, texts::NotWritable)));
    QCOMPARE(ReadBytes(path), content);
    QCOMPARE(commands->CurrentFilePath(), earlier);
    QCOMPARE(folderEntries(), (QStringList{"earlier.csv", "values.txt"}));
  }

  // What input methods type for ～, －, ―, ∥, ￠, ￡ and ￢ is written as the
  // code page's own character, which the analysis then reads back.
  void lookAlikesAreWrittenAsTheCodePagesCharacters() {
    const QString path = pathOf("result.csv");
    state.ValueText = QStringLiteral("〜−—‖¢£¬");
    platform->dialogAnswers.push_back(path);

    commands->SaveResultAs();

    QVERIFY(platform->messages.empty());
    const QString row = QStringLiteral("～－―∥￠￡￢ＫΩ,黄,紫,赤,金,±5％");
    QCOMPARE(ReadBytes(path), FileOf({texts::ResultHeader, row}));
    commands->AnalyseFile(path);
    QCOMPARE(platform->messages.size(), 1u); // the question alone
    QCOMPARE(ReadBytes(path),
             FileOf({texts::ResultHeader, texts::NotRecognised(texts::ResultHeader),
                     texts::NotRecognised(row)}));
  }

  void stopSignalWhileWaiting_data() {
    QTest::addColumn<int>("signalNumber");
    QTest::addColumn<bool>("forOutput"); // else for input
    QTest::newRow("SIGINT, input") << SIGINT << false;
    QTest::newRow("SIGTERM, input") << SIGTERM << false;
    QTest::newRow("SIGTERM, output") << SIGTERM << true;
  }

  // A terminal command reading a pipe that stays silent, or writing to one
  // that nobody reads, stops at Ctrl+C or a SIGTERM as a cancel instead of
  // waiting on for a writer or reader that may never come.
  void stopSignalWhileWaiting() {
    QFETCH(int, signalNumber);
    QFETCH(bool, forOutput);
    const QString input = pathOf("values.txt");
    QVERIFY(WriteBytes(input, Values.repeated(50000))); // rows beyond what a pipe holds
    int ready[2];
    QCOMPARE(::pipe(ready), 0);
    std::fflush(nullptr);
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
      textfiles::CatchStopSignals();
      // "R" once the signals may come: for input before the first read, for
      // output at the first report, before any row; a stop asked earlier
      // would end the rows there, whether or not a wait can be cut short.
      bool told = false;
      const auto tellReady = [&] {
        if (!std::exchange(told, true) && ::write(ready[1], "R", 1) != 1)
          ::_exit(2);
      };
      int silent[2]; // both ends stay open here: the other end never moves
      if (::pipe(silent) != 0)
        ::_exit(2);
      if (forOutput) {
        // Full before the first row: the first block of rows waits at once.
        ::fcntl(silent[1], F_SETFL, O_NONBLOCK);
        while (::write(silent[1], Values.constData(), size_t(Values.size())) > 0) {
        }
        ::fcntl(silent[1], F_SETFL, 0);
      }
      if (::dup2(forOutput ? silent[1] : silent[0], forOutput ? STDOUT_FILENO : STDIN_FILENO) < 0)
        ::_exit(2);
      if (!forOutput)
        tellReady();
      textfiles::TextFileReader reader;
      textfiles::TextFileWriter writer;
      const int opened = forOutput ? reader.open(input) : reader.openStandardInput();
      const int created = forOutput ? writer.openStandardOutput()
                                    : writer.open(QStringLiteral("/dev/null"),
                                                  textfiles::TextFileWriter::Mode::Append);
      if (opened != 0 || created != 0)
        ::_exit(3);
      const AnalysisError error = WriteRows(reader, writer, [&](qint64) {
        const bool goOn = textfiles::StopSignal() == 0;
        tellReady();
        return goOn;
      });
      ::_exit(error.kind == AnalysisError::Kind::Cancelled ? 0 : 1);
    }
    ::close(ready[1]);
    char byte = 0;
    QCOMPARE(::read(ready[0], &byte, 1), ssize_t(1));
    ::close(ready[0]);

    // Sent until the child ends: a signal may come before it waits.
    QElapsedTimer waited;
    waited.start();
    int status = 0;
    pid_t ended = 0;
    while ((ended = ::waitpid(child, &status, WNOHANG)) == 0 && waited.elapsed() < 10000) {
      ::kill(child, signalNumber);
      QTest::qSleep(20);
    }
    if (ended == 0) {
      ::kill(child, SIGKILL);
      ::waitpid(child, &status, 0);
      QFAIL("the signal did not end the wait");
    }
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 0);
  }
};

QTEST_GUILESS_MAIN(TestInputFaults)
#include "tst_inputfaults.moc"
