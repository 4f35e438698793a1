#include "ui/WindowIcon.h"

#include <QPixmap>

#include <array>

// Resources of a static library are linked in only when named.
static void InitialiseIconResources() {
  Q_INIT_RESOURCE(ohmira);
}

namespace ui {

QIcon WindowIcon() {
  InitialiseIconResources();
  QIcon icon;
  // Up to 128 pixels keeps a task-bar icon sharp at twice the scale; the
  // 256-pixel one is the desktop's, from the installed icon theme, and
  // decoding it here would be most of the icon's share of the start-up.
  // Naming the format spares the probing of every image plug-in.
  for (int size : std::array{16, 24, 32, 48, 64, 128})
    icon.addPixmap(QPixmap(QStringLiteral(":/icons/ohmira-%1.png").arg(size), "PNG"));
  return icon;
}

} // namespace ui
