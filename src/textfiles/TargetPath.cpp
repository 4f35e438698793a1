#include "textfiles/TargetPath.h"

#include <cerrno>
#include <climits>
#include <sys/stat.h>
#include <unistd.h>

namespace textfiles {

namespace {

// A folder where anybody may make files but only remove their own.
constexpr mode_t SharedFolderBits = S_ISVTX | S_IWOTH;

} // namespace

QByteArray FolderOf(const QByteArray &path) {
  const qsizetype slash = path.lastIndexOf('/');
  if (slash < 0)
    return QByteArrayLiteral(".");
  if (slash == 0)
    return QByteArrayLiteral("/");
  return path.left(slash);
}

QByteArray NameOf(const QByteArray &path) {
  return path.mid(path.lastIndexOf('/') + 1);
}

int RefuseForeignLink(const QByteArray &path, FileIdentity *seen) {
  struct stat link;
  if (::lstat(path.constData(), &link) != 0) {
    *seen = {};
    return 0;
  }
  *seen = {link.st_dev, link.st_ino, mode_t(link.st_mode & S_IFMT)};
  if (!S_ISLNK(link.st_mode))
    return 0;
  struct stat folder;
  if (::stat(FolderOf(path).constData(), &folder) != 0)
    return errno;
  const bool shared = (folder.st_mode & SharedFolderBits) == SharedFolderBits;
  if (!shared || link.st_uid == ::geteuid() || link.st_uid == folder.st_uid)
    return 0;
  return EACCES;
}

QByteArray NameOfOpenFile(int fd) {
  const QByteArray self = QByteArrayLiteral("/proc/self/fd/") + QByteArray::number(fd);
  char name[PATH_MAX];
  const ssize_t length = ::readlink(self.constData(), name, sizeof name);
  if (length <= 0 || length == ssize_t(sizeof name) || name[0] != '/')
    return {};
  QByteArray found(name, length);
  // A file without a name any more is told as "<name> (deleted)".
  if (IdentityAt(found) != IdentityOf(fd))
    return {};
  return found;
}

} // namespace textfiles
