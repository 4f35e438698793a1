#include "tst_rewritesafety.h"

#include "ChildProcess.h"
#include "FileTestHelpers.h"
#include "files/RewriteRecovery.h"
#include "support/MessageChecks.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

using testing::ReadBytes;
using testing::WriteBytes;
using Command = TestRewriteSafety::Command;

namespace {

// The small disk: sixteen pages, nearly all taken by a filler file.
const QByteArray SmallDiskSize = "64k";
const QString NoSpaceReason =
    QStringLiteral("ディスクの空き領域が足りません (エラー番号 28)。"
                   "ディスクの空き領域を増やしてから、もう一度実行して下さい。");

// Writes a file as large as the disk lets it grow: true once it is full.
bool FillDisk(const QString &path) {
  const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0)
    return false;
  const QByteArray page(4096, 'x');
  while (::write(fd, page.constData(), size_t(page.size())) > 0) {
  }
  const bool full = errno == ENOSPC;
  ::close(fd);
  return full;
}

// Where the old text is kept when it cannot be written back: its journal,
// beside nothing of the user's, for the next start.
const QRegularExpression KeptOriginalName(QStringLiteral("^rewrite-[A-Za-z0-9]{6}\\.journal$"));

} // namespace

void TestRewriteSafety::overwriteFailsOnFullDisk_data() {
  QTest::addColumn<Command>("command");
  QTest::addColumn<QByteArray>("oldText");
  // Bytes beyond the text that the file holds without blocks on the disk:
  // writing them back needs the space the overwrite could not get.
  QTest::addColumn<qint64>("sparseEnd");
  QByteArray values;
  for (int i = 0; i < 3000; ++i)
    values += "4700\r\n";
  QTest::newRow("analysis, a table larger than the disk") << Command::Analyse << values << 0LL;
  // A saved table is smaller than a page: only a file that has none fails.
  QTest::newRow("save-as over an empty file") << Command::SaveAs << QByteArray() << 0LL;
  QTest::newRow("save-as over a file without blocks, not written back")
      << Command::SaveAs << QByteArray() << 1024LL * 1024;
}

// A file rewritten in place (it has a second name) on a disk that fills up
// mid-way: the old text is written back, and the program lives to say why.
void TestRewriteSafety::overwriteFailsOnFullDisk() {
  QFETCH(Command, command);
  QFETCH(QByteArray, oldText);
  QFETCH(qint64, sparseEnd);
  const bool writtenBack = sparseEnd == 0;
  const QByteArray oldBytes = writtenBack ? oldText : oldText.leftJustified(sparseEnd, '\0');
  const QString disk = pathOf("small disk");
  QVERIFY(QDir().mkdir(disk));
  const QString path = disk + QStringLiteral("/values.txt");
  const QString secondName = disk + QStringLiteral("/second name.txt");
  QString failure = command == Command::Analyse ? texts::CannotAnalyse(path, NoSpaceReason)
                                                : QStringLiteral("File_Save Error-28");

  const int result = testing::RunOnSmallDisk(disk, SmallDiskSize, [&] {
    QVERIFY(WriteBytes(path, oldText));
    if (!writtenBack)
      QVERIFY(QFile::resize(path, sparseEnd));
    QCOMPARE(::link(QFile::encodeName(path).constData(), QFile::encodeName(secondName).constData()),
             0);
    QVERIFY(FillDisk(disk + QStringLiteral("/filler")));

    runCommand(command, path);

    QCOMPARE(ReadBytes(path), oldBytes);
    QCOMPARE(ReadBytes(secondName), oldBytes);
    QCOMPARE(FolderEntries(temporaryFolder->path()), QStringList());
    const QStringList left = stateFolder->journalNames();
    if (!writtenBack) {
      // The one file left on purpose: the only sure copy of the old text.
      QCOMPARE(left.size(), 1);
      QVERIFY2(KeptOriginalName.match(left.front()).hasMatch(), qPrintable(left.front()));
      const QString kept = stateFolder->journals() + u'/' + left.front();
      QVERIFY(ReadBytes(kept).contains(oldBytes));
      QCOMPARE(QFile::permissions(kept) & ~(QFile::ReadUser | QFile::WriteUser),
               QFile::ReadOwner | QFile::WriteOwner);
      failure += QStringLiteral("\r\n元の内容は %1 に残してあります。").arg(kept);
    }
    QStringList shown = testing::ShownMessages(*platform);
    if (command == Command::Analyse) {
      QVERIFY(!shown.isEmpty());
      QCOMPARE(platform->messages.front().text, texts::Confirmation);
      shown.removeFirst();
    }
    QCOMPARE(shown, testing::OnlyMessage(failure));
    QVERIFY(platform->opened.empty());
    QVERIFY(statusTexts.isEmpty());
    QVERIFY(!commands->isBusy());
    QCOMPARE(FolderEntries(disk), (QStringList{"filler", "second name.txt", "values.txt"}));
    if (writtenBack)
      QCOMPARE(left, QStringList());
  });

  VERIFY_SMALL_DISK_RUN(result);
  // The kept journal's file went with the small disk: nothing to restore,
  // and the journal stays, as the user is told.
  const QStringList journals = stateFolder->journalNames();
  QCOMPARE(journals.size(), writtenBack ? 0 : 1);
  QCOMPARE(files::RecoverInterruptedRewrites(),
           writtenBack ? QString()
                       : texts::MissingFile(disk + QStringLiteral("/values.txt"),
                                            stateFolder->journals() + u'/' + journals.front()));
  for (const QString &journal : journals)
    QVERIFY(QFile::remove(stateFolder->journals() + u'/' + journal));
}
