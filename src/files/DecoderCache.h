#pragma once

#include <QByteArrayView>
#include <QtGlobal>

#include <array>
#include <cstddef>
#include <vector>

namespace files {

// The remembered answers of Qt's converters for the characters of value
// files: what each CP932 byte and pair and each UTF-8 sequence of two or
// three bytes decodes to, and the CP932 bytes of each character. Each is
// asked of the converter once, when first met (a Japanese file meets a few
// thousand), so that a line needs no converter call of its own; the
// converters judge, this only remembers, never a table of our own. Memory is
// bounded: fixed tables, about 600 KiB together, each made when first needed.
class DecoderCache {
public:
  // The character of bytes that are none: a noncharacter, never decoded.
  static constexpr char16_t NotText = 0xFFFF;

  // What a CP932 byte of 0x80 or above is on its own.
  enum class ByteKind : unsigned char { Single, Lead, Invalid };
  ByteKind cp932ByteKind(unsigned char byte) {
    const Cp932Byte known = cp932Bytes_[byte - 0x80];
    return known.judged ? known.kind : judgeCp932Byte(byte).kind;
  }
  // The character of a single byte (ByteKind::Single).
  char16_t cp932Single(unsigned char byte) const { return cp932Bytes_[byte - 0x80].character; }
  // The character of a lead byte and its trail, or NotText.
  char16_t cp932Pair(unsigned char lead, unsigned char trail) {
    const std::size_t at = std::size_t(lead - 0x80) * 256 + trail;
    const char16_t pair = at < cp932Pairs_.size() ? cp932Pairs_[at] : char16_t(0);
    return pair != 0 ? pair : judgeCp932Pair(lead, trail);
  }

  // A UTF-8 sequence's character (NotText for none) and that character's
  // CP932 bytes, the lead byte above the trail for a pair: 0 where the
  // character has none, or bytes of another form (an ASCII byte, a "."
  // trail, more than two), which the encoder then writes, so that the "."
  // and blank bytes of a row are those characters.
  struct Utf8Character {
    char16_t unit;
    char16_t cp932;
  };
  // A sequence's place among the answers, by the value of its bits: the
  // three-byte ones first and then the two-byte ones, so that an overlong
  // form never meets the short form of the same value. The bytes after the
  // lead are continuation bytes, 10xxxxxx.
  static constexpr std::size_t Utf8Key(unsigned lead, unsigned second, unsigned third) {
    return std::size_t((lead & 0x0F) << 12 | (second & 0x3F) << 6 | (third & 0x3F));
  }
  static constexpr std::size_t Utf8Key(unsigned lead, unsigned second) {
    return Utf8PairKeys + std::size_t((lead & 0x1F) << 6 | (second & 0x3F));
  }
  // The answers by key, made on first use: read them with utf8Character(),
  // the table held by the caller across a line, as the row's bytes written
  // meanwhile might otherwise make the compiler fetch it for each character.
  const Utf8Character *utf8Answers() {
    if (utf8Characters_.empty())
      utf8Characters_.resize(Utf8PairKeys + 0x800);
    return utf8Characters_.data();
  }
  // The answer for the sequence `bytes` at `key`.
  Utf8Character utf8Character(const Utf8Character *answers, std::size_t key, QByteArrayView bytes) {
    const Utf8Character character = answers[key];
    return character.unit != 0 ? character : judgeUtf8Sequence(key, bytes);
  }

  // The CP932 bytes of a character as EncodeCp932 writes them (look-alikes
  // mapped, the control characters kept): one or two, or none (length 0)
  // where the code page has no place for it.
  struct Cp932Code {
    int length;
    std::array<char, 2> bytes;
  };
  Cp932Code cp932Code(char16_t unit) {
    if (cp932Codes_.empty())
      cp932Codes_.resize(0x10000);
    const quint32 code = cp932Codes_[unit];
    return unpack(code != 0 ? code : judgeCp932Code(unit));
  }

private:
  struct Cp932Byte {
    bool judged;
    ByteKind kind;
    char16_t character;
  };
  static constexpr std::size_t Utf8PairKeys = 0x10000;
  // A character's CP932 bytes packed: their number above the lead and the
  // trail (the one byte twice); 0 for not yet asked.
  static constexpr quint32 NoCp932Code = 1;
  static Cp932Code unpack(quint32 code) {
    if (code == NoCp932Code)
      return {0, {}};
    return {int(code >> 16), {char(code >> 8 & 0xFF), char(code & 0xFF)}};
  }

  Cp932Byte judgeCp932Byte(unsigned char byte);
  char16_t judgeCp932Pair(unsigned char lead, unsigned char trail);
  Utf8Character judgeUtf8Sequence(std::size_t key, QByteArrayView bytes);
  quint32 judgeCp932Code(char16_t unit);

  std::array<Cp932Byte, 128> cp932Bytes_{};
  // By lead and trail; 0 for not yet asked.
  std::vector<char16_t> cp932Pairs_;
  // By Utf8Key(); a unit of 0 for not yet asked.
  std::vector<Utf8Character> utf8Characters_;
  std::vector<quint32> cp932Codes_;
};

} // namespace files
