#pragma once

#include <QAccessibleWidget>

namespace ui {

class ColourButton;

// What a screen reader sees of a band button or a grid cell. A cell is a
// check box, checked while it is its row's chosen colour. Every action of a
// screen reader works as a click, so the window decides the new state; Qt's
// own toggle action would flip the check mark behind the bands' back. A
// label anywhere in the window whose buddy the button is labels it: the band
// numbers stand above the resistor, not beside their buttons.
class AccessibleColourButton : public QAccessibleWidget {
public:
  explicit AccessibleColourButton(ColourButton *button);

  QAccessible::Role role() const override;
  QAccessible::State state() const override;
  QList<QPair<QAccessibleInterface *, QAccessible::Relation>>
  relations(QAccessible::Relation match = QAccessible::AllRelations) const override;

  QStringList actionNames() const override;
  void doAction(const QString &actionName) override;

private:
  ColourButton *button() const;
};

} // namespace ui
