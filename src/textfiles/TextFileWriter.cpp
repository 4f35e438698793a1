#include "textfiles/TextFileWriter.h"

#include "textfiles/Cp932Encoding.h"
#include "textfiles/FileLock.h"
#include "textfiles/InPlaceOverwrite.h"
#include "textfiles/RewriteJournal.h"
#include "textfiles/StopSignals.h"
#include "textfiles/TargetPath.h"
#include "textfiles/TemporaryFiles.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace textfiles {

namespace {

// A table rewritten in place must not stay set-user-id or set-group-id.
constexpr mode_t SetIdBits = S_ISUID | S_ISGID;

void closeIfOpen(int &fd) {
  if (fd >= 0)
    ::close(fd);
  fd = -1;
}

} // namespace

TextFileWriter::~TextFileWriter() {
  discard();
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
  if (fail(strategy_ == Strategy::Rename ? renameIntoPlace() : writeInPlace()) == 0)
    created_ = {};
  return error_;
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
  // The file made through a dangling link goes again, while still empty.
  if (created_.exists() && !createdPath_.isEmpty()) {
    struct stat status;
    if (::lstat(createdPath_.constData(), &status) == 0 && status.st_size == 0 &&
        IdentityAt(createdPath_) == created_)
      ::unlink(createdPath_.constData());
  }
  created_ = {};
  createdPath_.clear();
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
