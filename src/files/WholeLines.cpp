#include "files/WholeLines.h"

#include "files/LineCutter.h"

#include <algorithm>

namespace files {

WholeLines::WholeLines(TextEncoding input, TextEncoding output, ValueRows &rows)
    : cp932Copy_(input == TextEncoding::Cp932 && output == TextEncoding::Cp932),
      utf8ToCp932_(input == TextEncoding::Utf8 && output == TextEncoding::Cp932), rows_(rows) {}

QByteArrayView WholeLines::convert(QByteArrayView line, RowBytes rows, Kind &kind) {
  kind = Kind::Converted;
  if (!cp932Copy_ && !utf8ToCp932_) {
    kind = Kind::Unhandled;
    return {};
  }
  refusal_ = LineRefusal::NotText;
  // A CP932 line's bytes alone tell whether it is text.
  if (cp932Copy_ && !decodeCp932Line(line, rows)) {
    kind = Kind::Refused;
    return {};
  }
  if (cp932Copy_ && rows == RowBytes::Drop)
    return {};
  if (utf8ToCp932_) {
    kind = rows == RowBytes::Drop ? decodeUtf8Line<RowBytes::Drop>(line)
                                  : decodeUtf8Line<RowBytes::Keep>(line);
    if (kind != Kind::Converted)
      return {};
    // A UTF-8 line whose every character CP932 holds is text whatever its row.
    if (rows == RowBytes::Drop) {
      if (cp932Known_)
        return {};
      decodeUtf8Line<RowBytes::Keep>(line);
      if (encodeCp932(QStringView(units_.data(), unitCount_), RowBytes::Drop) >= 0)
        return {};
    }
  }

  const char16_t *const text = units_.data();
  const qsizetype size = unitCount_;
  const LineCutter::WholeCut whole = LineCutter::CutWhole(text, size);
  const LineCutter::Span cut = whole.span;
  if (whole.reading.recognised())
    return rows == RowBytes::Keep ? rows_.row(whole.reading) : QByteArrayView();
  const QByteArrayView remark = rows_.notRecognisedRemark();
  row_.resize(0);
  if (cp932Copy_) {
    // The line's own bytes: the code page has two codes for some characters
    // (ED A1 and FA BD are both 悅), and the encoder writes only one of them.
    const LineCutter::Span bytes = LineCutter::BytesOf(cut, whole.pointSeen, text, size, line, 2);
    EndNotRecognisedRow(row_, line.sliced(bytes.from, bytes.to - bytes.from), remark);
  } else if (cp932Known_ && rows == RowBytes::Keep) {
    // The cut's bytes, decoded with the line: a "." byte there is the
    // character, as no other character was given an ASCII byte.
    char *const cp932 = cp932Text_.data();
    const LineCutter::Span bytes = LineCutter::BytesOf(cut, whole.pointSeen, text, size,
                                                       QByteArrayView(cp932, cp932Count_), 2);
    // The row of EndNotRecognisedRow, made where the cut already is: the
    // remark goes after it, in the room the decoding left.
    std::copy(remark.begin(), remark.end(), cp932 + bytes.to);
    return QByteArrayView(cp932 + bytes.from, bytes.to - bytes.from + remark.size());
  } else {
    const qsizetype encoded = encodeCp932(QStringView(text + cut.from, cut.to - cut.from), rows);
    if (encoded < 0) {
      refusal_ = LineRefusal::NotWritable;
      kind = Kind::Refused;
      return {};
    }
    if (rows == RowBytes::Keep)
      EndNotRecognisedRow(row_, QByteArrayView(cp932Text_.data(), encoded), remark);
  }
  return QByteArrayView(row_.data(), qsizetype(row_.size()));
}

// The line's characters into units_ (for RowBytes::Keep), by the code page's
// structure: plain bytes, single bytes and lead bytes with their trail, each
// as the converter judged it when first met.
bool WholeLines::decodeCp932Line(QByteArrayView line, RowBytes rows) {
  const qsizetype size = line.size();
  if (units_.size() < std::size_t(size))
    units_.resize(std::size_t(size));
  char16_t *out = units_.data();
  // Checking only, every character goes to the same place.
  const qsizetype step = rows == RowBytes::Keep ? 1 : 0;
  qsizetype count = 0;
  for (qsizetype at = 0; at < size;) {
    const auto byte = static_cast<unsigned char>(line[at]);
    if (byte < 0x80) {
      if (byte == 0)
        return false;
      out[count] = byte;
      count += step;
      ++at;
      continue;
    }
    switch (cache_.cp932ByteKind(byte)) {
    case DecoderCache::ByteKind::Single:
      out[count] = cache_.cp932Single(byte);
      count += step;
      ++at;
      break;
    case DecoderCache::ByteKind::Lead: {
      if (at + 1 == size)
        return false;
      const char16_t pair = cache_.cp932Pair(byte, static_cast<unsigned char>(line[at + 1]));
      if (pair == DecoderCache::NotText)
        return false;
      out[count] = pair;
      count += step;
      at += 2;
      break;
    }
    case DecoderCache::ByteKind::Invalid:
      return false;
    }
  }
  unitCount_ = count;
  return true;
}

// The line's characters into units_ and their CP932 bytes into cp932Text_
// (for RowBytes::Keep), by UTF-8's structure: a lead byte tells how many
// continuation bytes follow, and the cache gives what each sequence of two or
// three bytes is. A line with a longer sequence (a character beyond U+FFFF)
// goes the general way.
template <RowBytes rows> WholeLines::Kind WholeLines::decodeUtf8Line(QByteArrayView line) {
  const qsizetype size = line.size();
  if (rows == RowBytes::Keep && units_.size() < std::size_t(size))
    units_.resize(std::size_t(size));
  // No character has more CP932 bytes than UTF-8 ones; the row's remark
  // may follow them.
  const std::size_t room = std::size_t(size + rows_.notRecognisedRemark().size());
  if (rows == RowBytes::Keep && cp932Text_.size() < room)
    cp932Text_.resize(room);
  const DecoderCache::Utf8Character *const known = cache_.utf8Answers();
  const auto *bytes = reinterpret_cast<const unsigned char *>(line.data());
  const auto continues = [bytes](qsizetype at) { return (bytes[at] & 0xC0) == 0x80; };
  char16_t *const out = units_.data();
  char *const cp932 = cp932Text_.data();
  qsizetype count = 0;
  qsizetype written = 0;
  bool unknown = false;
  for (qsizetype at = 0; at < size;) {
    const unsigned char byte = bytes[at];
    if (byte < 0x80) {
      if (byte == 0)
        return Kind::Refused;
      if constexpr (rows == RowBytes::Keep) {
        out[count++] = byte;
        cp932[written++] = char(byte);
      }
      ++at;
      continue;
    }
    DecoderCache::Utf8Character character{DecoderCache::NotText, 0};
    if ((byte & 0xF0) == 0xE0 && at + 2 < size) {
      const unsigned second = bytes[at + 1];
      const unsigned third = bytes[at + 2];
      // Both continuation bytes, 10xxxxxx, in one comparison.
      if (((second & 0xC0) | (third & 0xC0) >> 2) == 0xA0)
        character = cache_.utf8Character(known, DecoderCache::Utf8Key(byte, second, third),
                                         line.sliced(at, 3));
      at += 3;
    } else if ((byte & 0xE0) == 0xC0 && at + 1 < size && continues(at + 1)) {
      character = cache_.utf8Character(known, DecoderCache::Utf8Key(byte, bytes[at + 1]),
                                       line.sliced(at, 2));
      at += 2;
    } else if (byte >= 0xF0) {
      return Kind::Unhandled;
    }
    // A sequence that is no character has no CP932 bytes either: one test
    // for the usual character.
    if (character.cp932 == 0) {
      if (character.unit == DecoderCache::NotText)
        return Kind::Refused;
      unknown = true;
    }
    if constexpr (rows == RowBytes::Keep) {
      out[count++] = character.unit;
      if (character.cp932 > 0xFF)
        cp932[written++] = char(character.cp932 >> 8);
      cp932[written++] = char(character.cp932 & 0xFF);
    }
  }
  unitCount_ = count;
  cp932Count_ = written;
  cp932Known_ = !unknown;
  return Kind::Converted;
}

// The text's CP932 bytes into cp932Text_ (only checked for RowBytes::Drop),
// each character's as the cache gives them; their number, or -1 if a
// character has no place in CP932.
qsizetype WholeLines::encodeCp932(QStringView text, RowBytes rows) {
  if (cp932Text_.size() < std::size_t(2 * text.size()))
    cp932Text_.resize(std::size_t(2 * text.size()));
  char *const begin = cp932Text_.data();
  char *out = begin;
  for (const QChar character : text) {
    const char16_t unit = character.unicode();
    if (unit < 0x80) {
      *out++ = char(unit);
      continue;
    }
    const DecoderCache::Cp932Code code = cache_.cp932Code(unit);
    if (code.length == 0)
      return -1;
    if (rows == RowBytes::Drop)
      continue;
    out = std::copy_n(code.bytes.begin(), code.length, out);
  }
  return out - begin;
}

} // namespace files
