#pragma once

#include "platform/TerminationSignals.h"

#include <QFile>
#include <QString>
#include <QTest>

#include <cerrno>
#include <cstdio>
#include <functional>
#include <grp.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// Fault cases that need a process of their own: a file-size limit, or a user
// whom permission bits stop.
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
    platform::IgnoreFileSizeLimitSignal();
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
  QCOMPARE(WaitForChild(child), 0);
}

} // namespace testing
