#pragma once

#include "platform/Platform.h"

#include <deque>
#include <functional>
#include <vector>

namespace platform {

// A Platform for tests and benchmarks: records every message, dialog and
// opened target, and answers from a script. With the script empty, message
// boxes answer OK and file dialogs answer cancel.
class RecordingPlatform : public Platform {
public:
  struct Message {
    QString text;
    std::optional<QString> title;
    QString shownTitle; // what the box would show as its caption
    MessageButtons buttons;
    MessageIcon icon;
  };
  struct Dialog {
    FileDialogMode mode;
    QString filter;
    QString initialName;
    FileDialogOptions options;
  };
  struct Opened {
    QWidget *owner;
    QString target;
  };

  MessageAnswer messageBox(const QString &text, const std::optional<QString> &title,
                           MessageButtons buttons, MessageIcon icon) override;
  void shellOpen(QWidget *owner, const QString &target) override;
  void processEvents() override;

  std::deque<MessageAnswer> messageAnswers;
  std::deque<std::optional<QString>> dialogAnswers;
  // Runs inside processEvents(), e.g. to start another command mid-way.
  std::function<void()> onProcessEvents;
  // Runs inside messageBox() after it was recorded.
  std::function<void(const Message &)> onMessage;

  std::vector<Message> messages;
  std::vector<Dialog> dialogs;
  std::vector<Opened> opened;
  int processEventsCalls = 0;

protected:
  std::optional<QString> runFileDialog(FileDialogMode mode, const QString &filter,
                                       const QString &initialName,
                                       const FileDialogOptions &options) override;
};

} // namespace platform
