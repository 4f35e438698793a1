#pragma once

namespace ui {

// Installs the program's own accessible interfaces for screen readers: the
// main window without its drawing, the band buttons and checkable cells,
// named lists, the About window's links and the status bar's text. Call
// before the first widget is made; calling it again does nothing.
void InstallAccessibleInterfaces();

} // namespace ui
