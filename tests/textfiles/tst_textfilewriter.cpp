/*
 * Checks what TextFileWriter leaves on disk when lines are appended or a file is replaced, and
 * when a write fails, is given up or meets another program. Qt calls a _data function for the
 * rows, then runs its test once per row. A typical test puts known bytes in the temporary folder,
 * takes a writer through open, writeLine and commit or discard, and compares contents and folder
 * listing, so that a leftover work file shows too. Process-wide settings (named work files, umask,
 * phase observer) are put back by scope guards, because a failed QCOMPARE returns at once.
 */
#include "tst_textfiles.h"

#include "textfiles/FileLock.h"
#include "textfiles/RewriteJournal.h"
#include "textfiles/TemporaryFiles.h"
#include "textfiles/TextFileWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using textfiles::TextFileWriter;
using namespace textfiles;

void TextFilesTest::linesAroundTheBufferSize_data() {
  QTest::addColumn<qsizetype>("size");
  const qsizetype buffer = TextFileWriter::BufferSize;
  // Sizes on both sides of 8 and 16, where a copy in words changes from a part of a word to a
  // whole one.
  for (const qsizetype size : {0, 1, 7, 8, 9, 15, 16, 17, 31})
    QTest::addRow("%lld bytes", static_cast<long long>(size)) << size;
  // After "abc" CR LF, a line of buffer - 7 bytes and its CR LF fill the buffer.
  QTest::newRow("fills the buffer") << buffer - 7;
  // 5 + (buffer - 6) + 2 is buffer + 1, so the line end no longer fits behind its line.
  QTest::newRow("one byte more than fits") << buffer - 6;
  QTest::newRow("as long as the buffer") << buffer;
  QTest::newRow("longer than three buffers") << 3 * buffer + 7;
}

// Rows are copied into the buffer in words, and lines that do not fit go
// around it; either way every byte must land in its place.
void TextFilesTest::linesAroundTheBufferSize() {
  QFETCH(qsizetype, size);
  QByteArray line(size, Qt::Uninitialized);
  // The pattern repeats after 26 bytes, not after 8 or 16, so a word copied to the wrong place
  // changes the result.
  for (qsizetype i = 0; i < size; ++i)
    line[i] = char('a' + i % 26);
  const QString file = path(QStringLiteral("result.csv"));

  TextFileWriter writer;
  QCOMPARE(writer.open(file, TextFileWriter::Mode::Replace), 0);
  // The short lines shift where the long one starts: with size 8 it begins at offset 5, then at
  // 19, then at 29, so the same bytes are copied to differently aligned places.
  for (const QByteArray &bytes : {QByteArray("abc"), line, QByteArray("de"), line, line})
    QCOMPARE(writer.writeLineBytes(bytes), 0);
  QCOMPARE(writer.commit(), 0);
  const QByteArray lineEnd = raw("\r\n");
  QCOMPARE(readBytes(file),
           "abc" + lineEnd + line + lineEnd + "de" + lineEnd + line + lineEnd + line + lineEnd);
}

void TextFilesTest::appendAddsLinesAtTheEnd_data() {
  QTest::addColumn<QByteArray>("before");
  QTest::addColumn<bool>("exists");
  // These bytes are already in the file and must come back as they were; only the text passed to
  // writeLine is encoded.
  QTest::newRow("existing file") << raw("抵抗値\r\n") << true;
  QTest::newRow("missing file") << QByteArray() << false;
}

void TextFilesTest::appendAddsLinesAtTheEnd() {
  QFETCH(QByteArray, before);
  QFETCH(bool, exists);
  const QString file = path(QStringLiteral("result.csv"));
  if (exists)
    writeBytes(file, before);

  TextFileWriter writer;
  QCOMPARE(writer.open(file, TextFileWriter::Mode::Append), 0);
  QCOMPARE(writer.writeLine(QStringLiteral("4.7ＫΩ,黄,紫,赤,金,±5％")), 0);
  // writeLineBytes takes bytes that are already encoded, yet adds the line end itself, as
  // writeLine does.
  QCOMPARE(writer.writeLineBytes("470"), 0);
  QCOMPARE(writer.commit(), 0);
  QVERIFY(!writer.isOpen());
  QCOMPARE(readBytes(file), before +
                                QByteArray::fromHex("342e37826a83b62c89a92c8e872c90d42c8be02c"
                                                    "817d3581930d0a") +
                                "470\r\n");
  // Appending needs no second file, so the folder holds just the target, also when the append had
  // to create it.
  QCOMPARE(folderEntries(folder_->path()), QStringList{"result.csv"});
}

void TextFilesTest::fullDeviceReportsNoSpace_data() {
  QTest::addColumn<int>("lineCount");
  // One line stays in the buffer, so writeLine still returns 0 and the device is first asked at
  // commit.
  QTest::newRow("fails on commit") << 1;
  // A line is 27 bytes here, so 100000 of them make 2.7 MB; the buffer must be emptied on the way,
  // and the error comes before commit.
  QTest::newRow("fails while writing") << 100000;
}

void TextFilesTest::fullDeviceReportsNoSpace() {
  QFETCH(int, lineCount);
  if (!QFile::exists(QStringLiteral("/dev/full")))
    QSKIP("no /dev/full");
  TextFileWriter writer;
  QCOMPARE(writer.open(QStringLiteral("/dev/full"), TextFileWriter::Mode::Append), 0);
  int firstError = 0;
  for (int i = 0; i < lineCount; ++i) {
    const int error = writer.writeLine(QStringLiteral("4.7ＫΩ,黄,紫,赤,金,±5％"));
    // While firstError is 0 the answer is taken over, success or not; from the first failure on,
    // each answer must equal it.
    if (firstError == 0)
      firstError = error;
    else
      QCOMPARE(error, firstError); // later lines report the first failure
  }
  QCOMPARE(firstError, lineCount == 1 ? 0 : ENOSPC);
  QCOMPARE(writer.commit(), ENOSPC);
  QVERIFY(!writer.isOpen());
  // The error outlives the commit: a writer that is closed after a failure still reports it
  // instead of accepting a line.
  QCOMPARE(writer.writeLine(QStringLiteral("470")), ENOSPC);
}

void TextFilesTest::permissionDenied_data() {
  QTest::addColumn<bool>("append");
  QTest::addColumn<int>("folderMode");
  QTest::addColumn<int>("fileMode"); // -1: no file yet
  QTest::addColumn<int>("expected");
  QTest::newRow("append to a read-only file") << true << 0777 << 0444 << EACCES;
  QTest::newRow("replace a read-only file") << false << 0777 << 0444 << EACCES;
  // A writable file is rewritten where it is.
  QTest::newRow("replace in a read-only folder") << false << 0555 << 0666 << 0;
  // With no file there is nothing to rewrite in place, and the folder takes no new name, so the
  // open has to fail.
  QTest::newRow("new file in a read-only folder") << false << 0555 << -1 << EACCES;
}

void TextFilesTest::permissionDenied() {
  QFETCH(bool, append);
  const auto mode = append ? TextFileWriter::Mode::Append : TextFileWriter::Mode::Replace;
  QFETCH(int, folderMode);
  QFETCH(int, fileMode);
  QFETCH(int, expected);
  const QString folder = path(QStringLiteral("results"));
  const QString file = folder + QStringLiteral("/result.csv");
  const QByteArray original = raw("抵抗値\r\n470Ω\r\n");
  QVERIFY(QDir().mkdir(folder));
  if (fileMode >= 0) {
    writeBytes(file, original);
    QCOMPARE(::chmod(QFile::encodeName(file).constData(), fileMode), 0);
  }
  // QTemporaryDir makes its folder for the owner alone; "nobody" must be able to pass through it,
  // or each row would end in EACCES for the wrong reason.
  QCOMPARE(::chmod(QFile::encodeName(folder_->path()).constData(), 0755), 0);
  // This comes after the file is made: in a folder with mode 0555 an ordinary user could no longer
  // create it.
  QCOMPARE(::chmod(QFile::encodeName(folder).constData(), folderMode), 0);
  const QStringList entriesBefore = folderEntries(folder);

  // Permission bits do not hold root back, so the writer runs in a child that gives up root first.
  // The errno value comes back as the exit status, which has room for 0 to 255.
  const int result =
      runInChild([&] { return writeAndCommit(file, mode, {QStringLiteral("4.7ＫΩ")}); }, true);
  if (result == CannotDropPrivileges)
    QSKIP("running as root without the right to become another user");
  QCOMPARE(result, expected);
  // Holds for success and failure alike: a refused new file leaves no empty file, and a rewrite in
  // place leaves no work file.
  QCOMPARE(folderEntries(folder), entriesBefore);
  if (fileMode >= 0)
    QCOMPARE(readBytes(file), expected == 0 ? raw("4.7\x82\x6a\x83\xb6\r\n") : original);
}

void TextFilesTest::replaceFailingMidWriteKeepsOriginal() {
  const QString file = path(QStringLiteral("result.csv"));
  const QByteArray original = raw("抵抗値\r\n4.7ＫΩ,黄,紫,赤,金,±5％\r\n");
  writeBytes(file, original);
  // The lines below come to more than 600000 bytes, three times this limit, so the write fails
  // well before the last line.
  constexpr rlim_t FileSizeLimit = 200000;

  // These codes share the exit status with errno values, so they start at 200, far above EFBIG,
  // and stay below 256.
  enum : int { OpenFailed = 200, ErrorChanged, CommitDisagrees };
  // The size limit and the ignored signal belong to the process and the hard limit cannot be
  // raised again without privilege, so they are set in a child and end with it.
  const int result = runInChild([&] {
    const struct rlimit limit { FileSizeLimit, FileSizeLimit };
    ::setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, SIG_IGN); // report EFBIG instead of killing the process
    TextFileWriter writer;
    if (writer.open(file, TextFileWriter::Mode::Replace) != 0)
      return int(OpenFailed);
    int firstError = 0;
    for (int i = 0; i < 20000; ++i) {
      const int error = writer.writeLine(QStringLiteral("470Ω,黄,紫,茶,金,±5％,%1").arg(i));
      if (firstError == 0)
        firstError = error;
      else if (error != firstError)
        return int(ErrorChanged);
    }
    const int committed = writer.commit();
    // If no line had failed, firstError would be 0: a commit that succeeds then gives 0 and one
    // that fails gives CommitDisagrees, and neither is the EFBIG the test wants.
    return committed == firstError ? committed : int(CommitDisagrees);
  });
  QCOMPARE(result, EFBIG);
  QCOMPARE(readBytes(file), original);
  QCOMPARE(folderEntries(folder_->path()), QStringList{"result.csv"});
}

void TextFilesTest::unfinishedReplaceLeavesTargetAlone_data() {
  QTest::addColumn<bool>("destroy");
  QTest::addColumn<bool>("named"); // work files named, as where files cannot lack a name
  QTest::newRow("discarded") << false << false;
  QTest::newRow("destroyed") << true << false;
  QTest::newRow("named work file, discarded") << false << true;
  QTest::newRow("named work file, destroyed") << true << true;
}

void TextFilesTest::unfinishedReplaceLeavesTargetAlone() {
  QFETCH(bool, destroy);
  QFETCH(bool, named);
  textfiles::NameWorkFiles(named);
  // The setting reaches beyond this test, so it is reset even when a comparison below fails and
  // returns early.
  const auto anonymousAgain = qScopeGuard([] { textfiles::NameWorkFiles(false); });
  const QString file = path(QStringLiteral("result.csv"));
  const QByteArray original = raw("抵抗値\r\n470Ω\r\n");
  writeBytes(file, original);

  // Held by pointer so that a row can destroy the writer in the middle of the test; the destructor
  // must clean up as discard does.
  auto writer = std::make_unique<TextFileWriter>();
  QCOMPARE(writer->open(file, TextFileWriter::Mode::Replace), 0);
  for (int i = 0; i < 10000; ++i)
    QCOMPARE(writer->writeLine(QStringLiteral("470Ω,黄,紫,茶,金,±5％,")), 0);
  // About 260000 bytes have been handed over by now, and a reader of the target still sees the old
  // contents.
  QCOMPARE(readBytes(file), original);
  // The new contents have no name until they take the target's place, or a
  // hidden one of their own.
  QCOMPARE(folderEntries(folder_->path()).size(), named ? 2 : 1);
  if (destroy)
    writer.reset();
  else
    writer->discard();
  QCOMPARE(readBytes(file), original);
  QCOMPARE(folderEntries(folder_->path()), QStringList{"result.csv"});
}

void TextFilesTest::replaceSetsPermissionBits_data() {
  QTest::addColumn<int>("fileMode"); // -1: no file yet
  QTest::addColumn<int>("umask");
  QTest::addColumn<int>("expected");
  QTest::addColumn<bool>("named");  // work files named, as where files cannot lack a name
  QTest::addColumn<bool>("linked"); // a second name, so it is rewritten in place
  // The first five rows run with both kinds of work file, since a file made under a name and one
  // given its name later can get their bits in different ways.
  for (const bool named : {false, true}) {
    const char *work = named ? "named work file" : "work file without a name";
    QTest::addRow("private file, %s", work) << 0600 << 022 << 0600 << named << false;
    // The umask counts only for new files: 0664 stays 0664 under 077, although a file created
    // under that mask would lose the group bits.
    QTest::addRow("group-writable file, %s", work) << 0664 << 077 << 0664 << named << false;
    // A new file gets 0666 without the bits of the umask: 0666 & ~022 is 0644, and with 077 in the
    // next row it is 0600.
    QTest::addRow("new file, umask 022, %s", work) << -1 << 022 << 0644 << named << false;
    QTest::addRow("new file, umask 077, %s", work) << -1 << 077 << 0600 << named << false;
    // A table must not become a program that runs as someone else.
    QTest::addRow("set-user-id file, %s", work) << 04755 << 022 << 0755 << named << false;
  }
  // A rewrite in place keeps the inode and its mode, so the set-user-id bit has to be taken off
  // the existing file.
  QTest::newRow("set-user-id file, in place") << 04755 << 022 << 0755 << false << true;
  QTest::newRow("set-group-id file, in place") << 02775 << 022 << 0775 << false << true;
}

void TextFilesTest::replaceSetsPermissionBits() {
  QFETCH(int, fileMode);
  QFETCH(int, umask);
  QFETCH(int, expected);
  QFETCH(bool, named);
  QFETCH(bool, linked);
  textfiles::NameWorkFiles(named);
  const auto anonymousAgain = qScopeGuard([] { textfiles::NameWorkFiles(false); });
  const QString file = path(QStringLiteral("result.csv"));
  const QString second = path(QStringLiteral("second.csv"));
  if (fileMode >= 0) {
    // Longer than the new contents, so a rewrite in place that did not cut the file would leave
    // the tail of this line behind.
    writeBytes(file, raw("a much longer line than the new contents\r\n"));
    // The bits are set after the writing, because the kernel may clear the set-id bits when a file
    // is written to.
    QCOMPARE(::chmod(QFile::encodeName(file).constData(), fileMode), 0);
  }
  if (linked)
    QCOMPARE(::link(QFile::encodeName(file).constData(), QFile::encodeName(second).constData()), 0);
  // The mask is changed only once the files are prepared. It belongs to the whole process, and
  // umask returns the old one for the guard to put back.
  const mode_t previousMask = ::umask(umask);
  const auto restoreMask = qScopeGuard([&] { ::umask(previousMask); });

  QCOMPARE(writeAndCommit(file, TextFileWriter::Mode::Replace, {QStringLiteral("470")}), 0);
  QCOMPARE(readBytes(file), raw("470\r\n"));
  QCOMPARE(permissionBits(file), expected);
  // Both names must show the new contents; a rename would have left the old ones under the second
  // name.
  if (linked)
    QCOMPARE(readBytes(second), raw("470\r\n"));
  const QStringList entries =
      linked ? QStringList{"result.csv", "second.csv"} : QStringList{"result.csv"};
  QCOMPARE(folderEntries(folder_->path()), entries);
}

// A name as long as the file system allows: the work file next to it must
// fit that limit too.
void TextFilesTest::replaceKeepsALongName_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<bool>("named"); // work files named, as where files cannot lack a name
  const QString ascii = QString(251, u'a') + QStringLiteral(".csv");    // 255 bytes
  // Each 抵 takes three bytes in UTF-8: 83 * 3 + 4 is 253, and one more would make 256, over the
  // usual limit of 255 bytes. A limit counted in characters would miss this.
  const QString japanese = QString(83, u'抵') + QStringLiteral(".csv"); // 253 bytes
  for (const bool named : {false, true}) {
    const char *work = named ? "named work file" : "work file without a name";
    QTest::addRow("255 bytes, %s", work) << ascii << named;
    QTest::addRow("Japanese, 253 bytes, %s", work) << japanese << named;
  }
}

void TextFilesTest::replaceKeepsALongName() {
  QFETCH(QString, name);
  QFETCH(bool, named);
  textfiles::NameWorkFiles(named);
  const auto anonymousAgain = qScopeGuard([] { textfiles::NameWorkFiles(false); });
  const QString file = path(name);
  writeBytes(file, raw("earlier\r\n"));

  QCOMPARE(writeAndCommit(file, TextFileWriter::Mode::Replace, {QStringLiteral("470")}), 0);
  QCOMPARE(readBytes(file), raw("470\r\n"));
  QCOMPARE(folderEntries(folder_->path()), QStringList{name});
}

void TextFilesTest::replaceFollowsSymlinks_data() {
  QTest::addColumn<QString>("linkTarget");
  QTest::addColumn<bool>("targetExists");
  QTest::newRow("link to a file") << QStringLiteral("real.csv") << true;
  QTest::newRow("link into another folder") << QStringLiteral("other/real.csv") << true;
  QTest::newRow("dangling link") << QStringLiteral("other/new.csv") << false;
}

void TextFilesTest::replaceFollowsSymlinks() {
  QFETCH(QString, linkTarget);
  QFETCH(bool, targetExists);
  QVERIFY(QDir(folder_->path()).mkdir(QStringLiteral("other")));
  const QString real = path(linkTarget);
  const QString link = path(QStringLiteral("link.csv"));
  if (targetExists) {
    writeBytes(real, raw("old\r\n"));
    // Bits that a new file would not get under a common umask, so finding them again shows that
    // they were taken from the old file.
    QCOMPARE(::chmod(QFile::encodeName(real).constData(), 0640), 0);
  }
  // The link holds a relative path, which counts from the folder of the link and not from the
  // working directory of the test.
  QCOMPARE(
      ::symlink(QFile::encodeName(linkTarget).constData(), QFile::encodeName(link).constData()), 0);
  const QStringList entriesBefore = folderEntries(folder_->path());

  QCOMPARE(writeAndCommit(link, TextFileWriter::Mode::Replace, {QStringLiteral("470")}), 0);
  QVERIFY(QFileInfo(link).isSymLink());
  QCOMPARE(readBytes(real), raw("470\r\n"));
  if (targetExists)
    QCOMPARE(permissionBits(real), 0640);
  QCOMPARE(folderEntries(folder_->path()), entriesBefore);
  // Work files belong beside the real file, so its folder is checked too: it holds one file where
  // the link leads into it, made by the writer if the link dangled, and none otherwise.
  QCOMPARE(folderEntries(path(QStringLiteral("other"))).size(),
           linkTarget.startsWith(QStringLiteral("other/")) ? 1 : 0);
}

void TextFilesTest::replaceWritesDevicesInPlace() {
  // A copy of /dev/full, so that a faulty rename could only replace the copy.
  const QString device = path(QStringLiteral("full"));
  // Device 1, 7 is /dev/full on Linux. Making a node takes privileges, so an ordinary user skips
  // this test.
  if (::mknod(QFile::encodeName(device).constData(), S_IFCHR | 0666, makedev(1, 7)) != 0)
    QSKIP("cannot create a device node here");
  // ENOSPC shows that the bytes went to the device itself; a regular file put in its place would
  // have taken them.
  QCOMPARE(writeAndCommit(device, TextFileWriter::Mode::Replace, {QStringLiteral("470")}), ENOSPC);
  struct stat status;
  QCOMPARE(::lstat(QFile::encodeName(device).constData(), &status), 0);
  // lstat looks at the name itself, so a regular file or a link put in place of the node would be
  // noticed.
  QVERIFY(S_ISCHR(status.st_mode));
  QCOMPARE(folderEntries(folder_->path()), QStringList{"full"});
}

void TextFilesTest::changeBeforeTheSwapIsRefused_data() {
  QTest::addColumn<bool>("hardLinked"); // rewritten in place
  QTest::addColumn<QString>("change");
  for (const bool hardLinked : {false, true})
    for (const char *change : {"line appended", "cut", "same size, new time", "link made"})
      QTest::addRow("%s, %s", hardLinked ? "in place" : "by rename", change)
          << hardLinked << QString::fromLatin1(change);
}

// Another program, which takes no lock, changes the file between the open
// and the commit: nothing is written, and every change it made stays.
void TextFilesTest::changeBeforeTheSwapIsRefused() {
  QFETCH(bool, hardLinked);
  QFETCH(QString, change);
  const QString file = path(QStringLiteral("values.txt"));
  const QByteArray name = QFile::encodeName(file);
  writeBytes(file, raw("470\r\n"));
  // The second name is what makes the writer choose the rewrite in place, which the check of
  // rewritesInPlace confirms.
  if (hardLinked)
    QCOMPARE(::link(name.constData(), QFile::encodeName(path("second.txt")).constData()), 0);
  const QStringList entries = folderEntries(folder_->path());

  TextFileWriter writer;
  QCOMPARE(writer.open(file, TextFileWriter::Mode::Replace), 0);
  QCOMPARE(writer.rewritesInPlace(), hardLinked);
  QCOMPARE(writer.writeLine(QStringLiteral("row 470")), 0);
  QByteArray expected = raw("470\r\n");
  if (change == u"line appended") {
    // The QFile lives only in this block: leaving it closes the file and flushes its buffer, so
    // the bytes are there before the commit.
    QFile other(file);
    QVERIFY(other.open(QIODevice::Append));
    QCOMPARE(other.write(raw("4.7\r\n")), 5);
    expected += raw("4.7\r\n");
  } else if (change == u"cut") {
    QCOMPARE(::truncate(name.constData(), 3), 0);
    expected.truncate(3);
  } else if (change == u"same size, new time") {
    // Contents and size stay the same and UTIME_OMIT leaves the access time alone; the
    // modification time, 12345 seconds after the start of 1970, has to give the change away.
    const struct timespec times[2] = {{0, UTIME_OMIT}, {12345, 0}};
    QCOMPARE(::utimensat(AT_FDCWD, name.constData(), times, 0), 0);
  } else {
    // The contents do not change at all, but replacing the file by a rename now would leave the
    // new name on the old contents.
    QCOMPARE(::link(name.constData(), QFile::encodeName(path("third.txt")).constData()), 0);
  }

  QCOMPARE(writer.commit(), TextFileWriter::TargetChanged);
  QCOMPARE(readBytes(file), expected);
  QCOMPARE(folderEntries(folder_->path()).size(),
           entries.size() + (change == u"link made" ? 1 : 0));
}

namespace {

// The descriptor another program writes through in the instant of the swap,
// opened before it, and how it changes the file then.
int lateWriter = -1;
bool lateWriteKeepsSize = false;

// Runs inside commit, called by the writer at each phase; phases other than Exchanged pass
// untouched. A failed write can only warn here, but the test then finds other contents than it
// expects.
void changeAtTheSwap(RewritePhase phase) {
  if (phase != RewritePhase::Exchanged)
    return;
  if (lateWriteKeepsSize) {
    // The same number of bytes, and a time that is surely another.
    const struct timespec times[2] = {{0, UTIME_OMIT}, {12345, 0}};
    // Overwrites "470" with "471" at offset 0, so the file stays 5 bytes long. On Linux pwrite
    // ignores the offset on an O_APPEND descriptor, so the test opens this one without it. The
    // time is set last, as the write itself changes it.
    if (::pwrite(lateWriter, "471", 3, 0) != 3 || ::futimens(lateWriter, times) != 0)
      qWarning("the other program could not write");
  } else if (::write(lateWriter, "4.7\r\n", 5) != 5) {
    qWarning("the other program could not append");
  }
}

// What another program that locks found in the instant of the swap.
int lockAtTheSwap = -1;
// The callback is given nothing but the phase, so the test leaves the path here before it starts
// observing.
QByteArray swappedName;

// Opens the name afresh, so it gets whichever file bears it at that instant, and notes the errno
// of a failed open or else the answer of the lock. Closing the descriptor gives up a lock it may
// have won.
void lockAtTheSwapPhase(RewritePhase phase) {
  if (phase != RewritePhase::Exchanged)
    return;
  const int fd = ::open(swappedName.constData(), O_RDWR | O_CLOEXEC);
  lockAtTheSwap = fd < 0 ? errno : LockForWriting(fd);
  if (fd >= 0)
    ::close(fd);
}

} // namespace

void TextFilesTest::changeAtTheSwapIsKept_data() {
  QTest::addColumn<bool>("keepsSize");
  QTest::addColumn<QByteArray>("expected");
  QTest::newRow("line appended") << false << raw("470\r\n4.7\r\n");
  QTest::newRow("same size, new time") << true << raw("471\r\n");
}

// A change in the instant between the check and the swap, through a
// descriptor opened before: the old file is put back with it, and nothing is
// written.
void TextFilesTest::changeAtTheSwapIsKept() {
  QFETCH(bool, keepsSize);
  QFETCH(QByteArray, expected);
  const QString file = path(QStringLiteral("values.txt"));
  writeBytes(file, raw("470\r\n"));
  // Opened before the swap, as another program holds it.
  lateWriter = ::open(QFile::encodeName(file).constData(),
                      O_WRONLY | (keepsSize ? 0 : O_APPEND) | O_CLOEXEC);
  QVERIFY(lateWriter >= 0);
  // Must be set before the commit, because the callback reads it there to pick the change for this
  // row.
  lateWriteKeepsSize = keepsSize;
  ObserveRewritePhases(changeAtTheSwap);
  // Observing stops first, so no callback can write through the closed descriptor. The writer is
  // declared later and so destroyed earlier, while the descriptor is still open.
  const auto stopObserving = qScopeGuard([] {
    ObserveRewritePhases(nullptr);
    ::close(std::exchange(lateWriter, -1));
  });

  TextFileWriter writer;
  QCOMPARE(writer.open(file, TextFileWriter::Mode::Replace), 0);
  // With a single name the file is replaced by a swap, the only case in which the change can fall
  // into the Exchanged phase.
  QVERIFY(!writer.rewritesInPlace());
  QCOMPARE(writer.writeLine(QStringLiteral("row 470")), 0);
  QCOMPARE(writer.commit(), TextFileWriter::TargetChanged);

  QCOMPARE(readBytes(file), expected);
  QCOMPARE(folderEntries(folder_->path()), QStringList{"values.txt"});
}

// The new file takes the name already locked: another writer that locks
// cannot start on it before the last byte is synced.
void TextFilesTest::newFileIsLockedAtTheSwap() {
  const QString file = path(QStringLiteral("values.txt"));
  writeBytes(file, raw("470\r\n"));
  swappedName = QFile::encodeName(file);
  // -1 is no errno value: if the phase never came, the comparison below would fail instead of
  // passing on an older result.
  lockAtTheSwap = -1;
  ObserveRewritePhases(lockAtTheSwapPhase);
  const auto stopObserving = qScopeGuard([] { ObserveRewritePhases(nullptr); });

  QCOMPARE(writeAndCommit(file, TextFileWriter::Mode::Replace, {QStringLiteral("row 470")}), 0);
  // The other writer was refused in the middle of a commit that itself succeeded.
  QCOMPARE(lockAtTheSwap, EWOULDBLOCK);
  QCOMPARE(readBytes(file), raw("row 470\r\n"));
}

// An append given up takes back its own lines only while no other program
// appended after them: lines of others are never cut.
void TextFilesTest::failedAppendSparesOthersLines() {
  const QString file = path(QStringLiteral("values.txt"));
  writeBytes(file, raw("470\r\n"));
  const QByteArray longLine(2 * TextFileWriter::BufferSize, '1'); // goes out at once

  TextFileWriter alone;
  QCOMPARE(alone.open(file, TextFileWriter::Mode::Append), 0);
  QCOMPARE(alone.writeLineBytes(longLine), 0);
  // The long line was already in the file, so discard has to cut the file back to its old length;
  // dropping the buffer would not be enough.
  alone.discard();
  QCOMPARE(readBytes(file), raw("470\r\n"));

  TextFileWriter writer;
  // The discard above must also have released the lock, or this open would return TargetLocked.
  QCOMPARE(writer.open(file, TextFileWriter::Mode::Append), 0);
  QCOMPARE(writer.writeLineBytes(longLine), 0);
  QFile other(file);
  QVERIFY(other.open(QIODevice::Append));
  QCOMPARE(other.write(raw("4.7\r\n")), 5);
  // QFile buffers too; only after the close are the five bytes in the file, where the discard must
  // notice them.
  other.close();
  writer.discard();
  QCOMPARE(readBytes(file), raw("470\r\n") + longLine + raw("4.7\r\n"));
}

void TextFilesTest::oneWriterAtATime_data() {
  QTest::addColumn<bool>("firstAppends");
  QTest::addColumn<bool>("secondAppends");
  QTest::addColumn<bool>("throughLink"); // the second writer opens another name
  for (const bool firstAppends : {false, true})
    for (const bool secondAppends : {false, true})
      for (const bool throughLink : {false, true})
        QTest::addRow("%s, then %s%s", firstAppends ? "append" : "replace",
                      secondAppends ? "append" : "replace",
                      throughLink ? " through a hard link" : "")
            << firstAppends << secondAppends << throughLink;
}

// While one writer holds a file, a second one refuses at once, through any
// name, and writes nothing; once the first is done the file is free again.
void TextFilesTest::oneWriterAtATime() {
  QFETCH(bool, firstAppends);
  QFETCH(bool, secondAppends);
  QFETCH(bool, throughLink);
  const QString file = path(QStringLiteral("values.txt"));
  const QString link = path(QStringLiteral("second.txt"));
  writeBytes(file, raw("470\r\n"));
  // Made in each row, not only for throughLink: with two names a replace works in place, so both
  // names go on sharing one file and one lock.
  QCOMPARE(::link(QFile::encodeName(file).constData(), QFile::encodeName(link).constData()), 0);
  const auto modeOf = [](bool appends) {
    return appends ? TextFileWriter::Mode::Append : TextFileWriter::Mode::Replace;
  };

  TextFileWriter first;
  QCOMPARE(first.open(file, modeOf(firstAppends)), 0);
  QCOMPARE(first.writeLine(QStringLiteral("first")), 0);
  TextFileWriter second;
  // Both writers live in one process, so the lock has to tell apart two openings of a file and not
  // just two programs.
  QCOMPARE(second.open(throughLink ? link : file, modeOf(secondAppends)),
           TextFileWriter::TargetLocked);
  QVERIFY(!second.isOpen());
  // The refused open must not have disturbed the first writer: its lock and its buffered line are
  // still good.
  QCOMPARE(first.commit(), 0);
  const QByteArray written = firstAppends ? raw("470\r\nfirst\r\n") : raw("first\r\n");
  QCOMPARE(readBytes(file), written);

  TextFileWriter third;
  // Opens the way the second writer tried to, now with success, and gives up without a line, which
  // must leave the contents as they are.
  QCOMPARE(third.open(throughLink ? link : file, modeOf(secondAppends)), 0);
  third.discard();
  QCOMPARE(readBytes(link), written);
}
