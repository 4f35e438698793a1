#pragma once

#include "ui/common/OtherWindows.h"
#include "ui/main/MainWindow.h"

#include <QMap>
#include <QPointer>
#include <QString>

#include <memory>

namespace platform {
class Platform;
}

namespace ui {

class AboutWindow;
class MarkingWindow;
namespace parts {
class PartsWindow;
}

// The program's windows: the main window, made at once, and the others, each
// made when first asked for, so that start-up does not pay for them. One of
// each; closing the main window closes them all.
class ProgramWindows final : public OtherWindows {
public:
  explicit ProgramWindows(platform::Platform &platform);
  ~ProgramWindows() override;
  ProgramWindows(const ProgramWindows &) = delete;
  ProgramWindows &operator=(const ProgramWindows &) = delete;

  MainWindow &main() { return main_; }
  // Null until the About window was first opened.
  AboutWindow *aboutWindow() const { return about_.get(); }
  // Null until the band-and-code window was first opened.
  MarkingWindow *markingWindow() const { return markings_.get(); }

  void ShowAbout() override;
  void ShowMarkings(const model::BandState &bands) override;
  void ShowParts(const QString &path) override;
  void OpenPartsList() override;
  void CloseOthers() override;
  // The open window of a parts list, or null.
  parts::PartsWindow *partsWindow(const QString &path) const;

private:
  platform::Platform &platform_;
  std::unique_ptr<AboutWindow> about_;
  std::unique_ptr<MarkingWindow> markings_;
  // One window a file, by the file's full name; each deletes itself on close.
  QMap<QString, QPointer<parts::PartsWindow>> parts_;
  // Last, so that it goes first: its widgets may still report to the others.
  MainWindow main_;
};

} // namespace ui
