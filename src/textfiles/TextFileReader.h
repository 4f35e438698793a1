#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>

#include "textfiles/FileIdentity.h"
#include "textfiles/HeldFile.h"
#include "textfiles/LineEnd.h"

namespace textfiles {

// Reads a text file line by line in code page 932, or in UTF-8 when the file
// begins with the UTF-8 byte-order mark, which is skipped. A line ends at
// CR LF, LF or a lone CR; the last line counts even without a line end.
// Bytes that are not valid text are decoded to replacement characters, never
// an error. A file is opened and read without waiting, unless asked: a pipe,
// device or special file that has nothing to give at once fails with EAGAIN.
class TextFileReader {
public:
  // Bytes asked of the file per read.
  static constexpr qsizetype ChunkSize = 64 * 1024;

  TextFileReader() = default;
  ~TextFileReader();
  TextFileReader(const TextFileReader &) = delete;
  TextFileReader &operator=(const TextFileReader &) = delete;

  // Whether opening and reading may wait: never for the window, which a
  // pipe without a writer or a device would freeze; a terminal command
  // given a pipe by name waits for its writer as such commands do.
  enum class Waiting { Never, Allowed };

  // Returns 0 or the errno of the failure.
  int open(const QString &path, Waiting waiting = Waiting::Never);
  // Reads standard input, which stays open after close(). A read error
  // shows as for open().
  int openStandardInput();
  // Whether the file began with the UTF-8 byte-order mark; known after open().
  bool isUtf8() const { return utf8_; }
  // Whether the file opened is a regular file, not a pipe, socket or device.
  bool isRegularFile() const { return regular_; }
  // The next piece of a line, without its line end: the whole line when its
  // end is among the bytes already read, else as much of it as the buffer
  // holds (ChunkSize bytes or more), so that a line of any length is read in
  // pieces of bounded size. `endsLine` tells whether the piece is the line's
  // last. The view points into the reader's buffer and is valid until the
  // next call; `plain` tells whether the piece is plain ASCII without NUL,
  // CP932 text as it stands. Returns false at the end of the file or on a
  // read error (see error()).
  bool readLinePiece(QByteArrayView &piece, bool &plain, bool &endsLine) {
    // Inline for a line whose end is already in the buffer: reading a file of
    // short lines is mostly this call.
    const qsizetype last = buffer_.size() - 1;
    if (error_ == 0 && position_ < last) {
      const char *begin = buffer_.constData() + position_;
      const char *bufferLast = buffer_.constData() + last;
      const LineEnd lineEnd = FindLineEnd(begin, bufferLast);
      if (lineEnd.position != bufferLast) {
        piece = QByteArrayView(begin, lineEnd.position - begin);
        plain = lineEnd.plain;
        endsLine = true;
        inLine_ = false;
        const bool crLf = lineEnd.position[0] == '\r' && lineEnd.position[1] == '\n';
        position_ += piece.size() + (crLf ? 2 : 1);
        return true;
      }
    }
    return readPieceWithFill(piece, plain, endsLine);
  }
  // The whole next line, its pieces joined: for files known to hold short
  // lines only, as a line is kept in memory whatever its length.
  bool readLineBytes(QByteArray &line);
  // The whole next line decoded from CP932 (from UTF-8 if isUtf8()).
  bool readLine(QString &line);
  bool atEnd();
  // The file being read, or an empty identity.
  FileIdentity identity() const { return IdentityOf(fd_); }
  // Keeps the file being read open after close().
  HeldFile hold() const { return HeldFile::duplicateOf(fd_); }
  // A checksum (CRC-32) of every byte read so far: two reads of a file give
  // the same one only if it held the same bytes, whatever its times say.
  quint32 checksum() const { return checksum_; }
  // errno of the last failed operation, 0 if none.
  int error() const { return error_; }
  void close();
  bool isOpen() const { return fd_ >= 0; }

private:
  int openDescriptor(int fd, bool owned);
  bool readPieceWithFill(QByteArrayView &piece, bool &plain, bool &endsLine);
  bool fill();

  int fd_ = -1;
  bool ownsFd_ = true;
  int error_ = 0;
  bool eof_ = false;
  bool regular_ = false;
  // A piece of the current line was handed out, but not its last.
  bool inLine_ = false;
  QByteArray buffer_;
  qsizetype position_ = 0;
  quint32 checksum_ = 0;
  QByteArray lineBytes_;
  bool utf8_ = false;
  QStringDecoder decoder_{"CP932"};
  // Keeps a byte-order mark inside the text: only the file's first is skipped.
  QStringDecoder utf8Decoder_{QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom};
};

} // namespace textfiles
