#pragma once

#include "FileCommandsFixture.h"
#include "FileTestHelpers.h"

#include <QByteArray>
#include <QObject>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

using testing::FolderEntries;

// How long a child rewrite may take to reach a stage or end. Generous: only
// a broken program comes near it.
inline constexpr int ChildTimeoutMs = 60000;

// What a rewrite must keep of the user's file (its other names, owner and
// attributes), and what it must never do to it (write another file, merge or
// lose what another program wrote, share it with a second writer, leave
// anything behind), also when the program is ended or killed mid-way.
class TestRewriteSafety : public QObject, testing::FileCommandsFixture {
  Q_OBJECT

public:
  enum class Command { Analyse, SaveAs };
  // What the file is beyond its text.
  enum class Trait {
    HardLink,
    ExtendedAttribute,
    AccessList,
    FolderAccessList,
    SetUserId,
    OtherOwner,
    ReadOnlyFolder,
    InodeFlag
  };
  // What another program does to the file while it is rewritten.
  enum class Change { LinesAppended, LinkMade };
  // Who rewrites the file first, and who tries to write it meanwhile.
  enum class First { Window, WindowProgram, CliProgram };
  enum class Second { Window, CliInPlace, SaveAs, Append };
  // A journal or state folder that is not the user's own.
  enum class Foreign {
    OtherUsersFolder,
    FolderOpenToOthers,
    FolderIsALink,
    OtherUsersJournal,
    JournalOpenToOthers,
    JournalIsALink,
    OtherUsersFile
  };
  // What happened to a journal since it was written.
  enum class Damage { ByteChanged, CutByOne, WrongChecksum };
  // Why the state folder cannot keep a journal.
  enum class FolderFault { OpenToOthers, Full, ReadOnly, NoHome };
  // What the name is made to lead to while the user is asked to confirm.
  enum class Swap { LinkToOtherFile, OtherFile, Pipe };

private:
  std::unique_ptr<QTemporaryDir> temporaryFolder; // the system's, for this test
  QByteArray savedTemporaryFolder;

  void runCommand(Command command, const QString &path);
  // Writes a value file of several blocks with a second name, so that it is
  // rewritten in place, and starts `child` rewriting it as the window does,
  // waiting at `stage` (see RewriteChild.cpp); false if it did not get there.
  [[nodiscard]] bool startRewriteWaitingAt(QProcess &child, const QString &stage);
  // The same, the child then killed there, as a crash leaves the file.
  [[nodiscard]] bool killRewriteAt(const QString &stage);
  void checkTraitKept(Trait trait, Command command, const QString &path);

private slots:
  void init();
  void cleanup();

  void rewriteKeepsWhatTheFileIs_data();
  void rewriteKeepsWhatTheFileIs();
  void fileSwappedDuringConfirmation_data();
  void fileSwappedDuringConfirmation();
  void changedDuringRewrite_data();
  void changedDuringRewrite();
  void oneRewriterAtATime_data();
  void oneRewriterAtATime();
  void pseudoFileRefused_data();
  void pseudoFileRefused();
  void fileSizeLimit_data();
  void fileSizeLimit();

  // On a disk of its own, in a child (tst_rewritesafety_fulldisk.cpp).
  void overwriteFailsOnFullDisk_data();
  void overwriteFailsOnFullDisk();

  // In a program of their own (tst_rewritesafety_signals.cpp).
  void endedMidway_data();
  void endedMidway();
  void killedDuringOverwrite_data();
  void killedDuringOverwrite();
  void startDuringRewriteLeavesItAlone_data();
  void startDuringRewriteLeavesItAlone();
  void journalOfAFileSinceReplaced_data();
  void journalOfAFileSinceReplaced();

  // Whose journals are trusted, and what a journal waits for
  // (tst_rewritesafety_journal.cpp).
  void foreignJournalLeftAlone_data();
  void foreignJournalLeftAlone();
  void damagedJournalKept_data();
  void damagedJournalKept();
  void appendedDuringOverwriteKept_data();
  void appendedDuringOverwriteKept();
  void waitingJournalRestoredFirst_data();
  void waitingJournalRestoredFirst();
  void journalOfANameNotUtf8_data();
  void journalOfANameNotUtf8();

  // Where journals go (tst_rewritesafety_statefolder.cpp).
  void stateFolderLocation();
  void stateFolderFaultRefused_data();
  void stateFolderFaultRefused();

  // On an ext4 disk of their own (tst_rewritesafety_ext4.cpp).
  void reusedInode_data();
  void reusedInode();
  void sameSizeChangeSeen();
};

Q_DECLARE_METATYPE(TestRewriteSafety::Command)
Q_DECLARE_METATYPE(TestRewriteSafety::Trait)
Q_DECLARE_METATYPE(TestRewriteSafety::Swap)
Q_DECLARE_METATYPE(TestRewriteSafety::Change)
Q_DECLARE_METATYPE(TestRewriteSafety::First)
Q_DECLARE_METATYPE(TestRewriteSafety::Second)
Q_DECLARE_METATYPE(TestRewriteSafety::Foreign)
Q_DECLARE_METATYPE(TestRewriteSafety::Damage)
Q_DECLARE_METATYPE(TestRewriteSafety::FolderFault)
