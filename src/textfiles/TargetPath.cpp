#include "textfiles/TargetPath.h"

#include <cerrno>
#include <climits>
#include <sys/stat.h>
#include <unistd.h>

namespace textfiles {

namespace {

// A folder where anybody may make files but only remove their own.
constexpr mode_t SharedFolderBits = S_ISVTX | S_IWOTH;

// Whether `link`, what lstat() tells of `path`, is a link another user
// planted in a shared sticky folder (see RefuseForeignLink()): EACCES, else 0.
int refuseForeignLinkAt(const QByteArray &path, const struct stat &link) {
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
  // Without a slash lastIndexOf() gives -1, so mid(0) returns the whole path.
  return path.mid(path.lastIndexOf('/') + 1);
}

int RefuseForeignLink(const QByteArray &path, FileIdentity *seen) {
  // The kernel's rule holds for every link it follows on the way, not only
  // for the last name.
  struct stat link;
  for (qsizetype slash = path.indexOf('/', 1); slash > 0; slash = path.indexOf('/', slash + 1)) {
    const QByteArray folder = path.left(slash);
    if (::lstat(folder.constData(), &link) != 0)
      break; // the open tells what is missing
    if (const int error = refuseForeignLinkAt(folder, link))
      return error;
  }
  if (::lstat(path.constData(), &link) != 0) {
    *seen = {};
    return 0;
  }
  *seen = {link.st_dev, link.st_ino, mode_t(link.st_mode & S_IFMT)};
  return refuseForeignLinkAt(path, link);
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
