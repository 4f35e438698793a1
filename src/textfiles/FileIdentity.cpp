#include "textfiles/FileIdentity.h"

#include <QFile>

#include <sys/stat.h>

namespace textfiles {

bool IsSameFile(const QString &first, const QString &second) {
  struct stat a;
  struct stat b;
  return ::stat(QFile::encodeName(first).constData(), &a) == 0 &&
         ::stat(QFile::encodeName(second).constData(), &b) == 0 && a.st_dev == b.st_dev &&
         a.st_ino == b.st_ino;
}

FileIdentity IdentityOf(int fd) {
  struct stat status;
  if (fd < 0 || ::fstat(fd, &status) != 0)
    return {};
  return {status.st_dev, status.st_ino, mode_t(status.st_mode & S_IFMT)};
}

} // namespace textfiles
