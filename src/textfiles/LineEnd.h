#pragma once

#include "textfiles/PlainAscii.h"

#include <bit>

namespace textfiles {

// Where a line ends in [from, end): at its first CR or LF, or at end when
// there is none. `plain` tells whether the bytes before it are plain ASCII
// (IsPlainAscii), text that needs no decoding.
struct LineEnd {
  const char *position;
  bool plain;
};

// Sixteen bytes at a time where SSE2 is there: a search byte by byte was the
// largest cost of reading a file of short lines.
inline LineEnd FindLineEnd(const char *from, const char *end) {
  bool plain = true;
#if defined(__SSE2__)
  const __m128i lf = _mm_set1_epi8('\n');
  const __m128i cr = _mm_set1_epi8('\r');
  for (; end - from >= 16; from += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(from));
    const auto ends = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(bytes, lf), _mm_cmpeq_epi8(bytes, cr))));
    const unsigned odd = NotPlainAsciiBits(bytes);
    if (ends != 0) {
      const int at = std::countr_zero(ends);
      return {from + at, plain && (odd & ((1u << at) - 1)) == 0};
    }
    plain = plain && odd == 0;
  }
#endif
  for (; from != end; ++from) {
    const auto byte = static_cast<unsigned char>(*from);
    if (byte == '\n' || byte == '\r')
      break;
    plain = plain && IsPlainAscii(byte);
  }
  return {from, plain};
}

} // namespace textfiles
