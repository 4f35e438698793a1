#include "ui/about/AddressLabel.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

namespace ui {

AddressLabel::AddressLabel(const QString &text, const QString &target, QWidget *parent)
    : QLabel(parent), target_(target) {
  // The text is set here, not by QLabel's constructor: the text's first
  // announcement must already find this class, with its link interface.
  setText(text);
  // Tab only: a click leaves the focus where it was, as before.
  setFocusPolicy(Qt::TabFocus);
}

void AddressLabel::keyPressEvent(QKeyEvent *event) {
  switch (event->key()) {
  case Qt::Key_Return:
  case Qt::Key_Enter:
  case Qt::Key_Space:
    // A held key opens the address once.
    if (!event->isAutoRepeat())
      activate();
    event->accept();
    return;
  default:
    QLabel::keyPressEvent(event);
  }
}

void AddressLabel::mouseMoveEvent(QMouseEvent *event) {
  // QLabel keeps the moves of a focusable label; the window needs them.
  event->ignore();
}

void AddressLabel::paintEvent(QPaintEvent *event) {
  QLabel::paintEvent(event);
  if (!hasFocus())
    return;
  QStylePainter painter(this);
  QStyleOptionFocusRect focus;
  focus.initFrom(this);
  focus.backgroundColor = palette().color(QPalette::Window);
  painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
}

} // namespace ui
