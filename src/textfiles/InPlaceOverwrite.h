#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace textfiles {

// Writing new contents over a file in place, for a file that must stay the
// same file (its other names, owner and attributes): the old contents are
// first copied to a private file in the system's temporary folder, the new
// ones are written over the file, and any failure writes the copy back, so
// that the file holds either. Where no copy fits, nothing is written. (Only a
// kill during the overwrite itself could leave a mix: the copy has no name and
// goes with the process.)

// OverwriteInPlace(): the file no longer holds the size expected; nothing was
// written.
constexpr int OriginalSizeChanged = -1;

// Makes `target` hold what `contents` holds, if `target` still holds
// `expectedSize` bytes (-1: any size), and syncs it. Returns 0, an errno value
// or OriginalSizeChanged. Should writing the copy back fail too, the copy is
// kept under a name of its own in the temporary folder, put in `*keptOriginal`
// (left empty otherwise), since it is then the only copy of the old text.
// `name` is the target's file name, for the copy's.
int OverwriteInPlace(int target, int contents, qint64 expectedSize, const QByteArray &name,
                     QByteArray *keptOriginal);

} // namespace textfiles
