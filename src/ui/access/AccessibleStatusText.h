#pragma once

#include <QAccessibleWidget>

class QLabel;

namespace ui {

// What a screen reader sees of a text in the status bar. Its tooltip repeats
// the text, to show a long one in full; said as the description too it
// would be spoken twice, so a description equal to the name is left out.
class AccessibleStatusText : public QAccessibleWidget {
public:
  explicit AccessibleStatusText(QLabel *label);

  QString text(QAccessible::Text t) const override;

private:
  QLabel *label() const;
};

} // namespace ui
