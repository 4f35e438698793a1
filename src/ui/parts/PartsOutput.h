#pragma once

// What the parts-list window says and writes besides the table: the line
// about the file, the answers of a search, the saved copy with its ticks,
// and the pick sheet, printed or as a PDF.

#include "partslist/CheckedList.h"
#include "partslist/PartsList.h"
#include "ui/parts/PartsSearch.h"

#include <QString>

#include <optional>
#include <vector>

class QPagedPaintDevice;
class QWidget;

namespace platform {
class Platform;
}

namespace ui::parts {

class PartsFilterModel;
class PartsTableModel;

// «parts.csv: KiCad (回路図の部品表)、UTF-8 (BOM による)。抵抗 12 行 (31 個)、除外 40 行。»
QString SourceText(const partslist::PartsList &list, int rows);
// «parts.bin を読み込めませんでした。テキストファイルではありません (バイナリ)。…»
QString ProblemMessage(const partslist::PartsList &list);
// «4.7 kΩ: 2 行 (R1–R4, R9)。»
QString FoundText(const SearchValues &search, const std::vector<int> &rows,
                  const PartsTableModel &model);

// Asks where to write beside the list, `suggested` the name offered; nothing
// when the user cancelled or chose the list itself, which is never written.
std::optional<QString> ChooseOutput(platform::Platform &platform, const QString &listPath,
                                    const QString &filter, const QString &suggested);
// «kit.pdf に書き込めませんでした。… (エラー番号 28)。保存先を確認して下さい。»
void ShowWriteFailure(platform::Platform &platform, const QString &path, int errorNumber);

// Asks where, then saves the rows with the 済 column; never over the list
// that was read. The line to show afterwards; message boxes say the failures.
QString SaveCheckedCopy(platform::Platform &platform, const QString &listPath,
                        const std::vector<partslist::ResistorRow> &rows,
                        partslist::SaveEncoding encoding);

// One line of the pick sheet: a row as the table shows it, in its order.
struct PickRow {
  partslist::ResistorRow row;
  int ticked = 0;
  int parts = 0;
};
std::vector<PickRow> PickRows(const PartsTableModel &model, const PartsFilterModel &view);
// The pick sheet on pages of `device`: a line a row, the bands in colour
// and their names in words, so that it reads in black and white too.
void PaintPickSheet(QPagedPaintDevice &device, const QString &title,
                    const std::vector<PickRow> &rows);
// The sheet as a PDF file, written whole or not at all; the line to show.
QString ExportPickSheet(platform::Platform &platform, const QString &listPath,
                        const std::vector<PickRow> &rows);
// The desktop's print dialog, then the sheet on the printer chosen.
void PrintPickSheet(QWidget *owner, const QString &listPath, const std::vector<PickRow> &rows);

} // namespace ui::parts
