/*
 * Turns a Qt key press into a Windows key code by trying tables in order: keypad, main keys, then
 * the physical key position. The event overload gathers the arguments and calls the other; a key
 * found nowhere gives NoKeyCode.
 */
#include "ui/WindowsKeyCode.h"

#include <QGuiApplication>
#include <QKeyEvent>

namespace ui {

namespace {

// Both ends of a range count, and the first matching range wins. With firstQtKey 100 and firstCode
// 20, key 103 gives 20 + 3 = 23.
template <std::size_t N>
std::optional<int> Lookup(const std::array<KeyRange, N> &table, int qtKey) {
  for (const KeyRange &range : table)
    if (qtKey >= range.firstQtKey && qtKey <= range.lastQtKey)
      return range.firstCode + (qtKey - range.firstQtKey);
  return std::nullopt;
}

// Only these platforms put an XKB keycode into nativeScanCode().
bool PlatformGivesXkbKeycodes() {
  const QString platform = QGuiApplication::platformName();
  return platform == u"xcb" || platform.startsWith(u"wayland");
}

} // namespace

int WindowsKeyCode(int qtKey, Qt::KeyboardModifiers modifiers, unsigned xkbKeycode) {
  // Qt gives a keypad digit the same key value as the main one, so only the modifier tells them
  // apart. A keypad key missing from this table still goes on to the main one.
  if (modifiers & Qt::KeypadModifier)
    if (const auto code = Lookup(KeypadKeyCodes, qtKey))
      return *code;
  if (const auto code = Lookup(MainKeyCodes, qtKey))
    return *code;
  for (const XkbKey &key : XkbPositionCodes)
    if (key.keycode == xkbKeycode)
      return key.code;
  return NoKeyCode;
}

int WindowsKeyCode(const QKeyEvent &event) {
  // Elsewhere the scan code has another meaning and could match a wrong position; 0 is below 8,
  // the lowest X keycode.
  const unsigned xkbKeycode = PlatformGivesXkbKeycodes() ? event.nativeScanCode() : 0;
  return WindowsKeyCode(event.key(), event.modifiers(), xkbKeycode);
}

} // namespace ui
