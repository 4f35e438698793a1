#pragma once

#include <QByteArray>
#include <QStringList>
#include <QtGlobal>

namespace textfiles {

// The old text of a file rewritten in place, kept on lasting storage until
// the new text is complete, so that neither a kill nor a power cut can leave
// the file half old, half new: before the first byte of the file is
// overwritten, its old text is in a journal file, synced with its folder,
// together with what recognises the file (its name, device and inode, the
// old size, a checksum); once the new text is synced the journal goes. The
// next start of the program finds a journal left behind and writes the old
// text back (RecoverInterruptedRewrites). A journal is recovery data only.
//
// Journals live in $XDG_STATE_HOME/ohmira (~/.local/state/ohmira without
// it), a folder of mode 0700 made when the first journal is written; each
// journal is mode 0600 and locked (FileLock.h) while its rewrite runs.
class RewriteJournal {
public:
  RewriteJournal() = default;
  ~RewriteJournal();
  RewriteJournal(const RewriteJournal &) = delete;
  RewriteJournal &operator=(const RewriteJournal &) = delete;

  // Copies what `target`, named `path`, holds into a new journal and syncs
  // it and its folder: 0, or an errno value with nothing left behind.
  int create(int target, const QByteArray &path);
  // Writes the old text back over `target` and syncs it: 0 or an errno value.
  int writeBack(int target) const;
  // Removes the journal: the rewrite is done, or undone.
  void remove();
  QByteArray path() const { return path_; }
  // The old text's size.
  qint64 size() const { return size_; }

private:
  int fd_ = -1;
  QByteArray path_;
  qint64 headerSize_ = 0;
  qint64 size_ = 0;
};

// The folder of the journals (which need not exist).
QByteArray JournalFolder();

// For each journal left behind by a rewrite that did not end (no other
// program holds it): writes its old text back over its file, if the name
// still leads to the file the journal names and no rewrite holds that, and
// removes the journal. A journal that was never completed is removed: its
// file was not touched. Returns the names of the files restored. Costs one
// look at a folder that does not exist when nothing was ever rewritten in
// place, and never makes it.
QStringList RecoverInterruptedRewrites();

// The moments of a rewrite, for tests that end a program or change the file
// exactly there: in place, the journal partly written, complete but not
// synced; the file partly overwritten, overwritten and synced with the
// journal still there; by rename, the names just exchanged.
enum class RewritePhase { WritingJournal, JournalWritten, Overwriting, Overwritten, Exchanged };
using RewritePhaseObserver = void (*)(RewritePhase);
// Calls `observer` at each of those moments (nullptr: none).
void ObserveRewritePhases(RewritePhaseObserver observer);
// Tells the observer, if any, that `phase` was reached.
void ReachPhase(RewritePhase phase);

} // namespace textfiles
