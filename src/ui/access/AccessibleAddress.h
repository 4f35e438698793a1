#pragma once

#include <QAccessibleWidget>

namespace ui {

class AddressLabel;

// What a screen reader sees of an address on the About window: a link named
// by its text, with what it opens as its value and a press action that opens
// it.
class AccessibleAddress : public QAccessibleWidget {
public:
  explicit AccessibleAddress(AddressLabel *label);

  QString text(QAccessible::Text t) const override;
  QAccessible::State state() const override;
  QStringList actionNames() const override;
  void doAction(const QString &actionName) override;

private:
  AddressLabel *label() const;
};

} // namespace ui
