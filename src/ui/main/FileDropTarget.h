#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

class QDropEvent;
class QWidget;

namespace files {
class FileCommands;
}
namespace platform {
class Platform;
}

namespace ui {

class OtherWindows;

// Lets the user drop a file onto the main window to analyse it, exactly as
// if it had been chosen in the open dialog. A parts list (a header of one,
// or lines of several columns) is shown in a parts-list window instead and
// never offered for a rewrite. Several files, a folder or an address that is
// no local file are refused with a message, and so is any drop while an
// analysis runs.
class FileDropTarget : public QObject {
  Q_OBJECT

public:
  // What a drop names: the one local file, or why the drop is refused.
  struct Dropped {
    QString path;
    QString refusal;
  };
  static Dropped ReadUrls(const QList<QUrl> &urls);

  // Takes the drops on `window`.
  FileDropTarget(files::FileCommands &files, platform::Platform &platform, OtherWindows &others,
                 QWidget *window);

  // Dropped files over `box`, a text box that takes dropped text, go to the
  // window as well; the box keeps taking text.
  void watch(QWidget *box);

signals:
  // A dropped file's analysis has ended, however it ended.
  void analysisEnded();

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void drop(QDropEvent *event);
  void analyse(const Dropped &dropped);

  files::FileCommands &files_;
  platform::Platform &platform_;
  OtherWindows &others_;
};

} // namespace ui
