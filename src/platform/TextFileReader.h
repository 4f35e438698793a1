#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>

#include "platform/LineEnd.h"

namespace platform {

// Reads a text file line by line in code page 932, or in UTF-8 when the file
// begins with the UTF-8 byte-order mark, which is skipped. A line ends at
// CR LF, LF or a lone CR; the last line counts even without a line end.
// Bytes that are not valid text are decoded to replacement characters, never
// an error.
class TextFileReader {
public:
  // Bytes asked of the file per read.
  static constexpr qsizetype ChunkSize = 64 * 1024;

  TextFileReader() = default;
  ~TextFileReader();
  TextFileReader(const TextFileReader &) = delete;
  TextFileReader &operator=(const TextFileReader &) = delete;

  // Returns 0 or the errno of the failure.
  int open(const QString &path);
  // Reads standard input, which stays open after close(). A read error
  // shows as for open().
  int openStandardInput();
  // Whether the file began with the UTF-8 byte-order mark; known after open().
  bool isUtf8() const { return utf8_; }
  // Next line's raw bytes, without its line end. Returns false at the end of
  // the file or on a read error (see error()).
  bool readLineBytes(QByteArray &line);
  // The same bytes without a copy: the view points into the reader's buffer
  // and is valid until the next call. `plain` tells whether the line is plain
  // ASCII without NUL, CP932 text as it stands.
  bool readLineView(QByteArrayView &line, bool &plain) {
    // Inline for a line whose end is already in the buffer: reading a file of
    // short lines is mostly this call.
    const qsizetype last = buffer_.size() - 1;
    if (error_ == 0 && position_ < last) {
      const char *begin = buffer_.constData() + position_;
      const char *bufferLast = buffer_.constData() + last;
      const LineEnd lineEnd = FindLineEnd(begin, bufferLast);
      if (lineEnd.position != bufferLast) {
        line = QByteArrayView(begin, lineEnd.position - begin);
        plain = lineEnd.plain;
        const bool crLf = lineEnd.position[0] == '\r' && lineEnd.position[1] == '\n';
        position_ += line.size() + (crLf ? 2 : 1);
        return true;
      }
    }
    return readLineWithFill(line, plain);
  }
  bool readLineView(QByteArrayView &line) {
    bool plain;
    return readLineView(line, plain);
  }
  // Next line decoded from CP932 (from UTF-8 if isUtf8()).
  bool readLine(QString &line);
  bool atEnd();
  // errno of the last failed operation, 0 if none.
  int error() const { return error_; }
  void close();
  bool isOpen() const { return fd_ >= 0; }

private:
  int openDescriptor(int fd, bool owned);
  bool readLineWithFill(QByteArrayView &line, bool &plain);
  bool fill();

  int fd_ = -1;
  bool ownsFd_ = true;
  int error_ = 0;
  bool eof_ = false;
  QByteArray buffer_;
  qsizetype position_ = 0;
  QByteArray lineBytes_;
  bool utf8_ = false;
  QStringDecoder decoder_{"CP932"};
  // Keeps a byte-order mark inside the text: only the file's first is skipped.
  QStringDecoder utf8Decoder_{QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom};
};

} // namespace platform
