/*
 * Opens, finds and closes the program's windows. The About and marking windows are made on first
 * request and then kept; parts-list windows sit in a map keyed by file and are made anew once
 * closed. OpenPartsList only picks a path and hands it to ShowParts.
 */
#include "ui/ProgramWindows.h"

#include "platform/Platform.h"
#include "ui/about/AboutWindow.h"
#include "ui/markings/MarkingAnswers.h"
#include "ui/markings/MarkingWindow.h"
#include "ui/parts/PartsWindow.h"

#include <QFileInfo>

namespace ui {

ProgramWindows::ProgramWindows(platform::Platform &platform)
    : platform_(platform), main_(platform, *this) {}

ProgramWindows::~ProgramWindows() {
  // Runs before the members are destroyed, so main_ still exists here. Entries of closed windows
  // are null, and deleting null does nothing.
  for (const QPointer<parts::PartsWindow> &window : std::as_const(parts_))
    delete window.data();
}

void ProgramWindows::ShowAbout() {
  if (!about_)
    about_ = std::make_unique<AboutWindow>(platform_);
  about_->present();
}

void ProgramWindows::ShowMarkings(const model::BandState &bands) {
  if (!markings_)
    markings_ = std::make_unique<MarkingWindow>();
  markings_->present(markings::MainWindowColours(bands));
}

namespace {

// The key of a file's window: the same file by any name has one window.
QString WindowKey(const QString &path) {
  const QFileInfo file(path);
  const QString canonical = file.canonicalFilePath();
  // A file that does not exist has no canonical path, so its absolute one serves as the key.
  return canonical.isEmpty() ? file.absoluteFilePath() : canonical;
}

} // namespace

void ProgramWindows::ShowParts(const QString &path) {
  // A new file gets a null entry here and a closed window leaves one behind; both are filled
  // through this reference.
  QPointer<parts::PartsWindow> &window = parts_[WindowKey(path)];
  if (!window)
    window = new parts::PartsWindow(platform_, path);
  window->present();
}

void ProgramWindows::OpenPartsList() {
  const std::optional<QString> chosen = platform_.chooseFile(
      platform::FileDialogMode::Open,
      QStringLiteral("部品表 (*.csv *.tsv *.txt *.md *.bom)|*.csv;*.tsv;*.txt;*.md;*.bom|"
                     "すべてのファイル (*.*)|*.*"),
      QString());
  if (chosen && !chosen->isEmpty())
    ShowParts(*chosen);
}

parts::PartsWindow *ProgramWindows::partsWindow(const QString &path) const {
  // value() returns null for an unknown file without adding an entry, as operator[] would.
  return parts_.value(WindowKey(path));
}

void ProgramWindows::CloseOthers() {
  if (about_)
    about_->close();
  if (markings_)
    markings_->close();
  for (const QPointer<parts::PartsWindow> &window : std::as_const(parts_))
    if (window)
      window->close();
}

} // namespace ui
