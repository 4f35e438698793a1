#pragma once

#include "support/StateFolder.h"
#include "textfiles/TerminationSignals.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTest>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// Fault cases that need a process of their own: a file-size limit, a user
// whom permission bits stop, or a disk that fills up.
namespace testing {

constexpr uid_t NobodyId = 65534;

inline bool RunningAsRoot() {
  return ::geteuid() == 0;
}

inline int WaitForChild(pid_t child) {
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Runs `work` in a child process whose files may not grow beyond `limit`
// bytes, set up as the program sets itself up, so that writing more fails
// with EFBIG; returns the child's exit code.
inline int RunWithFileSizeLimit(rlim_t limit, const std::function<int()> &work) {
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child < 0)
    return -1;
  if (child == 0) {
    textfiles::IgnoreFileSizeLimitSignal();
    const rlimit fileSize{limit, limit};
    if (::setrlimit(RLIMIT_FSIZE, &fileSize) != 0)
      ::_exit(100);
    ::_exit(work());
  }
  return WaitForChild(child);
}

// Runs the checks of a case whose fault is a permission. Permission bits do
// not stop root, so as root the case runs in a child that is "nobody" and
// owns `folder`; its checks report there, and its exit code here.
inline void RunAsOrdinaryUser(const QString &folder, const std::function<void()> &body) {
  if (!RunningAsRoot()) {
    body();
    return;
  }
  QCOMPARE(::chown(QFile::encodeName(folder).constData(), NobodyId, NobodyId), 0);
  LendStateFolderTo(NobodyId);
  std::fflush(nullptr);
  const pid_t child = ::fork();
  QVERIFY(child >= 0);
  if (child == 0) {
    if (::setgroups(0, nullptr) != 0 || ::setgid(NobodyId) != 0 || ::setuid(NobodyId) != 0)
      ::_exit(100);
    body();
    std::fflush(nullptr);
    ::_exit(QTest::currentTestFailed() ? 1 : 0);
  }
  const int exitCode = WaitForChild(child);
  ReclaimStateFolder();
  QCOMPARE(exitCode, 0);
}

// The exit code of a child that could not mount its small disk.
constexpr int CannotMount = 101;

namespace detail {

inline bool WriteProcFile(const char *path, const QByteArray &text) {
  const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
  if (fd < 0)
    return false;
  const bool written = ::write(fd, text.constData(), size_t(text.size())) == text.size();
  ::close(fd);
  return written;
}

// A mount namespace of this process's own, where root may mount; an
// ordinary user becomes root of a user namespace first, keeping its ids.
inline bool EnterPrivateMounts() {
  const uid_t uid = ::geteuid();
  const gid_t gid = ::getegid();
  if (uid != 0) {
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
      return false;
    const QByteArray user = QByteArray::number(uid) + ' ' + QByteArray::number(uid) + " 1";
    const QByteArray group = QByteArray::number(gid) + ' ' + QByteArray::number(gid) + " 1";
    if (!WriteProcFile("/proc/self/uid_map", user) ||
        !WriteProcFile("/proc/self/setgroups", "deny") ||
        !WriteProcFile("/proc/self/gid_map", group))
      return false;
  } else if (::unshare(CLONE_NEWNS) != 0) {
    return false;
  }
  // Nothing mounted here may reach the namespace the tests started in.
  return ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

} // namespace detail

// Runs the checks of a case whose fault is a full disk: in a child that
// alone sees a tmpfs of `size` bytes (mount's "size=" option) mounted on
// `folder`; it is gone with the child. Its checks report there; the result
// is the child's exit code, CannotMount where this system allows no such
// mount (reported on standard error).
inline int RunOnSmallDisk(const QString &folder, const QByteArray &size,
                          const std::function<void()> &body) {
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child < 0)
    return -1;
  if (child == 0) {
    const QByteArray options = "size=" + size;
    if (!detail::EnterPrivateMounts() || ::mount("tmpfs", QFile::encodeName(folder).constData(),
                                                 "tmpfs", 0, options.constData()) != 0) {
      std::fprintf(stderr, "cannot mount a tmpfs in a mount namespace of our own: %s\n",
                   std::strerror(errno));
      ::_exit(CannotMount);
    }
    body();
    std::fflush(nullptr);
    ::_exit(QTest::currentTestFailed() ? 1 : 0);
  }
  return WaitForChild(child);
}

} // namespace testing

// Ends a test on the result of RunOnSmallDisk(): its checks' verdict, or a
// skip where the system allows no such mount; root always may mount.
#define VERIFY_SMALL_DISK_RUN(result)                                                              \
  do {                                                                                             \
    const int smallDiskResult = (result);                                                          \
    if (smallDiskResult == testing::CannotMount) {                                                 \
      if (testing::RunningAsRoot())                                                                \
        QFAIL("root could not mount a small disk in a mount namespace of its own");                \
      QSKIP("no user namespaces here to mount a small disk in");                                   \
    }                                                                                              \
    QCOMPARE(smallDiskResult, 0);                                                                  \
  } while (false)
