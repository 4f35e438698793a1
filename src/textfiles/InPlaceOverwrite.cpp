#include "textfiles/InPlaceOverwrite.h"

#include "textfiles/FileIdentity.h"
#include "textfiles/RewriteJournal.h"
#include "textfiles/TemporaryFiles.h"

#include <cerrno>
#include <unistd.h>

namespace textfiles {

int OverwriteInPlace(int target, int contents, const QByteArray &path, QByteArray *keptOriginal) {
  keptOriginal->clear();
  RewriteJournal journal;
  if (const int error = journal.create(target, path))
    return error; // no journal: the target is untouched
  qint64 written = 0;
  int error =
      CopyContents(contents, target, &written, [] { ReachPhase(RewritePhase::Overwriting); });
  if (error == 0 && ::fsync(target) != 0)
    error = errno;
  // Bytes beyond the new contents came from another program meanwhile.
  if (error == 0 && StateOf(target).size != written)
    error = WrittenMeanwhile;
  if (error == 0) {
    ReachPhase(RewritePhase::Overwritten);
    journal.remove();
    return 0;
  }
  if (journal.writeBack(target) == 0)
    journal.remove();
  else
    *keptOriginal = journal.path(); // written back at the next start
  return error;
}

} // namespace textfiles
