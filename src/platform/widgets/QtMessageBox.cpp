#include "platform/widgets/QtMessageBox.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QLayout>
#include <QScreen>

#include <algorithm>

namespace platform {

bool QtMessageBox::event(QEvent *event) {
  const bool handled = QMessageBox::event(event);
  // Qt sizes the box again on each of these, wrapping as it likes.
  switch (event->type()) {
  case QEvent::Show:
  case QEvent::LayoutRequest:
  case QEvent::FontChange:
  case QEvent::StyleChange:
    keepLinesWhole();
    break;
  default:
    break;
  }
  return handled;
}

void QtMessageBox::keepLinesWhole() {
  auto *label = findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
  if (!isVisible() || label == nullptr || !label->wordWrap() || layout() == nullptr)
    return;
  label->setWordWrap(false);
  layout()->activate();
  const QSize whole = layout()->totalMinimumSize();
  if (whole.width() > screen()->availableGeometry().width())
    label->setWordWrap(true);
  else
    setFixedSize(std::max(whole.width(), width()), whole.height());
  // As Qt does after sizing: the change of wrapping asks for no new layout.
  QCoreApplication::removePostedEvents(this, QEvent::LayoutRequest);
}

} // namespace platform
