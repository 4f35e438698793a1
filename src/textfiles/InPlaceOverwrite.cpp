#include "textfiles/InPlaceOverwrite.h"

#include "textfiles/RewriteJournal.h"

#include <cerrno>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace textfiles {

namespace {

constexpr qint64 BlockSize = 256 * 1024;

qint64 sizeOf(int fd) {
  struct stat status;
  return ::fstat(fd, &status) == 0 ? qint64(status.st_size) : -1;
}

// Writes all of `size` bytes at `*offset`, which follows each byte written:
// 0 or an errno value.
int writeAt(int fd, const char *from, qint64 size, qint64 *offset) {
  for (qint64 done = 0; done < size;) {
    const ssize_t count = ::pwrite(fd, from + done, size_t(size - done), *offset);
    if (count < 0 && errno == EINTR)
      continue;
    if (count <= 0)
      return count < 0 ? errno : EIO;
    done += count;
    *offset += count;
  }
  return 0;
}

// Writes `contents` over `target` from its first byte. An appender that
// takes no lock writes at the file's end, which stays where the old text
// ends until the new text goes past it: before each block that goes past,
// and once all is written, a file longer than what was written shows what
// was appended; `*appendedFrom` is then where it begins. `*written` is how
// far the new text went.
int overwrite(int target, int contents, qint64 oldSize, qint64 *written, qint64 *appendedFrom) {
  const auto block = std::make_unique_for_overwrite<char[]>(BlockSize);
  qint64 &offset = *written;
  for (;;) {
    const ssize_t count = ::pread(contents, block.get(), BlockSize, offset);
    if (count < 0 && errno == EINTR)
      continue;
    if (count < 0)
      return errno;
    if (count == 0)
      break;
    const qint64 end = qMax(oldSize, offset);
    if (offset + count > oldSize && sizeOf(target) > end) {
      *appendedFrom = end;
      return AppendedMeanwhile;
    }
    const bool first = offset == 0;
    if (const int error = writeAt(target, block.get(), count, &offset))
      return error;
    if (first)
      ReachPhase(RewritePhase::Overwriting);
  }
  if (::fsync(target) != 0)
    return errno;
  if (sizeOf(target) > qMax(oldSize, offset)) {
    *appendedFrom = qMax(oldSize, offset);
    return AppendedMeanwhile;
  }
  // Bytes appended between this look and the cut are lost: without a lock
  // that the appender takes, no moment is safe; this one is the shortest.
  if (::ftruncate(target, offset) != 0 || ::fsync(target) != 0)
    return errno;
  return 0;
}

} // namespace

int OverwriteInPlace(int target, int contents, const QByteArray &path, InPlaceOutcome *outcome) {
  *outcome = {};
  RewriteJournal journal;
  if (const int error = journal.create(target, path, contents)) {
    // No journal: the target is untouched.
    outcome->stateFolder = journal.folder().path();
    outcome->folderProblem = journal.folder().problem();
    outcome->folderError = error;
    return NoJournal;
  }
  qint64 written = 0;
  qint64 appendedFrom = -1;
  const int error = overwrite(target, contents, journal.size(), &written, &appendedFrom);
  if (error == 0) {
    ReachPhase(RewritePhase::Overwritten);
    journal.remove();
    return 0;
  }
  if (appendedFrom < 0)
    appendedFrom = qMax(journal.size(), written); // nothing of anybody else's there
  if (journal.writeBack(target, appendedFrom, &outcome->appendedKept) == 0)
    journal.remove();
  else
    outcome->keptOriginal = journal.path(); // written back at the next start
  return error;
}

} // namespace textfiles
