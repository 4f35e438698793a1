#pragma once

#include "files/LineAnalysis.h"
#include "textfiles/PlainAscii.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>

#include <array>
#include <optional>
#include <vector>

namespace files {

// Turns the raw bytes of a value line, CP932 or UTF-8, into the bytes of its
// result row, CP932 as the window writes them or UTF-8 when asked. Plain ASCII lines, nearly all
// lines of a value file, are read as bytes and answered from rows encoded once; any other line goes
// through the decoder. Either way the rules are those of AnalyseLine.
//
// A line may come in pieces of any size, so that one of any length takes no
// more memory than a piece: only its first characters and its length before
// the first "." decide the row, and the text of a line that is not
// recognised is copied through piece by piece (as its own bytes where the
// row's encoding is the line's). Bytes that are not text are refused in the piece they come in.
class LineConverter {
public:
  // The encoding of the lines, and of the rows: CP932 as the window writes
  // them, or UTF-8 for the command line when asked.
  enum class Input { Cp932, Utf8 };
  enum class Output { Cp932, Utf8 };
  // Why isText() or convert() last refused a line: bytes that are not text
  // in the input's encoding, or characters of a UTF-8 line that the CP932
  // row cannot hold.
  enum class Refusal { NotText, NotWritable };

  explicit LineConverter(Input input = Input::Cp932, Output output = Output::Cp932);
  // The converters' state points back at them, so they never move.
  LineConverter(const LineConverter &) = delete;
  LineConverter &operator=(const LineConverter &) = delete;

  // Whether the line is text: no NUL byte and nothing the decoder rejects.
  // Such a line would not come back unchanged from a rewrite. A UTF-8 line
  // must also give a row that CP932 can hold. A line in pieces is given
  // piece by piece, `endsLine` set for its last; each answer covers the
  // pieces so far.
  bool isText(QByteArrayView piece, bool endsLine = true) {
    return convertPiece(piece, endsLine, Rows::Drop).has_value();
  }
  // The row's bytes, valid until the next call; nothing if the line is not
  // text. For a line in pieces, the bytes of the row that this piece gives
  // (maybe none): the row is whole after the line's last piece.
  std::optional<QByteArrayView> convert(QByteArrayView piece, bool endsLine = true) {
    // Inline for a plain value, the line that nearly every line of a file is.
    if (endsLine && !inLine_) {
      const QByteArrayView value = TrimAsciiBlanks(piece);
      const qsizetype digits = PlainValueDigits(value);
      if (digits > 0 && digits <= LongestValueLine)
        return valueRow(digits, digit(value[0]), digits == 1 ? 0 : digit(value[1]));
    }
    return convertPiece(piece, endsLine, Rows::Keep);
  }
  QByteArrayView header() const { return header_; }
  Input input() const { return input_; }
  Refusal refusal() const { return refusal_; }

  // The number of digits of a plain value line: digits up to the line's end
  // or its first ".", which only plain ASCII (no NUL) may follow. 0 for any
  // other line.
  static qsizetype PlainValueDigits(QByteArrayView line) {
    const qsizetype size = line.size();
    qsizetype digits = 0;
    while (digits < size && static_cast<unsigned char>(line[digits] - '0') < 10)
      ++digits;
    if (digits == size)
      return digits;
    if (line[digits] != '.')
      return 0;
    return textfiles::IsPlainAscii(line.sliced(digits + 1)) ? digits : 0;
  }

  // The line without the spaces and tabs at its ends (IsLineBlank): bytes
  // of their own in both encodings, never part of another character.
  static QByteArrayView TrimAsciiBlanks(QByteArrayView line) {
    line = line.sliced(LeadingBlanks(line.data(), line.size()));
    return line.chopped(TrailingBlanks(line.data(), line.size()));
  }

private:
  // Whether the row's bytes are wanted, or only whether the line is text.
  enum class Rows { Keep, Drop };
  static constexpr int DigitCount = 10;
  static int digit(char c) { return c - '0'; }
  // A recognised line's row depends only on its length and its two digits.
  static constexpr std::size_t rowIndex(qsizetype length, int first, int second) {
    return std::size_t((length - 1) * DigitCount * DigitCount + first * DigitCount + second);
  }

  // The row of a recognised reading, encoded on its first use: the count
  // before the question needs none, and a small file only a few.
  QByteArrayView valueRow(qsizetype length, int first, int second) {
    QByteArray &row = valueRows_[rowIndex(length, first, second)];
    if (row.isEmpty())
      encodeValueRow(row, length, first, second);
    return row;
  }
  void encodeValueRow(QByteArray &row, qsizetype length, int first, int second);
  std::optional<QByteArrayView> convertPiece(QByteArrayView piece, bool endsLine, Rows rows);
  // A line in pieces, or one that convertWholeLine() leaves.
  std::optional<QByteArrayView> convertInPieces(QByteArrayView piece, bool endsLine, Rows rows);
  // A whole line that is not plain, without the decoder and encoder calls
  // for each line that were most of the time of a Japanese file.
  enum class WholeLine { Unhandled, Refused, Converted };
  // The row comes back in registers, not through memory: its two halves
  // stored apart and read as one stalled the caller.
  QByteArrayView convertWholeLine(QByteArrayView line, Rows rows, WholeLine &kind);
  bool decodeCp932Line(QByteArrayView line, Rows rows);
  template <Rows rows> WholeLine decodeUtf8Line(QByteArrayView line);
  // What a UTF-8 sequence of two or three bytes is: its character (NotUtf8
  // for none) and that character's CP932 bytes, the lead byte above the
  // trail for a pair; 0 where the character has none, or bytes of another
  // form (an ASCII byte, a "." trail, more than two), which the encoder then
  // writes, so that the "." and blank bytes of a row are those characters.
  struct Utf8Character {
    char16_t unit;
    char16_t cp932;
  };
  // `at` is the value of its bits, after Utf8PairKeys for two bytes; the
  // answers are kept in `known`, utf8Characters_ once a line needs it.
  Utf8Character utf8Sequence(const Utf8Character *known, QByteArrayView bytes, std::size_t at) {
    const Utf8Character character = known[at];
    return character.unit != 0 ? character : judgeUtf8Sequence(bytes, at);
  }
  Utf8Character judgeUtf8Sequence(QByteArrayView bytes, std::size_t at);
  // The CP932 bytes of characters of the line just decoded.
  qsizetype cp932Length(const char16_t *units, qsizetype count) const {
    return count == 0 ? 0 : countCp932Length(units, count);
  }
  qsizetype countCp932Length(const char16_t *units, qsizetype count) const;
  qsizetype encodeCp932(QStringView text, Rows rows);
  char16_t cp932Pair(unsigned char lead, unsigned char trail) {
    const std::size_t at = std::size_t(lead - 0x80) * 256 + trail;
    const char16_t pair = at < cp932Pairs_.size() ? cp932Pairs_[at] : char16_t(0);
    return pair != 0 ? pair : judgeCp932Pair(lead, trail);
  }
  char16_t judgeCp932Pair(unsigned char lead, unsigned char trail);
  void judgeCp932Byte(unsigned char byte);
  bool takePiece(QByteArrayView piece, bool endsLine, Rows rows);
  bool decode(QByteArrayView bytes, bool endsLine);
  qsizetype unfinishedBytes(QByteArrayView bytes) const;
  template <typename Char>
  bool takeCharacters(const Char *units, qsizetype size, QByteArrayView bytes, Rows rows);
  template <typename Char>
  bool takeText(const Char *units, qsizetype size, QByteArrayView bytes, Rows rows);
  qsizetype blankBytes(const char16_t *blanks, qsizetype count) const;
  void holdBlanks(const char16_t *blanks, qsizetype count);
  bool takeHeldBlanks(Rows rows);
  bool finishLine(Rows rows);
  void takeCut(QByteArrayView bytes, Rows rows);
  bool encodeCut(QStringView units, Rows rows);
  QByteArray encodeText(const QString &text) const;
  void startLine();
  void resetDecoder();
  void resetEncoder();

  Input input_;
  Output output_;
  // The line's bytes are the row's: no decoding or encoding of its text.
  bool copiesBytes_;
  Refusal refusal_ = Refusal::NotText;
  // Encoded rows of the recognised readings met so far, by rowIndex();
  // empty until then (no row is empty).
  std::vector<QByteArray> valueRows_;
  QByteArray notRecognisedRemark_;
  QByteArray header_;
  QByteArray row_;
  QString text_;
  QString cut_;
  QByteArray encoded_;

  // The line being read: a piece of it came, but not its last.
  bool inLine_ = false;
  // What the characters before the first "." say so far, and whether the
  // "." came. Once the line cannot be a value, its text is copied through.
  LineHead reading_;
  bool pointSeen_ = false;
  // The characters read while the line could still be a value, at most
  // LongestValueLine of them: a CP932 line's bytes, a UTF-8 line's text.
  QByteArray head_;
  QString headText_;
  // A character other than a blank came: blanks are no longer leading.
  bool started_ = false;
  // The blanks since the last other character before the ".", in runs of
  // one kind: dropped if the line ends there, else taken as its text. A
  // line of more runs than this (in pieces, so beyond a piece's length)
  // takes them as its text, so that memory stays bounded.
  struct BlankRun {
    char16_t blank;
    qint64 count;
  };
  static constexpr std::size_t MaxHeldBlankRuns = 4096;
  std::vector<BlankRun> heldBlanks_;
  QString blankText_;
  QByteArray blankBytes_;
  // The bytes of a character left unfinished at the end of the last piece,
  // which go with the next one; empty after any plain byte, which also lets
  // plain pieces skip the decoder.
  QByteArray carry_;
  QByteArray joined_;

  // What the code page makes of its bytes, asked of the converter once for
  // each byte and pair met: the characters of single bytes and pairs, 0 for
  // not yet asked, NotCp932 for no character. ICU judges; this only
  // remembers its answers.
  static constexpr char16_t NotCp932 = 0xFFFF; // a noncharacter, never decoded
  enum class ByteKind : unsigned char { Unknown, Single, Lead, Invalid };
  std::array<ByteKind, 128> cp932ByteKinds_{};
  std::array<char16_t, 128> cp932Singles_{};
  std::vector<char16_t> cp932Pairs_;
  // The same for UTF-8: the character of each sequence met, by the value of
  // its bits, the three-byte ones first and then the two-byte ones, so that
  // an overlong form never meets the short form of the same value.
  static constexpr char16_t NotUtf8 = 0xFFFF;
  static constexpr std::size_t Utf8PairKeys = 0x10000;
  std::vector<Utf8Character> utf8Characters_;
  // The CP932 bytes of each character met in a UTF-8 line: 0 for not yet
  // asked, NoCp932Code for none, else the length above the code's bytes.
  static constexpr quint32 NoCp932Code = 1;
  std::vector<quint32> cp932Codes_;
  std::vector<char> cp932Text_;
  // The CP932 bytes of the UTF-8 line just decoded for its row, in
  // cp932Text_, if every character has them in utf8Characters_.
  qsizetype cp932Count_ = 0;
  bool cp932Known_ = false;
  // The row of a whole line read so.
  std::vector<char> wholeRow_;
  // The characters of a whole line.
  std::vector<char16_t> units_;
  qsizetype unitCount_ = 0;

  // Rebuilt in place after an error, whose flag survives resetState().
  std::optional<QStringDecoder> decoder_;
  std::optional<QStringEncoder> encoder_;
};

} // namespace files
