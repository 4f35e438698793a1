/*
 * Implements the recording half of the scripted platform: each call first stores its arguments,
 * then runs its hook or takes the next scripted answer.
 */
#include "support/RecordingPlatform.h"

#include "support/RecordingProgress.h"

namespace platform {

MessageAnswer RecordingPlatform::messageBox(const QString &text,
                                            const std::optional<QString> &title,
                                            MessageButtons buttons, MessageIcon icon) {
  messages.push_back({text, title, title.value_or(applicationTitle()), buttons, icon});
  // The hook runs before the answer is taken, so it can still queue the answer to this very
  // message. Its argument refers into `messages`, and showing another message from the hook may
  // move that element.
  if (onMessage)
    onMessage(messages.back());
  if (messageAnswers.empty())
    return MessageAnswer::Ok;
  const MessageAnswer answer = messageAnswers.front();
  messageAnswers.pop_front();
  return answer;
}

void RecordingPlatform::shellOpen(QWidget *owner, const QString &target) {
  opened.push_back({owner, target});
}

void RecordingPlatform::processEvents() {
  ++processEventsCalls;
  if (onProcessEvents)
    onProcessEvents();
}

std::unique_ptr<Progress> RecordingPlatform::startProgress(QWidget *owner, const QString &label) {
  progress.push_back({owner, label, {}});
  // The progress gets an index, not a pointer, because a later start may reallocate the vector.
  return std::make_unique<RecordingProgress>(*this, progress.size() - 1);
}

std::optional<QString> RecordingPlatform::runFileDialog(FileDialogMode mode, const QString &filter,
                                                        const QString &initialName,
                                                        const FileDialogOptions &options) {
  dialogs.push_back({mode, filter, initialName, options});
  if (dialogAnswers.empty())
    return std::nullopt;
  // Copied through a plain QString: GCC 12 warns falsely about copying an
  // optional<QString> out of the deque.
  const bool chosen = dialogAnswers.front().has_value();
  // A scripted cancel is also removed from the queue, so it answers one dialog only.
  QString answer = dialogAnswers.front().value_or(QString());
  dialogAnswers.pop_front();
  if (!chosen)
    return std::nullopt;
  return answer;
}

} // namespace platform
