#pragma once

#include "partslist/PartsList.h"
#include "ui/parts/PartsColumns.h"

#include <QAbstractTableModel>
#include <QSet>
#include <QString>

#include <vector>

namespace ui::parts {

// The resistors of one parts list as a table, one row per value, tolerance,
// package and part number, with the ticks of the designators already placed.
// The ticks live here and in a saved list's 済 column, nowhere else.
class PartsTableModel : public QAbstractTableModel {
  Q_OBJECT

public:
  // Beyond Qt's roles: the colours of the bands (a QList<int> of
  // marking::MarkingColour) and the number to sort by.
  enum Role { ColoursRole = Qt::UserRole + 1, SortRole };

  explicit PartsTableModel(QObject *parent = nullptr);

  void setRows(std::vector<partslist::ResistorRow> rows);
  const partslist::ResistorRow &resistor(int row) const { return rows_[std::size_t(row)]; }
  const std::vector<partslist::ResistorRow> &resistors() const { return rows_; }

  int rowCount(const QModelIndex &parent = {}) const override;
  int columnCount(const QModelIndex &parent = {}) const override;
  QVariant data(const QModelIndex &index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex &index) const override;
  bool setData(const QModelIndex &index, const QVariant &value, int role) override;

  // The designators of a row, «R1», «R2» …; one empty name for a row whose
  // list gives a quantity but no designators, so that it is ticked whole.
  QStringList designators(int row) const;
  bool isTicked(int row, const QString &designator) const;
  void setTicked(int row, const QString &designator, bool ticked);
  // Every designator of the row ticked, or none.
  void setRowTicked(int row, bool ticked);
  bool rowTicked(int row) const;
  int tickedCount(int row) const;
  int partCount(int row) const;
  void clearTicks();

  // Parts placed and parts to place, DNP rows left out: «済 12 / 31».
  qint64 tickedParts() const;
  qint64 partsToPlace() const;

  // The rows as they are to be saved, each with its ticks.
  std::vector<partslist::ResistorRow> rowsWithTicks() const;

signals:
  void ticksChanged();

private:
  void rowChanged(int row);

  std::vector<partslist::ResistorRow> rows_;
  std::vector<QSet<QString>> ticks_;
};

// «黄 紫 赤 金»; «—» without bands.
QString ColourWords(const std::vector<marking::MarkingColour> &colours);
// «E6, E12, E24»
QString SeriesText(const partslist::ResistorRow &row);
// How the chip code reads, so that a four-digit code is not taken for a
// three-digit one: «2202 = 220 × 10² = 22 kΩ», «4R7 = 4.7 Ω»,
// «01C = 100 × 10² = 10 kΩ (EIA-96)». Empty without a code.
QString CodeReading(const partslist::ResistorRow &row);
// The value as the table shows it: «4.7 kΩ», or the text as written when it
// could not be read.
QString ValueText(const partslist::ResistorRow &row);

} // namespace ui::parts
