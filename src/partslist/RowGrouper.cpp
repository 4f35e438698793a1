#include "partslist/RowGrouper.h"

#include "partslist/BomValue.h"
#include "partslist/PartNumbers.h"

#include "marking/ColourCode.h"

#include <optional>

namespace partslist {

namespace {

// Lists repeat a few texts many times: each is read once. The caches are
// emptied when full, so that a list of only different texts stays bounded.
constexpr qsizetype CacheLimit = 4096;

template <typename Value, typename Read>
const Value &cached(QHash<QString, Value> &cache, const QString &key, Read read) {
  auto found = cache.constFind(key);
  if (found != cache.constEnd())
    return *found;
  if (cache.size() >= CacheLimit)
    cache.clear();
  return *cache.insert(key, read(key));
}

const BomValue &valueOf(const QString &text) {
  thread_local QHash<QString, BomValue> cache;
  return cached(cache, text, [](const QString &t) { return ReadBomValue(t); });
}

const std::optional<PartNumberReading> &partNumberOf(const QString &text) {
  thread_local QHash<QString, std::optional<PartNumberReading>> cache;
  return cached(cache, text, [](const QString &t) { return ReadPartNumber(t); });
}

const QString &packageOf(const QString &text) {
  thread_local QHash<QString, QString> cache;
  return cached(cache, text, [](const QString &t) { return PackageOf(t); });
}

QString keyOf(const ResistorRow &row) {
  QString key;
  if (row.ohms)
    key =
        u'o' + QString::number(row.ohms->significand) + u'e' + QString::number(row.ohms->exponent);
  else
    key = u't' + row.value.toUpper();
  key += u'|' + (row.tolerance ? QString::number(*row.tolerance) : QString()) + u'|' + row.package +
         u'|' + row.partNumber.toUpper() + (row.dnp ? QStringLiteral("|d") : QStringLiteral("|")) +
         (row.network ? QStringLiteral("n") : QString());
  return key;
}

// The row a line makes on its own.
ResistorRow rowOf(const PartLine &line) {
  ResistorRow row;
  row.value = line.value;
  row.partNumber = line.partNumber;
  row.network = line.network;
  const BomValue &value = valueOf(line.value);
  row.ohms = value.ohms;
  row.unread = value.unread;
  const std::optional<PartNumberReading> *fromPartNumber = nullptr;
  if (!line.partNumber.isEmpty())
    fromPartNumber = &partNumberOf(line.partNumber);
  else if (!row.ohms && !line.value.isEmpty()) {
    // A part number written as the value.
    fromPartNumber = &partNumberOf(line.value);
    if (*fromPartNumber)
      row.partNumber = line.value;
  }
  if (!row.ohms && fromPartNumber && *fromPartNumber) {
    row.ohms = (*fromPartNumber)->ohms;
    row.unread.reset();
    row.valueFromPartNumber = true;
  }
  if (!row.ohms && line.value.isEmpty() && !line.description.trimmed().isEmpty()) {
    // «RES 10K 1% 0603» as the description of a list without values.
    const BomValue &described = valueOf(line.description.trimmed());
    if (described.ohms) {
      row.ohms = described.ohms;
      row.unread.reset();
      row.tolerance = described.tolerance;
      if (row.value.isEmpty())
        row.value = line.description.trimmed();
    }
  }
  if (!row.tolerance)
    row.tolerance = line.tolerance ? line.tolerance : value.tolerance;
  if (!row.tolerance && fromPartNumber && *fromPartNumber)
    row.tolerance = (*fromPartNumber)->tolerance;
  row.package = packageOf(line.footprint);
  if (row.package.isEmpty())
    row.package = value.package;
  if (row.package.isEmpty() && !line.device.isEmpty())
    row.package = packageOf(line.device);
  if (row.package.isEmpty() && !line.description.isEmpty())
    row.package = packageOf(line.description);
  if (row.package.isEmpty() && fromPartNumber && *fromPartNumber)
    row.package = (*fromPartNumber)->package;
  row.power = line.power.isEmpty() ? value.power : line.power;
  row.dnp = line.dnp || value.dnp || (line.quantity && *line.quantity == 0);
  row.quantity = line.quantity ? *line.quantity : line.refs.count();
  row.quantityDiffers = line.quantity && !line.refs.isEmpty() && *line.quantity != 0 &&
                        *line.quantity != line.refs.count();
  return row;
}

} // namespace

bool RowGrouper::add(const PartLine &line) {
  ResistorRow row = rowOf(line);
  const QString key = keyOf(row);
  auto found = index_.constFind(key);
  if (found == index_.constEnd()) {
    if (rows_.size() >= MaxRows)
      return false;
    found = index_.insert(key, rows_.size());
    row.refs = line.refs;
    row.checked = line.checked;
    row.lines.push_back(line.line);
    row.lineCount = 1;
    rows_.push_back(std::move(row));
    return true;
  }
  ResistorRow &existing = rows_[*found];
  existing.refs.add(line.refs);
  existing.checked.add(line.checked);
  existing.quantity += row.quantity;
  existing.quantityDiffers |= row.quantityDiffers;
  if (existing.lines.size() < MaxLinesKept)
    existing.lines.push_back(line.line);
  ++existing.lineCount;
  return true;
}

std::vector<ResistorRow> RowGrouper::finish() {
  for (ResistorRow &row : rows_) {
    row.refs.normalise();
    row.checked.normalise();
    FillMarkings(row);
  }
  index_.clear();
  return std::move(rows_);
}

void FillMarkings(ResistorRow &row) {
  row.colours.clear();
  row.code.clear();
  row.codeForm.reset();
  row.series.clear();
  row.notInSeries.reset();
  if (!row.ohms)
    return;
  const marking::Decimal ohms = *row.ohms;
  row.colours = ColoursFor(ohms, row.tolerance);
  if (row.package != u"THT")
    if (const std::optional<ChipCode> code = ChipCodeFor(ohms, row.tolerance)) {
      row.code = code->code;
      row.codeForm = code->form;
    }
  if (ohms.significand == 0)
    return;
  for (const marking::ESeriesEntry &entry : marking::ESeriesTable)
    if (marking::PlaceInSeries(entry.series, ohms).member)
      row.series.push_back(entry.series);
  const auto inSeries = [&](marking::ESeries series) {
    return std::find(row.series.begin(), row.series.end(), series) != row.series.end();
  };
  if (row.tolerance) {
    const marking::ESeries expected = marking::SeriesForTolerance(*row.tolerance, 3);
    if (!inSeries(expected))
      row.notInSeries = expected;
  } else if (!inSeries(marking::ESeries::E24) && !inSeries(marking::ESeries::E192)) {
    row.notInSeries = marking::ESeries::E24;
  }
}

} // namespace partslist
