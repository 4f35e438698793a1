#pragma once

#include "model/BandState.h"

#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace platform {
class Platform;
}

namespace files {

struct AnalysisError;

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

  // Writes the header and the current result to a file chosen in the save dialog.
  void SaveResultAs();
  // Adds the current result to CurrentFilePath, asking for a file only while it is empty.
  void AppendResult();
  // Rewrites a file chosen in the open dialog as a result table and opens it.
  // A long run shows its progress; a cancel leaves the file as it was.
  void AnalyseFile();
  // The same for a file already chosen (dropped on the window, for example).
  void AnalyseFile(const QString &path);

  const QString &CurrentFilePath() const { return currentFilePath_; }
  // True while a file analysis runs; other file commands are refused then.
  bool isBusy() const { return busy_; }
  // Stops a running analysis as its Cancel button would, leaving the file as
  // it was: the window is closing, so nothing may be asked or written any more.
  void cancelAnalysis() { cancelRequested_ = busy_; }

private:
  std::optional<QString> chooseSaveFile();
  void showStatus();
  void restoreInterruptedRewrites();
  void showAnalysisError(const QString &path, const AnalysisError &error);

  platform::Platform &platform_;
  const model::BandState &state_;
  QWidget *owner_ = nullptr;
  std::function<void(const QString &)> showStatus_;
  QString currentFilePath_;
  bool busy_ = false;
  bool cancelRequested_ = false;
};

} // namespace files
