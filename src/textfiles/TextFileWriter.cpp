#include "textfiles/TextFileWriter.h"

#include "textfiles/Cp932Encoding.h"
#include "textfiles/FileAttributes.h"
#include "textfiles/InPlaceOverwrite.h"
#include "textfiles/StopSignals.h"
#include "textfiles/TargetPath.h"
#include "textfiles/TemporaryFiles.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace textfiles {

namespace {

// Never waits for a reader or a device, never makes a terminal ours.
constexpr int OpenFlags = O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

// A table rewritten in place must not stay set-user-id or set-group-id.
constexpr mode_t SetIdBits = S_ISUID | S_ISGID;

// Failures to make a file in the target's folder that writing in place avoids.
bool folderRefusesNewFiles(int errorNumber) {
  return errorNumber == EACCES || errorNumber == EPERM;
}

FileIdentity identityAt(const QByteArray &path) {
  struct stat status;
  if (::lstat(path.constData(), &status) != 0)
    return {};
  return {status.st_dev, status.st_ino, mode_t(status.st_mode & S_IFMT)};
}

int setAppending(int fd) {
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0 || ::fcntl(fd, F_SETFL, flags | O_APPEND) != 0)
    return errno;
  return 0;
}

void closeIfOpen(int &fd) {
  if (fd >= 0)
    ::close(fd);
  fd = -1;
}

} // namespace

TextFileWriter::~TextFileWriter() {
  discard();
}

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
  mode_ = mode;
  ownsFd_ = true;
  strategy_ = Strategy::Direct;
  swapped_ = false;
  keptOriginal_.clear();
  targetPath_ = QFile::encodeName(path);
  if (targetPath_.isEmpty())
    return fail(ENOENT);
  if (mode == Mode::Replace)
    return openReplace();
  const int fd = ::open(targetPath_.constData(), O_WRONLY | O_CREAT | O_APPEND | OpenFlags, 0666);
  if (fd < 0)
    return fail(errno);
  fd_ = fd;
  struct stat status;
  appended_ = 0;
  appendStart_ = ::fstat(fd_, &status) == 0 && S_ISREG(status.st_mode) ? status.st_size : -1;
  return 0;
}

int TextFileWriter::openReplace() {
  targetPath_ = FollowSymlinks(targetPath_);
  const QByteArray name = NameOf(targetPath_);
  if (name.isEmpty())
    return fail(EISDIR);
  struct stat status;
  if (::stat(targetPath_.constData(), &status) == 0) {
    if (S_ISDIR(status.st_mode))
      return fail(EISDIR);
    // A file we may not overwrite must not be replaced behind its back.
    if (::faccessat(AT_FDCWD, targetPath_.constData(), W_OK, AT_EACCESS) != 0)
      return fail(errno);
    if (!S_ISREG(status.st_mode)) {
      // A device or pipe cannot be swapped for a regular file; write to it.
      fd_ = ::open(targetPath_.constData(), O_WRONLY | O_NOFOLLOW | OpenFlags);
      if (fd_ < 0)
        return fail(errno);
      if (expected_.exists() && IdentityOf(fd_) != expected_)
        return fail(TargetReplaced);
      return 0;
    }
    if (const int error = openOriginal())
      return fail(error);
    if (::fstat(originalFd_, &status) != 0)
      return fail(errno);
  } else if (errno != ENOENT || expected_.exists()) {
    return fail(errno);
  }

  strategy_ = Strategy::Rename;
  int error = CreateWorkFile(FolderOf(targetPath_), name, 0666, &fd_, &workPath_);
  if (originalFd_ < 0)
    return error != 0 ? fail(error) : 0;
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

// Opened without following a link: a name swapped for a link since it was
// resolved is not written through.
int TextFileWriter::openOriginal() {
  originalFd_ = ::open(targetPath_.constData(), O_RDONLY | O_NOFOLLOW | OpenFlags);
  if (originalFd_ < 0 && errno == EACCES) // write-only: still replaceable
    originalFd_ = ::open(targetPath_.constData(), O_WRONLY | O_NOFOLLOW | OpenFlags);
  if (originalFd_ < 0)
    return errno == ELOOP && expected_.exists() ? TargetReplaced : errno;
  const FileIdentity identity = IdentityOf(originalFd_);
  if (expected_.exists() && identity != expected_)
    return TargetReplaced;
  return identity.type == S_IFREG ? 0 : TargetReplaced;
}

int TextFileWriter::useInPlace() {
  const int fd = ::open(targetPath_.constData(), O_RDWR | O_NOFOLLOW | OpenFlags);
  if (fd < 0)
    return fail(errno);
  const FileIdentity identity = IdentityOf(fd);
  const bool same = identity == IdentityOf(originalFd_);
  closeIfOpen(originalFd_);
  originalFd_ = fd;
  if (!same)
    return fail(TargetReplaced);
  strategy_ = Strategy::InPlace;
  if (const int error = CreatePrivateWorkFile(&fd_))
    return fail(error);
  return 0;
}

qint64 TextFileWriter::originalSize() const {
  struct stat status;
  if (originalFd_ < 0 || ::fstat(originalFd_, &status) != 0)
    return -1;
  return status.st_size;
}

int TextFileWriter::writeLine(const QString &line) {
  const std::optional<QByteArray> bytes = EncodeCp932(line);
  if (!bytes)
    return fail(EILSEQ);
  return writeLineBytes(*bytes);
}

int TextFileWriter::writeBytes(QByteArrayView bytes) {
  if (error_ != 0)
    return error_;
  if (fd_ < 0)
    return fail(EBADF);
  if (BufferSize - used_ < bytes.size()) {
    if (flushBuffer() != 0)
      return error_;
    if (bytes.size() > BufferSize)
      return writeAll(bytes.data(), bytes.size());
  }
  std::copy(bytes.begin(), bytes.end(), buffer_.get() + used_);
  used_ += bytes.size();
  return 0;
}

int TextFileWriter::appendLine(QByteArrayView line) {
  if (error_ != 0)
    return error_;
  if (fd_ < 0)
    return fail(EBADF);
  const qsizetype needed = line.size() + 2;
  if (BufferSize - used_ < needed && flushBuffer() != 0)
    return error_;
  if (needed > BufferSize) {
    // Too long for the buffer: the line goes straight to the file.
    if (writeAll(line.data(), line.size()) != 0)
      return error_;
    line = QByteArrayView();
  }
  std::copy(line.begin(), line.end(), buffer_.get() + used_);
  used_ += line.size();
  buffer_.get()[used_++] = '\r';
  buffer_.get()[used_++] = '\n';
  return 0;
}

int TextFileWriter::swapIn(qint64 expectedOriginalSize) {
  if (fd_ < 0)
    return error_ != 0 ? error_ : fail(EBADF);
  if (error_ == 0)
    flushBuffer();
  if (error_ != 0) {
    discard();
    return error_;
  }
  if (mode_ == Mode::Append || strategy_ == Strategy::Direct || swapped_)
    return 0;
  if (::fsync(fd_) != 0) {
    fail(errno);
    discard();
    return error_;
  }
  const int result =
      strategy_ == Strategy::Rename ? renameIntoPlace() : writeInPlace(expectedOriginalSize);
  if (result == OriginalGrew)
    return result; // more lines to convert first; the work file stays
  if (result != 0) {
    fail(result);
    discard();
    return error_;
  }
  swapped_ = true;
  return 0;
}

// The work file, with the original's owner and attributes, takes its name.
int TextFileWriter::renameIntoPlace() {
  if (expected_.exists() && !targetStillOriginal())
    return TargetReplaced;
  const QByteArray folder = FolderOf(targetPath_);
  if (workPath_.isEmpty()) {
    if (const int error = LinkIntoPlace(fd_, folder, targetPath_))
      return error;
  } else if (::rename(workPath_.constData(), targetPath_.constData()) != 0) {
    return errno;
  }
  workPath_.clear();
  SyncFolder(folder);
  closeIfOpen(originalFd_);
  return setAppending(fd_);
}

// See InPlaceOverwrite.h: the target ends up holding the old contents or the
// new ones, never a mix, unless the old ones could not be written back.
int TextFileWriter::writeInPlace(qint64 expectedOriginalSize) {
  if (expected_.exists() && !targetStillOriginal())
    return TargetReplaced;
  const int error =
      OverwriteInPlace(originalFd_, fd_, expectedOriginalSize, NameOf(targetPath_), &keptOriginal_);
  if (error == OriginalSizeChanged)
    return OriginalGrew;
  if (error != 0)
    return error;
  struct stat status;
  if (::fstat(originalFd_, &status) == 0 && (status.st_mode & SetIdBits) != 0)
    ::fchmod(originalFd_, status.st_mode & 07777 & ~SetIdBits);
  closeWorkFile();
  fd_ = std::exchange(originalFd_, -1);
  return setAppending(fd_);
}

bool TextFileWriter::targetStillOriginal() const {
  return identityAt(targetPath_) == IdentityOf(originalFd_);
}

int TextFileWriter::commit() {
  if (fd_ < 0)
    return error_ != 0 ? error_ : fail(EBADF);
  if (const int error = swapIn(); error != 0) {
    discard();
    return error;
  }
  if (mode_ == Mode::Replace && strategy_ != Strategy::Direct && ::fsync(fd_) != 0)
    fail(errno);
  used_ = 0;
  if (const int fd = std::exchange(fd_, -1); ownsFd_ && ::close(fd) != 0 && errno != EINTR)
    fail(errno);
  discard();
  return error_;
}

void TextFileWriter::discard() {
  if (mode_ == Mode::Append)
    takeBackAppended();
  closeWorkFile();
  closeIfOpen(originalFd_);
  used_ = 0;
}

// Only while nobody else appended since: their lines are not ours to cut.
void TextFileWriter::takeBackAppended() {
  struct stat status;
  if (fd_ < 0 || appendStart_ < 0 || appended_ == 0 || ::fstat(fd_, &status) != 0)
    return;
  if (status.st_size == appendStart_ + appended_ && ::ftruncate(fd_, appendStart_) == 0)
    appended_ = 0;
}

void TextFileWriter::closeWorkFile() {
  if (ownsFd_)
    closeIfOpen(fd_);
  fd_ = -1;
  if (!workPath_.isEmpty())
    ::unlink(workPath_.constData());
  workPath_.clear();
}

int TextFileWriter::flushBuffer() {
  const qsizetype used = used_;
  used_ = 0;
  return writeAll(buffer_.get(), used);
}

int TextFileWriter::writeAll(const char *data, qsizetype size) {
  while (size > 0) {
    const ssize_t written = ::write(fd_, data, static_cast<size_t>(size));
    // As for reading: a stop signal ends the wait for a pipe's reader.
    if (written < 0 && errno == EINTR && StopSignal() == 0)
      continue;
    if (written <= 0)
      return fail(written < 0 ? errno : EIO);
    data += written;
    size -= written;
    appended_ += written;
  }
  return 0;
}

int TextFileWriter::fail(int errorNumber) {
  if (error_ == 0)
    error_ = errorNumber;
  return error_;
}

} // namespace textfiles
