// Line analysis: any line gives one row, and a recognised row always has the
// seven result columns.
#include "files/LineAnalysis.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const QString line =
      QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
  const QString row = files::AnalyseLine(line);
  const bool unrecognised = row.endsWith(QStringLiteral(",は認識できませんでした。"));
  if (!unrecognised && row.count(u',') != 6)
    std::abort();
  if (row.contains(QStringLiteral("Error")) && !unrecognised && !line.contains(u'E'))
    std::abort();
  return 0;
}
