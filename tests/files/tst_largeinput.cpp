#include "ChildProcess.h"
#include "FileTestHelpers.h"

#include "files/FileCommands.h"
#include "files/LineConverter.h"
#include "support/RecordingPlatform.h"
#include "support/ShownTexts.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <functional>
#include <memory>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using testing::Cp932;

namespace {

// More than the analysis needs, and far less than any of the lines below.
constexpr qint64 MemoryBudget = 64 << 20;
constexpr qint64 LongLine = 192 << 20;
constexpr qint64 LongFile = qint64(1) << 30;
// Blocks of the long line, a whole number of its ten digits.
constexpr qint64 BlockSize = 104857 * 10;

const QByteArray LineEnd = "\r\n";

// A file's bytes: a start, then `digits` bytes of "1234567890" over and
// over, then an end; written and compared block by block, never held whole.
struct Content {
  QByteArray start;
  qint64 digits = 0;
  QByteArray end;

  template <typename Take> void forEachBlock(Take take) const {
    take(start);
    QByteArray block = QByteArray("1234567890").repeated(BlockSize / 10);
    for (qint64 left = digits; left > 0; left -= BlockSize)
      take(left >= BlockSize ? block : block.first(left));
    take(end);
  }
  qint64 size() const { return start.size() + digits + end.size(); }
};

bool Write(const QString &path, const Content &content) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly))
    return false;
  bool written = true;
  content.forEachBlock([&](QByteArrayView block) {
    written = written && file.write(block.data(), block.size()) == block.size();
  });
  return written;
}

// Whether the file holds exactly the content, compared block by block.
bool Holds(const QString &path, const Content &content) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly) || file.size() != content.size())
    return false;
  bool same = true;
  QByteArray read;
  content.forEachBlock([&](QByteArrayView block) {
    read.resize(block.size());
    same = same && file.read(read.data(), read.size()) == read.size() && read == block;
  });
  return same;
}

// The kilobytes of address space the process holds now.
qint64 AddressSpaceKiB() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly))
    return -1;
  for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine())
    if (line.startsWith("VmSize:"))
      return line.mid(7).trimmed().split(' ').front().toLongLong();
  return -1;
}

// Runs `work` in a child process whose address space may grow by no more
// than `budget` bytes; returns its exit code (101 for an allocation that
// failed), or 128 + the signal that ended it.
int RunWithMemoryBudget(qint64 budget, const std::function<int()> &work) {
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child < 0)
    return -1;
  if (child == 0) {
    // A crash must end the child at once, not in the test library's report.
    for (const int signal : {SIGABRT, SIGSEGV, SIGBUS})
      std::signal(signal, SIG_DFL);
    const qint64 held = AddressSpaceKiB();
    const auto limit = rlim_t(held * 1024 + budget);
    const rlimit addressSpace{limit, limit};
    if (held < 0 || ::setrlimit(RLIMIT_AS, &addressSpace) != 0)
      ::_exit(100);
    // Nothing may return into the test library's loop in the child.
    try {
      ::_exit(work());
    } catch (...) {
      ::_exit(101);
    }
  }
  return testing::WaitForChild(child);
}

QString NotText(const QString &path) {
  return texts::CannotAnalyse(path, texts::NotCp932Text);
}

} // namespace

Q_DECLARE_METATYPE(Content)

// A line of any length, and a file without line ends, are analysed in a
// memory of their own size; each case runs in a child whose address space
// may not grow by as much as the line.
class TestLargeInput : public QObject {
  Q_OBJECT

  std::unique_ptr<QTemporaryDir> dir;

  QStringList folderEntries() const { return testing::FolderEntries(dir->path()); }

private slots:
  void init() {
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
  }

  void longLine_data() {
    QTest::addColumn<Content>("input");
    QTest::addColumn<bool>("refused"); // before the question, as not text
    QTest::addColumn<Content>("output");
    const QByteArray header = Cp932(texts::ResultHeader) + LineEnd;
    const QByteArray notRecognised = Cp932(texts::NotRecognisedRemark) + LineEnd;
    const QByteArray row470 = Cp932(QStringLiteral("470Ω,黄,紫,茶,金,±5％,")) + LineEnd;
    const QByteArray row4k7 = Cp932(QStringLiteral("4.7ＫΩ,黄,紫,赤,金,±5％,")) + LineEnd;
    // Its text is copied through to the row.
    // clang-format off
    QTest::newRow("line of digits") << Content{{}, LongLine, LineEnd + "470" + LineEnd} << false << Content{header, LongLine, notRecognised + row470};
    // Only the characters before the point decide the row.
    QTest::newRow("long fraction without a line end") << Content{"4700.", LongLine, {}} << false << Content{header + row4k7, 0, {}};
    QTest::newRow("Japanese text, then a fraction") << Content{Cp932(QStringLiteral("抵抗")), LongLine, ".5" + LineEnd} << false << Content{header + Cp932(QStringLiteral("抵抗")), LongLine, notRecognised};
    // Found at the line's end, after the whole line was read.
    QTest::newRow("lead byte at the end") << Content{"470\r\n", LongLine, "\x82"} << true << Content{"470\r\n", LongLine, "\x82"};
    // clang-format on
  }
  void longLine() {
    QFETCH(Content, input);
    QFETCH(bool, refused);
    QFETCH(Content, output);
    const QString path = dir->filePath("values.txt");
    QVERIFY(Write(path, input));

    const int result = RunWithMemoryBudget(MemoryBudget, [&] {
      platform::RecordingPlatform platform;
      model::BandState state;
      files::FileCommands commands(platform, state);
      commands.AnalyseFile(path);
      if (platform.messages.size() != 1)
        return 1;
      if (refused)
        return platform.messages.front().text == NotText(path) && platform.opened.empty() ? 0 : 2;
      return platform.opened.size() == 1 ? 0 : 3;
    });

    QCOMPARE(result, 0);
    QCOMPARE(QFileInfo(path).size(), output.size());
    QVERIFY(Holds(path, output));
    QCOMPARE(folderEntries(), QStringList{"values.txt"});
  }

  // Blanks after a line's first character are held while they may be the
  // line's last, in runs of one blank each; a line of alternating blanks,
  // given in pieces as the reader gives a long line, makes a run of every
  // byte, and so many are taken as text before the line ends. The row is
  // the line's text, in the budget.
  void alternatingBlanksInPieces() {
    constexpr qint64 Blanks = 8 << 20; // held as runs, sixteen times as much
    const int result = RunWithMemoryBudget(MemoryBudget, [] {
      files::LineConverter converter;
      const QByteArray piece = QByteArray(" \t").repeated(32 << 10);
      qint64 rowSize = 0;
      const auto take = [&](QByteArrayView bytes, bool endsLine) {
        const std::optional<QByteArrayView> part = converter.convert(bytes, endsLine);
        rowSize += part ? part->size() : 0;
        return part.has_value();
      };
      if (!take("x", false))
        return 1;
      for (qint64 given = 0; given < Blanks; given += piece.size())
        if (!take(piece, false))
          return 2;
      if (!take("y", true))
        return 3;
      return rowSize == 1 + Blanks + 1 + Cp932(texts::NotRecognisedRemark).size() ? 0 : 4;
    });
    QCOMPARE(result, 0);
  }

  // A gigabyte of NUL bytes without a line end is refused at its first
  // bytes: the count does not wait for a line end that never comes.
  void fileWithoutLineEnds() {
    const QString path = dir->filePath("zeros.bin");
    {
      QFile file(path);
      QVERIFY(file.open(QIODevice::WriteOnly));
      QVERIFY(file.resize(LongFile)); // a hole: nothing on the disk
    }

    const int result = RunWithMemoryBudget(MemoryBudget, [&] {
      platform::RecordingPlatform platform;
      model::BandState state;
      files::FileCommands commands(platform, state);
      commands.AnalyseFile(path);
      if (platform.messages.size() != 1 || platform.messages.front().text != NotText(path))
        return 1;
      return platform.opened.empty() && commands.CurrentFilePath().isEmpty() ? 0 : 2;
    });

    QCOMPARE(result, 0);
    // Still the same hole: the same size, and not one block written.
    struct stat status;
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &status), 0);
    QCOMPARE(qint64(status.st_size), LongFile);
    QCOMPARE(qint64(status.st_blocks), qint64(0));
    QCOMPARE(folderEntries(), QStringList{"zeros.bin"});
  }
};

QTEST_GUILESS_MAIN(TestLargeInput)
#include "tst_largeinput.moc"
