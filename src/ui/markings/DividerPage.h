#pragma once

#include "ui/markings/SearchPage.h"

class QComboBox;
class QLineEdit;

namespace ui {

// The 分圧 page: the input voltage, the output voltage or the ratio, the
// series, two or three parts and a range for R1 + R2; Enter or 探す lists
// the best R1 (input to output) and R2 (output to ground) of each shape.
class DividerPage : public SearchPage {
  Q_OBJECT

public:
  explicit DividerPage(QWidget *parent = nullptr);

  void search() override;

private:
  QLineEdit *vin_ = nullptr;
  QLineEdit *vout_ = nullptr;
  QLineEdit *ratio_ = nullptr;
  QComboBox *series_ = nullptr;
  QComboBox *parts_ = nullptr;
  QLineEdit *total_ = nullptr;
};

} // namespace ui
