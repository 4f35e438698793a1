#include "files/ValueRows.h"

#include "files/ResultFormat.h"
#include "textfiles/Cp932Encoding.h"

namespace files {

ValueRows::ValueRows(TextEncoding encoding)
    : encoding_(encoding), header_(encode(ResultHeader.toString())),
      notRecognisedRemark_(encode(NotRecognisedRemark.toString())),
      rows_(std::size_t(LongestValueLine) * 100) {}

void ValueRows::encodeRow(QByteArray &row, qsizetype length, int first, int second) const {
  // The row of a line of that length whose further characters are zeros.
  QString line(length, u'0');
  line[0] = QChar(char16_t(u'0' + first));
  if (length > 1)
    line[1] = QChar(char16_t(u'0' + second));
  row = encode(AnalyseLine(line));
}

// The program's own texts, which either encoding holds.
QByteArray ValueRows::encode(const QString &text) const {
  if (encoding_ == TextEncoding::Utf8)
    return text.toUtf8();
  return textfiles::EncodeCp932(text).value_or(QByteArray());
}

} // namespace files
