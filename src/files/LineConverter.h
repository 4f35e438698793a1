#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>

#include <optional>
#include <vector>

namespace files {

// Turns the raw CP932 bytes of a value line into the CP932 bytes of its
// result row. Plain ASCII lines, nearly all lines of a value file, are read
// as bytes and answered from rows encoded once; any other line goes through
// the decoder, AnalyseLine and the encoder. Either way the rules are those of
// AnalyseLine.
class LineConverter {
public:
  LineConverter();
  // The converters' state points back at them, so they never move.
  LineConverter(const LineConverter &) = delete;
  LineConverter &operator=(const LineConverter &) = delete;

  // Whether the line is CP932 text: no NUL byte and nothing the decoder
  // rejects. Such a line would not come back unchanged from a rewrite.
  bool isText(QByteArrayView line);
  // The row's bytes, valid until the next call; nothing if the line is not text.
  std::optional<QByteArrayView> convert(QByteArrayView line);
  QByteArrayView header() const { return header_; }

private:
  bool decode(QByteArrayView line);
  bool encode(QStringView text);

  // Encoded rows of every recognised reading, by rowIndex().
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
