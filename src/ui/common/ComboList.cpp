#include "ui/common/ComboList.h"

#include <QWheelEvent>

namespace ui {

ComboList::ComboList(QWidget *parent) : QComboBox(parent) {
  setFocusPolicy(Qt::StrongFocus); // Tab and a click, not the wheel
}

void ComboList::wheelEvent(QWheelEvent *event) {
  if (hasFocus())
    QComboBox::wheelEvent(event);
  else
    event->ignore();
}

} // namespace ui
