#pragma once

#include "ui/markings/SearchPage.h"

class QComboBox;
class QLineEdit;

namespace ui {

// The 組み合わせ page: a target, the series, up to how many parts, values
// to leave out and the range of values; Enter or 探す lists each
// arrangement's best, the fewest parts within their tolerance first.
class FinderPage : public SearchPage {
  Q_OBJECT

public:
  explicit FinderPage(QWidget *parent = nullptr);

  void search() override;

private:
  QLineEdit *target_ = nullptr;
  QComboBox *series_ = nullptr;
  QComboBox *most_ = nullptr;
  QLineEdit *excluded_ = nullptr;
  QLineEdit *range_ = nullptr;
};

} // namespace ui
