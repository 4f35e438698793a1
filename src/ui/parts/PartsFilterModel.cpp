/*
 * Sorts and narrows the rows of the parts table between model and view. Both decisions read the
 * ResistorRow straight from the source model; columns without a comparison of their own fall back
 * on SortRole.
 */
#include "ui/parts/PartsFilterModel.h"

#include "partslist/PartsFilter.h"
#include "ui/parts/PartsColumns.h"
#include "ui/parts/PartsTableModel.h"

namespace ui::parts {

PartsFilterModel::PartsFilterModel(PartsTableModel *source, QObject *parent)
    : QSortFilterProxyModel(parent), source_(source) {
  setSourceModel(source);
  setSortRole(PartsTableModel::SortRole);
  setSortLocaleAware(true);
}

void PartsFilterModel::setFilter(const QString &filter) {
  const QString trimmed = filter.trimmed();
  // Blanks at the ends do not count as a change, so typing a space does not filter again.
  if (trimmed == filter_)
    return;
  filter_ = trimmed;
  invalidateFilter();
}

bool PartsFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex &) const {
  return partslist::MatchesFilter(source_->resistor(sourceRow), filter_);
}

bool PartsFilterModel::lessThan(const QModelIndex &left, const QModelIndex &right) const {
  // Qt passes indexes of the source model here, so their rows can go to source_ unmapped.
  switch (PartsColumn(left.column())) {
  case PartsColumn::Value:
  case PartsColumn::Bands:
  case PartsColumn::Code:
    return partslist::CompareRows(source_->resistor(left.row()), source_->resistor(right.row())) <
           0;
  default:
    return QSortFilterProxyModel::lessThan(left, right);
  }
}

} // namespace ui::parts
