#pragma once

#include <QAccessibleWidget>

class QComboBox;

namespace ui {

// What a screen reader sees of a combo box: Qt's own view of one, except
// that a box given a name keeps it. On Linux Qt names every combo box after
// its current text, so the unit list was called «Ω» and its name went stale
// with each new unit; here the text is only the value.
class AccessibleList : public QAccessibleWidget {
public:
  explicit AccessibleList(QComboBox *box);

  // The drop-down list first, then the edit field of an editable box.
  int childCount() const override;
  QAccessibleInterface *child(int index) const override;
  int indexOfChild(const QAccessibleInterface *child) const override;
  QAccessibleInterface *childAt(int x, int y) const override;
  // An editable box passes the focus on to its edit field.
  QAccessibleInterface *focusChild() const override;

  QString text(QAccessible::Text t) const override;

  QStringList actionNames() const override;
  QString localizedActionDescription(const QString &actionName) const override;
  void doAction(const QString &actionName) override;
  QStringList keyBindingsForAction(const QString &actionName) const override;

private:
  QComboBox *box() const;
};

} // namespace ui
