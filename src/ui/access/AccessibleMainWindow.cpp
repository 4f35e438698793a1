/*
 * Leaves the LineWidget children out of the main window's accessible tree; the count, the lookup
 * by index and the reverse lookup share one filtered list, rebuilt on each call, so their indices
 * agree.
 */
#include "ui/access/AccessibleMainWindow.h"

#include "ui/main/LineWidget.h"
#include "ui/main/MainWindow.h"

namespace ui {

AccessibleMainWindow::AccessibleMainWindow(MainWindow *window)
    : QAccessibleWidget(window, QAccessible::Window) {}

QList<QAccessibleInterface *> AccessibleMainWindow::shownChildren() const {
  QList<QAccessibleInterface *> shown;
  const int all = QAccessibleWidget::childCount();
  for (int i = 0; i < all; ++i) {
    QAccessibleInterface *child = QAccessibleWidget::child(i);
    if (child != nullptr && qobject_cast<const LineWidget *>(child->object()) == nullptr)
      shown.append(child);
  }
  return shown;
}

int AccessibleMainWindow::childCount() const {
  return static_cast<int>(shownChildren().size());
}

QAccessibleInterface *AccessibleMainWindow::child(int index) const {
  // An index outside the filtered list gives nullptr.
  return shownChildren().value(index, nullptr);
}

int AccessibleMainWindow::indexOfChild(const QAccessibleInterface *child) const {
  // The cast serves only the pointer comparison; a left-out child gives -1.
  return static_cast<int>(shownChildren().indexOf(const_cast<QAccessibleInterface *>(child)));
}

} // namespace ui
