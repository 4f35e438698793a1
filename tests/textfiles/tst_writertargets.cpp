/*
 * Writes through symbolic links, complete and dangling, in a sticky folder and in an ordinary one.
 * Each test builds the link and its target folder, runs a writer on the name of the link, then
 * checks the target and that the link is still a link.
 */
#include "tst_textfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

// Where a name that is a link leads the writer: where the kernel would, and
// never through a link another user planted in a shared sticky folder.

using namespace textfiles;

namespace {

constexpr uid_t NobodyId = 65534;

QByteArray encoded(const QString &path) {
  return QFile::encodeName(path);
}

} // namespace

void TextFilesTest::linkInAStickyFolder_data() {
  QTest::addColumn<TextFileWriter::Mode>("mode");
  QTest::addColumn<bool>("nobodysLink");
  QTest::addColumn<bool>("dangling");
  for (const auto mode : {TextFileWriter::Mode::Replace, TextFileWriter::Mode::Append}) {
    const char *name = mode == TextFileWriter::Mode::Replace ? "replace" : "append";
    for (const bool nobodys : {true, false})
      for (const bool dangling : {false, true})
        QTest::addRow("%s, %s%s link", name, nobodys ? "nobody's" : "own",
                      dangling ? " dangling" : "")
            << mode << nobodys << dangling;
  }
}

void TextFilesTest::linkInAStickyFolder() {
  QFETCH(TextFileWriter::Mode, mode);
  QFETCH(bool, nobodysLink);
  QFETCH(bool, dangling);
  if (nobodysLink && ::geteuid() != 0)
    QSKIP("only root can give a link to another user");
  const QString sticky = path(QStringLiteral("sticky"));
  QVERIFY(QDir().mkdir(sticky) && QDir().mkdir(path(QStringLiteral("files"))));
  // mkdir sets no sticky bit and is subject to the umask, so the mode is given separately.
  QCOMPARE(::chmod(encoded(sticky).constData(), 01777), 0);
  const QString target =
      path(dangling ? QStringLiteral("files/new.csv") : QStringLiteral("files/kept.csv"));
  if (!dangling)
    writeBytes(target, raw("kept\r\n"));
  const QString link = sticky + QStringLiteral("/out.csv");
  QCOMPARE(::symlink(encoded(target).constData(), encoded(link).constData()), 0);
  // lchown changes the link itself; chown would follow it and, for a dangling link, find nothing.
  if (nobodysLink)
    QCOMPARE(::lchown(encoded(link).constData(), NobodyId, NobodyId), 0);

  const int error = writeAndCommit(link, mode, {QStringLiteral("470")});
  QVERIFY(QFileInfo(link).isSymLink());
  QCOMPARE(folderEntries(sticky), QStringList{"out.csv"});
  if (nobodysLink) {
    QCOMPARE(error, EACCES);
    // A refused dangling link must not have created its target, so there is no file to read.
    QCOMPARE(readBytes(target), dangling ? QByteArray("<unreadable>") : raw("kept\r\n"));
    return;
  }
  QCOMPARE(error, 0);
  // An append through a dangling link starts from an empty file, so it ends with the same contents
  // as a replace.
  const bool appended = mode == TextFileWriter::Mode::Append && !dangling;
  QCOMPARE(readBytes(target), appended ? raw("kept\r\n470\r\n") : raw("470\r\n"));
}

// The file a dangling link made goes again when the rows are not finished:
// the link dangles as before.
void TextFilesTest::unfinishedWriteThroughADanglingLink() {
  const QString files = path(QStringLiteral("files"));
  QVERIFY(QDir().mkdir(files));
  const QString link = path(QStringLiteral("out.csv"));
  // The target is relative to the folder of the link, so it names the folder made above.
  QCOMPARE(::symlink("files/new.csv", encoded(link).constData()), 0);
  TextFileWriter writer;
  QCOMPARE(writer.open(link, TextFileWriter::Mode::Replace), 0);
  QCOMPARE(writer.writeLine(QStringLiteral("470")), 0);
  writer.discard();
  // The folder was empty before the open, so neither the new file nor a work file may remain.
  QCOMPARE(folderEntries(files), QStringList());
  QVERIFY(QFileInfo(link).isSymLink());
}
