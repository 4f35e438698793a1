#include "textfiles/RewriteJournal.h"

#include "textfiles/FileLock.h"
#include "textfiles/JournalFormat.h"
#include "textfiles/PositionedIo.h"

#include <QRandomGenerator>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace textfiles {

namespace {

RewritePhaseObserver phaseObserver = nullptr;

constexpr qint64 FirstBlock = 256 * 1024;

QByteArray absolute(const QByteArray &path) {
  if (path.startsWith('/'))
    return path;
  char *cwd = ::getcwd(nullptr, 0);
  if (!cwd)
    return path;
  QByteArray result = QByteArray(cwd) + '/' + path;
  std::free(cwd);
  return result;
}

QByteArray randomStem() {
  static constexpr char Letters[] =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  QByteArray stem = "rewrite-XXXXXX";
  for (qsizetype i = stem.size() - 6; i < stem.size(); ++i)
    stem[i] = Letters[QRandomGenerator::global()->bounded(int(sizeof Letters - 1))];
  return stem;
}

// Makes a new, empty journal in `folder`, locked. Until locked it looks like
// one left behind unfinished, which a recovery in another program may take
// and remove: a journal without its name would keep nothing, so another is made.
int createLocked(int folder, int *fd, QByteArray *stem) {
  constexpr int Attempts = 100;
  for (int attempt = 0; attempt < Attempts; ++attempt) {
    const QByteArray name = randomStem();
    const int created = ::openat(folder, (name + ".partial").constData(),
                                 O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (created < 0 && errno == EEXIST)
      continue;
    if (created < 0)
      return errno;
    // Whatever the umask: nobody else may read the old text.
    const int error = ::fchmod(created, 0600) == 0 ? LockForWriting(created) : errno;
    struct stat status;
    if (error == 0 && ::fstat(created, &status) == 0 && status.st_nlink != 0) {
      *fd = created;
      *stem = name;
      return 0;
    }
    ::close(created);
    // EWOULDBLOCK: a recovery holds it, and removes it.
    if (error != 0 && error != EWOULDBLOCK)
      return error;
  }
  return EEXIST;
}

} // namespace

RewriteJournal::~RewriteJournal() {
  if (fd_ >= 0)
    ::close(fd_);
}

int RewriteJournal::create(int target, const QByteArray &path, int newText) {
  folder_ = StateFolder::open(true);
  if (!folder_.usable())
    return folder_.problem() == StateFolder::Problem::System ? folder_.errorNumber() : EACCES;
  journal::Header header;
  header.path = absolute(path);
  header.tag = journal::InodeTagOf(target);
  struct stat status;
  if (::fstat(target, &status) != 0)
    return errno;
  header.oldSize = status.st_size;
  if (const int error = journal::NewTextSums(newText, &header.newBlockSums, &header.newSize))
    return error;
  QByteArray stem;
  if (const int error = createLocked(folder_.descriptor(), &fd_, &stem))
    return error;
  name_ = stem + ".partial";
  const QByteArray text = journal::HeaderBytes(header);
  header.headerSize = text.size();
  headerSize_ = header.headerSize;
  size_ = header.oldSize;
  int error = WriteAt(fd_, text.constData(), text.size(), 0);
  // The first block alone, so that a test can end the program with the
  // journal partly written.
  const qint64 first = qMin(FirstBlock, size_);
  if (error == 0)
    error = journal::CopyRange(target, 0, fd_, headerSize_, first);
  if (error == 0)
    ReachPhase(RewritePhase::WritingJournal);
  if (error == 0)
    error = journal::CopyRange(target, first, fd_, headerSize_ + first, size_ - first);
  const QByteArray sums = header.newBlockSums.join();
  if (error == 0)
    error = WriteAt(fd_, sums.constData(), sums.size(), header.trailerOffset());
  if (error == 0)
    error = journal::FillInChecksum(fd_, header);
  if (error == 0 && ::fsync(fd_) != 0)
    error = errno;
  // Complete and synced: from now on it is one that a recovery restores.
  if (error == 0 && ::renameat(folder_.descriptor(), name_.constData(), folder_.descriptor(),
                               (stem + ".journal").constData()) != 0)
    error = errno;
  if (error != 0) {
    remove();
    return error;
  }
  name_ = stem + ".journal";
  ReachPhase(RewritePhase::JournalWritten);
  folder_.sync();
  return 0;
}

int RewriteJournal::writeBack(int target, qint64 appendedFrom, qint64 *appendedKept) const {
  // What was appended goes behind the old text's end first, out of its way.
  if (const int error = journal::MoveTail(target, appendedFrom, size_, appendedKept))
    return error;
  if (const int error = journal::CopyRange(fd_, headerSize_, target, 0, size_))
    return error;
  return ::fsync(target) == 0 ? 0 : errno;
}

void RewriteJournal::remove() {
  if (fd_ < 0)
    return;
  ::unlinkat(folder_.descriptor(), name_.constData(), 0);
  folder_.sync();
  ::close(fd_); // the lock goes with it, after the name
  fd_ = -1;
  name_.clear();
}

void ObserveRewritePhases(RewritePhaseObserver observer) {
  phaseObserver = observer;
}

void ReachPhase(RewritePhase phase) {
  if (phaseObserver)
    phaseObserver(phase);
}

} // namespace textfiles
