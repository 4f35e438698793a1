#pragma once

#include <QAccessibleWidget>
#include <QList>

namespace ui {

class MainWindow;

// What a screen reader sees of the main window: its widgets without the
// resistor's leads and the grid's rules, which are only drawing.
class AccessibleMainWindow : public QAccessibleWidget {
public:
  explicit AccessibleMainWindow(MainWindow *window);

  int childCount() const override;
  QAccessibleInterface *child(int index) const override;
  int indexOfChild(const QAccessibleInterface *child) const override;

private:
  QList<QAccessibleInterface *> shownChildren() const;
};

} // namespace ui
