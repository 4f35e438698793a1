/*
 * Keeps the found rows beside the list items made from them, so that one row number finds both.
 */
#include "ui/markings/FoundList.h"

#include "ui/markings/FoundRowDelegate.h"

namespace ui {

FoundList::FoundList(QWidget *parent) : QListWidget(parent) {
  setItemDelegate(new FoundRowDelegate(this));
  setSelectionMode(QAbstractItemView::SingleSelection);
  setUniformItemSizes(true);
}

void FoundList::setRows(std::vector<markings::FoundRow> rows) {
  // Stored before the items are made, because the delegate draws from rows_.
  rows_ = std::move(rows);
  clear();
  for (const markings::FoundRow &row : rows_)
    addItem(row.text());
  if (count() > 0)
    setCurrentRow(0);
}

} // namespace ui
