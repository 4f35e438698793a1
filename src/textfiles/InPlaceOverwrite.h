#pragma once

#include "textfiles/StateFolder.h"

#include <QByteArray>
#include <QtGlobal>

namespace textfiles {

// Writing new contents over a file in place, for a file that must stay the
// same file (its other names, owner and attributes): the old contents go to
// a journal first (RewriteJournal.h), the new ones are written over the file,
// and any failure writes the journal back, so that the file holds either,
// also after a kill or a power cut (the next start writes the journal back).
// Where no journal can be written, nothing is written.

// OverwriteInPlace(): another program, which takes no lock, appended to the
// file during the overwrite; the old contents were written back and what it
// appended kept after them.
constexpr int AppendedMeanwhile = -1;
// OverwriteInPlace(): no journal could be written in the state folder;
// nothing was written.
constexpr int NoJournal = -2;

struct InPlaceOutcome {
  // Where the old contents were kept, when they could not be written back.
  QByteArray keptOriginal;
  // The bytes another program appended, kept after the old contents.
  qint64 appendedKept = 0;
  // For NoJournal: the state folder, what is wrong with it, and the errno.
  QByteArray stateFolder;
  StateFolder::Problem folderProblem = StateFolder::Problem::None;
  int folderError = 0;
};

// Makes `target`, named `path`, hold what `contents` holds, and syncs it.
// Returns 0, an errno value, AppendedMeanwhile or NoJournal, and tells the
// rest in `*outcome`. Should writing the old contents back fail, the journal
// stays, for the next start.
int OverwriteInPlace(int target, int contents, const QByteArray &path, InPlaceOutcome *outcome);

} // namespace textfiles
