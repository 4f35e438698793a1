#include "textfiles/TemporaryFiles.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace textfiles {

namespace {

// Keeps ".<name>.XXXXXX" within the file system's name limit.
constexpr qsizetype MaxTemporaryNameStem = 200;
// Fresh names tried before giving up on a folder full of them.
constexpr int NameAttempts = 100;
constexpr qsizetype CopyBlockSize = 256 * 1024;

QByteArray hiddenPattern(const QByteArray &folder, const QByteArray &stem) {
  return folder + "/." + stem.left(MaxTemporaryNameStem) + QByteArrayLiteral(".XXXXXX");
}

// A name kept for the user to find: not hidden, and saying what it holds.
QByteArray keptPattern(const QByteArray &folder, const QByteArray &stem) {
  return folder + '/' + stem.left(MaxTemporaryNameStem) +
         QByteArrayLiteral(".ohmira-original-XXXXXX");
}

// The pattern with its six trailing X made random.
QByteArray randomName(QByteArray pattern) {
  static constexpr char Letters[] =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  for (qsizetype i = pattern.size() - 6; i < pattern.size(); ++i)
    pattern[i] = Letters[QRandomGenerator::global()->bounded(int(sizeof Letters - 1))];
  return pattern;
}

// Links the file behind `fd` under `name`: 0 or errno (EEXIST if taken).
int linkDescriptor(int fd, const QByteArray &name) {
  const QByteArray self = QByteArrayLiteral("/proc/self/fd/") + QByteArray::number(fd);
  // Through /proc, as any user may; without /proc only a privileged
  // process can link a descriptor by itself.
  if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, name.constData(), AT_SYMLINK_FOLLOW) == 0)
    return 0;
  if (errno == ENOENT && ::linkat(fd, "", AT_FDCWD, name.constData(), AT_EMPTY_PATH) == 0)
    return 0;
  return errno;
}

QByteArray temporaryFolder() {
  return QFile::encodeName(QDir::tempPath());
}

// O_TMPFILE is refused with one of these where the file system lacks it.
bool anonymousFilesUnsupported(int errorNumber) {
  return errorNumber == EOPNOTSUPP || errorNumber == EISDIR || errorNumber == EINVAL;
}

mode_t currentUmask() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return mask;
}

} // namespace

int CreateWorkFile(const QByteArray &folder, const QByteArray &stem, mode_t mode, int *fd,
                   QByteArray *namedPath) {
  namedPath->clear();
  *fd = ::open(folder.constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, mode);
  if (*fd >= 0)
    return 0;
  if (!anonymousFilesUnsupported(errno))
    return errno;
  QByteArray pattern = hiddenPattern(folder, stem);
  *fd = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (*fd < 0)
    return errno;
  if (::fchmod(*fd, mode & ~currentUmask()) != 0) {
    const int error = errno;
    ::close(*fd);
    ::unlink(pattern.constData());
    *fd = -1;
    return error;
  }
  *namedPath = pattern;
  return 0;
}

int CreatePrivateWorkFile(int *fd, PrivateFile kind) {
  const QByteArray folder = temporaryFolder();
  // Without O_EXCL an anonymous file can still be linked, should it have to be kept.
  const int exclusive = kind == PrivateFile::Linkable ? 0 : O_EXCL;
  *fd = ::open(folder.constData(), O_TMPFILE | O_RDWR | exclusive | O_CLOEXEC, 0600);
  if (*fd >= 0)
    return 0;
  if (!anonymousFilesUnsupported(errno))
    return errno;
  QByteArray pattern = hiddenPattern(folder, QByteArrayLiteral("ohmira-backup"));
  *fd = ::mkostemp(pattern.data(), O_CLOEXEC); // mode 0600
  if (*fd < 0)
    return errno;
  ::unlink(pattern.constData());
  return 0;
}

int KeepPrivateFile(int fd, const QByteArray &stem, QByteArray *keptPath) {
  const QByteArray pattern = keptPattern(temporaryFolder(), stem);
  for (int attempt = 0; attempt < NameAttempts; ++attempt) {
    const QByteArray name = randomName(pattern);
    const int error = linkDescriptor(fd, name);
    if (error == EEXIST)
      continue;
    if (error == 0) {
      *keptPath = name;
      return 0;
    }
    break; // a file that had a name once cannot be linked again: copy it
  }
  QByteArray name = pattern;
  const int copy = ::mkostemp(name.data(), O_CLOEXEC); // mode 0600
  if (copy < 0)
    return errno;
  qint64 copied = 0;
  int error = CopyContents(fd, copy, &copied);
  if (error == 0 && ::fsync(copy) != 0)
    error = errno;
  ::close(copy);
  if (error != 0) {
    ::unlink(name.constData());
    return error;
  }
  *keptPath = name;
  return 0;
}

int LinkIntoPlace(int fd, const QByteArray &folder, const QByteArray &target) {
  const QByteArray stem = target.mid(target.lastIndexOf('/') + 1);
  for (int attempt = 0; attempt < NameAttempts; ++attempt) {
    const QByteArray name = randomName(hiddenPattern(folder, stem));
    if (const int error = linkDescriptor(fd, name)) {
      if (error == EEXIST)
        continue;
      return error;
    }
    if (::rename(name.constData(), target.constData()) != 0) {
      const int error = errno;
      ::unlink(name.constData());
      return error;
    }
    return 0;
  }
  return EEXIST;
}

int CopyContents(int from, int to, qint64 *copied) {
  const auto block = std::make_unique_for_overwrite<char[]>(CopyBlockSize);
  off_t offset = 0;
  for (;;) {
    const ssize_t count = ::pread(from, block.get(), CopyBlockSize, offset);
    if (count < 0 && errno == EINTR)
      continue;
    if (count < 0)
      return errno;
    if (count == 0)
      break;
    for (ssize_t done = 0; done < count;) {
      const ssize_t written = ::pwrite(to, block.get() + done, size_t(count - done), offset + done);
      if (written < 0 && errno == EINTR)
        continue;
      if (written <= 0)
        return written < 0 ? errno : EIO;
      done += written;
    }
    offset += count;
  }
  if (::ftruncate(to, offset) != 0)
    return errno;
  *copied = offset;
  return 0;
}

void SyncFolder(const QByteArray &folder) {
  const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0)
    return;
  ::fsync(fd);
  ::close(fd);
}

} // namespace textfiles
