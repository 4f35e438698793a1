#pragma once

// Saving the rows of a parts list with the 済 column of the designators
// ticked, as a CSV file that ReadPartsFile reads back with its checks
// (ResistorRow::checked): nothing is kept anywhere else.

#include "partslist/PartsList.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace partslist {

enum class SaveEncoding { Utf8WithBom, Cp932 };

// The header of a saved list; its first name is the 済 column.
//   済,部品番号,数量,抵抗値,許容差,形状,型番,DNP,備考
QString CheckedListHeader();

// The saved file's bytes, CRLF line ends; nothing when a character has no
// place in CP932 (`unencodable` then names the first such text).
std::optional<QByteArray> CheckedListBytes(const std::vector<ResistorRow> &rows,
                                           SaveEncoding encoding, QString *unencodable = nullptr);

struct SaveResult {
  bool ok = false;
  int errorNumber = 0; // when the file could not be written: an errno or a
                       // TextFileWriter refusal (below 0)
  QString unencodable; // when CP932 cannot hold a text
};
// Writes the list whole or not at all through TextFileWriter, so that a
// failed save leaves the old file as it was and a saved one keeps its links,
// owner and permissions.
SaveResult SaveCheckedList(const QString &path, const std::vector<ResistorRow> &rows,
                           SaveEncoding encoding);

} // namespace partslist
