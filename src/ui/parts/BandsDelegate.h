#pragma once

#include "marking/MarkingColours.h"

#include <QStyledItemDelegate>

#include <vector>

class QPainter;

namespace ui::parts {

// Draws a row's colour bands as a small resistor body, then the colours in
// words, so that the bands read in black and white too.
class BandsDelegate : public QStyledItemDelegate {
  Q_OBJECT

public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter *painter, const QStyleOptionViewItem &option,
             const QModelIndex &index) const override;
  QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

// The body with its bands in `area`: the tolerance band set apart by a wider
// gap, precision parts (five or six bands) on a blue body, others on beige.
void PaintBands(QPainter &painter, const QRectF &area,
                const std::vector<marking::MarkingColour> &colours);

} // namespace ui::parts
