#include "textfiles/JournalRecovery.h"

#include "textfiles/FileLock.h"
#include "textfiles/FileName.h"
#include "textfiles/JournalFormat.h"
#include "textfiles/StateFolder.h"

#include <QScopeGuard>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace textfiles {

namespace {

using Kind = RecoveryOutcome::Kind;

constexpr QByteArrayView Complete = ".journal";
constexpr QByteArrayView Unfinished = ".partial";
constexpr QByteArrayView Aside = ".damaged";
constexpr mode_t JournalMode = 0600;

struct Journal {
  const StateFolder &folder;
  QByteArray name;
};

RecoveryOutcome outcome(Kind kind, const Journal &journal, const QByteArray &file = {},
                        int errorNumber = 0) {
  return {kind, DecodeFileName(file), DecodeFileName(journal.folder.pathOf(journal.name)), 0,
          errorNumber};
}

bool isOwnJournal(int fd) {
  struct stat status;
  return ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_uid == ::geteuid() &&
         (status.st_mode & 07777) == JournalMode;
}

// Opens the journal `name`, locked: -1 when another program holds it (a
// rewrite that runs) or it is gone; -2 when it is not the user's own.
int openLocked(const StateFolder &folder, const QByteArray &name) {
  const int fd = ::openat(folder.descriptor(), name.constData(),
                          O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0)
    return errno == ENOENT ? -1 : -2; // ELOOP: a link
  if (!isOwnJournal(fd)) {
    ::close(fd);
    return -2;
  }
  struct stat status;
  if (LockForWriting(fd) != 0 || ::fstat(fd, &status) != 0 || status.st_nlink == 0) {
    ::close(fd); // one that runs, or one its rewrite removed just now
    return -1;
  }
  return fd;
}

void removeJournal(const Journal &journal) {
  ::unlinkat(journal.folder.descriptor(), journal.name.constData(), 0);
  journal.folder.sync();
}

// Opens the journal's file as the journal named it, never through a link,
// and checks that it is the file the journal was taken of.
std::optional<RecoveryOutcome> openTarget(const Journal &journal, int fd,
                                          const journal::Header &header, int *target) {
  // Looked at before it is opened for writing: opening a device, should one
  // stand at the name now, may do something of its own.
  const int found = ::open(header.path.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
  if (found < 0)
    return outcome(Kind::FileUnavailable, journal, header.path, errno);
  struct stat journalStatus;
  struct stat status;
  const bool looked = ::fstat(fd, &journalStatus) == 0 && ::fstat(found, &status) == 0;
  const int lookError = errno;
  // Root restores root's files only, a user that user's.
  if (looked && (!S_ISREG(status.st_mode) || status.st_uid != journalStatus.st_uid)) {
    ::close(found);
    return outcome(Kind::OtherOwnersFile, journal, header.path);
  }
  // The same file reopened for writing through its descriptor, not its name.
  const QByteArray reopened = "/proc/self/fd/" + QByteArray::number(found);
  *target = looked ? ::open(reopened.constData(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC) : -1;
  const int openError = looked ? errno : lookError;
  ::close(found);
  if (*target < 0)
    return outcome(Kind::FileUnavailable, journal, header.path, openError);
  if (!journal::IsSameInode(header.tag, journal::InodeTagOf(*target)))
    return outcome(Kind::NotItsFile, journal, header.path);
  return std::nullopt;
}

// Restores the file of one complete journal and removes it, where it may.
std::optional<RecoveryOutcome> recover(const Journal &journal, int fd) {
  journal::Header header;
  if (!journal::ReadJournal(fd, header)) {
    // Kept for whoever can read it, under a name no recovery takes again.
    QByteArray aside = journal.name;
    aside.chop(Complete.size());
    aside += Aside;
    const int folder = journal.folder.descriptor();
    if (::renameat(folder, journal.name.constData(), folder, aside.constData()) != 0)
      return outcome(Kind::Failed, journal, header.path, errno);
    journal.folder.sync();
    return outcome(Kind::Damaged, {journal.folder, aside}, header.path);
  }
  int target = -1;
  const auto closeTarget = qScopeGuard([&target] {
    if (target >= 0)
      ::close(target);
  });
  if (std::optional<RecoveryOutcome> refused = openTarget(journal, fd, header, &target))
    return refused;
  if (LockForWriting(target) != 0)
    return std::nullopt; // a rewrite holds it now, and restores it first
  qint64 appendedFrom = 0;
  if (!journal::IsPartlyOverwritten(fd, header, target, &appendedFrom))
    return outcome(Kind::NotItsFile, journal, header.path);
  // What was appended goes behind the old text's end first, out of its way.
  qint64 appended = 0;
  int error = journal::MoveTail(target, appendedFrom, header.oldSize, &appended);
  if (error == 0)
    error = journal::CopyRange(fd, header.headerSize, target, 0, header.oldSize);
  if (error == 0 && ::fsync(target) != 0)
    error = errno;
  if (error != 0)
    return outcome(Kind::Failed, journal, header.path, error);
  removeJournal(journal);
  RecoveryOutcome restored = outcome(Kind::Restored, journal, header.path);
  restored.journal.clear();
  restored.appendedKept = appended;
  return restored;
}

QList<QByteArray> journalNames(const StateFolder &folder) {
  QList<QByteArray> names;
  const int fd = ::openat(folder.descriptor(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  DIR *entries = fd >= 0 ? ::fdopendir(fd) : nullptr;
  if (!entries) {
    if (fd >= 0)
      ::close(fd);
    return names;
  }
  while (const dirent *entry = ::readdir(entries)) {
    const QByteArray name(entry->d_name);
    if (name.endsWith(Complete) || name.endsWith(Unfinished))
      names << name;
  }
  ::closedir(entries);
  return names;
}

} // namespace

QList<RecoveryOutcome> RecoverInterruptedRewrites() {
  QList<RecoveryOutcome> outcomes;
  const StateFolder folder = StateFolder::open(false);
  if (folder.problem() == StateFolder::Problem::NotOwn)
    outcomes << RecoveryOutcome{Kind::ForeignFolder, {}, DecodeFileName(folder.path())};
  if (!folder.usable())
    return outcomes;
  bool foreignTold = false;
  for (const QByteArray &name : journalNames(folder)) {
    const Journal journal{folder, name};
    const int fd = openLocked(folder, name);
    if (fd == -2 && !std::exchange(foreignTold, true))
      outcomes << outcome(Kind::ForeignJournal, journal);
    if (fd < 0)
      continue;
    const auto closeJournal = qScopeGuard([fd] { ::close(fd); });
    if (name.endsWith(Unfinished)) {
      removeJournal(journal); // its file was never touched
      continue;
    }
    if (std::optional<RecoveryOutcome> told = recover(journal, fd))
      outcomes << *told;
  }
  return outcomes;
}

} // namespace textfiles
