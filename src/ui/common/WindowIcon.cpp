/*
 * Builds a new icon on each call from the compiled-in pixels, one pixmap per size.
 */
#include "ui/common/WindowIcon.h"

#include "ui/common/WindowIconPixels.h"

#include <QImage>
#include <QPixmap>

namespace ui {

QIcon WindowIcon() {
  QIcon icon;
  // Rows are packed at four bytes a pixel: a 16-pixel image has a 64-byte stride.
  for (const IconPixels &image : WindowIconPixels())
    icon.addPixmap(QPixmap::fromImage(QImage(reinterpret_cast<const uchar *>(image.pixels),
                                             image.size, image.size, image.size * 4,
                                             QImage::Format_ARGB32_Premultiplied)));
  return icon;
}

} // namespace ui
