#pragma once

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <QByteArrayView>
#include <QStringView>

#include <algorithm>
#include <cstdint>
#include <cstring>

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

namespace detail {
// The same rule for the bytes of a word, as a short line mostly is: a byte of
// 0x80 and above has its high bit set, and a NUL byte sets it in the word
// less one in each byte, where the byte's own high bit is clear.
template <typename Word> bool IsPlainWord(const char *at) {
  constexpr Word Ones = Word(0x0101010101010101), HighBits = Word(0x8080808080808080);
  Word bytes;
  std::memcpy(&bytes, at, sizeof bytes);
  return ((((bytes - Ones) & ~bytes) | bytes) & HighBits) == 0;
}
} // namespace detail

inline bool IsPlainAscii(QByteArrayView bytes) {
  const char *from = bytes.begin();
  const char *end = bytes.end();
#if defined(__SSE2__)
  for (; end - from >= 16; from += 16)
    if (NotPlainAsciiBits(_mm_loadu_si128(reinterpret_cast<const __m128i *>(from))) != 0)
      return false;
#endif
  // The rest in words of eight bytes, the last two, or the two of four
  // bytes of a short line, may overlap.
  for (; end - from > 16; from += 8)
    if (!detail::IsPlainWord<std::uint64_t>(from))
      return false;
  if (end - from >= 8)
    return detail::IsPlainWord<std::uint64_t>(from) && detail::IsPlainWord<std::uint64_t>(end - 8);
  if (end - from >= 4)
    return detail::IsPlainWord<std::uint32_t>(from) && detail::IsPlainWord<std::uint32_t>(end - 4);
  return std::all_of(from, end, IsPlainAsciiByte);
}
inline bool IsPlainAscii(QStringView text) {
  return std::all_of(text.begin(), text.end(),
                     [](QChar character) { return IsPlainAscii(character.unicode()); });
}

} // namespace textfiles
