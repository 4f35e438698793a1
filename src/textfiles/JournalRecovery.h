#pragma once

#include <QList>
#include <QString>

namespace textfiles {

// What became of a journal left behind (see RewriteJournal.h), or of the
// state folder, for the message that tells the user.
struct RecoveryOutcome {
  enum class Kind {
    // The old text is back in `file` (and `appendedKept` bytes another
    // program appended during the rewrite after it); the journal is gone.
    Restored,
    // The state folder is no folder of the user's own (a link, another
    // user's, open to others): nothing in it was used.
    ForeignFolder,
    // A journal that is not the user's own (another owner, other permission
    // bits, no regular file): left alone.
    ForeignJournal,
    // `file` belongs to another user than the journal: left alone.
    OtherOwnersFile,
    // `file` is not the file the journal was taken of (a new file on the
    // same inode), or holds other bytes than a rewrite leaves: left alone.
    NotItsFile,
    // `file` cannot be opened now (errorNumber): the journal stays.
    FileUnavailable,
    // The journal fails its checksum or is cut short: renamed to `journal`,
    // its file (if its name could be read) left alone.
    Damaged,
    // Writing the old text back failed (errorNumber): the journal stays.
    Failed,
  };
  Kind kind = Kind::Restored;
  QString file;
  QString journal; // where the journal is, for every kind but Restored
  qint64 appendedKept = 0;
  int errorNumber = 0;
};

// For each journal left behind by a rewrite that did not end (no other
// program holds it), in a state folder of the user's own: writes its old
// text back over its file, where the name still leads to that file, owned by
// the journal's owner, holding the old text overwritten in part by the new,
// and no rewrite holds it; then removes the journal. A journal never
// completed is removed: its file was not touched. Anything else is left
// alone and told once. Costs one look at a folder that does not exist when
// nothing was ever rewritten in place, and never makes it.
QList<RecoveryOutcome> RecoverInterruptedRewrites();

} // namespace textfiles
