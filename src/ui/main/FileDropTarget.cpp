#include "ui/main/FileDropTarget.h"

#include "files/FileCommands.h"
#include "partslist/ListKind.h"
#include "platform/Platform.h"
#include "ui/common/OtherWindows.h"

#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QWidget>

namespace ui {

FileDropTarget::Dropped FileDropTarget::ReadUrls(const QList<QUrl> &urls) {
  if (urls.size() != 1)
    return {{}, QStringLiteral("ファイルは 1 つずつドロップして下さい。")};
  const QUrl &url = urls.front();
  if (!url.isLocalFile())
    return {{}, QStringLiteral("このコンピューター上のファイルをドロップして下さい。")};
  const QString path = url.toLocalFile();
  if (QFileInfo(path).isDir())
    return {{}, QStringLiteral("フォルダーは解析できません。ファイルをドロップして下さい。")};
  return {path, {}};
}

FileDropTarget::FileDropTarget(files::FileCommands &files, platform::Platform &platform,
                               OtherWindows &others, QWidget *window)
    : QObject(window), files_(files), platform_(platform), others_(others) {
  window->setAcceptDrops(true);
  window->installEventFilter(this);
}

void FileDropTarget::watch(QWidget *box) {
  box->installEventFilter(this);
}

bool FileDropTarget::eventFilter(QObject *watched, QEvent *event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
    return QObject::eventFilter(watched, event);
  auto *dropEvent = static_cast<QDropEvent *>(event);
  // Text and other data go on to the box; the window takes nothing else.
  if (!dropEvent->mimeData()->hasUrls())
    return QObject::eventFilter(watched, event);
  if (type == QEvent::Drop)
    drop(dropEvent);
  else if (files_.isBusy())
    dropEvent->ignore();
  else
    dropEvent->acceptProposedAction();
  return true;
}

void FileDropTarget::drop(QDropEvent *event) {
  if (files_.isBusy()) {
    event->ignore();
    return;
  }
  const Dropped dropped = ReadUrls(event->mimeData()->urls());
  if (dropped.path.isEmpty())
    event->ignore();
  else
    event->acceptProposedAction();
  // The program the file came from waits until the drop has ended: the
  // confirmation, or the message, comes after it.
  QMetaObject::invokeMethod(
      this, [this, dropped] { analyse(dropped); }, Qt::QueuedConnection);
}

void FileDropTarget::analyse(const Dropped &dropped) {
  if (dropped.path.isEmpty()) {
    platform_.showMessage(dropped.refusal);
    return;
  }
  // Only a regular file is looked into: a pipe or a device would wait.
  if (QFileInfo(dropped.path).isFile()) {
    QFile file(dropped.path);
    if (file.open(QIODevice::ReadOnly) &&
        partslist::LooksLikePartsList(file.read(partslist::ListKindHeadSize))) {
      others_.ShowParts(dropped.path);
      return;
    }
  }
  files_.AnalyseFile(dropped.path);
  emit analysisEnded();
}

} // namespace ui
