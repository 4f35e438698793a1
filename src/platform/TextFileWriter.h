#pragma once

#include <QByteArray>
#include <QString>
#include <QStringEncoder>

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

  TextFileWriter() = default;
  ~TextFileWriter();
  TextFileWriter(const TextFileWriter &) = delete;
  TextFileWriter &operator=(const TextFileWriter &) = delete;

  int open(const QString &path, Mode mode);
  int writeLine(const QString &line);
  // The line's bytes are already CP932; CR LF is added.
  int writeLineBytes(QByteArrayView line);
  // Append: flush and close. Replace: flush, sync and rename over the target.
  int commit();
  // Closes without committing; a Replace leaves the target untouched.
  void discard();
  bool isOpen() const { return fd_ >= 0; }
  int error() const { return error_; }

private:
  // Lines are collected and written in blocks of about this many bytes.
  static constexpr qsizetype BufferSize = 64 * 1024;

  int flushBuffer();
  void takeTargetPermissions();
  void syncTargetFolder();
  int fail(int errorNumber);

  int fd_ = -1;
  int error_ = 0;
  Mode mode_ = Mode::Append;
  QByteArray targetPath_;
  QByteArray temporaryPath_;
  QByteArray buffer_;
  QStringEncoder encoder_{"CP932"};
};

} // namespace platform
