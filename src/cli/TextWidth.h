#pragma once

#include <QString>

namespace cli {

// Columns a character takes in a terminal: CJK characters take two.
inline qsizetype DisplayWidth(QChar c) {
  return c.unicode() >= 0x1100 ? 2 : 1;
}

inline qsizetype DisplayWidth(const QString &text) {
  qsizetype width = 0;
  for (QChar c : text)
    width += DisplayWidth(c);
  return width;
}

} // namespace cli
