/*
 * Checks which state folder a rewrite in place keeps its journal in, and that the value file stays
 * as it was when that folder cannot be used. Both tests give the file a second hard link, which
 * makes the program overwrite it in place and so need a journal. HOME and XDG_STATE_HOME steer the
 * choice of folder. The fault test sets up one fault per row, then runs the command and compares
 * messages and contents through a shared lambda, for a missing home in a forked child.
 */
#include "tst_rewritesafety.h"

#include "ChildProcess.h"
#include "RewriteSafetyHelpers.h"
#include "support/ShownTexts.h"
#include "textfiles/RewriteJournal.h"
#include "textfiles/StateFolder.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>

#include <array>
#include <cerrno>
#include <grp.h>
#include <pwd.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

// Where the journals go, and what a rewrite in place says when they cannot.

using namespace testing;
using Command = TestRewriteSafety::Command;
using FolderFault = TestRewriteSafety::FolderFault;

// A relative XDG_STATE_HOME is ignored, as the XDG base directories say:
// the journal goes to the home's state folder. Without HOME the home is
// the password database's.
void TestRewriteSafety::stateFolderLocation() {
  qputenv("XDG_STATE_HOME", "relative/state");
  QCOMPARE(textfiles::StateFolderPath(), Encoded(stateFolder->path()) + "/.local/state/ohmira");
  const QString path = pathOf("values.txt");
  QVERIFY(WriteBytes(path, Values));
  QCOMPARE(::link(Encoded(path).constData(), Encoded(pathOf("second.txt")).constData()), 0);
  // Static, so that the observer can fill it without a capture; cleared because it would keep the
  // names from an earlier run.
  static QString journalsSeen;
  journalsSeen.clear();
  textfiles::ObserveRewritePhases([](textfiles::RewritePhase phase) {
    // The journal is gone once the command returns, so its folder is listed at this phase, with
    // the file overwritten and the journal not yet removed.
    if (phase == textfiles::RewritePhase::Overwritten)
      journalsSeen = FolderEntries(QDir::home().filePath(".local/state/ohmira")).join(u' ');
  });
  const auto stopObserving = qScopeGuard([] { textfiles::ObserveRewritePhases(nullptr); });
  commands->AnalyseFile(path);
  QCOMPARE(TextsOf(*platform), QStringList{texts::Confirmation});
  QVERIFY2(journalsSeen.endsWith(QStringLiteral(".journal")), qPrintable(journalsSeen));
  // A relative path that was followed would have made its folder in the working directory.
  QVERIFY(!QFile::exists(QStringLiteral("relative")));

  const QByteArray home = qgetenv("HOME");
  qunsetenv("HOME");
  const passwd *entry = ::getpwuid(::geteuid());
  QVERIFY(entry);
  QCOMPARE(textfiles::StateFolderPath(), QByteArray(entry->pw_dir) + "/.local/state/ohmira");
  qputenv("HOME", home);
}

void TestRewriteSafety::stateFolderFaultRefused_data() {
  QTest::addColumn<FolderFault>("fault");
  QTest::addColumn<Command>("command");
  QTest::addColumn<int>("errorNumber"); // what save-as shows
  const std::array<std::tuple<const char *, FolderFault, int>, 4> faults{{
      {"open to others", FolderFault::OpenToOthers, EACCES},
      {"full", FolderFault::Full, ENOSPC},
      {"read-only", FolderFault::ReadOnly, EROFS},
      {"no home at all", FolderFault::NoHome, ENOENT},
  }};
  // Only save-as shows the number: a full disk is ENOSPC, 28 on Linux, so that row expects
  // "File_Save Error-28".
  for (const auto &[name, fault, errorNumber] : faults) {
    QTest::addRow("%s, analysis", name) << fault << Command::Analyse << errorNumber;
    QTest::addRow("%s, save-as", name) << fault << Command::SaveAs << errorNumber;
  }
}

// Where no journal can be kept, a rewrite in place writes nothing, and the
// message blames the state folder, not the user's file, and says what to do.
void TestRewriteSafety::stateFolderFaultRefused() {
  QFETCH(FolderFault, fault);
  QFETCH(Command, command);
  QFETCH(int, errorNumber);
  if ((fault == FolderFault::NoHome) && !RunningAsRoot())
    QSKIP("only root can become a user the password database does not know");
  // A message built wrong says so only on standard error.
  QTest::failOnWarning(QRegularExpression(QStringLiteral("^QString::")));
  const QString path = pathOf("values.txt");
  QVERIFY(WriteBytes(path, Values));
  QCOMPARE(::link(Encoded(path).constData(), Encoded(pathOf("second.txt")).constData()), 0);
  const QString journals = stateFolder->journals();
  // What the start of the command says of the state folder, if anything.
  QStringList shown;
  // Appends to what the case already put in the list, so the order of messages is checked too. A
  // failed comparison leaves only the lambda, but the test still counts as failed.
  const auto analyse = [&](const QString &reason) {
    runCommand(command, path);
    if (command == Command::Analyse)
      shown << texts::Confirmation << texts::CannotAnalyse(path, reason);
    else
      shown << QStringLiteral("File_Save Error-%1\r\n").arg(errorNumber) + reason;
    QCOMPARE(TextsOf(*platform), shown);
    QCOMPARE(ReadBytes(path), Values);
    QCOMPARE(ReadBytes(pathOf("second.txt")), Values);
  };
  switch (fault) {
  case FolderFault::OpenToOthers:
    QVERIFY(QDir().mkdir(journals));
    // Set explicitly, since the mode mkdir gives depends on the umask; 0755 lets others read and
    // enter.
    QCOMPARE(::chmod(Encoded(journals).constData(), 0755), 0);
    shown << texts::ForeignStateFolder(journals);
    analyse(texts::StateFolderNotOwn(journals));
    // rmdir takes only an empty folder, so this also shows that no journal was left behind.
    QVERIFY(QDir().rmdir(journals));
    break;
  case FolderFault::Full:
  case FolderFault::ReadOnly: {
    // To fill the disk, 64 KiB are written to 16 KiB, and that write has to fail. The journal
    // folder is made before that, with mode 0700, so that lack of space is the only obstacle.
    const int result = RunOnSmallDisk(stateFolder->path(), "16k", [&] {
      const QByteArray folder = Encoded(stateFolder->path());
      if (fault == FolderFault::ReadOnly)
        QCOMPARE(::mount(nullptr, folder.constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0);
      else
        QVERIFY(QDir().mkdir(journals) && ::chmod(Encoded(journals).constData(), 0700) == 0 &&
                WriteBytes(stateFolder->path() + QStringLiteral("/filler"),
                           QByteArray(64 * 1024, 'x')) == false);
      analyse(fault == FolderFault::Full ? texts::StateFolderFull(journals)
                                         : texts::StateFolderReadOnly(journals));
    });
    VERIFY_SMALL_DISK_RUN(result);
    break;
  }
  case FolderFault::NoHome: {
    // A user the password database does not know, with no HOME.
    constexpr uid_t Unknown = 54321;
    QVERIFY(::getpwuid(Unknown) == nullptr);
    QCOMPARE(::chown(Encoded(dir->path()).constData(), Unknown, Unknown), 0);
    // The second name is the same inode, so it changes owner too.
    QCOMPARE(::chown(Encoded(path).constData(), Unknown, Unknown), 0);
    QCOMPARE(::chown(Encoded(temporaryFolder->path()).constData(), Unknown, Unknown), 0);
    const QByteArray home = qgetenv("HOME");
    const QByteArray stateHome = qgetenv("XDG_STATE_HOME");
    qunsetenv("HOME");
    qunsetenv("XDG_STATE_HOME");
    // Output still buffered at the fork would be printed by both processes.
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
      // The user goes last: without root the groups could no longer be changed.
      if (::setgroups(0, nullptr) != 0 || ::setgid(Unknown) != 0 || ::setuid(Unknown) != 0)
        ::_exit(100);
      analyse(texts::NoStateFolder);
      // _exit flushes no buffers. It also skips destructors, which could remove folders the parent
      // still uses.
      std::fflush(nullptr);
      ::_exit(QTest::currentTestFailed() ? 1 : 0);
    }
    // Restored before the child's result is compared, as a failed comparison returns at once.
    qputenv("HOME", home);
    qputenv("XDG_STATE_HOME", stateHome);
    QCOMPARE(WaitForChild(child), 0);
    break;
  }
  }
}
