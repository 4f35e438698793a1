#pragma once

#include "files/DecoderCache.h"
#include "files/LineConversion.h"
#include "files/ValueRows.h"

#include <QByteArrayView>
#include <QStringView>

#include <vector>

namespace files {

// A whole line that is not plain, read by the byte structure of CP932 or
// UTF-8 with the converter's answers remembered (DecoderCache): a Japanese
// file is mostly such lines, and a decoder and an encoder call for each cost
// four times the time of a plain line. It takes a CP932 line whose row is
// CP932, which copies the line's own bytes, and a UTF-8 line whose row is
// CP932, whose characters' CP932 bytes the cache gives; other lines, and a
// UTF-8 line with a character beyond U+FFFF, it leaves to LinePieces.
class WholeLines {
public:
  WholeLines(TextEncoding input, TextEncoding output, ValueRows &rows);
  WholeLines(const WholeLines &) = delete;
  WholeLines &operator=(const WholeLines &) = delete;

  enum class Kind { Unhandled, Refused, Converted };
  // The row comes back in registers, not through memory: its two halves
  // stored apart and read as one stalled the caller.
  QByteArrayView convert(QByteArrayView line, RowBytes rows, Kind &kind);
  LineRefusal refusal() const { return refusal_; }

private:
  bool decodeCp932Line(QByteArrayView line, RowBytes rows);
  template <RowBytes rows> Kind decodeUtf8Line(QByteArrayView line);
  qsizetype encodeCp932(QStringView text, RowBytes rows);

  bool cp932Copy_;
  bool utf8ToCp932_;
  ValueRows &rows_;
  DecoderCache cache_;
  LineRefusal refusal_ = LineRefusal::NotText;
  // The characters of the line.
  std::vector<char16_t> units_;
  qsizetype unitCount_ = 0;
  // The CP932 bytes of the UTF-8 line just decoded for its row, if every
  // character has them in the cache (cp932Known_); else those of its cut.
  std::vector<char> cp932Text_;
  qsizetype cp932Count_ = 0;
  bool cp932Known_ = false;
  // The row, where it is not made in cp932Text_.
  std::vector<char> row_;
};

} // namespace files
