#pragma once

#include <QByteArray>

namespace textfiles {

// Writing new contents over a file in place, for a file that must stay the
// same file (its other names, owner and attributes): the old contents go to
// a journal first (RewriteJournal.h), the new ones are written over the file,
// and any failure writes the journal back, so that the file holds either,
// also after a kill or a power cut (the next start writes the journal back).
// Where no journal can be written, nothing is written.

// OverwriteInPlace(): another program wrote to the file during the
// overwrite; its old contents were written back.
constexpr int WrittenMeanwhile = -1;

// Makes `target`, named `path`, hold what `contents` holds, and syncs it.
// Returns 0, an errno value or WrittenMeanwhile. Should writing the old
// contents back fail too, the journal stays, for the next start, and its name
// is put in `*keptOriginal` (left empty otherwise).
int OverwriteInPlace(int target, int contents, const QByteArray &path, QByteArray *keptOriginal);

} // namespace textfiles
