#pragma once

#include "files/LineAnalysis.h"
#include "platform/PlainAscii.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>

#include <optional>
#include <vector>

namespace files {

// Turns the raw bytes of a value line, CP932 or UTF-8, into the CP932 bytes
// of its result row. Plain ASCII lines, nearly all lines of a value file, are
// read as bytes and answered from rows encoded once; any other line goes
// through the decoder, AnalyseLine and the encoder. Either way the rules are
// those of AnalyseLine.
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
  // must also give a row that CP932 can hold.
  bool isText(QByteArrayView line);
  // The row's bytes, valid until the next call; nothing if the line is not text.
  std::optional<QByteArrayView> convert(QByteArrayView line) {
    // Inline for a plain value, the line that nearly every line of a file is.
    const qsizetype digits = PlainValueDigits(line);
    if (digits > 0 && digits <= LongestValueLine)
      return valueRow(digits, digit(line[0]), digits == 1 ? 0 : digit(line[1]));
    return convertOther(line);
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
    return platform::IsPlainAscii(line.sliced(digits + 1)) ? digits : 0;
  }

private:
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
  std::optional<QByteArrayView> convertOther(QByteArrayView line);
  bool convertText(QByteArrayView line);
  void resetDecoder();
  void resetEncoder();
  bool decode(QByteArrayView line);
  bool encode(QStringView text);

  Input input_;
  Output output_;
  Refusal refusal_ = Refusal::NotText;
  // Encoded rows of the recognised readings met so far, by rowIndex();
  // empty until then (no row is empty).
  std::vector<QByteArray> valueRows_;
  QByteArray notRecognisedRemark_;
  QByteArray header_;
  QByteArray row_;
  QString text_;
  // Rebuilt in place after an error, whose flag survives resetState().
  std::optional<QStringDecoder> decoder_;
  std::optional<QStringEncoder> encoder_;
};

} // namespace files
