#include "textfiles/TextFileWriter.h"

// Opening: which file a name leads to, and how it will be written.

#include "textfiles/FileAttributes.h"
#include "textfiles/FileKind.h"
#include "textfiles/FileLock.h"
#include "textfiles/FileName.h"
#include "textfiles/TargetPath.h"
#include "textfiles/TemporaryFiles.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace textfiles {

namespace {

// Never waits for a reader or a device, never makes a terminal ours.
constexpr int OpenFlags = O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

// Failures to make a file in the target's folder that writing in place avoids.
bool folderRefusesNewFiles(int errorNumber) {
  return errorNumber == EACCES || errorNumber == EPERM;
}

// Failures to make a file that lie with the folder, not with the program.
constexpr std::array FolderFaults{ENOENT, ENOTDIR, EACCES, EPERM,       EROFS,
                                  ENOSPC, EDQUOT,  ELOOP,  ENAMETOOLONG};

bool folderFault(int errorNumber) {
  return std::find(FolderFaults.begin(), FolderFaults.end(), errorNumber) != FolderFaults.end();
}

} // namespace

int TextFileWriter::openStandardOutput() {
  discard();
  error_ = 0;
  mode_ = Mode::Append;
  strategy_ = Strategy::Direct;
  targetPath_.clear();
  appendStart_ = -1; // never cut what went out already
  fd_ = STDOUT_FILENO;
  ownsFd_ = false;
  return 0;
}

int TextFileWriter::open(const QString &path, Mode mode) {
  discard();
  error_ = 0;
  temporaryFolderError_ = 0;
  mode_ = mode;
  ownsFd_ = true;
  strategy_ = Strategy::Direct;
  inPlace_ = {};
  targetPath_ = EncodeFileName(path);
  if (targetPath_.isEmpty())
    return fail(ENOENT);
  if (mode == Mode::Replace)
    return openReplace();
  return openAppend();
}

// The name is opened as given, so that the kernel follows its links by its
// own rules.
int TextFileWriter::openAppend() {
  FileIdentity seen;
  if (const int error = RefuseForeignLink(targetPath_, &seen))
    return fail(error);
  if (!seen.exists() && IsKernelFolder(FolderOf(targetPath_)))
    return fail(ENXIO);
  fd_ = ::open(targetPath_.constData(), O_WRONLY | O_CREAT | O_APPEND | OpenFlags, 0666);
  if (fd_ < 0)
    return fail(errno);
  if (const int error = checkOpened(fd_, seen)) {
    ::close(std::exchange(fd_, -1));
    return fail(error);
  }
  appended_ = 0;
  const FileState state = StateOf(fd_);
  appendStart_ = state.identity.type == S_IFREG ? state.size : -1;
  if (appendStart_ >= 0 && lock(fd_) != 0)
    ::close(std::exchange(fd_, -1));
  return error_;
}

int TextFileWriter::openReplace() {
  const QByteArray name = NameOf(targetPath_);
  if (name.isEmpty())
    return fail(EISDIR);
  FileIdentity seen;
  if (const int error = RefuseForeignLink(targetPath_, &seen))
    return fail(error);
  struct stat status;
  if (::stat(targetPath_.constData(), &status) != 0) {
    if (errno != ENOENT || expected_)
      return fail(errno);
    strategy_ = Strategy::Rename;
    if (IsKernelFolder(FolderOf(targetPath_)))
      return fail(ENXIO);
    if (seen.type != S_IFLNK) // a new file, made by the rename
      return fail(CreateWorkFile(FolderOf(targetPath_), name, 0666, &fd_, &workPath_));
    if (const int error = createThroughLink())
      return fail(error);
  } else {
    if (S_ISDIR(status.st_mode))
      return fail(EISDIR);
    // A file we may not overwrite must not be replaced behind its back.
    if (::faccessat(AT_FDCWD, targetPath_.constData(), W_OK, AT_EACCESS) != 0)
      return fail(errno);
    if (!S_ISREG(status.st_mode))
      return openDirect(seen);
    if (const int error = openOriginal(status))
      return fail(error);
  }
  if (const int error = checkOpened(originalFd_, seen))
    return fail(error);
  if (lock(originalFd_) != 0)
    return error_;
  original_ = expected_ ? expected_->state() : StateOf(originalFd_);
  if (::fstat(originalFd_, &status) != 0)
    return fail(errno);
  // The file takes the work file's place under its own name, where the
  // links lead; a name that cannot be told leaves it to be written in place.
  const QByteArray ownName = NameOfOpenFile(originalFd_);
  if (ownName.isEmpty() && IdentityAt(targetPath_) != IdentityOf(originalFd_))
    return useInPlace();
  if (!ownName.isEmpty())
    targetPath_ = ownName;

  strategy_ = Strategy::Rename;
  int error = CreateWorkFile(FolderOf(targetPath_), NameOf(targetPath_), 0666, &fd_, &workPath_);
  if (error == 0 && (status.st_nlink > 1 || !CarryFileAttributes(originalFd_, status, fd_))) {
    closeWorkFile();
    error = EPERM;
  }
  if (error == 0)
    return 0;
  if (!folderRefusesNewFiles(error))
    return fail(error);
  return useInPlace();
}

// A dangling link: the kernel makes the file it names, which the new
// contents then replace as any other. Until they do, it is ours to remove.
int TextFileWriter::createThroughLink() {
  originalFd_ = ::open(targetPath_.constData(), O_RDWR | O_CREAT | OpenFlags, 0666);
  if (originalFd_ < 0)
    return errno;
  if (IdentityOf(originalFd_).type != S_IFREG)
    return TargetReplaced;
  created_ = IdentityOf(originalFd_);
  createdPath_ = NameOfOpenFile(originalFd_);
  return 0;
}

// A device or pipe cannot be swapped for a regular file; write to it.
int TextFileWriter::openDirect(const FileIdentity &seen) {
  fd_ = ::open(targetPath_.constData(), O_WRONLY | OpenFlags);
  if (fd_ < 0)
    return fail(errno);
  if (const int error = checkOpened(fd_, seen))
    return fail(error);
  if (expected_ && IdentityOf(fd_) != expected_->identity())
    return fail(TargetReplaced);
  return 0;
}

// The regular file `found` that the name led to. The file expected is used
// as it was taken, so that its lock is ours.
int TextFileWriter::openOriginal(const struct stat &found) {
  const FileIdentity identity{found.st_dev, found.st_ino, S_IFREG};
  if (expected_) {
    if (identity != expected_->identity())
      return TargetReplaced;
    originalFd_ = ::fcntl(expected_->descriptor(), F_DUPFD_CLOEXEC, 0);
    return originalFd_ < 0 ? errno : 0;
  }
  originalFd_ = ::open(targetPath_.constData(), O_RDWR | OpenFlags);
  if (originalFd_ < 0 && errno == EACCES) // write-only: still replaceable
    originalFd_ = ::open(targetPath_.constData(), O_WRONLY | OpenFlags);
  if (originalFd_ < 0)
    return errno;
  return IdentityOf(originalFd_) == identity ? 0 : TargetReplaced;
}

// The name given led to `fd` by no link put in place since it was checked
// (see RefuseForeignLink), and `fd` is no file of the kernel's.
int TextFileWriter::checkOpened(int fd, const FileIdentity &seen) const {
  const FileIdentity now = IdentityAt(targetPath_);
  if ((now.type == S_IFLNK || seen.type == S_IFLNK) && now != seen)
    return TargetReplaced;
  return IsKernelFile(fd) ? ENXIO : 0;
}

int TextFileWriter::lock(int fd) {
  const int error = LockForWriting(fd);
  return error == EWOULDBLOCK ? fail(TargetLocked) : error != 0 ? fail(error) : 0;
}

int TextFileWriter::useInPlace() {
  if ((::fcntl(originalFd_, F_GETFL) & O_ACCMODE) != O_RDWR)
    return fail(EACCES);
  strategy_ = Strategy::InPlace;
  if (const int error = CreatePrivateWorkFile(&fd_)) {
    if (!folderFault(error))
      return fail(error);
    temporaryFolderError_ = error;
    return fail(TemporaryFolderUnusable);
  }
  return 0;
}

} // namespace textfiles
