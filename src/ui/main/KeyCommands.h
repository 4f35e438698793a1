#pragma once

namespace ui {

class MainWindow;

// The keyboard commands of the band buttons and the grid cells: digits and
// the point go into the value box without moving the focus, Backspace and
// Delete clear it, Enter converts, O K M G and F5–F8 choose the unit, F1–F4
// step the bands, Esc quits, and the Menu key and F10 open the file menu
// without the mouse. `windowsKeyCode` is a Windows virtual-key code;
// Shift and Ctrl are not looked at. Returns whether the key is a command.
bool HandleKey(MainWindow &window, int windowsKeyCode);

} // namespace ui
