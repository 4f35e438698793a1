/*
 * Presents a combo box as a list with its popup view as child 0 and, when editable, its line edit
 * as child 1. child, indexOfChild and childCount must agree on this numbering. Name and value come
 * from the text shown, and both actions open or close the popup.
 */
#include "ui/access/AccessibleList.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeySequence>
#include <QLineEdit>

namespace ui {

AccessibleList::AccessibleList(QComboBox *box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

QComboBox *AccessibleList::box() const {
  return static_cast<QComboBox *>(widget());
}

int AccessibleList::childCount() const {
  return box()->isEditable() ? 2 : 1;
}

QAccessibleInterface *AccessibleList::child(int index) const {
  if (index == 0)
    return QAccessible::queryAccessibleInterface(box()->view());
  if (index == 1 && box()->isEditable())
    return QAccessible::queryAccessibleInterface(box()->lineEdit());
  return nullptr;
}

// The inverse of child(). It compares the underlying objects, not the interface pointers, and
// gives -1 for null or a stranger.
int AccessibleList::indexOfChild(const QAccessibleInterface *child) const {
  if (child == nullptr)
    return -1;
  if (child->object() == box()->view())
    return 0;
  if (box()->isEditable() && child->object() == box()->lineEdit())
    return 1;
  return -1;
}

// The coordinates are screen ones, so the line edit's rectangle is mapped to the screen first. A
// point elsewhere gives null, meaning the box itself; the popup view is not reported here.
QAccessibleInterface *AccessibleList::childAt(int x, int y) const {
  if (!box()->isEditable())
    return nullptr;
  const QLineEdit *edit = box()->lineEdit();
  const QRect onScreen(edit->mapToGlobal(QPoint(0, 0)), edit->size());
  return onScreen.contains(x, y) ? child(1) : nullptr;
}

QAccessibleInterface *AccessibleList::focusChild() const {
  // While an editable box has the focus, typing goes to its line edit, so that child is reported.
  return box()->isEditable() ? child(1) : nullptr;
}

QString AccessibleList::text(QAccessible::Text t) const {
  // In an editable box this is the text as typed, which need not match a list entry.
  const QString shown = box()->isEditable() ? box()->lineEdit()->text() : box()->currentText();
  switch (t) {
  case QAccessible::Name:
    // Unnamed, the box is still called by what it shows, as Qt does.
    return box()->accessibleName().isEmpty() ? shown : box()->accessibleName();
  case QAccessible::Value:
    return shown;
  case QAccessible::Accelerator:
    return QKeySequence(Qt::Key_Down).toString(QKeySequence::NativeText);
  default:
    return QAccessibleWidget::text(t);
  }
}

QStringList AccessibleList::actionNames() const {
  return {showMenuAction(), pressAction()};
}

QString AccessibleList::localizedActionDescription(const QString &actionName) const {
  // Translated in QComboBox's own context, so Qt's installed translation supplies the text.
  if (actionName == showMenuAction() || actionName == pressAction())
    return QComboBox::tr("Open the combo box selection popup");
  return {};
}

void AccessibleList::doAction(const QString &actionName) {
  if (actionName != showMenuAction() && actionName != pressAction())
    return;
  // Either action works as a switch: a second call closes the popup that the first one opened.
  if (box()->view()->isVisible())
    box()->hidePopup();
  else
    box()->showPopup();
}

QStringList AccessibleList::keyBindingsForAction(const QString &) const {
  // No action lists a shortcut; the Down key is given as the accelerator text instead.
  return {};
}

} // namespace ui
