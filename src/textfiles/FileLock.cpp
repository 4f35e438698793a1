#include "textfiles/FileLock.h"

#include <cerrno>
#include <fcntl.h>

namespace textfiles {

int LockForWriting(int fd) {
  struct flock whole {};
  whole.l_type = F_WRLCK;
  whole.l_whence = SEEK_SET; // from the first byte to beyond the last
  if (::fcntl(fd, F_OFD_SETLK, &whole) == 0)
    return 0;
  if (errno == EAGAIN || errno == EACCES)
    return EWOULDBLOCK;
  if (errno == EBADF || errno == ENOLCK || errno == EINVAL || errno == EOPNOTSUPP)
    return 0;
  return errno;
}

} // namespace textfiles
