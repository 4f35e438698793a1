// The CP932 line reader: any bytes, read back as lines, must give as many
// lines as there are line ends (plus a last unterminated line) and never crash.
#include "platform/TextFileReader.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstdlib>
#include <unistd.h>

namespace {

qsizetype ExpectedLines(const QByteArray &bytes) {
  qsizetype lines = 0;
  qsizetype i = 0;
  bool inLine = false;
  while (i < bytes.size()) {
    const char c = bytes[i];
    if (c == '\r' || c == '\n') {
      ++lines;
      inLine = false;
      i += (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ? 2 : 1;
    } else {
      inLine = true;
      ++i;
    }
  }
  return lines + (inLine ? 1 : 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  static const QString path = [] {
    char name[] = "/tmp/ohmira-fuzz-reader-XXXXXX";
    const int fd = mkstemp(name);
    close(fd);
    return QString::fromLocal8Bit(name);
  }();
  const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
  FILE *file = std::fopen(path.toLocal8Bit().constData(), "wb");
  if (!file)
    return 0;
  std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), file);
  std::fclose(file);

  platform::TextFileReader reader;
  if (reader.open(path) != 0)
    std::abort();
  qsizetype lines = 0;
  qsizetype textBytes = 0;
  QString line;
  QByteArray raw;
  // Alternate between the two read calls so both see the same framing.
  while (lines % 2 == 0 ? reader.readLineBytes(raw) : reader.readLine(line)) {
    if (lines % 2 == 0)
      textBytes += raw.size();
    ++lines;
  }
  if (reader.error() != 0 || lines != ExpectedLines(bytes) || textBytes > bytes.size())
    std::abort();
  return 0;
}
