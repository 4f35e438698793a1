#pragma once

#include "platform/Platform.h"
#include "textfiles/TerminationSignals.h"

#include <QStringList>
#include <QUrl>

class QWidget;

namespace platform {

// The desktop's message boxes, Qt's own file dialog and document opening.
class QtPlatform : public Platform {
public:
  // Message boxes and dialogs are modal over `parent` (may be null).
  explicit QtPlatform(QWidget *parent = nullptr) : parent_(parent) {}
  void setParentWindow(QWidget *parent) { parent_ = parent; }
  void setTerminationSignals(textfiles::TerminationSignals *termination) {
    termination_ = termination;
  }

  MessageAnswer messageBox(const QString &text, const std::optional<QString> &title,
                           MessageButtons buttons, MessageIcon icon) override;
  void shellOpen(QWidget *owner, const QString &target) override;
  void processEvents() override;
  // A QtProgress over `owner` (or the parent window), which it leaves free.
  std::unique_ptr<Progress> startProgress(QWidget *owner, const QString &label) override;
  // From the Qt platform plugin in use.
  KeyPositionSource keyPositionSource() const override;
  bool terminationRequested() override {
    return termination_ != nullptr && termination_->received() != 0;
  }

  // The key codes that the Qt platform plugin `platformName` ("xcb",
  // "wayland-egl", "windows" …) puts into its key events.
  static KeyPositionSource keyPositionSourceOf(QStringView platformName);

  // "csvﾌｧｲﾙ (*.csv)|*.csv|…" → Qt's name filters, one per pair: the caption
  // as worded, then the patterns in Qt's form, which the dialog does not show.
  static QStringList nameFilters(const QString &filter);
  // Web and mail addresses open as they are; anything else is a local path,
  // so a file name can never be taken for a command or another scheme.
  static QUrl targetUrl(const QString &target);

protected:
  std::optional<QString> runFileDialog(FileDialogMode mode, const QString &filter,
                                       const QString &initialName,
                                       const FileDialogOptions &options) override;

private:
  QWidget *parent_;
  textfiles::TerminationSignals *termination_ = nullptr;
};

} // namespace platform
