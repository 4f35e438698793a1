#pragma once

#include "platform/Progress.h"

#include <QString>

#include <memory>
#include <optional>

class QWidget;

namespace platform {

enum class MessageButtons { Ok, OkCancel };
enum class MessageIcon { None, Question };
enum class MessageAnswer { Ok, Cancel };
enum class FileDialogMode { Open, Save };

// Which native code of a key event names the key itself, whatever the
// keyboard layout types with it: the XKB keycode (X11, Wayland), the Windows
// virtual-key code, the macOS virtual key code (kVK_…), or none.
enum class KeyPositionSource { None, XkbKeycode, WindowsVirtualKey, MacVirtualKey };

// The file dialog is one object for the whole program: options set for a
// save dialog stay set for a later open dialog, which sets none of its own.
struct FileDialogOptions {
  bool askBeforeOverwrite = false;
  bool requireExistingFolder = false;
  friend bool operator==(const FileDialogOptions &, const FileDialogOptions &) = default;
};

// The one seam between the program and the desktop. The Qt implementation is
// the only code that touches QMessageBox, QFileDialog and QDesktopServices;
// tests pass a RecordingPlatform that answers from a script.
class Platform {
public:
  virtual ~Platform() = default;

  // Modal message box; the first button is the default. Without a title the
  // box shows the application title.
  virtual MessageAnswer messageBox(const QString &text, const std::optional<QString> &title,
                                   MessageButtons buttons, MessageIcon icon) = 0;
  // A message with an OK button and no icon, the program's usual kind.
  void showMessage(const QString &text, const std::optional<QString> &title = std::nullopt) {
    messageBox(text, title, MessageButtons::Ok, MessageIcon::None);
  }

  // Shows the shared file dialog. `filter` is "name|pattern|name|pattern…".
  // Returns the chosen path, or nothing when the user cancelled.
  std::optional<QString> chooseFile(FileDialogMode mode, const QString &filter,
                                    const QString &initialName);
  void setFileDialogOptions(const FileDialogOptions &options) { dialogOptions_ = options; }
  const FileDialogOptions &fileDialogOptions() const { return dialogOptions_; }

  // Opens a document or an address with the program the desktop associates
  // with it. Failures are not reported.
  virtual void shellOpen(QWidget *owner, const QString &target) = 0;

  // Lets queued user-interface events run.
  virtual void processEvents() = 0;

  // Progress of a long command over `owner`, with a way to cancel it. The
  // desktop shows it only once the command has run for a moment.
  virtual std::unique_ptr<Progress> startProgress(QWidget *owner, const QString &label) = 0;

  // Where the windowing system's key events tell which key was pressed.
  virtual KeyPositionSource keyPositionSource() const = 0;
  // Whether the session asked the program to end (see TerminationSignals);
  // long commands ask now and then and stop as a cancel would.
  virtual bool terminationRequested() { return false; }

  static QString applicationTitle();
  // "major.minor.revision"
  static QString versionText();

protected:
  virtual std::optional<QString> runFileDialog(FileDialogMode mode, const QString &filter,
                                               const QString &initialName,
                                               const FileDialogOptions &options) = 0;

private:
  FileDialogOptions dialogOptions_;
};

} // namespace platform
