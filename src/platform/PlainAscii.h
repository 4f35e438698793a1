#pragma once

#include <QByteArrayView>
#include <QStringView>

#include <algorithm>

namespace platform {

// Plain ASCII is the codes 1 to 127: text that reads the same in CP932, UTF-8
// and Latin-1, so it needs no decoder or encoder. NUL is not text. The text
// files, the line ends and the line conversion all decide it here.
constexpr bool IsPlainAscii(char16_t code) {
  return code != 0 && code < 0x80;
}
constexpr bool IsPlainAsciiByte(char byte) {
  return IsPlainAscii(static_cast<unsigned char>(byte));
}

inline bool IsPlainAscii(QByteArrayView bytes) {
  return std::all_of(bytes.begin(), bytes.end(), IsPlainAsciiByte);
}
inline bool IsPlainAscii(QStringView text) {
  return std::all_of(text.begin(), text.end(),
                     [](QChar character) { return IsPlainAscii(character.unicode()); });
}

} // namespace platform
