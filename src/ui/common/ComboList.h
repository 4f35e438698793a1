#pragma once

#include <QComboBox>

namespace ui {

// The unit and tolerance lists. A mouse wheel changes a list only while it
// has the keyboard focus, as desktop lists do: Qt's list takes the focus
// from the wheel and picks the next entry with it, so a wheel turned over
// the window on the way elsewhere would rewrite the bands.
class ComboList : public QComboBox {
  Q_OBJECT

public:
  explicit ComboList(QWidget *parent = nullptr);

protected:
  void wheelEvent(QWheelEvent *event) override;
};

} // namespace ui
