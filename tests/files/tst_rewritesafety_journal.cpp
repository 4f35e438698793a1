#include "tst_rewritesafety.h"

#include "ChildProcess.h"
#include "RewriteSafetyHelpers.h"
#include "files/RewriteRecovery.h"
#include "support/ShownTexts.h"
#include "textfiles/JournalFormat.h"
#include "textfiles/RewriteJournal.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTest>

#include <array>
#include <csignal>
#include <fcntl.h>
#include <grp.h>
#include <optional>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>

// The journals of rewrites in place: trusted only when they are the user's
// own, kept and told of when damaged or not their file's, never taken from
// a rewrite that still runs, and written back before anything else writes
// the file.

Q_DECLARE_METATYPE(textfiles::RewritePhase)

using namespace testing;
using Foreign = TestRewriteSafety::Foreign;
using Damage = TestRewriteSafety::Damage;

namespace {

const QByteArray Forged = "forged text\r\n";

// Writes into `folder` a complete, well-formed journal named `name` that
// says `file` was being rewritten in place from `oldText` to what the file
// holds now: one that a recovery trusting it would write back.
bool ForgeJournal(const QString &folder, const QString &file, const QByteArray &oldText,
                  const QByteArray &name) {
  namespace journal = textfiles::journal;
  const int target = ::open(Encoded(file).constData(), O_RDONLY | O_CLOEXEC);
  if (target < 0)
    return false;
  const auto closeTarget = qScopeGuard([target] { ::close(target); });
  journal::Header header;
  header.path = Encoded(file);
  header.tag = journal::InodeTagOf(target);
  header.oldSize = oldText.size();
  if (journal::NewTextSums(target, &header.newBlockSums, &header.newSize) != 0)
    return false;
  const QByteArray text = journal::HeaderBytes(header);
  header.headerSize = text.size();
  const QByteArray path = Encoded(folder) + '/' + name;
  const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0)
    return false;
  const auto closeJournal = qScopeGuard([fd] { ::close(fd); });
  const QByteArray bytes = text + oldText + header.newBlockSums.join();
  return ::fchmod(fd, 0600) == 0 &&
         ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size() &&
         journal::FillInChecksum(fd, header) == 0;
}

// Runs `work` in a child that is the user "nobody"; its exit code.
int AsNobody(const std::function<bool()> &work) {
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    if (::setgroups(0, nullptr) != 0 || ::setgid(NobodyId) != 0 || ::setuid(NobodyId) != 0)
      ::_exit(100);
    ::_exit(work() ? 0 : 1);
  }
  return WaitForChild(child);
}

// Lets the observer append at the moment the overwrite began.
int appender = -1;
const QByteArray AppendedLines = QByteArray("4700\r\n").repeated(100);

// The moment to append at, once.
std::optional<textfiles::RewritePhase> appendAt;

void appendWhileOverwriting(textfiles::RewritePhase phase) {
  if (phase != appendAt)
    return;
  appendAt.reset();
  // In many writes, as a loop of `echo >>` would.
  for (qsizetype at = 0; at < AppendedLines.size(); at += 6)
    if (::write(appender, AppendedLines.constData() + at, 6) != 6)
      std::abort();
}

} // namespace

void TestRewriteSafety::foreignJournalLeftAlone_data() {
  QTest::addColumn<Foreign>("foreign");
  QTest::newRow("state folder of another user") << Foreign::OtherUsersFolder;
  QTest::newRow("state folder open to others") << Foreign::FolderOpenToOthers;
  QTest::newRow("state folder that is a link") << Foreign::FolderIsALink;
  QTest::newRow("journal of another user") << Foreign::OtherUsersJournal;
  QTest::newRow("journal open to others") << Foreign::JournalOpenToOthers;
  QTest::newRow("journal that is a link") << Foreign::JournalIsALink;
  QTest::newRow("file of another user than the journal") << Foreign::OtherUsersFile;
}

// A journal that is not the user's own, or that names a file of another
// user, writes nothing and removes nothing: a forged one would otherwise
// write its text into any file the user may write. Told once.
void TestRewriteSafety::foreignJournalLeftAlone() {
  QFETCH(Foreign, foreign);
  const bool otherUser = foreign == Foreign::OtherUsersFolder ||
                         foreign == Foreign::OtherUsersJournal ||
                         foreign == Foreign::OtherUsersFile;
  if (otherUser && !RunningAsRoot())
    QSKIP("only root can make a file of another user");
  const QString victim = pathOf("victim.txt");
  const QByteArray victimText = "the user's own text\r\n";
  QVERIFY(WriteBytes(victim, victimText));
  QCOMPARE(::chmod(Encoded(dir->path()).constData(), 0755), 0);
  QCOMPARE(::chmod(Encoded(victim).constData(), 0644), 0);
  const QString journals = stateFolder->journals();
  const QString elsewhere = pathOf("elsewhere");
  QVERIFY(QDir().mkdir(elsewhere));
  QCOMPARE(::chmod(Encoded(elsewhere).constData(), 0700), 0);
  const QByteArray name = "rewrite-forged.journal";
  QString told;
  switch (foreign) {
  case Foreign::OtherUsersFolder:
    QCOMPARE(::chown(Encoded(stateFolder->path()).constData(), NobodyId, NobodyId), 0);
    QCOMPARE(AsNobody([&] {
               return QDir().mkdir(journals) && ::chmod(Encoded(journals).constData(), 0700) == 0 &&
                      ForgeJournal(journals, victim, Forged, name);
             }),
             0);
    told = texts::ForeignStateFolder(journals);
    break;
  case Foreign::FolderOpenToOthers:
    QVERIFY(QDir().mkdir(journals));
    QCOMPARE(::chmod(Encoded(journals).constData(), 0755), 0);
    QVERIFY(ForgeJournal(journals, victim, Forged, name));
    told = texts::ForeignStateFolder(journals);
    break;
  case Foreign::FolderIsALink:
    // A folder of its own with a journal and an unfinished one, which a
    // recovery would otherwise restore and remove.
    QVERIFY(ForgeJournal(elsewhere, victim, Forged, name));
    QVERIFY(WriteBytes(elsewhere + QStringLiteral("/rewrite-other.partial"), "x"));
    QCOMPARE(::symlink(Encoded(elsewhere).constData(), Encoded(journals).constData()), 0);
    told = texts::ForeignStateFolder(journals);
    break;
  case Foreign::OtherUsersJournal:
  case Foreign::JournalOpenToOthers:
  case Foreign::JournalIsALink:
  case Foreign::OtherUsersFile:
    QVERIFY(QDir().mkdir(journals));
    QCOMPARE(::chmod(Encoded(journals).constData(), 0700), 0);
    const QString forged = journals + u'/' + QString::fromLatin1(name);
    if (foreign == Foreign::JournalIsALink) {
      QVERIFY(ForgeJournal(elsewhere, victim, Forged, name));
      QCOMPARE(::symlink(Encoded(elsewhere + u'/' + QString::fromLatin1(name)).constData(),
                         Encoded(forged).constData()),
               0);
    } else {
      QVERIFY(ForgeJournal(journals, victim, Forged, name));
    }
    if (foreign == Foreign::OtherUsersJournal)
      QCOMPARE(::chown(Encoded(forged).constData(), NobodyId, NobodyId), 0);
    if (foreign == Foreign::JournalOpenToOthers)
      QCOMPARE(::chmod(Encoded(forged).constData(), 0644), 0);
    if (foreign == Foreign::OtherUsersFile)
      QCOMPARE(::chown(Encoded(victim).constData(), NobodyId, NobodyId), 0);
    told = foreign == Foreign::OtherUsersFile ? texts::OtherOwnersFile(victim, forged)
                                              : texts::ForeignJournal(forged);
    break;
  }
  const QStringList journalsBefore = FolderEntries(journals);
  const QStringList elsewhereBefore = FolderEntries(elsewhere);

  QCOMPARE(files::RecoverInterruptedRewrites(), told);
  QCOMPARE(files::RecoverInterruptedRewrites(), QString()); // told once
  QCOMPARE(ReadBytes(victim), victimText);
  QCOMPARE(FolderEntries(journals), journalsBefore);
  QCOMPARE(FolderEntries(elsewhere), elsewhereBefore);

  // The test's own leftovers, not the program's.
  if (foreign == Foreign::FolderIsALink)
    QVERIFY(QFile::remove(journals));
  else
    QVERIFY(QDir(journals).removeRecursively());
}

void TestRewriteSafety::damagedJournalKept_data() {
  QTest::addColumn<Damage>("damage");
  QTest::newRow("one byte changed") << Damage::ByteChanged;
  QTest::newRow("cut by one byte") << Damage::CutByOne;
  QTest::newRow("full length, wrong checksum") << Damage::WrongChecksum;
}

// A complete journal that fails its checksum is neither written back nor
// removed: it is put aside under a name no start takes again, and the user
// is told once where it is and which file it was for.
void TestRewriteSafety::damagedJournalKept() {
  QFETCH(Damage, damage);
  QVERIFY(killRewriteAt(QStringLiteral("overwriting")));
  const QString path = pathOf("values.txt");
  const QByteArray halfWritten = ReadBytes(path);
  QCOMPARE(stateFolder->journalNames().size(), 1);
  const QString journal = stateFolder->journals() + u'/' + stateFolder->journalNames().front();
  QByteArray bytes = ReadBytes(journal);
  const qsizetype checksum = bytes.indexOf("\nsha256 ") + 8;
  switch (damage) {
  case Damage::ByteChanged:
    bytes[bytes.size() / 2] = char(bytes[bytes.size() / 2] ^ 0x01);
    break;
  case Damage::CutByOne:
    bytes.chop(1);
    break;
  case Damage::WrongChecksum:
    bytes[checksum] = bytes[checksum] == 'a' ? 'b' : 'a';
    break;
  }
  QVERIFY(WriteBytes(journal, bytes));
  QString keptAs = journal;
  keptAs.replace(QStringLiteral(".journal"), QStringLiteral(".damaged"));

  QCOMPARE(files::RecoverInterruptedRewrites(), texts::DamagedJournal(path, keptAs));
  QCOMPARE(ReadBytes(path), halfWritten);
  QCOMPARE(ReadBytes(keptAs), bytes);
  QVERIFY(!QFile::exists(journal));
  QCOMPARE(files::RecoverInterruptedRewrites(), QString()); // told once
  QVERIFY(QFile::remove(keptAs));
}

void TestRewriteSafety::appendedDuringOverwriteKept_data() {
  QTest::addColumn<bool>("killed"); // else the rewrite goes on to its end
  QTest::addColumn<textfiles::RewritePhase>("moment");
  QTest::newRow("the rewrite goes on") << false << textfiles::RewritePhase::Overwriting;
  // Where the new text is about to grow the file: the two must not write
  // over each other.
  QTest::newRow("just before the new text passes the old end")
      << false << textfiles::RewritePhase::PassingOldEnd;
  QTest::newRow("killed, then the next start") << true << textfiles::RewritePhase::Overwriting;
}

// Another program that takes no lock appends lines while the file is
// overwritten in place: they are kept after the old text, whether the
// rewrite sees them or the next start does, and the user is told.
void TestRewriteSafety::appendedDuringOverwriteKept() {
  QFETCH(bool, killed);
  QFETCH(textfiles::RewritePhase, moment);
  const QString path = pathOf("values.txt");
  const QByteArray content = ManyValues();
  appender = -1;
  appendAt = moment;
  const auto closeAppender = qScopeGuard([] {
    if (appender >= 0)
      ::close(appender);
    textfiles::ObserveRewritePhases(nullptr);
  });
  if (!killed) {
    QVERIFY(WriteBytes(path, content));
    QCOMPARE(::link(Encoded(path).constData(), Encoded(pathOf("second.txt")).constData()), 0);
    appender = ::open(Encoded(path).constData(), O_WRONLY | O_APPEND | O_CLOEXEC);
    QVERIFY(appender >= 0);
    textfiles::ObserveRewritePhases(appendWhileOverwriting);
    commands->AnalyseFile(path);
    QCOMPARE(
        TextsOf(*platform),
        (QStringList{texts::Confirmation, texts::CannotAnalyse(path, texts::AppendedMeanwhile)}));
    QVERIFY(platform->opened.empty());
  } else {
    QProcess child;
    QVERIFY(startRewriteWaitingAt(child, QStringLiteral("overwriting")));
    appender = ::open(Encoded(path).constData(), O_WRONLY | O_APPEND | O_CLOEXEC);
    QVERIFY(appender >= 0);
    appendWhileOverwriting(moment);
    QCOMPARE(::kill(pid_t(child.processId()), SIGKILL), 0);
    QVERIFY(child.waitForFinished(ChildTimeoutMs));
    QCOMPARE(files::RecoverInterruptedRewrites(), texts::RestoredWithAppended(path));
  }
  QCOMPARE(ReadBytes(path), content + AppendedLines);
  QCOMPARE(ReadBytes(pathOf("second.txt")), content + AppendedLines);
  QCOMPARE(stateFolder->journalNames(), QStringList());
}

void TestRewriteSafety::waitingJournalRestoredFirst_data() {
  QTest::addColumn<Command>("command");
  QTest::newRow("analysis") << Command::Analyse;
  QTest::newRow("save-as") << Command::SaveAs;
}

// A window already open when another program's rewrite was killed puts the
// old text back before it counts or writes the file: else the next start
// would write the old text over the window's result.
void TestRewriteSafety::waitingJournalRestoredFirst() {
  QFETCH(Command, command);
  QVERIFY(killRewriteAt(QStringLiteral("overwriting")));
  const QString path = pathOf("values.txt");

  runCommand(command, path);

  // What the command makes of the old text, seen on a copy of it.
  const QString copy = pathOf("copy.txt");
  QVERIFY(WriteBytes(copy, ManyValues()));
  QByteArray expected = SavedResult();
  if (command == Command::Analyse) {
    platform::RecordingPlatform otherPlatform;
    files::FileCommands other(otherPlatform, state);
    other.AnalyseFile(copy);
    expected = ReadBytes(copy);
  }

  QStringList shown{texts::Restored(path)};
  if (command == Command::Analyse)
    shown << texts::Confirmation;
  QCOMPARE(TextsOf(*platform), shown);
  QCOMPARE(ReadBytes(path), expected);
  QCOMPARE(ReadBytes(pathOf("second.txt")), expected);
  QCOMPARE(stateFolder->journalNames(), QStringList());
  QCOMPARE(files::RecoverInterruptedRewrites(), QString());
  QCOMPARE(ReadBytes(path), expected);
}

void TestRewriteSafety::journalOfANameNotUtf8_data() {
  QTest::addColumn<QByteArray>("name");
  QTest::addColumn<QString>("shown");
  QTest::addColumn<bool>("changedSince"); // else restored
  const std::array<std::tuple<const char *, QByteArray, QString>, 2> names{{
      {"Latin-1", QByteArray("caf\xE9.txt"), QStringLiteral("caf\\xE9.txt")},
      {"Shift_JIS", QByteArray("\x83\x5C.txt"), QStringLiteral("\\x83\\.txt")},
  }};
  for (const auto &[kind, name, shown] : names) {
    QTest::addRow("%s, restored", kind) << name << shown << false;
    QTest::addRow("%s, changed since", kind) << name << shown << true;
  }
}

// A file whose name is no UTF-8 gets its old text back by that very name,
// and the message shows the name's bytes as the other messages do.
void TestRewriteSafety::journalOfANameNotUtf8() {
  QFETCH(QByteArray, name);
  QFETCH(QString, shown);
  QFETCH(bool, changedSince);
  const QByteArray path = Encoded(dir->path()) + '/' + name;
  const QByteArray oldText = ManyValues();
  const QByteArray newText = QByteArray("new text\r\n").repeated(1000);
  const int target = ::open(path.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  QVERIFY(target >= 0);
  const auto removeTarget = qScopeGuard([target, path] {
    ::close(target);
    ::unlink(path.constData()); // which the folder's removal would not find
  });
  const QString newPath = pathOf("new.txt");
  QVERIFY(WriteBytes(newPath, newText));
  const int newFile = ::open(Encoded(newPath).constData(), O_RDONLY | O_CLOEXEC);
  QVERIFY(newFile >= 0);
  const auto closeNew = qScopeGuard([newFile] { ::close(newFile); });
  QCOMPARE(::write(target, oldText.constData(), size_t(oldText.size())), oldText.size());
  {
    // Left behind, unlocked, as by a killed program, once the new text began.
    textfiles::RewriteJournal journal;
    QCOMPARE(journal.create(target, path, newFile), 0);
  }
  QCOMPARE(::pwrite(target, newText.constData(), 100, 0), 100);
  if (changedSince)
    QCOMPARE(::pwrite(target, "!", 1, oldText.size() - 1), 1);
  const QString journal = stateFolder->journals() + u'/' + stateFolder->journalNames().front();
  const QString shownPath = dir->path() + u'/' + shown;

  QCOMPARE(files::RecoverInterruptedRewrites(),
           changedSince ? texts::NotItsFile(shownPath, journal) : texts::Restored(shownPath));
  const QByteArray expected =
      changedSince ? newText.left(100) + oldText.mid(100).chopped(1) + '!' : oldText;
  // Read by the name's bytes: Qt's own file names would lose them.
  const int reading = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
  QVERIFY(reading >= 0);
  QByteArray now(expected.size() + 1, '\0');
  now.truncate(::read(reading, now.data(), size_t(now.size())));
  ::close(reading);
  QCOMPARE(now, expected);
  if (changedSince)
    QVERIFY(QFile::remove(journal));
}
