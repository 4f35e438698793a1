#pragma once

#include "files/LineAnalysis.h"
#include "files/LineConversion.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <vector>

namespace files {

// The program's own bytes of a value file's result: the header, the remark
// of a line that is not recognised and the row of each recognised reading,
// in the encoding of the rows. A recognised row depends only on the line's
// length and its two digits; each is encoded on its first use, as the count
// before the question needs none and a small file only a few.
class ValueRows {
public:
  explicit ValueRows(TextEncoding encoding);

  QByteArrayView header() const { return header_; }
  QByteArrayView notRecognisedRemark() const { return notRecognisedRemark_; }
  // The row of a line whose cut reads so (reading.recognised()).
  QByteArrayView row(const LineHead &reading) {
    return row(reading.length(), reading.first(), reading.second());
  }
  QByteArrayView row(qsizetype length, int first, int second) {
    QByteArray &row = rows_[std::size_t((length - 1) * 100 + first * 10 + second)];
    if (row.isEmpty())
      encodeRow(row, length, first, second);
    return row;
  }

private:
  void encodeRow(QByteArray &row, qsizetype length, int first, int second) const;
  QByteArray encode(const QString &text) const;

  TextEncoding encoding_;
  QByteArray header_;
  QByteArray notRecognisedRemark_;
  // By length and digits; empty until encoded (no row is empty).
  std::vector<QByteArray> rows_;
};

} // namespace files
