#pragma once

#include <QLabel>

namespace ui {

// An address on the About window that opens like a link. The mouse is the
// window's business (any button over it opens it); Tab reaches it, and Enter
// or Space open it the same way.
class AddressLabel : public QLabel {
  Q_OBJECT

public:
  // `target` is what opens: the address itself, or "mailto:" and the address.
  AddressLabel(const QString &text, const QString &target, QWidget *parent);

  QString target() const { return target_; }
  // Opens the address, as Enter, Space or a screen reader's action do.
  void activate() { emit activated(); }

signals:
  void activated();

protected:
  void keyPressEvent(QKeyEvent *event) override;
  // Passed on to the window, which underlines the address under the pointer.
  void mouseMoveEvent(QMouseEvent *event) override;
  void paintEvent(QPaintEvent *event) override;

private:
  QString target_;
};

} // namespace ui
