#pragma once

#include "textfiles/FileIdentity.h"
#include "textfiles/FileName.h"
#include "textfiles/HeldFile.h"
#include "textfiles/InPlaceOverwrite.h"

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <cstring>
#include <memory>

struct stat;

namespace textfiles {

// Writes a text file line by line in code page 932, each line ended by CR LF.
// Errors are errno values (0 = success). No open or write ever waits: a pipe
// without a reader or a device that would block fails at once.
//
// A regular file is written by one writer at a time: from open() until the
// last byte is written, the writer holds the file's lock (FileLock.h), and
// open() refuses with TargetLocked while another writer holds it.
//
// Replace mode never touches the target until commit(): the lines go to a
// work file without a name (see CreateWorkFile), which commit() flushes to
// disk and puts in place, unless the target changed since it was opened
// (see expectFile()): its size, times, link count or identity (TargetChanged,
// nothing written). Dropping the writer before that leaves the target
// exactly as it was and nothing beside it.
// - By rename: the work file, in the target's folder, takes the target's
//   owner, permission bits (without set-id bits), extended attributes and
//   inode flags and is exchanged with it.
// - In place, where a rename would change what the file is (more than one
//   hard link, an owner, attribute or flag that cannot be carried) or cannot
//   be done (a folder we may not write to): see InPlaceOverwrite.h. Should
//   the old contents not go back after a failure, keptOriginal() says where
//   their journal was kept.
// A target that is not a regular file (a device, a pipe) is written directly.
//
// The name is opened as given, so that the kernel follows its links by its
// own rules, and the file a link leads to is replaced under its own name,
// found from the open file. A link that another user planted in a sticky
// folder everybody may write to is refused with EACCES (see
// RefuseForeignLink), a file of a pseudo file system (/proc, /sys) with
// ENXIO: writing there asks the kernel to change something.
class TextFileWriter {
public:
  enum class Mode { Append, Replace };
  // The target changed since it was opened, or since the file given to
  // expectFile() was taken; nothing was written.
  static constexpr int TargetChanged = -1;
  // The target is no longer the file expected (see expectFile()).
  static constexpr int TargetReplaced = -2;
  // Another writer holds the file (see FileLock.h); nothing was written.
  static constexpr int TargetLocked = -3;
  // Another program appended to the target during a rewrite in place: the
  // old contents are back, what it appended after them (appendedKept()).
  static constexpr int TargetAppended = -4;
  // No journal could be kept for a rewrite in place (see stateFolderFault());
  // nothing was written.
  static constexpr int NoStateFolder = -5;
  // A rewrite in place found no work file in the temporary folder (see
  // TemporaryFolder()); temporaryFolderError() says why. Nothing was written.
  static constexpr int TemporaryFolderUnusable = -6;
  // Lines are collected and written in blocks of at most this many bytes.
  static constexpr qsizetype BufferSize = 64 * 1024;

  TextFileWriter() = default;
  ~TextFileWriter();
  TextFileWriter(const TextFileWriter &) = delete;
  TextFileWriter &operator=(const TextFileWriter &) = delete;

  // A Replace of the file `held` (which must outlive open()) refuses with
  // TargetReplaced, before writing anything, unless the name still leads to
  // it when opened and when swapped in, and with TargetChanged if the file
  // changed since it was taken. The writer shares its lock.
  void expectFile(const HeldFile &held) { expected_ = &held; }
  int open(const QString &path, Mode mode);
  // Writes to standard output as Append does; commit() flushes but leaves it open.
  int openStandardOutput();
  // The existing file a Replace will take the place of (empty for a new one).
  FileIdentity originalIdentity() const { return IdentityOf(originalFd_); }
  bool rewritesInPlace() const { return strategy_ == Strategy::InPlace; }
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
  // Flushes, syncs and closes; a Replace puts the new contents in place.
  int commit();
  // Closes without committing; a Replace leaves the target untouched, an
  // Append takes back what it wrote, so that no half row stays behind.
  void discard();
  bool isOpen() const { return fd_ >= 0; }
  // After a failed in-place rewrite whose old contents could not be written
  // back: the journal that holds them (else empty), which the next start
  // writes back.
  QString keptOriginal() const { return DecodeFileName(inPlace_.keptOriginal); }
  // After TargetAppended: how many bytes the other program appended.
  qint64 appendedKept() const { return inPlace_.appendedKept; }
  // After NoStateFolder: the state folder, what is wrong with it, the errno.
  const InPlaceOutcome &stateFolderFault() const { return inPlace_; }
  int error() const { return error_; }
  // The errno behind TemporaryFolderUnusable, else 0.
  int temporaryFolderError() const { return temporaryFolderError_; }

private:
  // Direct: lines go to the target itself.
  enum class Strategy { Direct, Rename, InPlace };
  int openAppend();
  int openReplace();
  int createThroughLink();
  int openDirect(const FileIdentity &seen);
  int openOriginal(const struct stat &found);
  int checkOpened(int fd, const FileIdentity &seen) const;
  int lock(int fd);
  int useInPlace();
  int swapIn();
  int renameIntoPlace();
  int writeInPlace();
  bool targetUnchanged() const;
  int appendLine(QByteArrayView line);
  int flushBuffer();
  int writeAll(const char *data, qsizetype size);
  void closeWorkFile();
  void takeBackAppended();
  int fail(int errorNumber);

  int fd_ = -1;
  bool ownsFd_ = true;
  int originalFd_ = -1;
  int error_ = 0;
  int temporaryFolderError_ = 0;
  Mode mode_ = Mode::Append;
  Strategy strategy_ = Strategy::Direct;
  qint64 appendStart_ = -1; // an Append's file size when opened, if a regular file
  qint64 appended_ = 0;     // bytes an Append wrote since
  const HeldFile *expected_ = nullptr;
  FileState original_; // the target as opened, or as the file expected was taken
  QByteArray targetPath_;
  QByteArray workPath_;  // the work file's name, where it cannot be anonymous
  FileIdentity created_; // the file a dangling link led to, made by open()
  QByteArray createdPath_;
  InPlaceOutcome inPlace_;
  std::unique_ptr<char[]> buffer_ = std::make_unique_for_overwrite<char[]>(BufferSize);
  qsizetype used_ = 0;
};

} // namespace textfiles
