/*
 * Paints the cell of a resistor's colour bands. paint() has the style draw the cell without its
 * text, reads the colours through the model's ColoursRole, lets PaintBands draw the body, and
 * writes the words beside it. sizeHint() adds up the same constants, so a change to them shifts
 * the drawing and the space reserved for it together.
 */
#include "ui/parts/BandsDelegate.h"

#include "ui/common/MainWindowLook.h"
#include "ui/common/MarkingLook.h"
#include "ui/parts/PartsTableModel.h"

#include <QApplication>
#include <QPainter>

namespace ui::parts {

namespace {

// The drawing's size in the cell, in logical pixels.
constexpr qreal BodyWidth = 58;
constexpr qreal BodyHeight = 14;
constexpr qreal TextGap = 6;
constexpr qreal Margin = 4;

// Beige for carbon parts, the blue of metal-film precision parts.
constexpr model::Rgb BeigeBody{232, 214, 168};
constexpr model::Rgb BlueBody{140, 180, 225};

// An index that has no colours to give yields an empty list; PaintBands then draws nothing and
// paint() moves the words to the left margin.
std::vector<marking::MarkingColour> ColoursOf(const QModelIndex &index) {
  std::vector<marking::MarkingColour> colours;
  for (int colour : index.data(PartsTableModel::ColoursRole).value<QList<int>>())
    colours.push_back(marking::MarkingColour(colour));
  return colours;
}

} // namespace

void PaintBands(QPainter &painter, const QRectF &area,
                const std::vector<marking::MarkingColour> &colours) {
  if (colours.empty())
    return;
  using main_window_look::ToQColor;
  // Saved and restored so that the pen, brush and antialiasing set here do not carry over into
  // whatever the painter draws next.
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  const bool precision = colours.size() >= 5;
  painter.setPen(QPen(QColor(90, 90, 90), 1));
  painter.setBrush(ToQColor(precision ? BlueBody : BeigeBody));
  painter.drawRoundedRect(area, area.height() / 3, area.height() / 3);
  // Bands of equal width, the last one after a gap of two band widths, as
  // charts draw them; a single band (zero ohms) sits in the middle.
  const int count = int(colours.size());
  const qreal inner = area.width() * 0.8;
  // From three bands up, 2 * count + 1 units fill the middle 80 % of the body: a leading gap, the
  // bands, single gaps between them and the extra gap. Five bands on a width of 58 give 46.4 / 11,
  // about 4.2 each; the last starts ten units in and ends at 52.2, where the right-hand tenth
  // begins.
  const qreal band = count == 1 ? area.width() / 6 : inner / (2 * count + 1);
  qreal x = count == 1 ? area.center().x() - band / 2 : area.left() + area.width() * 0.1 + band;
  painter.setPen(Qt::NoPen);
  for (int i = 0; i < count; ++i) {
    if (count > 2 && i == count - 1)
      x += band; // the gap before the tolerance band
    // None paints nothing but still takes its place, so the bands after it do not move.
    if (colours[std::size_t(i)] != marking::MarkingColour::None) {
      painter.setBrush(ToQColor(MarkingColourLook(colours[std::size_t(i)]).cell));
      painter.drawRect(QRectF(x, area.top() + 0.5, band, area.height() - 1));
    }
    x += 2 * band;
  }
  painter.restore();
}

void BandsDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const {
  QStyleOptionViewItem item = option;
  initStyleOption(&item, index);
  // The words are kept before the text is cleared; otherwise the style would write them where the
  // body goes.
  const QString words = item.text;
  item.text.clear();
  const QWidget *widget = option.widget;
  QStyle *style = widget ? widget->style() : QApplication::style();
  style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);

  const std::vector<marking::MarkingColour> colours = ColoursOf(index);
  const QRectF cell = option.rect;
  const QRectF body(cell.left() + Margin, cell.center().y() - BodyHeight / 2, BodyWidth,
                    BodyHeight);
  PaintBands(*painter, body, colours);
  painter->save();
  painter->setPen(option.palette.color(
      option.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
  const qreal textLeft = colours.empty() ? cell.left() + Margin : body.right() + TextGap;
  painter->drawText(QRectF(textLeft, cell.top(), cell.right() - textLeft, cell.height()),
                    Qt::AlignVCenter | Qt::AlignLeft, words);
  painter->restore();
}

QSize BandsDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const {
  const QString words = index.data(Qt::DisplayRole).toString();
  const int text = option.fontMetrics.horizontalAdvance(words);
  const int height = std::max(option.fontMetrics.height(), int(BodyHeight)) + 6;
  return {int(Margin + BodyWidth + TextGap + text + Margin), height};
}

} // namespace ui::parts
