/*
 * Tells whether names and descriptors lead to the same file by comparing device and inode numbers.
 * The checks on a QString path encode it first and follow symlinks, while IdentityAt takes bytes
 * and looks at the link itself. A failed look gives false or a default value.
 */
#include "textfiles/FileIdentity.h"

#include "textfiles/FileName.h"

#include <sys/stat.h>
#include <unistd.h>

namespace textfiles {

namespace {

// Only the S_IFMT bits are kept, so a chmod leaves the identity equal.
FileIdentity identityOf(const struct stat &status) {
  return {status.st_dev, status.st_ino, mode_t(status.st_mode & S_IFMT)};
}

qint64 nanoseconds(const struct timespec &time) {
  return qint64(time.tv_sec) * 1000000000 + time.tv_nsec;
}

} // namespace

bool IsSameFile(const QString &first, const QString &second) {
  struct stat a;
  struct stat b;
  return ::stat(EncodeFileName(first).constData(), &a) == 0 &&
         ::stat(EncodeFileName(second).constData(), &b) == 0 && a.st_dev == b.st_dev &&
         a.st_ino == b.st_ino;
}

bool IsStandardInput(const QString &path) {
  struct stat input;
  struct stat named;
  // A terminal or pipe read and written at once is no file to replace.
  return ::fstat(STDIN_FILENO, &input) == 0 && S_ISREG(input.st_mode) &&
         ::stat(EncodeFileName(path).constData(), &named) == 0 && input.st_dev == named.st_dev &&
         input.st_ino == named.st_ino;
}

bool IsStandardOutput(const QString &path) {
  struct stat output;
  struct stat input;
  if (::fstat(STDOUT_FILENO, &output) != 0 || !S_ISREG(output.st_mode))
    return false;
  // Either call fills the same struct, so one comparison serves both cases.
  const int read = path.isEmpty() ? ::fstat(STDIN_FILENO, &input)
                                  : ::stat(EncodeFileName(path).constData(), &input);
  return read == 0 && input.st_dev == output.st_dev && input.st_ino == output.st_ino;
}

FileIdentity IdentityOf(int fd) {
  struct stat status;
  // Two empty identities compare equal, so equality proves the same file only where exists()
  // holds.
  if (fd < 0 || ::fstat(fd, &status) != 0)
    return {};
  return identityOf(status);
}

FileIdentity IdentityAt(const QByteArray &path) {
  struct stat status;
  if (::lstat(path.constData(), &status) != 0)
    return {};
  return identityOf(status);
}

FileState StateOf(int fd) {
  struct stat status;
  if (fd < 0 || ::fstat(fd, &status) != 0)
    return {};
  // The change time moves on even when a program sets the modification time back.
  return {identityOf(status), status.st_size, nanoseconds(status.st_mtim),
          nanoseconds(status.st_ctim), quint64(status.st_nlink)};
}

} // namespace textfiles
