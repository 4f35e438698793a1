// The whole lines that are not plain, read by the byte structure of CP932
// and UTF-8 with the converter's answers remembered: a Japanese file is
// mostly such lines, and a decoder and an encoder call for each cost four
// times the time of a plain line.
#include "files/LineConverter.h"

#include "textfiles/Cp932Encoding.h"
#include "textfiles/PlainAscii.h"

#include <algorithm>

namespace files {

QByteArrayView LineConverter::convertWholeLine(QByteArrayView line, Rows rows, WholeLine &kind) {
  kind = WholeLine::Converted;
  const bool cp932Copy = input_ == Input::Cp932 && copiesBytes_;
  const bool utf8ToCp932 = input_ == Input::Utf8 && output_ == Output::Cp932;
  if (!cp932Copy && !utf8ToCp932) {
    kind = WholeLine::Unhandled;
    return {};
  }
  refusal_ = Refusal::NotText;
  // A CP932 line's bytes alone tell whether it is text.
  if (cp932Copy && !decodeCp932Line(line, rows)) {
    kind = WholeLine::Refused;
    return {};
  }
  if (cp932Copy && rows == Rows::Drop)
    return {};
  if (!cp932Copy) {
    kind = rows == Rows::Drop ? decodeUtf8Line<Rows::Drop>(line) : decodeUtf8Line<Rows::Keep>(line);
    if (kind != WholeLine::Converted)
      return {};
    // A UTF-8 line whose every character CP932 holds is text whatever its row.
    if (rows == Rows::Drop) {
      if (cp932Known_)
        return {};
      decodeUtf8Line<Rows::Keep>(line);
      if (encodeCp932(QStringView(units_.data(), unitCount_), Rows::Drop) >= 0)
        return {};
    }
  }

  // The rules of AnalyseLine, on the decoded text.
  const char16_t *text = units_.data();
  const qsizetype size = unitCount_;
  const qsizetype leading = LeadingBlanks(text, size);
  const qsizetype trimmed = size - leading - TrailingBlanks(text + leading, size - leading);
  const LineHead reading = ReadLine(text + leading, trimmed);
  const qsizetype cut = qsizetype(reading.length());
  if (reading.recognised()) {
    return rows == Rows::Keep ? valueRow(cut, reading.first(), reading.second()) : QByteArrayView();
  }
  wholeRow_.resize(0);
  if (cp932Copy) {
    // The cut ends at the "." byte, or before the blanks at the end.
    const qsizetype from = leading == 0 ? 0 : blankBytes(text, leading);
    const qsizetype trailing = size - leading - trimmed;
    const qsizetype to =
        reading.length() < trimmed
            ? qsizetype(std::find(line.begin() + from, line.end(), '.') - line.begin())
            : line.size() - (trailing == 0 ? 0 : blankBytes(text + size - trailing, trailing));
    EndNotRecognisedRow(wholeRow_, line.sliced(from, to - from),
                        QByteArrayView(notRecognisedRemark_));
  } else if (cp932Known_ && rows == Rows::Keep) {
    // The cut's bytes, decoded with the line: a "." byte there is the
    // character, as no other character was given an ASCII byte.
    const qsizetype from = cp932Length(text, leading);
    const qsizetype trailing = size - leading - trimmed;
    char *const bytes = cp932Text_.data();
    const qsizetype to = reading.length() < trimmed
                             ? qsizetype(std::find(bytes + from, bytes + cp932Count_, '.') - bytes)
                             : cp932Count_ - cp932Length(text + size - trailing, trailing);
    // The row of EndNotRecognisedRow, made where the cut already is: the
    // remark goes after it, in the room the decoding left.
    std::copy(notRecognisedRemark_.begin(), notRecognisedRemark_.end(), bytes + to);
    return QByteArrayView(bytes + from, to - from + notRecognisedRemark_.size());
  } else {
    const qsizetype encoded = encodeCp932(QStringView(text + leading, cut), rows);
    if (encoded < 0) {
      refusal_ = Refusal::NotWritable;
      kind = WholeLine::Refused;
      return {};
    }
    if (rows == Rows::Keep)
      EndNotRecognisedRow(wholeRow_, QByteArrayView(cp932Text_.data(), encoded),
                          QByteArrayView(notRecognisedRemark_));
  }
  return QByteArrayView(wholeRow_.data(), qsizetype(wholeRow_.size()));
}

// The line's characters into units_ (for Rows::Keep), by the code page's
// structure: plain bytes, single bytes and lead bytes with their trail,
// each as the converter judged it when first met.
bool LineConverter::decodeCp932Line(QByteArrayView line, Rows rows) {
  const qsizetype size = line.size();
  if (units_.size() < std::size_t(size))
    units_.resize(std::size_t(size));
  char16_t *out = units_.data();
  // Checking only, every character goes to the same place.
  const qsizetype step = rows == Rows::Keep ? 1 : 0;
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
    if (cp932ByteKinds_[byte - 0x80] == ByteKind::Unknown)
      judgeCp932Byte(byte);
    switch (cp932ByteKinds_[byte - 0x80]) {
    case ByteKind::Single:
      out[count] = cp932Singles_[byte - 0x80];
      count += step;
      ++at;
      break;
    case ByteKind::Lead: {
      if (at + 1 == size)
        return false;
      const char16_t pair = cp932Pair(byte, static_cast<unsigned char>(line[at + 1]));
      if (pair == NotCp932)
        return false;
      out[count] = pair;
      count += step;
      at += 2;
      break;
    }
    case ByteKind::Unknown:
    case ByteKind::Invalid:
      return false;
    }
  }
  unitCount_ = count;
  return true;
}

void LineConverter::judgeCp932Byte(unsigned char byte) {
  const char bytes[] = {char(byte), '\n'};
  QStringDecoder judge("CP932");
  const QString decoded = judge.decode(QByteArrayView(bytes, 2));
  ByteKind &kind = cp932ByteKinds_[byte - 0x80];
  if (!judge.hasError() && decoded.size() == 2 && decoded[1] == u'\n') {
    kind = ByteKind::Single;
    cp932Singles_[byte - 0x80] = decoded[0].unicode();
    return;
  }
  // A lead byte alone is held, waiting for its trail.
  QStringDecoder alone("CP932");
  const QString held = alone.decode(QByteArrayView(bytes, 1));
  kind = held.isEmpty() && !alone.hasError() ? ByteKind::Lead : ByteKind::Invalid;
}

char16_t LineConverter::judgeCp932Pair(unsigned char lead, unsigned char trail) {
  if (cp932Pairs_.empty())
    cp932Pairs_.resize(128 * 256);
  char16_t &pair = cp932Pairs_[std::size_t(lead - 0x80) * 256 + trail];
  if (pair == 0) {
    const char bytes[] = {char(lead), char(trail), '\n'};
    QStringDecoder judge("CP932");
    const QString decoded = judge.decode(QByteArrayView(bytes, 3));
    pair = !judge.hasError() && decoded.size() == 2 && decoded[1] == u'\n' ? decoded[0].unicode()
                                                                           : NotCp932;
  }
  return pair;
}

// The line's characters into units_ and their CP932 bytes into cp932Text_
// (for Rows::Keep), by UTF-8's structure: a lead byte tells how many
// continuation bytes follow, and the decoder and the encoder judge each
// sequence of two or three bytes when first met. A line with a longer
// sequence (a character beyond U+FFFF) goes the general way.
template <LineConverter::Rows rows>
LineConverter::WholeLine LineConverter::decodeUtf8Line(QByteArrayView line) {
  const qsizetype size = line.size();
  if (rows == Rows::Keep && units_.size() < std::size_t(size))
    units_.resize(std::size_t(size));
  // No character has more CP932 bytes than UTF-8 ones; the row's remark
  // may follow them.
  const std::size_t room = std::size_t(size + notRecognisedRemark_.size());
  if (rows == Rows::Keep && cp932Text_.size() < room)
    cp932Text_.resize(room);
  if (utf8Characters_.empty())
    utf8Characters_.resize(Utf8PairKeys + 0x800);
  const Utf8Character *const known = utf8Characters_.data();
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
        return WholeLine::Refused;
      if constexpr (rows == Rows::Keep) {
        out[count++] = byte;
        cp932[written++] = char(byte);
      }
      ++at;
      continue;
    }
    Utf8Character character{NotUtf8, 0};
    if ((byte & 0xF0) == 0xE0 && at + 2 < size) {
      const unsigned second = bytes[at + 1];
      const unsigned third = bytes[at + 2];
      // Both continuation bytes, 10xxxxxx, in one comparison.
      if (((second & 0xC0) | (third & 0xC0) >> 2) == 0xA0)
        character =
            utf8Sequence(known, line.sliced(at, 3),
                         std::size_t((byte & 0x0F) << 12 | (second & 0x3F) << 6 | (third & 0x3F)));
      at += 3;
    } else if ((byte & 0xE0) == 0xC0 && at + 1 < size && continues(at + 1)) {
      character =
          utf8Sequence(known, line.sliced(at, 2),
                       Utf8PairKeys + std::size_t((byte & 0x1F) << 6 | (bytes[at + 1] & 0x3F)));
      at += 2;
    } else if (byte >= 0xF0) {
      return WholeLine::Unhandled;
    }
    // A sequence that is no character has no CP932 bytes either: one test
    // for the usual character.
    if (character.cp932 == 0) {
      if (character.unit == NotUtf8)
        return WholeLine::Refused;
      unknown = true;
    }
    if constexpr (rows == Rows::Keep) {
      out[count++] = character.unit;
      if (character.cp932 > 0xFF)
        cp932[written++] = char(character.cp932 >> 8);
      cp932[written++] = char(character.cp932 & 0xFF);
    }
  }
  unitCount_ = count;
  cp932Count_ = written;
  cp932Known_ = !unknown;
  return WholeLine::Converted;
}

LineConverter::Utf8Character LineConverter::judgeUtf8Sequence(QByteArrayView bytes,
                                                              std::size_t at) {
  Utf8Character &character = utf8Characters_[at];
  if (character.unit == 0) {
    QStringDecoder judge(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    const QString decoded = judge.decode(bytes.toByteArray() + '\n');
    character.unit = !judge.hasError() && decoded.size() == 2 && decoded[1] == u'\n'
                         ? decoded[0].unicode()
                         : NotUtf8;
    character.cp932 = 0;
    const std::optional<QByteArray> encoded =
        character.unit == NotUtf8 ? std::nullopt : textfiles::EncodeCp932(decoded.first(1));
    if (encoded && encoded->size() == 1 && !textfiles::IsPlainAsciiByte(encoded->front()))
      character.cp932 = static_cast<unsigned char>(encoded->front());
    else if (encoded && encoded->size() == 2 && !textfiles::IsPlainAsciiByte(encoded->front()) &&
             encoded->back() != '.')
      character.cp932 = char16_t(static_cast<unsigned char>(encoded->front()) << 8 |
                                 static_cast<unsigned char>(encoded->back()));
  }
  return character;
}

qsizetype LineConverter::countCp932Length(const char16_t *units, qsizetype count) const {
  qsizetype length = 0;
  for (qsizetype i = 0; i < count; ++i) {
    const char16_t unit = units[i];
    const std::size_t at = unit >= 0x800 ? unit : Utf8PairKeys + unit;
    length += unit >= 0x80 && utf8Characters_[at].cp932 > 0xFF ? 2 : 1;
  }
  return length;
}

// The text's CP932 bytes into cp932Text_ (only checked for Rows::Drop),
// each character's asked of the encoder once; their number, or -1 if a
// character has no place in CP932.
qsizetype LineConverter::encodeCp932(QStringView text, Rows rows) {
  if (cp932Codes_.empty())
    cp932Codes_.resize(0x10000);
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
    quint32 &code = cp932Codes_[unit];
    if (code == 0) {
      const std::optional<QByteArray> encoded = textfiles::EncodeCp932(QStringView(&character, 1));
      code = encoded && !encoded->isEmpty() && encoded->size() <= 2
                 ? quint32(encoded->size()) << 16 |
                       quint32(static_cast<unsigned char>(encoded->front())) << 8 |
                       quint32(static_cast<unsigned char>(encoded->back()))
                 : NoCp932Code;
    }
    if (code == NoCp932Code)
      return -1;
    if (rows == Rows::Drop)
      continue;
    if (code >> 16 == 2)
      *out++ = char(code >> 8 & 0xFF);
    *out++ = char(code & 0xFF);
  }
  return out - begin;
}

} // namespace files
