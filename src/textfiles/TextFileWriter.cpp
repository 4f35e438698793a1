#include "textfiles/TextFileWriter.h"

#include "textfiles/Cp932Encoding.h"
#include "textfiles/FileAttributes.h"
#include "textfiles/FileKind.h"
#include "textfiles/FileLock.h"
#include "textfiles/InPlaceOverwrite.h"
#include "textfiles/RewriteJournal.h"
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
  inPlace_ = {};
  targetPath_ = QFile::encodeName(path);
  if (targetPath_.isEmpty())
    return fail(ENOENT);
  if (mode == Mode::Replace)
    return openReplace();
  const int fd = ::open(targetPath_.constData(), O_WRONLY | O_CREAT | O_APPEND | OpenFlags, 0666);
  if (fd < 0)
    return fail(errno);
  fd_ = fd;
  appended_ = 0;
  const FileState state = StateOf(fd_);
  appendStart_ = state.identity.type == S_IFREG ? state.size : -1;
  if (appendStart_ >= 0 && lock(fd_) != 0)
    closeIfOpen(fd_);
  return error_;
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
    if (!S_ISREG(status.st_mode))
      return openDirect();
    if (const int error = openOriginal())
      return fail(error);
    if (OnPseudoFileSystem(originalFd_)) {
      closeIfOpen(originalFd_);
      return openDirect();
    }
    if (lock(originalFd_) != 0)
      return error_;
    original_ = expected_ ? expected_->state() : StateOf(originalFd_);
    if (::fstat(originalFd_, &status) != 0)
      return fail(errno);
  } else if (errno != ENOENT || expected_) {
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

// A device or pipe cannot be swapped for a regular file; write to it.
int TextFileWriter::openDirect() {
  fd_ = ::open(targetPath_.constData(), O_WRONLY | O_NOFOLLOW | OpenFlags);
  if (fd_ < 0)
    return fail(errno);
  if (expected_ && IdentityOf(fd_) != expected_->identity())
    return fail(TargetReplaced);
  return 0;
}

// Opened without following a link: a name swapped for a link since it was
// resolved is not written through. The file expected is used as it was
// taken, so that its lock is ours.
int TextFileWriter::openOriginal() {
  if (expected_) {
    if (IdentityAt(targetPath_) != expected_->identity())
      return TargetReplaced;
    originalFd_ = ::fcntl(expected_->descriptor(), F_DUPFD_CLOEXEC, 0);
    return originalFd_ < 0 ? errno : 0;
  }
  originalFd_ = ::open(targetPath_.constData(), O_RDWR | O_NOFOLLOW | OpenFlags);
  if (originalFd_ < 0 && errno == EACCES) // write-only: still replaceable
    originalFd_ = ::open(targetPath_.constData(), O_WRONLY | O_NOFOLLOW | OpenFlags);
  if (originalFd_ < 0)
    return errno;
  return IdentityOf(originalFd_).type == S_IFREG ? 0 : TargetReplaced;
}

int TextFileWriter::lock(int fd) {
  const int error = LockForWriting(fd);
  return error == EWOULDBLOCK ? fail(TargetLocked) : error != 0 ? fail(error) : 0;
}

int TextFileWriter::useInPlace() {
  if ((::fcntl(originalFd_, F_GETFL) & O_ACCMODE) != O_RDWR)
    return fail(EACCES);
  strategy_ = Strategy::InPlace;
  if (const int error = CreatePrivateWorkFile(&fd_))
    return fail(error);
  return 0;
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

int TextFileWriter::swapIn() {
  if (error_ == 0)
    flushBuffer();
  if (error_ != 0)
    return error_;
  if (mode_ == Mode::Append || strategy_ == Strategy::Direct)
    return 0;
  if (::fsync(fd_) != 0)
    return fail(errno);
  // What another program did to the file since it was read is never merged.
  if (!targetUnchanged())
    return fail(IdentityAt(targetPath_) == original_.identity ? TargetChanged : TargetReplaced);
  return fail(strategy_ == Strategy::Rename ? renameIntoPlace() : writeInPlace());
}

// The work file, with the original's owner and attributes, takes its name.
int TextFileWriter::renameIntoPlace() {
  // The new file is ours alone until the last byte is synced.
  if (const int error = LockForWriting(fd_))
    return error;
  const QByteArray folder = FolderOf(targetPath_);
  const int error = ExchangeIntoPlace(fd_, workPath_, folder, targetPath_, [this] {
    ReachPhase(RewritePhase::Exchanged);
    // A rename changes the old file's change time, not its size or contents.
    const FileState now = StateOf(originalFd_);
    return now.size == original_.size && now.modified == original_.modified;
  });
  workPath_.clear();
  if (error == ExchangeRefused)
    return TargetChanged;
  if (error != 0)
    return error;
  SyncFolder(folder);
  closeIfOpen(originalFd_);
  return 0;
}

// See InPlaceOverwrite.h: the target ends up holding the old contents or the
// new ones, never a mix, unless the old ones could not be written back.
int TextFileWriter::writeInPlace() {
  const int error = OverwriteInPlace(originalFd_, fd_, targetPath_, &inPlace_);
  if (error == AppendedMeanwhile)
    return TargetAppended;
  if (error == NoJournal)
    return NoStateFolder;
  if (error != 0)
    return error;
  struct stat status;
  if (::fstat(originalFd_, &status) == 0 && (status.st_mode & SetIdBits) != 0)
    ::fchmod(originalFd_, status.st_mode & 07777 & ~SetIdBits);
  closeWorkFile();
  fd_ = std::exchange(originalFd_, -1);
  return 0;
}

// The name still leads to the file opened, which is as it was then.
bool TextFileWriter::targetUnchanged() const {
  return IdentityAt(targetPath_) == original_.identity && StateOf(originalFd_) == original_;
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
