#include "textfiles/FileAttributes.h"

#include <QByteArray>
#include <QList>

#include <cerrno>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <utility>

namespace textfiles {

namespace {

// Permission bits carried onto a rewritten file: a table must not become
// set-user-id or set-group-id.
constexpr mode_t CarriedModeBits = 0777;

// Asks for the size first, then for the data; retries when it grew between.
template <typename Query> bool queryAll(QByteArray &out, Query query) {
  for (;;) {
    const ssize_t size = query(nullptr, 0);
    if (size < 0)
      return false;
    out.resize(size);
    if (size == 0)
      return true;
    const ssize_t got = query(out.data(), size_t(size));
    if (got >= 0) {
      out.resize(got);
      return true;
    }
    if (errno != ERANGE)
      return false;
  }
}

// The names of the file's extended attributes.
bool listAttributes(int fd, QList<QByteArray> &names) {
  QByteArray list; // each name ended by NUL
  if (!queryAll(list, [fd](char *data, size_t size) { return ::flistxattr(fd, data, size); }))
    return false;
  names = list.split('\0');
  names.removeAll(QByteArray());
  return true;
}

bool carryExtendedAttributes(int from, int to) {
  QList<QByteArray> names;
  if (!listAttributes(from, names))
    return errno == ENOTSUP; // a file system without them has none to lose
  // What the new file was given of its own, such as the access list a
  // folder gives its new files, would change who may use the old one.
  QList<QByteArray> ownNames;
  if (!listAttributes(to, ownNames))
    return false;
  for (const QByteArray &name : std::as_const(ownNames))
    if (!names.contains(name) && ::fremovexattr(to, name.constData()) != 0)
      return false;
  QByteArray value;
  for (const QByteArray &name : std::as_const(names)) {
    if (!queryAll(value, [from, &name](char *data, size_t size) {
          return ::fgetxattr(from, name.constData(), data, size);
        }))
      return false;
    if (::fsetxattr(to, name.constData(), value.constData(), size_t(value.size()), 0) != 0)
      return false;
  }
  return true;
}

// The inode flags a user sets (chattr): no dump, no access time, synchronous
// writes, compression, no copy on write …; not those the file system keeps
// for itself (extents, inline data), nor immutable and append-only, which
// forbid the rewrite anyway.
constexpr int CarriedFlags = FS_SECRM_FL | FS_UNRM_FL | FS_COMPR_FL | FS_SYNC_FL | FS_NODUMP_FL |
                             FS_NOATIME_FL | FS_NOCOMP_FL | FS_NOTAIL_FL | FS_NOCOW_FL |
                             FS_PROJINHERIT_FL;

bool carryInodeFlags(int from, int to) {
  int flags = 0;
  if (::ioctl(from, FS_IOC_GETFLAGS, &flags) != 0)
    return errno == ENOTTY || errno == EOPNOTSUPP || errno == EINVAL; // none to lose
  if ((flags & CarriedFlags) == 0)
    return true;
  int own = 0;
  if (::ioctl(to, FS_IOC_GETFLAGS, &own) != 0)
    return false;
  own = (own & ~CarriedFlags) | (flags & CarriedFlags);
  return ::ioctl(to, FS_IOC_SETFLAGS, &own) == 0;
}

} // namespace

bool CarryFileAttributes(int from, const struct stat &status, int to) {
  struct stat created;
  if (::fstat(to, &created) != 0)
    return false;
  if ((created.st_uid != status.st_uid || created.st_gid != status.st_gid) &&
      ::fchown(to, status.st_uid, status.st_gid) != 0)
    return false;
  // The mode before the access list, which sets the group bits of its own.
  if (::fchmod(to, status.st_mode & CarriedModeBits) != 0)
    return false;
  return carryExtendedAttributes(from, to) && carryInodeFlags(from, to);
}

} // namespace textfiles
