#include "platform/TextFileWriter.h"

#include "platform/Cp932Encoding.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// Symlink chains longer than this are treated as loops, like the kernel does.
constexpr int MaxSymlinkHops = 40;
// Keeps ".<name>.XXXXXX" within the file system's name limit.
constexpr qsizetype MaxTemporaryNameStem = 200;

QByteArray folderOf(const QByteArray &path) {
  const qsizetype slash = path.lastIndexOf('/');
  if (slash < 0)
    return QByteArrayLiteral(".");
  if (slash == 0)
    return QByteArrayLiteral("/");
  return path.left(slash);
}

QByteArray nameOf(const QByteArray &path) {
  return path.mid(path.lastIndexOf('/') + 1);
}

// Replacing a symlink must replace the file it points to, not the link; a
// dangling link names the file to be created.
QByteArray followSymlinks(QByteArray path) {
  for (int hop = 0; hop < MaxSymlinkHops; ++hop) {
    struct stat status;
    if (::lstat(path.constData(), &status) != 0 || !S_ISLNK(status.st_mode))
      return path;
    if (char *real = ::realpath(path.constData(), nullptr)) {
      QByteArray resolved(real);
      std::free(real);
      return resolved;
    }
    char link[PATH_MAX];
    const ssize_t length = ::readlink(path.constData(), link, sizeof link);
    if (length < 0)
      return path;
    QByteArray next(link, length);
    if (!next.startsWith('/'))
      next = folderOf(path) + '/' + next;
    path = next;
  }
  return path; // still a link: opening it reports ELOOP
}

mode_t creationMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

} // namespace

TextFileWriter::~TextFileWriter() {
  discard();
}

int TextFileWriter::openStandardOutput() {
  discard();
  error_ = 0;
  mode_ = Mode::Append;
  targetPath_.clear();
  fd_ = STDOUT_FILENO;
  ownsFd_ = false;
  return 0;
}

int TextFileWriter::open(const QString &path, Mode mode) {
  discard();
  error_ = 0;
  mode_ = mode;
  ownsFd_ = true;
  targetPath_ = QFile::encodeName(path);
  if (targetPath_.isEmpty())
    return fail(ENOENT);

  if (mode == Mode::Append) {
    const int fd = ::open(targetPath_.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    if (fd < 0)
      return fail(errno);
    fd_ = fd;
    return 0;
  }

  targetPath_ = followSymlinks(targetPath_);
  const QByteArray name = nameOf(targetPath_);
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
      const int fd = ::open(targetPath_.constData(), O_WRONLY | O_TRUNC | O_CLOEXEC);
      if (fd < 0)
        return fail(errno);
      fd_ = fd;
      return 0;
    }
  } else if (errno != ENOENT) {
    return fail(errno);
  }

  QByteArray pattern =
      folderOf(targetPath_) + "/." + name.left(MaxTemporaryNameStem) + QByteArrayLiteral(".XXXXXX");
  const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (fd < 0)
    return fail(errno);
  fd_ = fd;
  temporaryPath_ = pattern;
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

int TextFileWriter::commit() {
  if (fd_ < 0)
    return error_ != 0 ? error_ : fail(EBADF);
  if (error_ == 0)
    flushBuffer();
  const bool replacing = !temporaryPath_.isEmpty();
  if (replacing && error_ == 0 && ::fsync(fd_) != 0)
    fail(errno);
  if (replacing && error_ == 0)
    takeTargetPermissions();

  const int fd = fd_;
  fd_ = -1;
  used_ = 0;
  if (ownsFd_ && ::close(fd) != 0 && errno != EINTR)
    fail(errno);

  if (replacing) {
    if (error_ == 0 && ::rename(temporaryPath_.constData(), targetPath_.constData()) != 0)
      fail(errno);
    if (error_ != 0)
      ::unlink(temporaryPath_.constData());
    else
      syncTargetFolder();
    temporaryPath_.clear();
  }
  return error_;
}

void TextFileWriter::discard() {
  if (fd_ >= 0 && ownsFd_)
    ::close(fd_);
  fd_ = -1;
  if (!temporaryPath_.isEmpty())
    ::unlink(temporaryPath_.constData());
  temporaryPath_.clear();
  used_ = 0;
}

int TextFileWriter::flushBuffer() {
  const qsizetype used = used_;
  used_ = 0;
  return writeAll(buffer_.get(), used);
}

int TextFileWriter::writeAll(const char *data, qsizetype size) {
  while (size > 0) {
    const ssize_t written = ::write(fd_, data, static_cast<size_t>(size));
    if (written < 0 && errno == EINTR)
      continue;
    if (written <= 0)
      return fail(written < 0 ? errno : EIO);
    data += written;
    size -= written;
  }
  return 0;
}

// The new file takes the place of the old one, so it takes its owner and
// permission bits too; a new target gets those of any newly created file.
void TextFileWriter::takeTargetPermissions() {
  struct stat status;
  mode_t mode = creationMode();
  if (::stat(targetPath_.constData(), &status) == 0) {
    mode = status.st_mode & 07777;
    if (::fchown(fd_, status.st_uid, status.st_gid) != 0) {
      // Only the owner may give a file away; keep our own then.
    }
  }
  if (::fchmod(fd_, mode) != 0)
    fail(errno);
}

// Makes the rename itself durable.
void TextFileWriter::syncTargetFolder() {
  const int folder = ::open(folderOf(targetPath_).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0)
    return;
  ::fsync(folder);
  ::close(folder);
}

int TextFileWriter::fail(int errorNumber) {
  if (error_ == 0)
    error_ = errorNumber;
  return error_;
}

} // namespace platform
