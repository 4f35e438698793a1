#include "textfiles/InPlaceOverwrite.h"

#include "textfiles/JournalFormat.h"
#include "textfiles/PositionedIo.h"
#include "textfiles/RewriteJournal.h"

#include <QScopeGuard>

#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <unistd.h>
#include <utility>

namespace textfiles {

namespace {

constexpr qint64 BlockSize = 256 * 1024;

// Bytes of the new text that landed after another program's.
struct Stray {
  qint64 begin = 0;
  qint64 end = 0;
};

// Writes `size` bytes past the old end where an appender's would go: at the
// file's end, as the kernel finds it in the same step as it writes
// (O_APPEND, set on `fd`). Should they land anywhere but at `*offset`,
// another program appended first: AppendedMeanwhile, and `*stray` is where
// they landed.
int appendAt(int fd, const char *from, qint64 size, qint64 *offset, Stray *stray) {
  for (qint64 done = 0; done < size;) {
    const ssize_t count = ::write(fd, from + done, size_t(size - done));
    if (count < 0 && errno == EINTR)
      continue;
    if (count <= 0)
      return count < 0 ? errno : EIO;
    const off_t end = ::lseek(fd, 0, SEEK_CUR);
    if (end < 0)
      return errno;
    if (end - count != *offset) {
      *stray = {end - count, end};
      return AppendedMeanwhile;
    }
    done += count;
    *offset += count;
  }
  return 0;
}

// Writes `contents` over `target` from its first byte. An appender that
// takes no lock writes at the file's end, which stays where the old text
// ends until the new text goes past it; from there on, the new text is
// appended too (appendAt()), so that the two never write over each other.
// `*written` is how far the new text went; `*appendedFrom`, where another
// program's bytes begin, if it appended any.
int overwrite(int target, int contents, qint64 oldSize, qint64 *written, qint64 *appendedFrom) {
  const auto block = std::make_unique_for_overwrite<char[]>(BlockSize);
  const int flags = ::fcntl(target, F_GETFL);
  if (flags < 0)
    return errno;
  // pwrite() appends too while the file is in append mode: off again after.
  auto writeAtOffsets = qScopeGuard([target, flags] { ::fcntl(target, F_SETFL, flags); });
  bool appending = false;
  qint64 &offset = *written;
  for (;;) {
    const ssize_t count = ::pread(contents, block.get(), BlockSize, offset);
    if (count < 0 && errno == EINTR)
      continue;
    if (count < 0)
      return errno;
    if (count == 0)
      break;
    const bool first = offset == 0;
    const qint64 inside = qBound(qint64(0), oldSize - offset, qint64(count));
    if (const int error = WriteOn(target, block.get(), inside, &offset))
      return error;
    if (inside < count) {
      if (!std::exchange(appending, true) && ::fcntl(target, F_SETFL, flags | O_APPEND) != 0)
        return errno;
      // Seen before, what was appended needs no stray block taken out.
      if (SizeOf(target) > offset) {
        *appendedFrom = offset;
        return AppendedMeanwhile;
      }
      ReachPhase(RewritePhase::PassingOldEnd);
      Stray stray;
      if (const int error =
              appendAt(target, block.get() + inside, count - inside, &offset, &stray)) {
        if (error != AppendedMeanwhile)
          return error;
        // The other program's bytes stay where they are, the stray ones go.
        writeAtOffsets.dismiss();
        if (::fcntl(target, F_SETFL, flags) != 0)
          return errno;
        *appendedFrom = offset;
        qint64 moved = 0;
        const int moveError = journal::MoveTail(target, stray.end, stray.begin, &moved);
        return moveError != 0 ? moveError : AppendedMeanwhile;
      }
    }
    if (first)
      ReachPhase(RewritePhase::Overwriting);
  }
  if (::fsync(target) != 0)
    return errno;
  if (SizeOf(target) > qMax(oldSize, offset)) {
    *appendedFrom = qMax(oldSize, offset);
    return AppendedMeanwhile;
  }
  // A new text as long as the old or longer ends where the file does, and
  // what is appended from now on follows it: nothing to cut. A shorter one
  // is cut, and bytes appended between this look and the cut are lost:
  // without a lock that the appender takes, no moment is safe; this one is
  // the shortest.
  if (offset < oldSize && (::ftruncate(target, offset) != 0 || ::fsync(target) != 0))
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
