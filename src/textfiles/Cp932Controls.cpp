#include "textfiles/Cp932Controls.h"

#include <algorithm>

namespace textfiles {

namespace {

// The converter's code point for each of the three bytes.
constexpr char16_t Sub = 0x1A, Fs = 0x1C, Del = 0x7F;

template <typename Map> void mapControls(QString &text, Map map) {
  const auto isSwapped = [](QChar c) { return c == Sub || c == Fs || c == Del; };
  if (std::none_of(text.cbegin(), text.cend(), isSwapped))
    return;
  for (QChar &c : text)
    if (isSwapped(c))
      c = map(c.unicode());
}

} // namespace

void RestoreCp932Controls(QString &decoded) {
  // 1A → U+001C, 1C → U+007F, 7F → U+001A: back to the byte's own value.
  mapControls(decoded, [](char16_t c) { return c == Fs ? Sub : c == Del ? Fs : Del; });
}

void PrepareCp932Controls(QString &text) {
  // U+001A must reach the converter as U+001C to come out as 1A, and so on.
  mapControls(text, [](char16_t c) { return c == Sub ? Fs : c == Fs ? Del : Sub; });
}

} // namespace textfiles
