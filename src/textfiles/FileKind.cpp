#include "textfiles/FileKind.h"

#include <QFile>

#include <cerrno>
#include <sys/stat.h>

namespace textfiles {

FileKindResult KindOfFile(const QString &path) {
  struct stat status;
  if (::stat(QFile::encodeName(path).constData(), &status) != 0)
    return {FileKind::Other, errno};
  if (S_ISDIR(status.st_mode))
    return {FileKind::Folder};
  if (S_ISREG(status.st_mode))
    return {FileKind::Regular};
  return {FileKind::Other};
}

} // namespace textfiles
