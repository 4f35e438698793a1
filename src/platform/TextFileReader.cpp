#include "platform/TextFileReader.h"

#include "platform/Cp932Controls.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr QByteArrayView Utf8ByteOrderMark = "\xEF\xBB\xBF";

} // namespace

TextFileReader::~TextFileReader() {
  close();
}

int TextFileReader::open(const QString &path) {
  close();
  error_ = 0;
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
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
  do {
    count = ::read(fd_, buffer_.data() + kept, ChunkSize);
  } while (count < 0 && errno == EINTR);
  if (count < 0) {
    error_ = errno;
    count = 0;
  }
  buffer_.resize(kept + count);
  if (count == 0)
    eof_ = true;
  return count > 0;
}

bool TextFileReader::readLineWithFill(QByteArrayView &line, bool &plain) {
  line = QByteArrayView();
  plain = true;
  if (fd_ < 0 || error_ != 0)
    return false;
  qsizetype scanFrom = position_;
  for (;;) {
    const char *begin = buffer_.constData();
    const char *end = begin + buffer_.size();
    const char *lineEnd = FindLineEnd(begin + scanFrom, end).position;
    if (lineEnd != end) {
      const qsizetype length = lineEnd - (begin + position_);
      if (*lineEnd == '\r' && lineEnd + 1 == end) {
        // The LF of a CR LF may be the first byte of the next chunk. fill()
        // keeps the line and its CR, moved to the front of the buffer.
        const bool more = fill();
        line = QByteArrayView(buffer_.constData() + position_, length);
        position_ += length + 1;
        if (more && buffer_.at(position_) == '\n')
          ++position_;
        plain = FindLineEnd(line.begin(), line.end()).plain;
        return error_ == 0;
      }
      line = QByteArrayView(begin + position_, length);
      const bool crLf = *lineEnd == '\r' && lineEnd[1] == '\n';
      position_ += length + (crLf ? 2 : 1);
      plain = FindLineEnd(line.begin(), line.end()).plain;
      return true;
    }
    const qsizetype scanned = buffer_.size() - position_;
    if (!fill()) {
      if (error_ != 0 || position_ >= buffer_.size())
        return false;
      // The last line of the file has no line end.
      line = QByteArrayView(buffer_.constData() + position_, buffer_.size() - position_);
      position_ = buffer_.size();
      plain = FindLineEnd(line.begin(), line.end()).plain;
      return true;
    }
    scanFrom = scanned; // fill() moved the unread bytes to the front
  }
}

bool TextFileReader::readLineBytes(QByteArray &line) {
  QByteArrayView view;
  const bool read = readLineView(view);
  // resize(0), unlike clear(), keeps the line's buffer for the next line.
  line.resize(0);
  line.append(view);
  return read;
}

bool TextFileReader::readLine(QString &line) {
  QByteArrayView view;
  bool plain = false;
  if (!readLineView(view, plain)) {
    line.clear();
    return false;
  }
  if (plain) {
    line = QString::fromLatin1(view);
    return true;
  }
  lineBytes_.resize(0);
  lineBytes_.append(view);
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

} // namespace platform
