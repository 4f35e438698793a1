/*
 * Writes resistor rows as CSV, a header and then one record per row, and saves them to a file. The
 * whole text is built and encoded in memory before the file is opened, so a character that CP932
 * cannot hold ends the save before the target is touched. A failed save carries either the refused
 * line or an error number.
 */
#include "partslist/CheckedList.h"

#include "textfiles/Cp932Encoding.h"
#include "textfiles/TextFileWriter.h"

namespace partslist {

namespace {

// A field as RFC 4180 writes it: quoted when it holds a separator, a quote
// or a line break.
QString csvField(const QString &text) {
  if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n') &&
      !text.contains(u'\r'))
    return text;
  QString quoted = text;
  // Inner quotes are doubled before the outer pair is added, or that pair would be doubled too:
  // 1/4" chip becomes "1/4"" chip".
  quoted.replace(u'"', QStringLiteral("\"\""));
  return u'"' + quoted + u'"';
}

QString designatorsText(const Designators &designators) {
  return designators.list().join(u' ');
}

// The fields must keep the column order of CheckedListHeader, as nothing else ties the two
// together.
QString rowLine(const ResistorRow &row) {
  const QStringList fields{
      designatorsText(row.checked),
      designatorsText(row.refs),
      QString::number(row.quantity),
      row.value,
      ToleranceText(row),
      row.package,
      row.partNumber,
      row.dnp ? QStringLiteral("DNP") : QString(),
      NoteText(row, Language::Japanese),
  };
  QStringList line;
  for (const QString &field : fields)
    line.append(csvField(field));
  return line.join(u',');
}

} // namespace

QString CheckedListHeader() {
  return QStringLiteral("済,部品番号,数量,抵抗値,許容差,形状,型番,DNP,備考");
}

std::optional<QByteArray> CheckedListBytes(const std::vector<ResistorRow> &rows,
                                           SaveEncoding encoding, QString *unencodable) {
  QString text = CheckedListHeader() + QStringLiteral("\r\n");
  for (const ResistorRow &row : rows)
    text += rowLine(row) + QStringLiteral("\r\n");
  if (encoding == SaveEncoding::Utf8WithBom)
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
  // Line by line, so that the refusal names the row that CP932 cannot hold.
  QByteArray bytes;
  // A CR LF inside a quoted field splits here too and is put back below; a refusal then names only
  // that piece of the row.
  for (QStringView line : QStringView(text).split(QStringLiteral("\r\n"))) {
    const std::optional<QByteArray> encoded = textfiles::EncodeCp932(line);
    if (!encoded) {
      if (unencodable)
        *unencodable = line.toString();
      return std::nullopt;
    }
    bytes += *encoded;
    bytes += "\r\n";
  }
  bytes.chop(2); // the split's empty last piece
  return bytes;
}

SaveResult SaveCheckedList(const QString &path, const std::vector<ResistorRow> &rows,
                           SaveEncoding encoding) {
  SaveResult result;
  const std::optional<QByteArray> bytes = CheckedListBytes(rows, encoding, &result.unencodable);
  if (!bytes)
    return result;
  textfiles::TextFileWriter file;
  int error = file.open(path, textfiles::TextFileWriter::Mode::Replace);
  if (error == 0)
    error = file.writeBytes(*bytes);
  // commit runs only once open and writeBytes have both returned 0; a failure in either leads to
  // discard.
  if (error == 0)
    error = file.commit();
  else
    file.discard();
  if (error != 0) {
    result.errorNumber = error;
    return result;
  }
  result.ok = true;
  return result;
}

} // namespace partslist
