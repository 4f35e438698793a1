/*
 * Keeps a file open through a descriptor of its own and, before a rewrite, exchanges it for a
 * writable one if the path still leads there.
 */
#include "textfiles/HeldFile.h"

#include "textfiles/FileLock.h"
#include "textfiles/FileName.h"

#include <fcntl.h>
#include <unistd.h>

namespace textfiles {

HeldFile HeldFile::duplicateOf(int fd) {
  HeldFile held;
  if (fd >= 0)
    held.fd_ = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
  held.state_ = StateOf(held.fd_);
  return held;
}

HeldFile::~HeldFile() {
  if (fd_ >= 0)
    ::close(fd_);
}

int HeldFile::lockForWriting(const QString &path) {
  const int writable =
      ::open(EncodeFileName(path).constData(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  // Compared while the old descriptor is still open, so the inode number cannot have passed to a
  // new file.
  if (writable >= 0 && IdentityOf(writable) == identity()) {
    ::close(std::exchange(fd_, writable));
    state_ = StateOf(fd_);
    return LockForWriting(fd_);
  }
  if (writable >= 0)
    ::close(writable); // another file now: the rewrite refuses it
  state_ = StateOf(fd_);
  return 0;
}

} // namespace textfiles
