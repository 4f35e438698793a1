#pragma once

// The keyboard commands are defined over Windows virtual-key codes; Qt names
// keys by the character they type. These tables translate.

#include "platform/Platform.h"

#include <Qt>

#include <array>
#include <optional>

class QKeyEvent;

namespace ui {

struct KeyRange {
  int firstQtKey;
  int lastQtKey;
  int firstCode; // virtual-key code of firstQtKey; the range maps one to one
};

inline constexpr int NoKeyCode = 0;

// Keys of the main keyboard, and keypad keys that type no digit (Enter, and
// the navigation keys with Num Lock off, which Windows also reports as such).
inline constexpr std::array<KeyRange, 24> MainKeyCodes{{
    {Qt::Key_Backspace, Qt::Key_Backspace, 8},
    {Qt::Key_Tab, Qt::Key_Tab, 9},
    {Qt::Key_Backtab, Qt::Key_Backtab, 9},
    {Qt::Key_Return, Qt::Key_Return, 13},
    {Qt::Key_Enter, Qt::Key_Enter, 13},
    {Qt::Key_Shift, Qt::Key_Shift, 16},
    {Qt::Key_Control, Qt::Key_Control, 17},
    {Qt::Key_Alt, Qt::Key_Alt, 18},
    {Qt::Key_Escape, Qt::Key_Escape, 27},
    {Qt::Key_Space, Qt::Key_Space, 32},
    {Qt::Key_PageUp, Qt::Key_PageDown, 33},
    {Qt::Key_End, Qt::Key_End, 35},
    {Qt::Key_Home, Qt::Key_Home, 36},
    {Qt::Key_Left, Qt::Key_Down, 37}, // left, up, right, down
    {Qt::Key_Insert, Qt::Key_Insert, 45},
    {Qt::Key_Delete, Qt::Key_Delete, 46},
    {Qt::Key_0, Qt::Key_9, 48},
    {Qt::Key_A, Qt::Key_Z, 65},
    {Qt::Key_Menu, Qt::Key_Menu, 93}, // the application (context menu) key
    {Qt::Key_F1, Qt::Key_F24, 112},
    {Qt::Key_Comma, Qt::Key_Comma, 188},
    {Qt::Key_Minus, Qt::Key_Minus, 189},
    {Qt::Key_Period, Qt::Key_Period, 190},
    {Qt::Key_Slash, Qt::Key_Slash, 191},
}};

// Keys that carry Qt::KeypadModifier. The decimal key types "," in some
// locales; Windows calls it the decimal key either way.
inline constexpr std::array<KeyRange, 7> KeypadKeyCodes{{
    {Qt::Key_0, Qt::Key_9, 96},
    {Qt::Key_Asterisk, Qt::Key_Asterisk, 106},
    {Qt::Key_Plus, Qt::Key_Plus, 107},
    {Qt::Key_Minus, Qt::Key_Minus, 109},
    {Qt::Key_Period, Qt::Key_Period, 110},
    {Qt::Key_Comma, Qt::Key_Comma, 110},
    {Qt::Key_Slash, Qt::Key_Slash, 111},
}};

// The virtual-key code of a Qt key (what the layout types), or NoKeyCode.
int WindowsKeyCode(int qtKey, Qt::KeyboardModifiers modifiers);
// The virtual-key code of a key event: the digit row, the keypad and the
// full stop key by the key itself where `positions` says the event names it
// (KeyPositions.h), every other key, and every key where the event names
// none, by what it types.
int WindowsKeyCode(const QKeyEvent &event, platform::KeyPositionSource positions);

} // namespace ui
