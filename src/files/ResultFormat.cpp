/*
 * Builds one comma-separated row, so the order of the appends must match the columns in
 * ResultHeader.
 */
#include "files/ResultFormat.h"

namespace files {

QString ResultRow(const model::BandState &state) {
  QString row = state.ValueText + state.UnitText;
  for (const QString &name : state.bandNames())
    row += u',' + name;
  row += u',' + state.ToleranceText;
  return row;
}

} // namespace files
