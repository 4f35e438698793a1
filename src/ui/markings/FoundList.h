#pragma once

#include "ui/markings/FinderAnswers.h"

#include <QListWidget>

#include <vector>

namespace ui {

// The combinations a search found, one to a row: its formula and how far it
// is from the target in a first line, the bands of each of its parts in the
// second. Each row's text says all of it to a screen reader.
class FoundList : public QListWidget {
  Q_OBJECT

public:
  explicit FoundList(QWidget *parent = nullptr);

  void setRows(std::vector<markings::FoundRow> rows);
  const std::vector<markings::FoundRow> &rows() const { return rows_; }

private:
  std::vector<markings::FoundRow> rows_;
};

} // namespace ui
