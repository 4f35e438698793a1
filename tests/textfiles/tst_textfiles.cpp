/*
 * Runs TextFileReader and TextFileWriter on real files in a temporary folder and compares bytes,
 * lines and errno values, where 0 means success. Qt Test calls init() before and cleanup() after
 * each row a _data() function adds, so rows share no files and rewrite journals go to a private
 * state folder. Some helpers touch files with plain QFile, independently of the classes under
 * test, while readLines() and writeAndCommit() go through them.
 */
#include "tst_textfiles.h"

#include "support/ShownTexts.h"
#include "textfiles/TextFileReader.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <cerrno>
#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using textfiles::TextFileReader;
using textfiles::TextFileWriter;

namespace textfiles {

namespace {
// Serves as both user and group ID in runInChild().
constexpr uid_t NobodyId = 65534;
} // namespace

// A failed check here returns from this helper only, so the calling test is marked as failed but
// goes on. The file is closed on return, so a reader opened next sees all the bytes.
void writeBytes(const QString &path, const QByteArray &bytes) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  QCOMPARE(file.write(bytes), bytes.size());
}

// The marker text keeps a file that cannot be opened from passing as an empty one.
QByteArray readBytes(const QString &path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return "<unreadable>";
  return file.readAll();
}

// Stops at the end of the file and at a read error alike. A test that must tell them apart needs
// its own reader and a look at error().
QStringList readLines(const QString &path) {
  TextFileReader reader;
  QStringList lines;
  if (reader.open(path) != 0)
    return {QStringLiteral("<open failed>")};
  QString line;
  while (reader.readLine(line))
    lines.append(line);
  return lines;
}

// Hidden and system entries are listed too, so leftovers such as dot files, pipes and dangling
// links show up. Sorting by name makes the list comparable.
QStringList folderEntries(const QString &folder) {
  return QDir(folder).entryList(
      QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Looks at a link itself, not at its target. The mask keeps the set-user-ID, set-group-ID and
// sticky bits along with the nine access bits, and -1 can equal no masked value.
int permissionBits(const QString &path) {
  struct stat status;
  if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
    return -1;
  return status.st_mode & 07777;
}

// Runs the work in a forked child and returns its exit status, or -1 when the fork or wait failed
// or a signal ended the child. Only the low eight bits of the result come back, so 256 would read
// as 0. With unprivileged set, root becomes another user in the child alone; any other user runs
// the work as is.
int runInChild(const std::function<int()> &work, bool unprivileged) {
  if (unprivileged && ::geteuid() == 0)
    testing::LendStateFolderTo(NobodyId);
  const pid_t child = ::fork();
  if (child == 0) {
    // The order matters: groups go first and the user ID last, because after setuid() the child
    // may no longer change its groups.
    if (unprivileged && ::geteuid() == 0 &&
        (::setgroups(0, nullptr) != 0 || ::setgid(NobodyId) != 0 || ::setuid(NobodyId) != 0))
      ::_exit(CannotDropPrivileges);
    ::_exit(work());
  }
  int status = 0;
  const bool waited = child >= 0 && ::waitpid(child, &status, 0) == child;
  // The folder is taken back whether or not the child succeeded, since the parent and later
  // rewrites need it as their own.
  if (unprivileged && ::geteuid() == 0)
    testing::ReclaimStateFolder();
  if (!waited || !WIFEXITED(status))
    return -1;
  return WEXITSTATUS(status);
}

// Returns the first error and then leaves without a commit; 0 means that every line was written
// and committed.
int writeAndCommit(const QString &path, TextFileWriter::Mode mode, const QStringList &lines) {
  TextFileWriter writer;
  if (const int error = writer.open(path, mode))
    return error;
  for (const QString &line : lines) {
    if (const int error = writer.writeLine(line))
      return error;
  }
  return writer.commit();
}

} // namespace textfiles

using namespace textfiles;

// The state folder's constructor redirects XDG_STATE_HOME and HOME, so it must exist before a test
// writes anything.
void TextFilesTest::init() {
  folder_ = std::make_unique<QTemporaryDir>();
  QVERIFY(folder_->isValid());
  state_ = std::make_unique<testing::PrivateStateFolder>();
}

void TextFilesTest::cleanup() {
  // Folders locked by a test must be removable again.
  for (const QString &entry : folderEntries(folder_->path()))
    ::chmod(QFile::encodeName(path(entry)).constData(), 0755);
  folder_.reset();
  // Every rewrite in place removed its journal.
  QCOMPARE(state_->journalNames(), QStringList());
  state_.reset();
}

void TextFilesTest::writesCp932AndReadsItBack_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QByteArray>("bytes");
  // Names the row after its text and takes the expected bytes as hex digits, independent of the
  // converter under test.
  auto row = [](const QString &text, const char *hex) {
    // clang-format off
    QTest::newRow(qPrintable(text)) << text << QByteArray::fromHex(hex);
  };
  row(texts::ResultHeader, "92ef8d52926c2c91e68250904691d12c91e68251904691d12c91e6825290"
                           "4691d12c91e68253904691d12c8ceb8db72c94f58d6c");
  row(QStringLiteral("黒"), "8d95");
  row(QStringLiteral("茶"), "9283");
  row(QStringLiteral("赤"), "90d4");
  row(QStringLiteral("橙"), "9ef2");
  row(QStringLiteral("黄"), "89a9");
  row(QStringLiteral("緑"), "97ce");
  row(QStringLiteral("青"), "90c2");
  row(QStringLiteral("紫"), "8e87");
  row(QStringLiteral("灰"), "8a44");
  row(QStringLiteral("白"), "9492");
  row(QStringLiteral("金"), "8be0");
  row(QStringLiteral("銀"), "8be2");
  row(QStringLiteral("無地"), "96b3926e");
  row(QStringLiteral("Ω"), "83b6");
  row(QStringLiteral("ＫΩ"), "826a83b6");
  row(QStringLiteral("ＭΩ"), "826c83b6");
  row(QStringLiteral("ＧΩ"), "826683b6");
  // The digit is half-width and takes one byte, 31, between the two-byte signs 81 7d and 81 93.
  row(QStringLiteral("±1％"), "817d318193");
  row(QStringLiteral("±2％"), "817d328193");
  row(QStringLiteral("±5％"), "817d358193");
  row(QStringLiteral("±10％"), "817d31308193");
  row(QStringLiteral("±20％"), "817d32308193");
  row(texts::NotRecognisedRemark, "2c82cd94468eaf82c582ab82dc82b982f182c582b582bd8142");
  row(QStringLiteral("4.7ＫΩ,黄,紫,赤,金,±5％"),
      "342e37826a83b62c89a92c8e872c90d42c8be02c817d358193");
  row(QStringLiteral("470"), "343730");
  // The converter's own code points for these three differ from the bytes.
  QTest::newRow("control characters in a Japanese line") << QString::fromUtf16(u"あ\x1a\x1c\x7f") << QByteArray::fromHex("82a01a1c7f");
  // clang-format on
}

void TextFilesTest::writesCp932AndReadsItBack() {
  QFETCH(QString, text);
  QFETCH(QByteArray, bytes);
  const QString file = path(QStringLiteral("result.csv"));

  // The writer ends each line with CR LF, the last one included, which the expected bytes spell
  // out.
  QCOMPARE(writeAndCommit(file, TextFileWriter::Mode::Replace, {text, text}), 0);
  QCOMPARE(readBytes(file), bytes + "\r\n" + bytes + "\r\n");
  QCOMPARE(readLines(file), QStringList({text, text}));

  TextFileWriter writer;
  QCOMPARE(writer.open(file, TextFileWriter::Mode::Replace), 0);
  // Bytes that are already CP932 go out unconverted and get the same line end. The result holds
  // one line, so nothing of the two written before may remain.
  QCOMPARE(writer.writeLineBytes(bytes), 0);
  QCOMPARE(writer.commit(), 0);
  QCOMPARE(readBytes(file), bytes + "\r\n");
}

void TextFilesTest::lineEnds_data() {
  QTest::addColumn<QByteArray>("bytes");
  QTest::addColumn<QStringList>("lines");
  const QStringList four{"a", "bb", "", "ccc"};
  QTest::newRow("LF") << raw("a\nbb\n\nccc\n") << four;
  QTest::newRow("CR LF") << raw("a\r\nbb\r\n\r\nccc\r\n") << four;
  QTest::newRow("lone CR") << raw("a\rbb\r\rccc\r") << four;
  // CR LF counts as one line end but LF CR as two: the LF ends "bb" and the CR after it ends an
  // empty line.
  QTest::newRow("mixed") << raw("a\r\nbb\n\rccc\n") << four;
  QTest::newRow("no line end at the end") << raw("a\nbb\r\n\rccc") << four;
  // The first CR ends "a"; the second belongs to the LF and ends an empty line.
  QTest::newRow("CR before CR LF") << raw("a\r\r\nb") << QStringList{"a", "", "b"};
  QTest::newRow("empty file") << QByteArray() << QStringList();
  // A line end closes a line and opens none, so this file has one empty line and not two.
  QTest::newRow("only a line end") << raw("\r\n") << QStringList{""};
  QTest::newRow("two LFs") << raw("\n\n") << QStringList{"", ""};
}

void TextFilesTest::lineEnds() {
  QFETCH(QByteArray, bytes);
  QFETCH(QStringList, lines);
  const QString file = path(QStringLiteral("values.txt"));
  writeBytes(file, bytes);

  // Counted the way the file analysis counts: test for the end, then read.
  TextFileReader reader;
  QCOMPARE(reader.open(file), 0);
  QStringList read;
  QString line;
  // When atEnd() is false another line must follow, so a readLine() that fails inside the loop
  // fails the test.
  while (!reader.atEnd()) {
    QVERIFY(reader.readLine(line));
    read.append(line);
  }
  QCOMPARE(read, lines);
  QVERIFY(!reader.readLine(line));
  QCOMPARE(reader.error(), 0);
}

// The column lineEndAt is the line end's offset in the whole file, head included. With chunk - 1,
// a CR is the last byte of the first chunk and its LF the first byte of the second.
void TextFilesTest::lineEndsAtChunkBoundaries_data() {
  QTest::addColumn<QByteArray>("head");
  QTest::addColumn<qsizetype>("lineEndAt");
  QTest::addColumn<QByteArray>("lineEnd");
  QTest::addColumn<QByteArray>("tail");
  QTest::addColumn<QStringList>("tailLines");
  const qsizetype chunk = TextFileReader::ChunkSize;
  const QStringList next{"next"};
  // clang-format off
  QTest::newRow("CR LF split") << QByteArray() << chunk - 1 << raw("\r\n") << raw("next") << next;
  QTest::newRow("CR LF ends the chunk") << QByteArray() << chunk - 2 << raw("\r\n") << raw("next") << next;
  QTest::newRow("CR LF starts a chunk") << QByteArray() << chunk << raw("\r\n") << raw("next") << next;
  QTest::newRow("lone CR ends the chunk") << QByteArray() << chunk - 1 << raw("\r") << raw("next") << next;
  // Only an LF may be joined to a CR from the chunk before; this second CR ends an empty line of
  // its own.
  QTest::newRow("lone CR before another CR") << QByteArray() << chunk - 1 << raw("\r") << raw("\rnext") << QStringList{"", "next"};
  QTest::newRow("CR ends the file at the chunk end") << QByteArray() << chunk - 1 << raw("\r") << QByteArray() << QStringList();
  QTest::newRow("lone CR after a chunk boundary") << QByteArray() << chunk + 5 << raw("\r") << raw("next") << next;
  QTest::newRow("CR LF split at the second chunk") << raw("ab\r\n") << 2 * chunk - 1 << raw("\r\n") << raw("next\r\n") << next;
  // The head takes 3 bytes, which leaves 3 * chunk + 2 for the line. That is over the limit
  // checked for a piece, so the line must arrive in at least two.
  QTest::newRow("line longer than three chunks") << raw("ab\n") << 3 * chunk + 5 << raw("\r\n") << raw("next") << next;
  QTest::newRow("long line ends the file at a chunk end") << QByteArray() << 2 * chunk << QByteArray() << QByteArray() << QStringList();
  QTest::newRow("long line ends the file inside a chunk") << QByteArray() << 2 * chunk + 7 << QByteArray() << QByteArray() << QStringList();
  // clang-format on
}

void TextFilesTest::lineEndsAtChunkBoundaries() {
  QFETCH(QByteArray, head);
  QFETCH(qsizetype, lineEndAt);
  QFETCH(QByteArray, lineEnd);
  QFETCH(QByteArray, tail);
  QFETCH(QStringList, tailLines);
  const qsizetype chunkSize = TextFileReader::ChunkSize;
  // Fills up to the line end: with the four-byte head "ab\r\n" and an offset of 2 * chunk - 1,
  // that makes 2 * chunk - 5 bytes.
  const QByteArray filler(lineEndAt - head.size(), 'x');
  const QString file = path(QStringLiteral("values.txt"));
  writeBytes(file, head + filler + lineEnd + tail);

  QStringList expected;
  if (!head.isEmpty())
    expected.append(QStringLiteral("ab"));
  expected.append(QString::fromLatin1(filler));
  expected.append(tailLines);
  QCOMPARE(readLines(file), expected);

  // The pieces must join to the same bytes, also where a line was moved to
  // the front of the buffer to read the next chunk, and a long line comes
  // in pieces of a few chunks at most.
  TextFileReader reader;
  QCOMPARE(reader.open(file), 0);
  QStringList joined;
  QByteArray line;
  QByteArrayView piece;
  bool plain = false;
  bool endsLine = true;
  while (reader.readLinePiece(piece, plain, endsLine)) {
    QVERIFY(piece.size() <= 3 * chunkSize);
    QVERIFY(plain);
    // Copied before the next call, because the view does not own its bytes.
    line += piece;
    if (endsLine) {
      joined.append(QString::fromLatin1(line));
      line.clear();
    }
  }
  // The last piece must be marked as ending its line even when the file stops without a line end.
  QVERIFY(endsLine);
  QCOMPARE(joined, expected);
  QCOMPARE(reader.error(), 0);
}

// A null text means that only the length is compared. Each byte that cannot be decoded counts as
// one character, so the lone lead byte gives 1 and five invalid bytes give 5.
void TextFilesTest::brokenBytesSurvive_data() {
  QTest::addColumn<QByteArray>("line");
  QTest::addColumn<QString>("text");
  QTest::addColumn<int>("textSize");
  // clang-format off
  QTest::newRow("NUL in a plain line") << raw("ab\0cd") << QStringView(u"ab\u0000cd", 5).toString() << 5;
  QTest::newRow("NUL in a Japanese line") << raw("\x82\xa0\0\x82\xa0") << QStringView(u"あ\u0000あ", 3).toString() << 3;
  // A lead byte at the end of a line must neither vanish nor take the first
  // byte of the next line with it.
  QTest::newRow("lead byte at the line end") << raw("\x82") << QString() << 1;
  // NUL is no trail byte, so the lead byte stands alone and the NUL, c and d follow as characters
  // of their own: four in all.
  QTest::newRow("lead byte before NUL") << raw("\x81\0cd") << QString() << 4;
  QTest::newRow("bytes that are never valid") << raw("\xff\xfe\xfd\x80\xa0") << QString() << 5;
  QTest::newRow("lone trail byte") << raw("a\x40\xa0z") << QString() << 4;
  // clang-format on
}

void TextFilesTest::brokenBytesSurvive() {
  QFETCH(QByteArray, line);
  QFETCH(QString, text);
  QFETCH(int, textSize);
  const QString file = path(QStringLiteral("values.txt"));
  // The same line stands first, read as text, and last without a line end, read as raw bytes that
  // must match exactly.
  writeBytes(file, line + "\nnext\r\n" + line);

  TextFileReader reader;
  QCOMPARE(reader.open(file), 0);
  QString read;
  QVERIFY(reader.readLine(read));
  QCOMPARE(read.size(), qsizetype(textSize));
  if (!text.isNull())
    QCOMPARE(read, text);
  if (line.contains('\0'))
    QVERIFY(read.contains(QChar(0)));
  QVERIFY(reader.readLine(read));
  QCOMPARE(read, QStringLiteral("next"));
  QByteArray bytes;
  QVERIFY(reader.readLineBytes(bytes));
  QCOMPARE(bytes, line);
  QVERIFY(reader.atEnd());
  QCOMPARE(reader.error(), 0);
}

void TextFilesTest::readErrors_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<int>("openError");
  QTest::addColumn<int>("readError");
  // The error from open() is still reported after the failed read.
  QTest::newRow("missing file") << QStringLiteral("missing.txt") << ENOENT << ENOENT;
  // A folder can be opened for reading, so the error appears only at the first read.
  QTest::newRow("folder") << QStringLiteral(".") << 0 << EISDIR;
}

void TextFilesTest::readErrors() {
  QFETCH(QString, name);
  QFETCH(int, openError);
  QFETCH(int, readError);
  TextFileReader reader;
  QCOMPARE(reader.open(path(name)), openError);
  QString line;
  // After an error atEnd() is true, so a loop that tests it ends instead of spinning.
  QVERIFY(reader.atEnd());
  QVERIFY(!reader.readLine(line));
  QCOMPARE(reader.error(), readError);
}

// A pipe opens at once, with or without a writer, and a read that would
// wait fails with EAGAIN instead; the lines written so far are read.
void TextFilesTest::readsNeverWait_data() {
  QTest::addColumn<bool>("writer");
  QTest::addColumn<QByteArray>("written");
  QTest::addColumn<QStringList>("lines");
  QTest::addColumn<int>("readError");
  // clang-format off
  QTest::newRow("no writer") << false << QByteArray() << QStringList() << 0;
  QTest::newRow("writer that never writes") << true << QByteArray() << QStringList() << EAGAIN;
  // The 47 is not handed out as a line, because the read failed with EAGAIN rather than reaching
  // the end.
  QTest::newRow("writer that stops after a line") << true << raw("470\r\n47") << QStringList{"470"} << EAGAIN;
  // clang-format on
}

void TextFilesTest::readsNeverWait() {
  QFETCH(bool, writer);
  QFETCH(QByteArray, written);
  QFETCH(QStringList, lines);
  QFETCH(int, readError);
  const QByteArray fifo = QFile::encodeName(path(QStringLiteral("pipe")));
  QCOMPARE(::mkfifo(fifo.constData(), 0600), 0);
  // Both ends in one descriptor: a writer that opening it does not wait for.
  const int held = writer ? ::open(fifo.constData(), O_RDWR | O_CLOEXEC) : -1;
  QCOMPARE(held >= 0, writer);
  // The seven bytes fit the pipe's buffer and wait there for the reader, as the held descriptor
  // keeps the pipe open.
  if (!written.isEmpty())
    QCOMPARE(::write(held, written.constData(), size_t(written.size())), ssize_t(written.size()));

  TextFileReader reader;
  QCOMPARE(reader.open(QFile::decodeName(fifo)), 0);
  QStringList read;
  QString line;
  while (reader.readLine(line))
    read.append(line);
  QCOMPARE(read, lines);
  QCOMPARE(reader.error(), readError);
  // Closed only after the reads: without a writer the pipe would report its end instead of EAGAIN.
  if (held >= 0)
    ::close(held);
}

QTEST_GUILESS_MAIN(TextFilesTest)
