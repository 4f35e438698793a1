#pragma once

#include "model/BandState.h"

#include <QString>

#include <functional>

class QWidget;

namespace platform {
class Platform;
}

namespace files {

// The three file commands of the popup menu. They share CurrentFilePath, the
// name last chosen in any file dialog, which append writes to without asking.
class FileCommands {
public:
  FileCommands(platform::Platform &platform, const model::BandState &state);

  // Owner window for opening the analysed file.
  void setOwnerWindow(QWidget *owner) { owner_ = owner; }
  // Called with the file name whenever the status bar must show it (text and tooltip).
  void setStatusHandler(std::function<void(const QString &)> handler) {
    showStatus_ = std::move(handler);
  }

  void SaveResultAs();
  void AppendResult();
  void AnalyseFile();

  const QString &CurrentFilePath() const { return currentFilePath_; }
  // True while a file analysis runs; other file commands are refused then.
  bool isBusy() const { return busy_; }

private:
  platform::Platform &platform_;
  const model::BandState &state_;
  QWidget *owner_ = nullptr;
  std::function<void(const QString &)> showStatus_;
  QString currentFilePath_;
  bool busy_ = false;
};

} // namespace files
