/*
 * Finds the per-user folder that holds the rewrite journals and opens it as a descriptor, which
 * the journal code then uses for its openat, renameat and unlinkat calls. The path comes from the
 * environment or the password database, missing folders are made only on request, and the opened
 * folder is then checked. A refusal comes back as a problem in the returned object, so callers
 * look at usable() first.
 */
#include "textfiles/StateFolder.h"

#include <cerrno>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace textfiles {

namespace {

// Nobody else may read the old texts of the user's files.
constexpr mode_t FolderMode = 0700;

QByteArray homeFolder() {
  const QByteArray home = qgetenv("HOME");
  if (home.startsWith('/'))
    return home;
  const passwd *entry = ::getpwuid(::geteuid());
  if (entry && entry->pw_dir && entry->pw_dir[0] == '/')
    return QByteArray(entry->pw_dir);
  return {};
}

// Makes `path` and the folders above it that are missing, each mode 0700.
int makeFolders(const QByteArray &path) {
  // EEXIST passes for a file or a link too; open() sorts those out afterwards.
  if (::mkdir(path.constData(), FolderMode) == 0 || errno == EEXIST)
    return 0;
  if (errno != ENOENT)
    return errno;
  const qsizetype slash = path.lastIndexOf('/');
  if (slash <= 0)
    return ENOENT;
  // With only /home/u there, /home/u/.local/state/ohmira recurses up to .local, then makes state
  // and ohmira on the way back.
  if (const int error = makeFolders(path.left(slash)))
    return error;
  return ::mkdir(path.constData(), FolderMode) == 0 || errno == EEXIST ? 0 : errno;
}

} // namespace

QByteArray StateFolderPath() {
  const QByteArray state = qgetenv("XDG_STATE_HOME");
  if (state.startsWith('/'))
    return state + "/ohmira";
  const QByteArray home = homeFolder();
  return home.isEmpty() ? home : home + "/.local/state/ohmira";
}

StateFolder StateFolder::open(bool make) {
  StateFolder folder;
  folder.path_ = StateFolderPath();
  if (folder.path_.isEmpty()) {
    folder.problem_ = Problem::NoHome;
    return folder;
  }
  if (make)
    if (const int error = makeFolders(folder.path_)) {
      folder.problem_ = Problem::System;
      folder.errorNumber_ = error;
      return folder;
    }
  const int fd = ::open(folder.path_.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    // A link, or no folder: ELOOP, or ENOTDIR for a link to a file.
    const int error = errno;
    folder.problem_ = error == ENOENT                      ? Problem::Missing
                      : error == ELOOP || error == ENOTDIR ? Problem::NotOwn
                                                           : Problem::System;
    folder.errorNumber_ = error;
    return folder;
  }
  struct stat status;
  // Checked on the descriptor, so a folder later put at the same name changes nothing. The mode
  // must match exactly: 0750 is refused.
  if (::fstat(fd, &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != ::geteuid() ||
      (status.st_mode & 07777) != FolderMode) {
    ::close(fd);
    folder.problem_ = Problem::NotOwn;
    return folder;
  }
  folder.fd_ = fd;
  return folder;
}

StateFolder::~StateFolder() {
  if (fd_ >= 0)
    ::close(fd_);
}

// Makes names created, renamed or removed in the folder last; a failure is not reported.
void StateFolder::sync() const {
  if (fd_ >= 0)
    ::fsync(fd_);
}

} // namespace textfiles
