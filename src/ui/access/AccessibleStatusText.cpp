#include "ui/access/AccessibleStatusText.h"

#include "ui/main/PlainToolTip.h"

#include <QLabel>

namespace ui {

AccessibleStatusText::AccessibleStatusText(QLabel *label)
    : QAccessibleWidget(label, QAccessible::StaticText) {}

QLabel *AccessibleStatusText::label() const {
  return static_cast<QLabel *>(widget());
}

QString AccessibleStatusText::text(QAccessible::Text t) const {
  const QString name =
      label()->accessibleName().isEmpty() ? label()->text() : label()->accessibleName();
  switch (t) {
  case QAccessible::Name:
    return name;
  case QAccessible::Description: {
    // The tooltip of a file name that looks like markup is its escaped form.
    const QString description = QAccessibleWidget::text(t);
    return description == name || description == PlainToolTip(name) ? QString() : description;
  }
  default:
    return QAccessibleWidget::text(t);
  }
}

} // namespace ui
