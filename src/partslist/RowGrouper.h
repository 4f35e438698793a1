#pragma once

// Gathers the resistor lines of a parts list into rows: one per value,
// tolerance, package and part number (and fitted or not), so that a grouped
// BOM and its one-line-per-part form give the same rows.

#include "partslist/PartLine.h"
#include "partslist/PartsList.h"

#include <QHash>
#include <QString>

#include <optional>
#include <vector>

namespace partslist {

class RowGrouper {
public:
  // The index of the line's row; nothing when it would make a row more than
  // MaxRows.
  std::optional<std::size_t> add(const PartLine &line);
  // A line whose other cells are those of a line added before: its
  // designators, quantity and checks go to that line's row.
  void addTo(std::size_t row, qint64 line, const Designators &refs, std::optional<qint64> quantity,
             const Designators &checked);
  // The rows with their designators in order and what their parts carry.
  std::vector<ResistorRow> finish();
  // Whether a row lists fewer designators than it has.
  bool designatorsCut() const { return designatorsCut_; }

private:
  std::vector<ResistorRow> rows_;
  QHash<QString, std::size_t> index_; // by what the row is
  // By the cells a line has, so that a repeated line is not read again;
  // emptied when full.
  QHash<QString, std::size_t> lineIndex_;
  qsizetype designatorBytes_ = 0;
  bool designatorsCut_ = false;
};

// Fills in a row's colours, chip code and series from its value.
void FillMarkings(ResistorRow &row);

} // namespace partslist
