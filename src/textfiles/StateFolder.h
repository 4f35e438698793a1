#pragma once

#include <QByteArray>

#include <utility>

namespace textfiles {

// The folder of the journals of rewrites in place: $XDG_STATE_HOME/ohmira
// when XDG_STATE_HOME is an absolute path (a relative one is ignored, as the
// XDG base directories say), else <home>/.local/state/ohmira, the home taken
// from HOME or, without it, from the password database. Empty when there is
// no home at all.
QByteArray StateFolderPath();

// The state folder, open, and used only when it is the running user's own: a
// folder itself (never a link to one), owned by the effective user, mode
// 0700. Journals are made, found and removed through its descriptor, so no
// name swapped meanwhile can lead elsewhere.
class StateFolder {
public:
  // Missing: no folder yet (and none asked for); NoHome: no home to put it
  // in; NotOwn: a link, not a folder, another user's, or open to others;
  // System: it could not be made or opened (errorNumber).
  enum class Problem { None, Missing, NoHome, NotOwn, System };

  // Opens the folder; `make` makes it, and the folders above it, if missing.
  static StateFolder open(bool make);
  StateFolder() = default;
  ~StateFolder();
  StateFolder(StateFolder &&other) noexcept
      : fd_(std::exchange(other.fd_, -1)), path_(std::move(other.path_)), problem_(other.problem_),
        errorNumber_(other.errorNumber_) {}
  StateFolder &operator=(StateFolder &&other) noexcept {
    std::swap(fd_, other.fd_);
    std::swap(path_, other.path_);
    problem_ = other.problem_;
    errorNumber_ = other.errorNumber_;
    return *this;
  }
  StateFolder(const StateFolder &) = delete;
  StateFolder &operator=(const StateFolder &) = delete;

  bool usable() const { return fd_ >= 0; }
  int descriptor() const { return fd_; }
  const QByteArray &path() const { return path_; }
  Problem problem() const { return problem_; }
  int errorNumber() const { return errorNumber_; }
  // The path of `name` in the folder, for messages.
  QByteArray pathOf(const QByteArray &name) const { return path_ + '/' + name; }
  // Makes the folder's entries durable.
  void sync() const;

private:
  int fd_ = -1;
  QByteArray path_;
  Problem problem_ = Problem::None;
  int errorNumber_ = 0;
};

} // namespace textfiles
