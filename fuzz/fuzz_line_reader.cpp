// The CP932 line reader: any bytes, read back with the three read calls in
// turn (the first joining a line's pieces), must give exactly the lines between the line ends (CR
// LF, LF or a lone CR, and a last line without one), each with its own bytes, and the view must
// tell which lines are plain ASCII. An odd first input byte moves the rest of the input to just
// before the end of the first chunk, where a line or a CR LF is split between two reads. A file
// that begins with the UTF-8 byte-order mark is read without it.
//
// Only the reader is judged: the input goes to a file in memory, so the disk
// is never touched, and an input that cannot be set up as a file (no memory
// file, a write refused by a size limit or a full disk) is skipped.
#include "FuzzTarget.h"

#include "textfiles/PositionedIo.h"
#include "textfiles/TextFileReader.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace {

// The file that holds each input in turn: a memory file, which the reader
// opens by its name under /proc like any file, or where the system has none
// a file in the temporary folder.
class InputFile {
public:
  InputFile() {
    fd_ = ::memfd_create("ohmira-fuzz-reader", MFD_CLOEXEC);
    if (fd_ >= 0) {
      path_ = QStringLiteral("/proc/self/fd/%1").arg(fd_);
      if (::access(QFile::encodeName(path_).constData(), R_OK) == 0)
        return;
      ::close(fd_);
    }
    QByteArray name = QFile::encodeName(QDir::tempPath()) + "/ohmira-fuzz-reader-XXXXXX";
    fd_ = ::mkstemp(name.data());
    path_ = QFile::decodeName(name);
  }
  ~InputFile() {
    if (fd_ >= 0 && !path_.startsWith(u"/proc/"))
      ::unlink(QFile::encodeName(path_).constData());
    if (fd_ >= 0)
      ::close(fd_);
  }
  InputFile(const InputFile &) = delete;
  InputFile &operator=(const InputFile &) = delete;

  // Whether the file now holds exactly `content`.
  bool hold(QByteArrayView content) {
    return fd_ >= 0 && ::ftruncate(fd_, 0) == 0 &&
           textfiles::WriteAt(fd_, content.data(), content.size(), 0) == 0;
  }
  const QString &path() const { return path_; }

private:
  int fd_ = -1;
  QString path_;
};

// Opening failed for want of the system's resources, not by the reader.
bool outOfResources(int errorNumber) {
  return errorNumber == EMFILE || errorNumber == ENFILE || errorNumber == ENOMEM;
}

std::vector<QByteArray> expectedLines(const QByteArray &bytes) {
  std::vector<QByteArray> lines;
  qsizetype start = 0;
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c != '\r' && c != '\n')
      continue;
    lines.push_back(bytes.sliced(start, i - start));
    if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
      ++i;
    start = i + 1;
  }
  if (start < bytes.size())
    lines.push_back(bytes.sliced(start));
  return lines;
}

bool isPlain(const QByteArray &line) {
  for (const char c : line)
    if (c == '\0' || static_cast<unsigned char>(c) >= 0x80)
      return false;
  return true;
}

bool isAscii(const QByteArray &line) {
  for (const char c : line)
    if (static_cast<unsigned char>(c) >= 0x80)
      return false;
  return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  static InputFile file;
  const QByteArray rest = size > 0 ? QByteArray(reinterpret_cast<const char *>(data) + 1,
                                                static_cast<qsizetype>(size) - 1)
                                   : QByteArray();
  const QByteArray padding(
      size > 0 && (data[0] & 1) != 0 ? textfiles::TextFileReader::ChunkSize - (data[0] >> 1) : 0,
      'x');
  const QByteArray content = padding + rest;
  if (!file.hold(content))
    return 0;

  // Worked out on the input alone, the padding being plain bytes of the
  // first line, so that the checks stay fast. A UTF-8 byte-order mark at the
  // start of the file is no part of its text.
  const bool utf8 = content.startsWith("\xEF\xBB\xBF");
  std::vector<QByteArray> expected = expectedLines(utf8 ? rest.sliced(3) : rest);
  std::vector<bool> plain, ascii;
  for (const QByteArray &line : expected) {
    plain.push_back(isPlain(line));
    ascii.push_back(isAscii(line));
  }
  if (!padding.isEmpty()) {
    if (expected.empty()) {
      expected.push_back(QByteArray());
      plain.push_back(true);
      ascii.push_back(true);
    }
    expected.front().prepend(padding);
  }
  textfiles::TextFileReader reader;
  if (const int error = reader.open(file.path()); error != 0) {
    if (outOfResources(error))
      return 0;
    std::abort();
  }
  if (reader.isUtf8() != utf8)
    std::abort();
  std::size_t count = 0;
  for (;; ++count) {
    bool read = false;
    bool matches = true;
    const QByteArray &want = count < expected.size() ? expected[count] : QByteArray();
    switch (count % 3) {
    case 0: {
      // The pieces of one line, each plain only if the line is.
      QByteArray joined;
      QByteArrayView piece;
      bool piecePlain = false;
      bool endsLine = false;
      bool allPlain = true;
      while ((read = reader.readLinePiece(piece, piecePlain, endsLine))) {
        joined.append(piece);
        allPlain = allPlain && piecePlain;
        if (endsLine)
          break;
      }
      matches = joined == want && allPlain == (count < plain.size() && plain[count]);
      break;
    }
    case 1: {
      QByteArray bytes;
      read = reader.readLineBytes(bytes);
      matches = bytes == want;
      break;
    }
    default: {
      QString text;
      read = reader.readLine(text);
      // Every character takes one or two bytes; plain lines are kept as they are.
      matches = count < ascii.size() && ascii[count]
                    ? text == QString::fromLatin1(want)
                    : text.size() <= want.size() && !text.isEmpty();
      break;
    }
    }
    if (!read)
      break;
    if (count >= expected.size() || !matches)
      std::abort();
  }
  if (count != expected.size() || reader.error() != 0 || !reader.atEnd())
    std::abort();
  return 0;
}
