#pragma once

#include "textfiles/FileIdentity.h"

#include <QString>

#include <optional>
#include <utility>

namespace textfiles {

// Keeps a file open, so that its identity cannot pass to a new file: a file
// system gives the number of a deleted file to the next one made, and the
// name may meanwhile lead to that one. It also remembers what the file was
// when it was taken, so that a rewrite can refuse a file changed since.
class HeldFile {
public:
  HeldFile() = default;
  // Holds a duplicate of `fd`, which stays the caller's.
  static HeldFile duplicateOf(int fd);
  ~HeldFile();
  HeldFile(HeldFile &&other) noexcept
      : fd_(std::exchange(other.fd_, -1)), state_(std::exchange(other.state_, {})),
        checksum_(std::exchange(other.checksum_, std::nullopt)) {}
  HeldFile &operator=(HeldFile &&other) noexcept {
    std::swap(fd_, other.fd_);
    std::swap(state_, other.state_);
    std::swap(checksum_, other.checksum_);
    return *this;
  }
  HeldFile(const HeldFile &) = delete;
  HeldFile &operator=(const HeldFile &) = delete;

  // Takes the one-writer lock (see FileLock.h) for a rewrite to come: the
  // file `path` leads to, if it is still the one held, is held opened for
  // writing as well, and locked. 0, or EWOULDBLOCK while another rewrite or
  // append holds it. A file that cannot be opened for writing stays held as
  // it was, unlocked: writing it fails anyway. Its state is taken anew.
  int lockForWriting(const QString &path);
  FileIdentity identity() const { return IdentityOf(fd_); }
  // What the file was when taken, or when locked.
  const FileState &state() const { return state_; }
  // The checksum of the bytes read when it was taken (TextFileReader::checksum()),
  // for a rewrite to compare with the bytes it converts.
  void setContentsChecksum(quint32 checksum) { checksum_ = checksum; }
  std::optional<quint32> contentsChecksum() const { return checksum_; }
  // The descriptor, for duplicates that share its lock; -1 when empty.
  int descriptor() const { return fd_; }

private:
  int fd_ = -1;
  FileState state_;
  std::optional<quint32> checksum_;
};

} // namespace textfiles
