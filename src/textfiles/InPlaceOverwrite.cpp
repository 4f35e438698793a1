#include "textfiles/InPlaceOverwrite.h"

#include "textfiles/TemporaryFiles.h"

#include <QScopeGuard>

#include <cerrno>
#include <unistd.h>

namespace textfiles {

namespace {

// Writes the old contents back over `target`: true once it holds exactly
// `originalSize` bytes of them, synced.
bool writeBack(int backup, int target, qint64 originalSize) {
  qint64 restored = -1;
  return CopyContents(backup, target, &restored) == 0 && restored == originalSize &&
         ::fsync(target) == 0;
}

} // namespace

int OverwriteInPlace(int target, int contents, qint64 expectedSize, const QByteArray &name,
                     QByteArray *keptOriginal) {
  keptOriginal->clear();
  int backup = -1;
  if (const int error = CreatePrivateWorkFile(&backup, PrivateFile::Linkable))
    return error;
  const auto closeBackup = qScopeGuard([&backup] { ::close(backup); });
  qint64 originalSize = 0;
  if (const int error = CopyContents(target, backup, &originalSize))
    return error; // no copy fits: the target is untouched
  if (expectedSize >= 0 && originalSize != expectedSize)
    return OriginalSizeChanged;

  qint64 written = 0;
  int error = CopyContents(contents, target, &written);
  if (error == 0 && ::fsync(target) != 0)
    error = errno;
  if (error != 0 && !writeBack(backup, target, originalSize)) {
    // The file now holds a mix: the copy must outlive us. Should even that
    // fail, there is nothing left to try.
    KeepPrivateFile(backup, name, keptOriginal);
  }
  return error;
}

} // namespace textfiles
