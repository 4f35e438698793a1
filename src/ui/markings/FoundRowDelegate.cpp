/*
 * Paints a found combination from the FoundRow itself, not from the item's text. The index
 * supplies only a row number, which paint() looks up in the list's rows(). sizeHint() and paint()
 * share the same margins and line height, so a change to the layout in one has to be made in the
 * other.
 */
#include "ui/markings/FoundRowDelegate.h"

#include "marking/ResistanceText.h"
#include "ui/common/ColourGrid.h"
#include "ui/common/MainWindowLook.h"
#include "ui/common/MarkingLook.h"
#include "ui/markings/FoundList.h"

#include <QPainter>

namespace ui {

namespace {

// A part drawn 48 by 14 with bands 4 wide, 3 apart; 6 between parts.
constexpr int PartLength = 48;
constexpr int PartHeight = 14;
constexpr int PartBand = 4;
constexpr int PartBandGap = 3;
constexpr int Margin = 4;
// Beige, as the main window's body.
constexpr model::Rgb PlainBody = model::ColourTable[model::NoBand].cell;
constexpr QColor PartBody(PlainBody.red, PlainBody.green, PlainBody.blue);

} // namespace

FoundRowDelegate::FoundRowDelegate(FoundList *list) : QStyledItemDelegate(list), list_(list) {}

// Does not depend on the index, as the list's uniform item sizes require. With a line height of 20
// a row is 4 + 20 + 4 + 20 + 4 = 52 high.
QSize FoundRowDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const {
  const int line = option.fontMetrics.lineSpacing();
  return {option.rect.width(), Margin + line + Margin + std::max(PartHeight, line) + Margin};
}

void FoundRowDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                             const QModelIndex &index) const {
  const std::size_t row = std::size_t(index.row());
  // Leaves before save(), so the painter's saves and restores stay paired.
  if (row >= list_->rows().size())
    return;
  const markings::FoundRow &found = list_->rows()[row];
  painter->save();
  const bool selected = option.state & QStyle::State_Selected;
  painter->fillRect(option.rect,
                    option.palette.color(selected ? QPalette::Highlight : QPalette::Base));
  const QColor text = option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
  painter->setPen(text);
  const int line = option.fontMetrics.lineSpacing();
  const QRect first(option.rect.left() + Margin, option.rect.top() + Margin,
                    option.rect.width() - 2 * Margin, line);
  painter->drawText(first, Qt::AlignLeft | Qt::AlignVCenter,
                    found.formula + QStringLiteral("  ") + found.difference);
  int x = first.left();
  // QRect::bottom() is the last row inside the rectangle, hence the 1 added.
  const int top = first.bottom() + 1 + Margin;
  for (const markings::FoundPart &part : found.parts) {
    const QRect body(x, top, PartLength, PartHeight);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setBrush(PartBody);
    painter->setPen(PartBody.darker(140));
    painter->drawRoundedRect(body, 4, 4);
    // Only the rounded body is smoothed; the bands keep sharp edges.
    painter->setRenderHint(QPainter::Antialiasing, false);
    // Six bands fit: 6 + 6 * 4 + 5 * 3 = 45 of the 48.
    int bandX = body.left() + 6;
    for (marking::MarkingColour colour : part.colours) {
      painter->fillRect(QRect(bandX, body.top() + 1, PartBand, PartHeight - 2),
                        main_window_look::ToQColor(MarkingColourLook(colour).cell));
      bandX += PartBand + PartBandGap;
    }
    // The body's outline changed the pen, so the text colour is set again.
    painter->setPen(text);
    const QString value = marking::OhmsText(part.value);
    const int width = option.fontMetrics.horizontalAdvance(value);
    painter->drawText(QRect(body.right() + Margin, top, width + 1, std::max(PartHeight, line)),
                      Qt::AlignLeft | Qt::AlignVCenter, value);
    // A body at 4 ends at 51; with a value 30 wide, the next body starts at 51 + 8 + 30 + 6 = 95.
    x = body.right() + 2 * Margin + width + 6;
  }
  painter->restore();
}

} // namespace ui
