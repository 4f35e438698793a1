#pragma once

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <QByteArrayView>
#include <QStringView>

#include <algorithm>

namespace textfiles {

// Plain ASCII is the codes 1 to 127: text that reads the same in CP932, UTF-8
// and Latin-1, so it needs no decoder or encoder. NUL is not text. The text
// files, the line ends and the line conversion all decide it here.
constexpr bool IsPlainAscii(char16_t code) {
  return code != 0 && code < 0x80;
}
constexpr bool IsPlainAsciiByte(char byte) {
  return IsPlainAscii(static_cast<unsigned char>(byte));
}

#if defined(__SSE2__)
// The same rule for sixteen bytes at once: one bit for each byte that is not
// plain ASCII, its high bit for 0x80 and above, and NUL.
inline unsigned NotPlainAsciiBits(__m128i bytes) {
  return static_cast<unsigned>(
      _mm_movemask_epi8(_mm_or_si128(bytes, _mm_cmpeq_epi8(bytes, _mm_setzero_si128()))));
}
#endif

inline bool IsPlainAscii(QByteArrayView bytes) {
  const char *from = bytes.begin();
  const char *end = bytes.end();
#if defined(__SSE2__)
  for (; end - from >= 16; from += 16)
    if (NotPlainAsciiBits(_mm_loadu_si128(reinterpret_cast<const __m128i *>(from))) != 0)
      return false;
#endif
  return std::all_of(from, end, IsPlainAsciiByte);
}
inline bool IsPlainAscii(QStringView text) {
  return std::all_of(text.begin(), text.end(),
                     [](QChar character) { return IsPlainAscii(character.unicode()); });
}

} // namespace textfiles
