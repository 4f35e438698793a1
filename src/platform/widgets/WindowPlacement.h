#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace platform {

// Where a window of `frameSize` goes so that it leaves `ownerFrame` free:
// right of it, else below, left or above, each on `screen` (the available
// area), aligned with the owner's top or left edge and pushed inside the
// screen. Where none of these leaves the owner free, the one that covers
// least of it. The top-left corner of the window's frame.
QPoint PlaceBeside(const QRect &ownerFrame, const QSize &frameSize, const QRect &screen);

} // namespace platform
