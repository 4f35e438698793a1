#include "ui/main/WindowsKeyCode.h"

#include "ui/main/KeyPositions.h"

#include <QKeyEvent>

#include <algorithm>
#include <span>

namespace ui {

namespace {

using platform::KeyPositionSource;

template <std::size_t N>
std::optional<int> Lookup(const std::array<KeyRange, N> &table, int qtKey) {
  for (const KeyRange &range : table)
    if (qtKey >= range.firstQtKey && qtKey <= range.lastQtKey)
      return range.firstCode + (qtKey - range.firstQtKey);
  return std::nullopt;
}

std::span<const KeyPosition> PositionTable(KeyPositionSource source) {
  switch (source) {
  case KeyPositionSource::XkbKeycode:
    return XkbKeyPositions;
  case KeyPositionSource::WindowsVirtualKey:
    return WindowsKeyPositions;
  case KeyPositionSource::MacVirtualKey:
    return MacKeyPositions;
  case KeyPositionSource::None:
    break;
  }
  return {};
}

// The key's own code in the event, or 0 where it carries none.
unsigned NativeCode(const QKeyEvent &event, KeyPositionSource source) {
  switch (source) {
  case KeyPositionSource::XkbKeycode:
    return event.nativeScanCode();
  case KeyPositionSource::WindowsVirtualKey:
  case KeyPositionSource::MacVirtualKey:
    return event.nativeVirtualKey();
  case KeyPositionSource::None:
    break;
  }
  return 0;
}

std::optional<int> ByPosition(KeyPositionSource source, unsigned nativeCode, bool typesText) {
  for (const KeyPosition &position : PositionTable(source))
    if (position.nativeCode == nativeCode && (typesText || !position.keypad))
      return position.code;
  return std::nullopt;
}

constexpr int FullStopCode = 190;

// The codes that go by position wherever the position is known.
bool IsPositionCode(int code) {
  return std::any_of(WindowsKeyPositions.begin(), WindowsKeyPositions.end(),
                     [code](const KeyPosition &position) { return position.code == code; });
}

} // namespace

int WindowsKeyCode(int qtKey, Qt::KeyboardModifiers modifiers) {
  if (modifiers & Qt::KeypadModifier)
    if (const auto code = Lookup(KeypadKeyCodes, qtKey))
      return *code;
  if (const auto code = Lookup(MainKeyCodes, qtKey))
    return *code;
  return NoKeyCode;
}

int WindowsKeyCode(const QKeyEvent &event, KeyPositionSource positions) {
  const unsigned nativeCode = NativeCode(event, positions);
  if (nativeCode != 0)
    if (const auto code = ByPosition(positions, nativeCode, !event.text().isEmpty()))
      return *code;
  const int code = WindowsKeyCode(event.key(), event.modifiers());
  // Where the event names its key, a digit typed by another key is no digit
  // key. A "." typed by another key is still the full stop: no other command
  // means "." and AZERTY types it with Shift on the semicolon key, the key
  // Windows itself names the full stop there.
  if (nativeCode != 0 && IsPositionCode(code) && code != FullStopCode)
    return NoKeyCode;
  return code;
}

} // namespace ui
