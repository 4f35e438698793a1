/*
 * Presents an address label to assistive technology as a link. Text and state are read from the
 * label on each query, and the press action calls its activate(), which takes the same path as the
 * Enter key.
 */
#include "ui/access/AccessibleAddress.h"

#include "ui/about/AddressLabel.h"

namespace ui {

AccessibleAddress::AccessibleAddress(AddressLabel *label)
    : QAccessibleWidget(label, QAccessible::Link) {}

// The cast holds because the constructor accepts nothing but an AddressLabel.
AddressLabel *AccessibleAddress::label() const {
  return static_cast<AddressLabel *>(widget());
}

QString AccessibleAddress::text(QAccessible::Text t) const {
  switch (t) {
  case QAccessible::Name:
    // An accessible name set on the label takes precedence over its visible text.
    return label()->accessibleName().isEmpty() ? label()->text() : label()->accessibleName();
  case QAccessible::Value:
    return label()->target();
  default:
    return QAccessibleWidget::text(t);
  }
}

QAccessible::State AccessibleAddress::state() const {
  QAccessible::State state = QAccessibleWidget::state();
  state.linked = true;
  return state;
}

QStringList AccessibleAddress::actionNames() const {
  return QStringList{pressAction()} + QAccessibleWidget::actionNames();
}

void AccessibleAddress::doAction(const QString &actionName) {
  if (actionName == pressAction())
    label()->activate();
  else
    QAccessibleWidget::doAction(actionName);
}

} // namespace ui
