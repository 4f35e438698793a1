#pragma once

#include <QString>

namespace cli {

// Columns a character takes in a terminal: the wide characters of East
// Asian scripts and the full-width forms take two; the rest, ‹›, Ω and ∥
// among them, one.
inline qsizetype DisplayWidth(QChar c) {
  const char16_t u = c.unicode();
  const auto in = [u](char16_t first, char16_t last) { return u >= first && u <= last; };
  return in(0x1100, 0x115F) || in(0x2E80, 0xA4CF) || in(0xAC00, 0xD7A3) || in(0xF900, 0xFAFF) ||
                 in(0xFE30, 0xFE4F) || in(0xFF00, 0xFF60) || in(0xFFE0, 0xFFE6)
             ? 2
             : 1;
}

inline qsizetype DisplayWidth(const QString &text) {
  qsizetype width = 0;
  for (QChar c : text)
    width += DisplayWidth(c);
  return width;
}

} // namespace cli
