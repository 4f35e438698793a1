#pragma once

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <cstring>
#include <memory>

namespace platform {

// Writes a text file line by line in code page 932, each line ended by CR LF.
// Errors are errno values (0 = success).
//
// Replace mode never touches the target until commit(): the lines go to a
// temporary file in the same folder, which commit() flushes to disk and
// renames over the target, keeping the target's permissions. Dropping the
// writer without commit() removes the temporary file and leaves the target
// exactly as it was. A target that is not a regular file (a device, a pipe)
// cannot be swapped and is written in place.
class TextFileWriter {
public:
  enum class Mode { Append, Replace };
  // Lines are collected and written in blocks of at most this many bytes.
  static constexpr qsizetype BufferSize = 64 * 1024;

  TextFileWriter() = default;
  ~TextFileWriter();
  TextFileWriter(const TextFileWriter &) = delete;
  TextFileWriter &operator=(const TextFileWriter &) = delete;

  int open(const QString &path, Mode mode);
  // Writes to standard output as Append does; commit() flushes but leaves it open.
  int openStandardOutput();
  // EILSEQ, with nothing written, for a character that code page 932 cannot
  // hold.
  int writeLine(const QString &line);
  // The line's bytes are already CP932; CR LF is added. Inline while the line
  // fits the buffer: a file analysis writes every row through here.
  int writeLineBytes(QByteArrayView line) {
    if (error_ != 0 || fd_ < 0 || BufferSize - used_ < line.size() + 2)
      return appendLine(line);
    char *out = buffer_.get() + used_;
    const qsizetype size = line.size();
    if (size >= 8) {
      // Rows are short: eight bytes at a time, the last eight overlapping,
      // beat a call to memmove.
      for (qsizetype i = 0; i + 8 < size; i += 8)
        std::memcpy(out + i, line.data() + i, 8);
      std::memcpy(out + size - 8, line.data() + size - 8, 8);
    } else {
      std::copy(line.begin(), line.end(), out);
    }
    out[size] = '\r';
    out[size + 1] = '\n';
    used_ += size + 2;
    return 0;
  }
  // Bytes of a line too long to be held at once, without a line end: the
  // line's last bytes then go through writeLineBytes().
  int writeBytes(QByteArrayView bytes);
  // Append: flush and close. Replace: flush, sync and rename over the target.
  int commit();
  // Closes without committing; a Replace leaves the target untouched.
  void discard();
  bool isOpen() const { return fd_ >= 0; }
  int error() const { return error_; }

private:
  int appendLine(QByteArrayView line);
  int flushBuffer();
  int writeAll(const char *data, qsizetype size);
  void takeTargetPermissions();
  void syncTargetFolder();
  int fail(int errorNumber);

  int fd_ = -1;
  bool ownsFd_ = true;
  int error_ = 0;
  Mode mode_ = Mode::Append;
  QByteArray targetPath_;
  QByteArray temporaryPath_;
  std::unique_ptr<char[]> buffer_ = std::make_unique_for_overwrite<char[]>(BufferSize);
  qsizetype used_ = 0;
};

} // namespace platform
