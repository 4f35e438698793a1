#pragma once

#include "platform/Platform.h"

#include <deque>
#include <functional>
#include <vector>

namespace platform {

// A Platform for tests and benchmarks: records every message, dialog and
// opened target and every progress, and answers from a script. With the
// script empty, message boxes answer OK, file dialogs answer cancel and no
// progress is cancelled.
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
  struct ProgressValue {
    qint64 done;
    qint64 total;
    friend bool operator==(const ProgressValue &, const ProgressValue &) = default;
  };
  struct ProgressShown {
    QWidget *owner;
    QString label;
    std::vector<ProgressValue> values;
    bool cancelled = false;
    bool finished = false; // the command is done with it
  };

  MessageAnswer messageBox(const QString &text, const std::optional<QString> &title,
                           MessageButtons buttons, MessageIcon icon) override;
  void shellOpen(QWidget *owner, const QString &target) override;
  void processEvents() override;
  std::unique_ptr<Progress> startProgress(QWidget *owner, const QString &label) override;
  KeyPositionSource keyPositionSource() const override { return keyPositions; }
  bool terminationRequested() override { return askTermination && askTermination(); }

  // The key codes the key events of a test carry; none, as offscreen.
  KeyPositionSource keyPositions = KeyPositionSource::None;
  std::deque<MessageAnswer> messageAnswers;
  std::deque<std::optional<QString>> dialogAnswers;
  // Runs inside processEvents(), e.g. to start another command mid-way.
  std::function<void()> onProcessEvents;
  // Runs inside messageBox() after it was recorded.
  std::function<void(const Message &)> onMessage;
  // Asked after each progress update; true cancels that progress.
  std::function<bool(const ProgressShown &)> cancelProgress;
  // Answers terminationRequested(); none: never.
  std::function<bool()> askTermination;

  std::vector<Message> messages;
  std::vector<Dialog> dialogs;
  std::vector<Opened> opened;
  std::vector<ProgressShown> progress; // every progress started, in order
  int processEventsCalls = 0;

protected:
  std::optional<QString> runFileDialog(FileDialogMode mode, const QString &filter,
                                       const QString &initialName,
                                       const FileDialogOptions &options) override;
};

} // namespace platform
