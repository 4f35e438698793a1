#include "textfiles/FileAttributes.h"

#include <acl/libacl.h>
#include <attr/libattr.h>
#include <cerrno>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace textfiles {

namespace {

// Permission bits carried onto a rewritten file: a table must not become
// set-user-id or set-group-id.
constexpr mode_t CarriedModeBits = 0777;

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
  // The access list, or none where the old file has none (which takes away
  // what the folder gave the new one), then every other attribute but those
  // the system's xattr.conf says are not to be copied.
  return perm_copy_fd(nullptr, from, nullptr, to, nullptr) == 0 &&
         attr_copy_fd(nullptr, from, nullptr, to, nullptr, nullptr) == 0 &&
         carryInodeFlags(from, to);
}

} // namespace textfiles
