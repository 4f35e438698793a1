/*
 * Presents a colour button as a push button or check box, read from the button at each query.
 * Actions are turned into clicks, so they run through the same handlers as the mouse, and labels
 * are found by searching the whole window for buddies.
 */
#include "ui/access/AccessibleColourButton.h"

#include "ui/common/ColourButton.h"

#include <QLabel>

namespace ui {

AccessibleColourButton::AccessibleColourButton(ColourButton *button)
    : QAccessibleWidget(button, QAccessible::Button) {}

ColourButton *AccessibleColourButton::button() const {
  return static_cast<ColourButton *>(widget());
}

// Worked out at each call, since the button may become checkable after this interface was made;
// the constructor's role is only the starting value.
QAccessible::Role AccessibleColourButton::role() const {
  return button()->isCheckable() ? QAccessible::CheckBox : QAccessible::Button;
}

QAccessible::State AccessibleColourButton::state() const {
  QAccessible::State state = QAccessibleWidget::state();
  state.checkable = button()->isCheckable();
  state.checked = button()->isChecked();
  state.pressed = button()->isDown();
  return state;
}

QList<QPair<QAccessibleInterface *, QAccessible::Relation>>
AccessibleColourButton::relations(QAccessible::Relation match) const {
  // Qt looks for labels among the siblings only; here the whole window.
  auto found = QAccessibleWidget::relations(match & ~QAccessible::Label);
  // The base class was asked without the Label flag, so a sibling label is not listed twice. Other
  // relations still come from it.
  if (match & QAccessible::Label) {
    const QList<QLabel *> labels = button()->window()->findChildren<QLabel *>();
    for (QLabel *label : labels)
      if (label->buddy() == button())
        found.append({QAccessible::queryAccessibleInterface(label), QAccessible::Label});
  }
  return found;
}

QStringList AccessibleColourButton::actionNames() const {
  QStringList names;
  // A disabled button offers neither action, but keeps those of the base class.
  if (button()->isEnabled()) {
    if (button()->isCheckable())
      names << toggleAction();
    names << pressAction();
  }
  return names + QAccessibleWidget::actionNames();
}

void AccessibleColourButton::doAction(const QString &actionName) {
  if (actionName == toggleAction() || actionName == pressAction()) {
    // Checked again, because the button may have been disabled since the action names were read.
    if (button()->isEnabled())
      button()->click();
  } else {
    QAccessibleWidget::doAction(actionName);
  }
}

} // namespace ui
