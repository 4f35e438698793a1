#pragma once

#include <QMessageBox>

namespace platform {

// Qt's message box, keeping each line of its text whole. Qt wraps a text
// wider than half the screen, and Japanese wraps between any two
// characters, so at a large scale factor a one-line message broke in the
// middle of a word. A line wider than the whole screen still wraps.
class QtMessageBox : public QMessageBox {
  Q_OBJECT

public:
  using QMessageBox::QMessageBox;

protected:
  bool event(QEvent *event) override;

private:
  void keepLinesWhole();
};

} // namespace platform
