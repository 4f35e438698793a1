#include "textfiles/HeldFile.h"

#include <fcntl.h>
#include <unistd.h>

namespace textfiles {

HeldFile HeldFile::duplicateOf(int fd) {
  HeldFile held;
  if (fd >= 0)
    held.fd_ = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
  return held;
}

HeldFile::~HeldFile() {
  if (fd_ >= 0)
    ::close(fd_);
}

} // namespace textfiles
