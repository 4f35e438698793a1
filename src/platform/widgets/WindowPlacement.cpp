/*
 * Tries the corners around the owner's frame in order of preference, pushes each inside the
 * screen, and keeps the one that then hides least of the owner. It works on rectangles alone and
 * touches no window.
 */
#include "platform/widgets/WindowPlacement.h"

#include <algorithm>
#include <array>

namespace platform {

namespace {

// A little air between the two frames.
constexpr int Gap = 8;

// QRect's right() and bottom() are the last pixels inside, hence the + 1: on a screen 0 to 1919, a
// window 400 wide goes no further right than x = 1520.
QPoint insideScreen(QPoint corner, const QSize &size, const QRect &screen) {
  // A window larger than the screen keeps its top-left corner on it.
  corner.setX(std::max(screen.left(), std::min(corner.x(), screen.right() + 1 - size.width())));
  corner.setY(std::max(screen.top(), std::min(corner.y(), screen.bottom() + 1 - size.height())));
  return corner;
}

qint64 coveredArea(const QRect &a, const QRect &b) {
  const QRect both = a.intersected(b);
  return both.isEmpty() ? 0 : qint64(both.width()) * both.height();
}

} // namespace

QPoint PlaceBeside(const QRect &ownerFrame, const QSize &frameSize, const QRect &screen) {
  const std::array<QPoint, 4> wanted{{
      {ownerFrame.right() + 1 + Gap, ownerFrame.top()},
      {ownerFrame.left(), ownerFrame.bottom() + 1 + Gap},
      {ownerFrame.left() - Gap - frameSize.width(), ownerFrame.top()},
      {ownerFrame.left(), ownerFrame.top() - Gap - frameSize.height()},
  }};
  QPoint best;
  qint64 bestCovered = -1;
  for (const QPoint &corner : wanted) {
    const QPoint placed = insideScreen(corner, frameSize, screen);
    const qint64 covered = coveredArea(QRect(placed, frameSize), ownerFrame);
    // Strictly less, so that on a tie the earlier, preferred side stays; -1 means nothing has been
    // tried yet.
    if (bestCovered < 0 || covered < bestCovered) {
      best = placed;
      bestCovered = covered;
    }
    if (covered == 0)
      break;
  }
  return best;
}

} // namespace platform
