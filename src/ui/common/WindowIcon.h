#pragma once

#include <QIcon>

namespace ui {

// The icon of both windows: the program's own resistor drawing.
QIcon WindowIcon();

} // namespace ui
