/*
 * Splits paths at their last slash, and follows symbolic links even to a file that does not exist
 * yet.
 */
#include "textfiles/TargetPath.h"

#include <climits>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace textfiles {

namespace {

// Symlink chains longer than this are treated as loops, like the kernel does.
constexpr int MaxSymlinkHops = 40;

} // namespace

QByteArray FolderOf(const QByteArray &path) {
  const qsizetype slash = path.lastIndexOf('/');
  if (slash < 0)
    return QByteArrayLiteral(".");
  if (slash == 0)
    return QByteArrayLiteral("/");
  return path.left(slash);
}

QByteArray NameOf(const QByteArray &path) {
  // Without a slash lastIndexOf() gives -1, so mid(0) returns the whole path.
  return path.mid(path.lastIndexOf('/') + 1);
}

QByteArray FollowSymlinks(QByteArray path) {
  for (int hop = 0; hop < MaxSymlinkHops; ++hop) {
    struct stat status;
    if (::lstat(path.constData(), &status) != 0 || !S_ISLNK(status.st_mode))
      return path;
    // Resolves the whole chain at once, but fails on a dangling link or a loop; then the links are
    // read hop by hop.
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
    // A relative link counts from its own folder: /a/b pointing to c gives /a/c.
    if (!next.startsWith('/'))
      next = FolderOf(path) + '/' + next;
    path = next;
  }
  return path; // still a link: opening it reports ELOOP
}

} // namespace textfiles
