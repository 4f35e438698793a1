#include "textfiles/TextFileReader.h"

#include "textfiles/Cp932Controls.h"
#include "textfiles/FileName.h"
#include "textfiles/StopSignals.h"

#include <QFile>

#include <zlib.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace textfiles {

namespace {

constexpr QByteArrayView Utf8ByteOrderMark = "\xEF\xBB\xBF";

} // namespace

TextFileReader::~TextFileReader() {
  close();
}

int TextFileReader::open(const QString &path, Waiting waiting) {
  close();
  error_ = 0;
  // Non-blocking, so that neither the open nor any read waits for a pipe's
  // writer, a device or a file like /proc/kmsg; a terminal does not become
  // the program's own.
  const int flags = O_RDONLY | O_CLOEXEC | O_NOCTTY | (waiting == Waiting::Never ? O_NONBLOCK : 0);
  const int fd = ::open(EncodeFileName(path).constData(), flags);
  if (fd < 0) {
    error_ = errno;
    return error_;
  }
  return openDescriptor(fd, true);
}

int TextFileReader::openStandardInput() {
  close();
  error_ = 0;
  return openDescriptor(STDIN_FILENO, false);
}

int TextFileReader::openDescriptor(int fd, bool owned) {
  fd_ = fd;
  ownsFd_ = owned;
  struct stat status;
  regular_ = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
  // A read error shows in error() and at the first line, as for any read.
  while (buffer_.size() < Utf8ByteOrderMark.size() && fill()) {
  }
  if (QByteArrayView(buffer_).startsWith(Utf8ByteOrderMark)) {
    utf8_ = true;
    position_ = Utf8ByteOrderMark.size();
  }
  return 0;
}

void TextFileReader::close() {
  if (fd_ >= 0 && ownsFd_)
    ::close(fd_);
  fd_ = -1;
  eof_ = false;
  regular_ = false;
  inLine_ = false;
  utf8_ = false;
  buffer_.clear();
  position_ = 0;
}

// Drops the bytes already handed out and appends the next chunk. Returns
// false when nothing more could be read (end of file or an error).
bool TextFileReader::fill() {
  if (fd_ < 0 || eof_)
    return false;
  if (position_ > 0) {
    buffer_.remove(0, position_);
    position_ = 0;
  }
  const qsizetype kept = buffer_.size();
  buffer_.resize(kept + ChunkSize);
  ssize_t count;
  // A read that a stop signal cut short is not tried again: waiting on for
  // a pipe or a terminal would ignore the user's Ctrl+C. It fails with EINTR.
  do {
    count = ::read(fd_, buffer_.data() + kept, ChunkSize);
  } while (count < 0 && errno == EINTR && StopSignal() == 0);
  if (count < 0) {
    error_ = errno;
    count = 0;
  }
  buffer_.resize(kept + count);
  if (count == 0)
    eof_ = true;
  else
    checksum_ = quint32(crc32_z(
        checksum_, reinterpret_cast<const Bytef *>(buffer_.constData() + kept), size_t(count)));
  return count > 0;
}

bool TextFileReader::readPieceWithFill(QByteArrayView &piece, bool &plain, bool &endsLine) {
  piece = QByteArrayView();
  plain = true;
  endsLine = true;
  if (fd_ < 0 || error_ != 0)
    return false;
  qsizetype scanFrom = position_;
  for (;;) {
    const char *begin = buffer_.constData();
    const char *end = begin + buffer_.size();
    const char *lineEnd = FindLineEnd(begin + scanFrom, end).position;
    if (lineEnd != end) {
      const qsizetype length = lineEnd - (begin + position_);
      inLine_ = false;
      if (*lineEnd == '\r' && lineEnd + 1 == end) {
        // The LF of a CR LF may be the first byte of the next chunk. fill()
        // keeps the line and its CR, moved to the front of the buffer.
        const bool more = fill();
        piece = QByteArrayView(buffer_.constData() + position_, length);
        position_ += length + 1;
        if (more && buffer_.at(position_) == '\n')
          ++position_;
        plain = FindLineEnd(piece.begin(), piece.end()).plain;
        return error_ == 0;
      }
      piece = QByteArrayView(begin + position_, length);
      const bool crLf = *lineEnd == '\r' && lineEnd[1] == '\n';
      position_ += length + (crLf ? 2 : 1);
      plain = FindLineEnd(piece.begin(), piece.end()).plain;
      return true;
    }
    const qsizetype unread = buffer_.size() - position_;
    if (unread >= ChunkSize) {
      // A long line: what is there goes out as a piece, so the buffer never
      // grows beyond a few chunks.
      piece = QByteArrayView(begin + position_, unread);
      position_ = buffer_.size();
      plain = FindLineEnd(piece.begin(), piece.end()).plain;
      endsLine = false;
      inLine_ = true;
      return true;
    }
    if (!fill()) {
      if (error_ != 0)
        return false;
      if (position_ >= buffer_.size()) {
        // A line handed out in pieces ends with the file: its last piece is empty.
        const bool endsPiecedLine = inLine_;
        inLine_ = false;
        return endsPiecedLine;
      }
      // The last line of the file has no line end.
      piece = QByteArrayView(buffer_.constData() + position_, buffer_.size() - position_);
      position_ = buffer_.size();
      plain = FindLineEnd(piece.begin(), piece.end()).plain;
      inLine_ = false;
      return true;
    }
    scanFrom = unread; // fill() moved the unread bytes to the front
  }
}

bool TextFileReader::readLineBytes(QByteArray &line) {
  // resize(0), unlike clear(), keeps the line's buffer for the next line.
  line.resize(0);
  QByteArrayView piece;
  bool plain = false;
  bool endsLine = false;
  while (readLinePiece(piece, plain, endsLine)) {
    line.append(piece);
    if (endsLine)
      return true;
  }
  return false;
}

bool TextFileReader::readLine(QString &line) {
  if (!readLineBytes(lineBytes_)) {
    line.clear();
    return false;
  }
  if (FindLineEnd(lineBytes_.cbegin(), lineBytes_.cend()).plain) {
    line = QString::fromLatin1(lineBytes_);
    return true;
  }
  // Each line is decoded on its own, so a broken character never swallows
  // bytes of the next line. The added LF makes the decoder report a lead byte
  // left dangling at the end of the line instead of silently keeping it.
  QStringDecoder &decoder = utf8_ ? utf8Decoder_ : decoder_;
  decoder.resetState();
  lineBytes_.append('\n');
  line = decoder.decode(lineBytes_);
  if (line.endsWith(u'\n'))
    line.chop(1);
  if (!utf8_)
    RestoreCp932Controls(line);
  return true;
}

bool TextFileReader::atEnd() {
  if (fd_ < 0 || error_ != 0)
    return true;
  if (position_ < buffer_.size())
    return false;
  return !fill();
}

} // namespace textfiles
