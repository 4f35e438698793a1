/*
 * Writes updates, cancellation and the end of one progress into its platform's entry, so the
 * platform must outlive it.
 */
#include "support/RecordingProgress.h"

#include "support/RecordingPlatform.h"

namespace platform {

RecordingProgress::~RecordingProgress() {
  platform_.progress[index_].finished = true;
}

void RecordingProgress::setValue(qint64 done, qint64 total) {
  RecordingPlatform::ProgressShown &shown = platform_.progress[index_];
  shown.values.push_back({done, total});
  // Once cancelled, the script is not asked again.
  if (!cancelled_ && platform_.cancelProgress && platform_.cancelProgress(shown))
    cancelled_ = shown.cancelled = true;
}

} // namespace platform
