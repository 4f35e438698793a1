#pragma once

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;

namespace ui {

class FoundList;

// The 分圧 page: the input voltage, the output voltage or the ratio, the
// series, two or three parts and a range for R1 + R2; Enter or 探す lists
// the best R1 (input to output) and R2 (output to ground) of each shape.
class DividerPage : public QWidget {
  Q_OBJECT

public:
  explicit DividerPage(QWidget *parent = nullptr);

  void search();
  FoundList *found() const { return found_; }

private:
  QLineEdit *vin_ = nullptr;
  QLineEdit *vout_ = nullptr;
  QLineEdit *ratio_ = nullptr;
  QComboBox *series_ = nullptr;
  QComboBox *parts_ = nullptr;
  QLineEdit *total_ = nullptr;
  QLabel *message_ = nullptr;
  FoundList *found_ = nullptr;
};

} // namespace ui
