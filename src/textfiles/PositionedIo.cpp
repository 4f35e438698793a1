#include "textfiles/PositionedIo.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace textfiles {

namespace {

// `step(done, at)` moves what is left from byte `done` of the run at the
// file's offset `at`, as pread() or pwrite() does.
int wholeRun(qint64 size, qint64 *offset, const auto &step) {
  for (qint64 done = 0; done < size;) {
    const ssize_t count = step(done, *offset);
    if (count < 0 && errno == EINTR)
      continue;
    if (count <= 0)
      return count < 0 ? errno : EIO;
    done += count;
    *offset += count;
  }
  return 0;
}

} // namespace

int ReadAt(int fd, char *into, qint64 size, qint64 offset) {
  return wholeRun(size, &offset, [&](qint64 done, qint64 at) {
    return ::pread(fd, into + done, size_t(size - done), at);
  });
}

int WriteAt(int fd, const char *from, qint64 size, qint64 offset) {
  return WriteOn(fd, from, size, &offset);
}

int WriteOn(int fd, const char *from, qint64 size, qint64 *offset) {
  return wholeRun(size, offset, [&](qint64 done, qint64 at) {
    return ::pwrite(fd, from + done, size_t(size - done), at);
  });
}

qint64 SizeOf(int fd) {
  struct stat status;
  return ::fstat(fd, &status) == 0 ? qint64(status.st_size) : -1;
}

} // namespace textfiles
