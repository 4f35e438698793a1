#include "textfiles/TemporaryFiles.h"

#include "textfiles/TargetPath.h"

#include <QRandomGenerator>
#include <QtGlobal>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace textfiles {

namespace {

// Keeps ".<name>.XXXXXX" within the file system's name limit.
constexpr qsizetype MaxTemporaryNameStem = 200;
// Fresh names tried before giving up on a folder full of them.
constexpr int NameAttempts = 100;

bool namedWorkFiles = false;

QByteArray hiddenPattern(const QByteArray &folder, const QByteArray &stem) {
  return folder + "/." + stem.left(MaxTemporaryNameStem) + QByteArrayLiteral(".XXXXXX");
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

// O_TMPFILE is refused with one of these where the file system lacks it.
bool anonymousFilesUnsupported(int errorNumber) {
  return errorNumber == EOPNOTSUPP || errorNumber == EISDIR || errorNumber == EINVAL;
}

} // namespace

void NameWorkFiles(bool named) {
  namedWorkFiles = named;
}

int CreateWorkFile(const QByteArray &folder, const QByteArray &stem, mode_t mode, int *fd,
                   QByteArray *namedPath) {
  namedPath->clear();
  *fd = namedWorkFiles ? -1 : ::open(folder.constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, mode);
  if (*fd >= 0)
    return 0;
  if (!namedWorkFiles && !anonymousFilesUnsupported(errno))
    return errno;
  // Made with `mode` by open() itself, which applies the umask: reading the
  // umask means setting it, which would race with any other thread.
  const QByteArray pattern = hiddenPattern(folder, stem);
  for (int attempt = 0; attempt < NameAttempts; ++attempt) {
    const QByteArray name = randomName(pattern);
    *fd = ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (*fd >= 0) {
      *namedPath = name;
      return 0;
    }
    if (errno != EEXIST)
      return errno;
  }
  return EEXIST;
}

QByteArray TemporaryFolder() {
  const QByteArray folder = qgetenv("TMPDIR");
  return folder.isEmpty() ? QByteArrayLiteral("/tmp") : folder;
}

int CreatePrivateWorkFile(int *fd) {
  const QByteArray folder = TemporaryFolder();
  *fd = ::open(folder.constData(), O_TMPFILE | O_RDWR | O_EXCL | O_CLOEXEC, 0600);
  if (*fd >= 0)
    return 0;
  if (!anonymousFilesUnsupported(errno))
    return errno;
  QByteArray pattern = hiddenPattern(folder, QByteArrayLiteral("ohmira-work"));
  *fd = ::mkostemp(pattern.data(), O_CLOEXEC); // mode 0600
  if (*fd < 0)
    return errno;
  ::unlink(pattern.constData());
  return 0;
}

int ExchangeIntoPlace(int fd, const QByteArray &workPath, const QByteArray &folder,
                      const QByteArray &target, const std::function<bool()> &oldUnchanged) {
  QByteArray name = workPath;
  for (int attempt = 0; name.isEmpty() && attempt < NameAttempts; ++attempt) {
    name = randomName(hiddenPattern(folder, NameOf(target)));
    if (const int error = linkDescriptor(fd, name); error != 0) {
      name.clear();
      if (error != EEXIST)
        return error;
    }
  }
  if (name.isEmpty())
    return EEXIST;
  if (::renameat2(AT_FDCWD, name.constData(), AT_FDCWD, target.constData(), RENAME_EXCHANGE) == 0) {
    // `name` is the old file now.
    const bool unchanged = oldUnchanged();
    // Should the names not go back, the old file stays under `name`: a
    // leftover, but not lost.
    if (!unchanged &&
        ::renameat2(AT_FDCWD, name.constData(), AT_FDCWD, target.constData(), RENAME_EXCHANGE) != 0)
      return errno;
    ::unlink(name.constData());
    return unchanged ? 0 : ExchangeRefused;
  }
  int error = errno;
  // No file to exchange with, or a file system that cannot.
  if (error == ENOENT || error == EINVAL || error == ENOSYS || error == EOPNOTSUPP)
    error = !oldUnchanged()                                       ? ExchangeRefused
            : ::rename(name.constData(), target.constData()) == 0 ? 0
                                                                  : errno;
  if (error != 0)
    ::unlink(name.constData());
  return error;
}

void SyncFolder(const QByteArray &folder) {
  const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0)
    return;
  ::fsync(fd);
  ::close(fd);
}

} // namespace textfiles
