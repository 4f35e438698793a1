#include "platform/TextFileReader.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

namespace {

bool isAscii(QByteArrayView bytes) {
  return std::all_of(bytes.begin(), bytes.end(),
                     [](char byte) { return static_cast<unsigned char>(byte) < 0x80; });
}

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
  fd_ = fd;
  return 0;
}

void TextFileReader::close() {
  if (fd_ >= 0)
    ::close(fd_);
  fd_ = -1;
  eof_ = false;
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

bool TextFileReader::readLineBytes(QByteArray &line) {
  line.clear();
  if (fd_ < 0 || error_ != 0)
    return false;
  qsizetype scanFrom = position_;
  for (;;) {
    const char *begin = buffer_.constData();
    const char *end = begin + buffer_.size();
    const char *lineEnd =
        std::find_if(begin + scanFrom, end, [](char byte) { return byte == '\n' || byte == '\r'; });
    if (lineEnd != end) {
      const qsizetype endIndex = lineEnd - begin;
      line.append(begin + position_, endIndex - position_);
      if (*lineEnd == '\r' && endIndex + 1 == buffer_.size()) {
        // The LF of a CR LF may be the first byte of the next chunk.
        position_ = endIndex + 1;
        if (fill() && buffer_.at(0) == '\n')
          position_ = 1;
        return error_ == 0;
      }
      const bool crLf = *lineEnd == '\r' && lineEnd[1] == '\n';
      position_ = endIndex + (crLf ? 2 : 1);
      return true;
    }
    const qsizetype scanned = buffer_.size() - position_;
    if (!fill()) {
      if (error_ != 0 || position_ >= buffer_.size())
        return false;
      // The last line of the file has no line end.
      line.append(buffer_.constData() + position_, buffer_.size() - position_);
      position_ = buffer_.size();
      return true;
    }
    scanFrom = scanned; // fill() moved the unread bytes to the front
  }
}

bool TextFileReader::readLine(QString &line) {
  if (!readLineBytes(lineBytes_)) {
    line.clear();
    return false;
  }
  if (isAscii(lineBytes_)) {
    line = QString::fromLatin1(lineBytes_);
    return true;
  }
  // Each line is decoded on its own, so a broken character never swallows
  // bytes of the next line. The added LF makes the decoder report a lead byte
  // left dangling at the end of the line instead of silently keeping it.
  decoder_.resetState();
  lineBytes_.append('\n');
  line = decoder_.decode(lineBytes_);
  if (line.endsWith(u'\n'))
    line.chop(1);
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
