/*
 * Turns parts-list lines into resistor rows and merges the lines that describe the same resistor.
 * A line passes through two lookups: its raw cells first, which spares a repeated line any
 * reading, then the key of the row it reads as, which joins lines written differently. Both lead
 * to an index into the rows, where quantity, designators and line numbers are added up. Finishing
 * puts the designators in order, works out each row's markings and moves the rows out.
 */
#include "partslist/RowGrouper.h"

#include "partslist/BomValue.h"
#include "partslist/PartNumbers.h"
#include "partslist/TextCache.h"

#include "marking/ColourCode.h"

#include <optional>

namespace partslist {

namespace {

BomValue valueOf(const QString &text) {
  // One cache per thread, so lookups need no lock.
  thread_local QHash<QString, BomValue> cache;
  return Remembered(cache, text, [](const QString &t) { return ReadBomValue(t); });
}

std::optional<PartNumberReading> partNumberOf(const QString &text) {
  thread_local QHash<QString, std::optional<PartNumberReading>> cache;
  return Remembered(cache, text, [](const QString &t) { return ReadPartNumber(t); });
}

QString packageOf(const QString &text) {
  thread_local QHash<QString, QString> cache;
  return Remembered(cache, text, [](const QString &t) { return PackageOf(t); });
}

QString keyOf(const ResistorRow &row) {
  // Significand 47 and exponent 2 in package 0603, with no tolerance or part number, give
  // «o47e2||0603||», and «o47e2||0603||d» when not fitted. The leading o or t keeps a value that
  // was read apart from one kept as text.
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
  const BomValue value = valueOf(line.value);
  row.ohms = value.ohms;
  row.unread = value.unread;
  std::optional<PartNumberReading> fromPartNumber;
  if (!line.partNumber.isEmpty())
    fromPartNumber = partNumberOf(line.partNumber);
  else if (!row.ohms && !line.value.isEmpty()) {
    // A part number written as the value.
    fromPartNumber = partNumberOf(line.value);
    if (fromPartNumber)
      row.partNumber = line.value;
  }
  // A resistance in the value cell wins over the part number's, which only fills a gap; the unread
  // mark then goes, since the row has a value after all.
  if (!row.ohms && fromPartNumber) {
    row.ohms = fromPartNumber->ohms;
    row.unread.reset();
    row.valueFromPartNumber = true;
  }
  if (!row.ohms && line.value.isEmpty() && !line.description.trimmed().isEmpty()) {
    // «RES 10K 1% 0603» as the description of a list without values.
    const BomValue described = valueOf(line.description.trimmed());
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
  if (!row.tolerance && fromPartNumber)
    row.tolerance = fromPartNumber->tolerance;
  // The first source that names a package wins: footprint, value text, device, description, then
  // part number.
  row.package = packageOf(line.footprint);
  if (row.package.isEmpty())
    row.package = value.package;
  if (row.package.isEmpty() && !line.device.isEmpty())
    row.package = packageOf(line.device);
  if (row.package.isEmpty() && !line.description.isEmpty())
    row.package = packageOf(line.description);
  if (row.package.isEmpty() && fromPartNumber)
    row.package = fromPartNumber->package;
  row.power = line.power.isEmpty() ? value.power : line.power;
  // Any one of these marks the row as not fitted; a quantity of 0 counts, a missing quantity does
  // not.
  row.dnp = line.dnp || value.dnp || SaysLeftOff(line.description) ||
            (line.quantity && *line.quantity == 0);
  return row;
}

} // namespace

namespace {

// The cells that decide a line's row, one key.
QString cellsOf(const PartLine &line) {
  QString key;
  key.reserve(line.value.size() + line.footprint.size() + line.partNumber.size() +
              line.description.size() + line.device.size() + line.power.size() + 16);
  // The separator keeps neighbouring cells apart: «ab», «c» and «a», «bc» would otherwise give one
  // key. Of the quantity only its being zero matters, as that alone changes the row.
  key += line.value + u'\x1f' + line.footprint + u'\x1f' + line.partNumber + u'\x1f' +
         line.description + u'\x1f' + line.device + u'\x1f' + line.power + u'\x1f' +
         QString::number(line.tolerance.value_or(-1)) + (line.dnp ? u'd' : u'-') +
         (line.network ? u'n' : u'-') + (line.quantity == 0 ? u'0' : u'-');
  return key;
}

} // namespace

std::optional<std::size_t> RowGrouper::add(const PartLine &line) {
  const QString cells = cellsOf(line);
  auto known = lineIndex_.constFind(cells);
  std::size_t index = 0;
  if (known != lineIndex_.constEnd()) {
    index = *known;
  } else {
    ResistorRow row = rowOf(line);
    const QString key = keyOf(row);
    auto found = index_.constFind(key);
    if (found == index_.constEnd()) {
      // Only a new row is refused; lines that belong to an existing row are still taken at the
      // limit.
      if (rows_.size() >= MaxRows)
        return std::nullopt;
      found = index_.insert(key, rows_.size());
      rows_.push_back(std::move(row));
    }
    index = *found;
    // Emptying this loses no rows: a line seen before is read again and finds its row through
    // index_.
    if (lineIndex_.size() >= TextCacheLimit)
      lineIndex_.clear();
    lineIndex_.insert(cells, index);
  }
  addTo(index, line.line, line.refs, line.quantity, line.checked);
  return index;
}

void RowGrouper::addTo(std::size_t index, qint64 line, const Designators &refs,
                       std::optional<qint64> quantity, const Designators &checked) {
  ResistorRow &row = rows_[index];
  // The limit is shared by all rows and tested before adding, so the last addition may pass it.
  // Afterwards quantities and lines still count.
  if (designatorBytes_ < MaxDesignatorBytes) {
    const qsizetype before = row.refs.packedSize() + row.checked.packedSize();
    row.refs.add(refs);
    if (!checked.isEmpty())
      row.checked.add(checked);
    designatorBytes_ += row.refs.packedSize() + row.checked.packedSize() - before;
  } else if (!refs.isEmpty()) {
    row.designatorsCut = designatorsCut_ = true;
  }
  row.quantity += quantity ? *quantity : refs.count();
  // A quantity of 5 beside 4 designators sets this for good; 0 does not, as it means not fitted.
  row.quantityDiffers |= quantity && !refs.isEmpty() && *quantity != 0 && *quantity != refs.count();
  if (row.lines.size() < MaxLinesKept)
    row.lines.push_back(line);
  ++row.lineCount;
}

std::vector<ResistorRow> RowGrouper::finish() {
  for (ResistorRow &row : rows_) {
    row.refs.normalise();
    row.checked.normalise();
    FillMarkings(row);
  }
  index_.clear();
  // The order is unchanged, so indexes returned by add() fit the returned vector.
  return std::move(rows_);
}

void FillMarkings(ResistorRow &row) {
  // Cleared first, so a row whose value has changed can be filled again without old markings
  // staying.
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
  // Zero ohms may have colours and a code but belongs to no series.
  if (ohms.significand == 0)
    return;
  for (const marking::ESeriesEntry &entry : marking::ESeriesTable)
    if (marking::PlaceInSeries(entry.series, ohms).member)
      row.series.push_back(entry.series);
  const auto inSeries = [&](marking::ESeries series) {
    return std::find(row.series.begin(), row.series.end(), series) != row.series.end();
  };
  // Without a tolerance, E24 or E192 will do, the latter containing E48 and E96: 4.99 kΩ passes
  // through E192, while 5 kΩ is in neither and is reported against E24.
  if (row.tolerance) {
    const marking::ESeries expected = marking::SeriesForTolerance(*row.tolerance, 3);
    if (!inSeries(expected))
      row.notInSeries = expected;
  } else if (!inSeries(marking::ESeries::E24) && !inSeries(marking::ESeries::E192)) {
    row.notInSeries = marking::ESeries::E24;
  }
}

} // namespace partslist
