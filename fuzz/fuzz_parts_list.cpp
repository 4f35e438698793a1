// The parts-list reader: any bytes, as a file of any format, encoding or
// damage, must give a list whose rows hold together (each with its lines, a
// value or the reason it has none, designators no more than counted) or a
// problem and no rows; filtering, ordering and saving its rows must hold up.
#include "FuzzTarget.h"

#include "partslist/CheckedList.h"
#include "partslist/PartsFilter.h"
#include "partslist/PartsList.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstdlib>

namespace {

void check(bool condition) {
  if (!condition)
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const QByteArray input(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
  const partslist::PartsList list = partslist::ReadPartsBytes(input, QStringLiteral("fuzz"));
  if (!list.ok() && list.problem != partslist::ReadProblem::TooManyRows) {
    check(list.resistors.empty());
    check(!partslist::ProblemText(list, partslist::Language::English).isEmpty());
    return 0;
  }
  check(list.skipped.size() <= std::size_t(list.skippedCount));
  const partslist::RowFilter filter(QString::fromUtf8(input.left(12)));
  for (const partslist::ResistorRow &row : list.resistors) {
    check(!row.lines.empty() && qint64(row.lines.size()) <= row.lineCount);
    check(row.ohms.has_value() != row.unread.has_value());
    check(row.quantity >= 0);
    check(row.refs.count() >= 0);
    check(row.ohms || (row.colours.empty() && row.code.isEmpty()));
    qint64 listed = 0;
    row.refs.forEach([&](const QString &ref) {
      check(row.refs.contains(ref));
      return ++listed < 1000;
    });
    check(listed == std::min<qint64>(row.refs.count(), 1000));
    check(partslist::CompareRows(row, row) == 0);
    (void)filter.matches(row);
    (void)partslist::NoteText(row, partslist::Language::Japanese);
  }
  if (list.resistors.size() <= 50 && input.size() < 4096)
    check(partslist::CheckedListBytes(list.resistors, partslist::SaveEncoding::Utf8WithBom)
              .has_value());
  return 0;
}
