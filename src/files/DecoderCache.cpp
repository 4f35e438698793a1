/*
 * Finds out how single characters convert between CP932, UTF-8 and UTF-16, and keeps each answer
 * in a table. Each judging method puts its question to a codec, stores the result in the slot for
 * that byte, pair, sequence or character, and returns it. Byte judgements try a byte as a whole
 * character first and as a lead byte second.
 */
#include "files/DecoderCache.h"

#include "textfiles/Cp932Encoding.h"
#include "textfiles/PlainAscii.h"

#include <QByteArray>
#include <QString>
#include <QStringDecoder>

#include <optional>

namespace files {

namespace {

// The one character that the bytes decode to, followed by a line end, which
// makes a character left unfinished an error; NotText if they are none.
char16_t decodedCharacter(QStringDecoder &decoder, QByteArrayView bytes) {
  // Exactly two units must come back. The CP932 bytes 82 A0 give あ and the line end; a character
  // outside the BMP gives three units and counts as NotText.
  const QString decoded = decoder.decode(bytes.toByteArray() + '\n');
  return !decoder.hasError() && decoded.size() == 2 && decoded[1] == u'\n' ? decoded[0].unicode()
                                                                           : DecoderCache::NotText;
}

// Made anew for each question, as a decoder carries unfinished bytes and its error state into the
// next call.
QStringDecoder cp932Decoder() {
  return QStringDecoder("CP932");
}

// A byte-order mark inside a line is a character of it.
QStringDecoder utf8Decoder() {
  return QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
}

} // namespace

// The byte must be 0x80 or above, as it is the index less 0x80: B1 uses slot 49.
DecoderCache::Cp932Byte DecoderCache::judgeCp932Byte(unsigned char byte) {
  const char alone = char(byte);
  QStringDecoder single = cp932Decoder();
  Cp932Byte &known = cp932Bytes_[byte - 0x80];
  known.judged = true;
  known.character = decodedCharacter(single, QByteArrayView(&alone, 1));
  if (known.character != NotText) {
    known.kind = ByteKind::Single;
    return known;
  }
  // A lead byte alone is held, waiting for its trail.
  QStringDecoder lead = cp932Decoder();
  const QString held = lead.decode(QByteArrayView(&alone, 1));
  known.kind = held.isEmpty() && !lead.hasError() ? ByteKind::Lead : ByteKind::Invalid;
  return known;
}

char16_t DecoderCache::judgeCp932Pair(unsigned char lead, unsigned char trail) {
  // The table is allocated at the first pair. Lead 82 with trail A0 lands at 2 * 256 + 160 = 672.
  if (cp932Pairs_.empty())
    cp932Pairs_.resize(128 * 256);
  char16_t &pair = cp932Pairs_[std::size_t(lead - 0x80) * 256 + trail];
  const char bytes[] = {char(lead), char(trail)};
  QStringDecoder decoder = cp932Decoder();
  pair = decodedCharacter(decoder, QByteArrayView(bytes, 2));
  return pair;
}

DecoderCache::Utf8Character DecoderCache::judgeUtf8Sequence(std::size_t key, QByteArrayView bytes) {
  Utf8Character &character = utf8Characters_[key];
  QStringDecoder decoder = utf8Decoder();
  character.unit = decodedCharacter(decoder, bytes);
  // Stays zero for characters without a code, for plain ASCII bytes and for a trail byte equal to
  // a full stop.
  character.cp932 = 0;
  if (character.unit == NotText)
    return character;
  const Cp932Code code = cp932Code(character.unit);
  const auto lead = static_cast<unsigned char>(code.bytes[0]);
  const auto trail = static_cast<unsigned char>(code.bytes[1]);
  if (code.length == 1 && !textfiles::IsPlainAsciiByte(code.bytes[0]))
    character.cp932 = lead;
  else if (code.length == 2 && !textfiles::IsPlainAsciiByte(code.bytes[0]) && trail != '.')
    character.cp932 = char16_t(lead << 8 | trail);
  return character;
}

quint32 DecoderCache::judgeCp932Code(char16_t unit) {
  const QChar character(unit);
  const std::optional<QByteArray> encoded = textfiles::EncodeCp932(QStringView(&character, 1));
  quint32 &code = cp932Codes_[unit];
  // Packs length, first byte and last byte: あ becomes 0x0282A0. A single byte fills both places,
  // so B1 becomes 0x01B1B1.
  code = encoded && !encoded->isEmpty() && encoded->size() <= 2
             ? quint32(encoded->size()) << 16 |
                   quint32(static_cast<unsigned char>(encoded->front())) << 8 |
                   quint32(static_cast<unsigned char>(encoded->back()))
             : NoCp932Code;
  return code;
}

} // namespace files
