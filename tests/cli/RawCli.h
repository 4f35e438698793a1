#pragma once

#include <QByteArray>
#include <QList>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

// Runs the built ohmira-cli with arguments as the bytes a shell passes, file
// names that are no UTF-8 too, and with standard streams a shell's
// redirection gives it.
namespace testing {

struct RawRun {
  int exitCode = -1; // 128 + n when ended by signal n
  QByteArray out;    // empty when standard output went to `output`
  QByteArray err;
};

namespace detail {

inline void readInto(int fd, QByteArray &into, bool &open) {
  char block[4096];
  const ssize_t count = ::read(fd, block, sizeof block);
  if (count > 0)
    into.append(block, count);
  else if (count == 0 || errno != EINTR)
    open = false;
}

} // namespace detail

// Standard input reads `input` (else /dev/null), standard output goes to
// `output` (else it is read back); both descriptors stay the caller's.
inline RawRun RunCliBytes(const QList<QByteArray> &arguments, int input = -1, int output = -1,
                          const QByteArray &workingFolder = {}) {
  RawRun run;
  int outPipe[2] = {-1, -1};
  int errPipe[2];
  if ((output < 0 && ::pipe2(outPipe, O_CLOEXEC) != 0) || ::pipe2(errPipe, O_CLOEXEC) != 0)
    return run;
  const int nothing = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, input >= 0 ? input : nothing, STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, output >= 0 ? output : outPipe[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, errPipe[1], STDERR_FILENO);
  if (!workingFolder.isEmpty())
    posix_spawn_file_actions_addchdir_np(&actions, workingFolder.constData());
  QList<QByteArray> words{QByteArrayLiteral(OHMIRA_CLI_PATH)};
  words += arguments;
  QList<char *> argv;
  for (QByteArray &word : words)
    argv.append(word.data());
  argv.append(nullptr);
  pid_t child = -1;
  const int spawned = ::posix_spawn(&child, argv.first(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(nothing);
  ::close(errPipe[1]);
  if (output < 0)
    ::close(outPipe[1]);
  if (spawned == 0) {
    bool outOpen = output < 0;
    bool errOpen = true;
    while (outOpen || errOpen) {
      pollfd fds[2] = {{outOpen ? outPipe[0] : -1, POLLIN, 0},
                       {errOpen ? errPipe[0] : -1, POLLIN, 0}};
      if (::poll(fds, 2, -1) < 0 && errno != EINTR)
        break;
      if (fds[0].revents != 0)
        detail::readInto(outPipe[0], run.out, outOpen);
      if (fds[1].revents != 0)
        detail::readInto(errPipe[0], run.err, errOpen);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  ::close(errPipe[0]);
  if (output < 0)
    ::close(outPipe[0]);
  return run;
}

} // namespace testing
