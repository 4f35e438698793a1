#pragma once

#include "textfiles/FileIdentity.h"

#include <utility>

namespace textfiles {

// Keeps a file open, so that its identity cannot pass to a new file: a file
// system gives the number of a deleted file to the next one made, and the
// name may meanwhile lead to that one.
class HeldFile {
public:
  HeldFile() = default;
  // Holds a duplicate of `fd`, which stays the caller's.
  static HeldFile duplicateOf(int fd);
  ~HeldFile();
  HeldFile(HeldFile &&other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  HeldFile &operator=(HeldFile &&other) noexcept {
    std::swap(fd_, other.fd_);
    return *this;
  }
  HeldFile(const HeldFile &) = delete;
  HeldFile &operator=(const HeldFile &) = delete;

  FileIdentity identity() const { return IdentityOf(fd_); }

private:
  int fd_ = -1;
};

} // namespace textfiles
