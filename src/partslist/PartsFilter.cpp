/*
 * Matches rows against a typed filter and puts them in order. RowFilter reads the text once, as a
 * designator, a value or both, and matches then tries designator, value and plain text in that
 * order. CompareRows and ValueSortKey both place rows without a resistance last.
 */
#include "partslist/PartsFilter.h"

#include "partslist/BomValue.h"

#include <limits>

namespace partslist {

namespace {

int compareText(const QString &a, const QString &b) {
  const int order = QString::compare(a, b, Qt::CaseInsensitive);
  return (order > 0) - (order < 0);
}

} // namespace

bool HasValue(const ResistorRow &row, marking::Decimal ohms) {
  return row.ohms && marking::Compare(*row.ohms, ohms) == 0;
}

RowFilter::RowFilter(QStringView filter) : text_(filter.trimmed().toString()) {
  if (text_.isEmpty())
    return;
  designator_ = ParseDesignator(text_).has_value();
  // A value typed as a BOM writes it: «120», «4k7», «4,7 kΩ», «10K 1%».
  const BomValue value = ReadBomValue(text_);
  ohms_ = value.ohms;
  tolerance_ = value.tolerance;
}

bool RowFilter::matches(const ResistorRow &row) const {
  if (text_.isEmpty())
    return true;
  // A miss is not final yet: the same text may also read as a value.
  if (designator_ && row.refs.contains(text_))
    return true;
  // Once the text reads as a value, it is no longer searched for as text. «10K 1%» needs a row
  // tolerance of 100, so a row without a stated tolerance fails.
  if (ohms_)
    return HasValue(row, *ohms_) && (!tolerance_ || row.tolerance == tolerance_);
  if (designator_)
    return false; // a designator the row does not hold
  return row.value.contains(text_, Qt::CaseInsensitive) ||
         row.partNumber.contains(text_, Qt::CaseInsensitive);
}

bool MatchesFilter(const ResistorRow &row, QStringView filter) {
  return RowFilter(filter).matches(row);
}

int CompareRows(const ResistorRow &a, const ResistorRow &b) {
  if (a.ohms && b.ohms) {
    if (const int order = marking::Compare(*a.ohms, *b.ohms); order != 0)
      return order;
  } else if (a.ohms || b.ohms) {
    return a.ohms ? -1 : 1;
  } else if (const int order = compareText(a.value, b.value); order != 0) {
    return order;
  }
  // An unstated tolerance sorts last: 1 % (100), 5 % (500), then none.
  const int toleranceA = a.tolerance.value_or(std::numeric_limits<int>::max());
  const int toleranceB = b.tolerance.value_or(std::numeric_limits<int>::max());
  if (toleranceA != toleranceB)
    return toleranceA < toleranceB ? -1 : 1;
  if (const int order = compareText(a.package, b.package); order != 0)
    return order;
  return compareText(a.partNumber, b.partNumber);
}

double ValueSortKey(const ResistorRow &row) {
  return row.ohms ? marking::ToDouble(*row.ohms) : std::numeric_limits<double>::infinity();
}

} // namespace partslist
