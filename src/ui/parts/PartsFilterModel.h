#pragma once

#include <QSortFilterProxyModel>
#include <QString>

namespace ui::parts {

class PartsTableModel;

// The table as the user sorts and narrows it: by real value, not text
// (1 kΩ before 100 kΩ), and a filter that finds values by value («120» finds
// 120 Ω, not the 1206 footprints) and designators exactly.
class PartsFilterModel : public QSortFilterProxyModel {
  Q_OBJECT

public:
  explicit PartsFilterModel(PartsTableModel *source, QObject *parent = nullptr);

  void setFilter(const QString &filter);
  const QString &filter() const { return filter_; }

protected:
  bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
  bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;

private:
  PartsTableModel *source_;
  QString filter_;
};

} // namespace ui::parts
