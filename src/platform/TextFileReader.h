#pragma once

#include <QByteArray>
#include <QString>
#include <QStringDecoder>

namespace platform {

// Reads a text file line by line in code page 932. A line ends at CR LF, LF
// or a lone CR; the last line counts even without a line end. Bytes that are
// not valid CP932 are decoded to replacement characters, never an error.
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
  // Next line's raw bytes, without its line end. Returns false at the end of
  // the file or on a read error (see error()).
  bool readLineBytes(QByteArray &line);
  // Next line decoded from CP932.
  bool readLine(QString &line);
  bool atEnd();
  // errno of the last failed operation, 0 if none.
  int error() const { return error_; }
  void close();
  bool isOpen() const { return fd_ >= 0; }

private:
  bool fill();

  int fd_ = -1;
  int error_ = 0;
  bool eof_ = false;
  QByteArray buffer_;
  qsizetype position_ = 0;
  QByteArray lineBytes_;
  QStringDecoder decoder_{"CP932"};
};

} // namespace platform
