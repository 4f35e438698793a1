/*
 * Fits a label's rectangle to its text by moving the left edge.
 */
#include "ui/common/Geometry.h"

namespace ui::geometry {

QRect AutoSizedRect(const QRect &designed, const QSize &textSize, Qt::Alignment alignment) {
  int left = designed.left();
  // Text 60 wide in a box of 100 shifts 20 centred, 40 right-aligned; wider text shifts left.
  if (alignment & Qt::AlignHCenter)
    left += (designed.width() - textSize.width()) / 2;
  else if (alignment & Qt::AlignRight)
    left += designed.width() - textSize.width();
  return {QPoint(left, designed.top()), textSize};
}

} // namespace ui::geometry
