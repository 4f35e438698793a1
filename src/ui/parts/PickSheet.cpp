/*
 * Lays out the rows on view as a pick sheet and sends it to a PDF file or a printer. PickRows
 * gathers them from the model through the filter proxy, and PaintPickSheet draws them on the paged
 * device it is given, so both outputs share one layout. The PDF is painted into memory and then
 * written to the file; printing paints straight onto the chosen printer. The order of the columns
 * ties together SheetColumns, Cells and the column numbers 0 and 6 tested while painting.
 */
#include "ui/parts/PartsOutput.h"

#include "platform/Platform.h"
#include "textfiles/TextFileWriter.h"
#include "ui/parts/BandsDelegate.h"
#include "ui/parts/PartsColumns.h"
#include "ui/parts/PartsFilterModel.h"
#include "ui/parts/PartsTableModel.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>

#include <array>

namespace ui::parts {

namespace {

// The sheet's columns, their share of the line's width and what each shows.
struct SheetColumn {
  QStringView caption;
  qreal width; // of the printable width
};
// The shares add up to 1.00, so a wider column has to take its room from another. On A4 with 12 mm
// margins the line is 186 mm, which gives the bands about 50 mm.
inline constexpr std::array<SheetColumn, 8> SheetColumns{{
    {u"済", 0.09},
    {u"部品番号", 0.21},
    {u"数量", 0.06},
    {u"抵抗値", 0.11},
    {u"許容差", 0.08},
    {u"形状", 0.08},
    {u"色帯", 0.27},
    {u"表示コード", 0.10},
}};

QStringList Cells(const PickRow &pick) {
  const partslist::ResistorRow &row = pick.row;
  // Not to be placed: said where the picker ticks.
  const QString ticks = row.dnp          ? QStringLiteral("DNP")
                        : pick.parts > 1 ? QStringLiteral("%1/%2").arg(pick.ticked).arg(pick.parts)
                                         : QString();
  // One cell for each entry of SheetColumns and in the same order: the painting uses one index for
  // both.
  return {ticks,
          row.refs.compactText(),
          QString::number(row.quantity),
          ValueText(row),
          partslist::ToleranceText(row),
          row.package,
          ColourWords(row.colours),
          row.code};
}

QString SheetTitle(const QString &listPath) {
  return QStringLiteral("部品表 %1").arg(QFileInfo(listPath).fileName());
}

} // namespace

std::vector<PickRow> PickRows(const PartsTableModel &model, const PartsFilterModel &view) {
  std::vector<PickRow> rows;
  rows.reserve(std::size_t(view.rowCount()));
  for (int i = 0; i < view.rowCount(); ++i) {
    // Counted in the view and mapped back to the model, so the sheet has the order and the filter
    // seen on screen.
    const int row = view.mapToSource(view.index(i, 0)).row();
    rows.push_back({model.resistor(row), model.tickedCount(row), model.partCount(row)});
  }
  return rows;
}

void PaintPickSheet(QPagedPaintDevice &device, const QString &title,
                    const std::vector<PickRow> &rows) {
  QPainter painter(&device);
  if (!painter.isActive())
    return;
  // The painter's origin is the corner of the printable area, so only the width and height are
  // used. A4 at 300 dpi with 12 mm margins is about 2197 by 3224 pixels.
  const QRectF page = device.pageLayout().paintRectPixels(device.logicalDpiX());
  const qreal width = page.width();
  QFont font = painter.font();
  font.setFamilies({QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic")});
  font.setPointSizeF(9);
  painter.setFont(font);
  // Measured after the font is set, since the sizes follow from it: a font height of 40 pixels
  // gives lines of 64 and boxes of 32.
  const qreal line = painter.fontMetrics().height() * 1.6;
  const qreal box = painter.fontMetrics().height() * 0.8;

  qreal y = 0;
  // Leaves y at the top of the first row, so it must run before the rows of each page. With lines
  // of 64 pixels the captions start at 83.2 and the rows at 147.2.
  const auto header = [&] {
    QFont bold = font;
    bold.setBold(true);
    bold.setPointSizeF(12);
    painter.setFont(bold);
    painter.drawText(QRectF(0, 0, width, line), Qt::AlignVCenter | Qt::AlignLeft, title);
    painter.setFont(font);
    y = line * 1.3;
    qreal x = 0;
    for (const SheetColumn &column : SheetColumns) {
      painter.drawText(QRectF(x, y, width * column.width, line), Qt::AlignVCenter,
                       column.caption.toString());
      x += width * column.width;
    }
    y += line;
    painter.drawLine(QPointF(0, y), QPointF(width, y));
  };
  header();
  for (const PickRow &pick : rows) {
    // Tested before a row is drawn, so no row is split and no empty page follows the last one.
    // With the numbers above, 48 rows end at 3219.2 and the next would pass 3224.
    if (y + line > page.height()) {
      device.newPage();
      header();
    }
    const QStringList cells = Cells(pick);
    // Black again, because the rule under the row before left the pen grey. Width 0 draws the
    // thinnest line the device has.
    painter.setPen(QPen(Qt::black, 0));
    qreal x = 0;
    for (std::size_t i = 0; i < SheetColumns.size(); ++i) {
      const QRectF cell(x, y, width * SheetColumns[i].width, line);
      if (i == 0) {
        // A box to tick by hand, ticked already when every part is in.
        const QRectF tick(cell.left(), cell.center().y() - box / 2, box, box);
        painter.drawRect(tick);
        if (pick.ticked == pick.parts)
          painter.drawText(tick, Qt::AlignCenter, QStringLiteral("✓"));
        painter.drawText(cell.adjusted(box * 1.2, 0, 0, 0), Qt::AlignVCenter, cells[0]);
      } else if (i == 6 && !pick.row.colours.empty()) {
        // With a box of 32 pixels the body is 144 wide and the words start 160 into the cell. A
        // row without colours takes the plain text branch instead.
        const QRectF body(cell.left(), cell.center().y() - box * 0.6, box * 4.5, box * 1.2);
        PaintBands(painter, body, pick.row.colours);
        painter.drawText(cell.adjusted(body.width() + box * 0.5, 0, 0, 0), Qt::AlignVCenter,
                         cells[int(i)]);
      } else {
        // Text too long for its column is cut with an ellipsis, leaving a small gap before the
        // next one.
        painter.drawText(cell.adjusted(0, 0, -box * 0.3, 0), Qt::AlignVCenter | Qt::TextSingleLine,
                         painter.fontMetrics().elidedText(cells[int(i)], Qt::ElideRight,
                                                          int(cell.width() - box * 0.3)));
      }
      x += cell.width();
    }
    y += line;
    painter.setPen(QPen(QColor(180, 180, 180), 0));
    painter.drawLine(QPointF(0, y), QPointF(width, y));
  }
}

QString ExportPickSheet(platform::Platform &platform, const QString &listPath,
                        const std::vector<PickRow> &rows) {
  const std::optional<QString> chosen = ChooseOutput(
      platform, listPath, QStringLiteral("PDF ファイル (*.pdf)|*.pdf"), QStringLiteral(".pdf"));
  if (!chosen)
    return {};
  // Drawn in memory first, so that the file gets the whole sheet or nothing.
  QByteArray bytes;
  {
    // The inner block ends the writer and then the buffer before bytes is used, so the PDF is
    // complete by then.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setTitle(SheetTitle(listPath));
    writer.setCreator(platform::Platform::applicationTitle());
    writer.setResolution(300);
    writer.setPageSize(QPageSize(QPageSize::A4));
    // The page has to be set up before the painting, which reads its size once at the start.
    writer.setPageMargins(QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter);
    PaintPickSheet(writer, SheetTitle(listPath), rows);
  }
  textfiles::TextFileWriter file;
  // Zero means success. Each later step runs only while error is still 0, so the first failure is
  // the one reported.
  int error = file.open(*chosen, textfiles::TextFileWriter::Mode::Replace);
  if (error == 0)
    error = file.writeBytes(bytes);
  if (error == 0)
    error = file.commit();
  else
    file.discard();
  if (error != 0) {
    ShowWriteFailure(platform, *chosen, error);
    return {};
  }
  return QStringLiteral("%1 に書き出しました。").arg(QFileInfo(*chosen).fileName());
}

void PrintPickSheet(QWidget *owner, const QString &listPath, const std::vector<PickRow> &rows) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(SheetTitle(listPath));
  QPrintDialog dialog(&printer, owner);
  dialog.setWindowTitle(QStringLiteral("印刷"));
  // The paper and margins chosen in the dialog are in the printer by now, and the painting
  // measures the page from it. Cancelling prints nothing.
  if (dialog.exec() == QDialog::Accepted)
    PaintPickSheet(printer, SheetTitle(listPath), rows);
}

} // namespace ui::parts
