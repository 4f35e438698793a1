/*
 * Sorts paths and open files by the mode from stat and the file system type from statfs or
 * fstatfs. The path checks open nothing, the others look at a descriptor already open, and all of
 * them share one table through isPseudo. A file system that cannot be asked counts as not pseudo.
 */
#include "textfiles/FileKind.h"

#include "textfiles/FileName.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/statfs.h>

namespace textfiles {

namespace {

// File systems whose files are the kernel's, not stored text.
constexpr std::array<decltype(statfs::f_type), 16> PseudoFileSystems{
    PROC_SUPER_MAGIC,   SYSFS_MAGIC,
    DEBUGFS_MAGIC,      TRACEFS_MAGIC,
    CGROUP_SUPER_MAGIC, CGROUP2_SUPER_MAGIC,
    SECURITYFS_MAGIC,   SELINUX_MAGIC,
    SMACK_MAGIC,        BPF_FS_MAGIC,
    PSTOREFS_MAGIC,     EFIVARFS_MAGIC,
    DEVPTS_SUPER_MAGIC, 0x65735543 /* fusectl */,
    BINFMTFS_MAGIC,     NSFS_MAGIC,
};

bool isPseudo(const struct statfs &system) {
  return std::find(PseudoFileSystems.begin(), PseudoFileSystems.end(), system.f_type) !=
         PseudoFileSystems.end();
}

} // namespace

FileKindResult KindOfFile(const QString &path) {
  const QByteArray name = EncodeFileName(path);
  struct stat status;
  // A dangling symlink ends here too, with ENOENT, as stat follows links.
  if (::stat(name.constData(), &status) != 0)
    return {FileKind::Other, errno};
  if (S_ISDIR(status.st_mode))
    return {FileKind::Folder};
  struct statfs system;
  if (S_ISREG(status.st_mode) && (::statfs(name.constData(), &system) != 0 || !isPseudo(system)))
    return {FileKind::Regular};
  return {FileKind::Other};
}

bool OnPseudoFileSystem(int fd) {
  struct statfs system;
  return ::fstatfs(fd, &system) == 0 && isPseudo(system);
}

bool IsKernelFolder(const QByteArray &folder) {
  struct statfs system;
  return ::statfs(folder.constData(), &system) == 0 && isPseudo(system);
}

bool IsKernelFile(int fd) {
  struct stat status;
  // These go before the file system is asked: a terminal in /dev/pts lies on devpts, which is in
  // the table, and would otherwise count as a kernel file.
  if (::fstat(fd, &status) != 0 || S_ISCHR(status.st_mode) || S_ISFIFO(status.st_mode) ||
      S_ISSOCK(status.st_mode))
    return false;
  return OnPseudoFileSystem(fd);
}

} // namespace textfiles
