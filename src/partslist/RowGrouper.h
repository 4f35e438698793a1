#pragma once

// Gathers the resistor lines of a parts list into rows: one per value,
// tolerance, package and part number (and fitted or not), so that a grouped
// BOM and its one-line-per-part form give the same rows.

#include "partslist/PartLine.h"
#include "partslist/PartsList.h"

#include <QHash>
#include <QString>

#include <vector>

namespace partslist {

class RowGrouper {
public:
  // False when the line would make a row more than MaxRows.
  bool add(const PartLine &line);
  // The rows with their designators in order and what their parts carry.
  std::vector<ResistorRow> finish();

private:
  std::vector<ResistorRow> rows_;
  QHash<QString, std::size_t> index_;
};

// Fills in a row's colours, chip code and series from its value.
void FillMarkings(ResistorRow &row);

} // namespace partslist
