#pragma once

#include "textfiles/StateFolder.h"

#include <QByteArray>
#include <QtGlobal>

namespace textfiles {

// The old text of a file rewritten in place, kept on lasting storage until
// the new text is complete, so that neither a kill nor a power cut can leave
// the file half old, half new: before the first byte of the file is
// overwritten, its old text is in a journal file, synced with its folder,
// together with what recognises the file (its name, inode, generation or
// birth time, the new text's size and block checksums) and a checksum of it
// all; once the new text is synced the journal goes. The next start of the
// program finds a journal left behind and writes the old text back
// (JournalRecovery.h). A journal is recovery data only.
//
// Journals live in the state folder (StateFolder.h), made when the first
// journal is written. Each is mode 0600 and locked (FileLock.h) while its
// rewrite runs; it is written as "rewrite-XXXXXX.partial" and named
// ".journal" only once complete and synced, so that a journal left
// unfinished is known for one whose file was never touched.
class RewriteJournal {
public:
  RewriteJournal() = default;
  ~RewriteJournal();
  RewriteJournal(const RewriteJournal &) = delete;
  RewriteJournal &operator=(const RewriteJournal &) = delete;

  // Copies what `target`, named `path`, holds into a new journal, with the
  // checksums of `newText`, and syncs it and its folder: 0, or an errno
  // value with nothing left behind; folder() then tells where it failed.
  int create(int target, const QByteArray &path, int newText);
  // Writes the old text back over `target`, keeps the bytes from
  // `appendedFrom` to the end after it, and syncs it: 0 or an errno value.
  // `*appendedKept` is the number of those bytes.
  int writeBack(int target, qint64 appendedFrom, qint64 *appendedKept) const;
  // Removes the journal: the rewrite is done, or undone.
  void remove();
  QByteArray path() const { return folder_.pathOf(name_); }
  // The old text's size.
  qint64 size() const { return size_; }
  // The state folder, or why it could not be used.
  const StateFolder &folder() const { return folder_; }

private:
  StateFolder folder_;
  int fd_ = -1;
  QByteArray name_;
  qint64 headerSize_ = 0;
  qint64 size_ = 0;
};

// The moments of a rewrite, for tests that end a program or change the file
// exactly there: in place, the journal partly written, complete but its
// folder not synced; the file partly overwritten, about to grow past the
// old text's end (once a block), overwritten and synced with the journal
// still there; by rename, the names just exchanged.
enum class RewritePhase {
  WritingJournal,
  JournalWritten,
  Overwriting,
  PassingOldEnd,
  Overwritten,
  Exchanged
};
using RewritePhaseObserver = void (*)(RewritePhase);
// Calls `observer` at each of those moments (nullptr: none).
void ObserveRewritePhases(RewritePhaseObserver observer);
// Tells the observer, if any, that `phase` was reached.
void ReachPhase(RewritePhase phase);

} // namespace textfiles
