#include "ui/WindowIcon.h"

#include <array>

// Resources of a static library are linked in only when named.
static void InitialiseIconResources() {
  Q_INIT_RESOURCE(ohmira);
}

namespace ui {

QIcon WindowIcon() {
  InitialiseIconResources();
  QIcon icon;
  // The large sizes keep the icon sharp on high-density screens.
  for (int size : std::array{16, 24, 32, 48, 64, 128, 256})
    icon.addFile(QStringLiteral(":/icons/ohmira-%1.png").arg(size), QSize(size, size));
  return icon;
}

} // namespace ui
