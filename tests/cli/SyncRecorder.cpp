// Loaded into ohmira-cli with LD_PRELOAD: writes each fsync, fdatasync and
// rename the program makes, in order, to the file OHMIRA_SYNC_LOG names,
// so that a test can tell whether the bytes reached the disk before the name
// pointed at them, as they must to survive a power cut.
//   fsync <inode>          the file or folder synced
//   rename <new path>      a rename or an exchange of names

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

void record(const char *line) {
  const char *log = std::getenv("OHMIRA_SYNC_LOG");
  if (log == nullptr)
    return;
  const int saved = errno;
  const int fd = ::open(log, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  if (fd >= 0) {
    const ssize_t length = static_cast<ssize_t>(std::strlen(line));
    if (::write(fd, line, static_cast<size_t>(length)) != length)
      std::abort();
    ::close(fd);
  }
  errno = saved;
}

void recordSync(int fd) {
  struct stat status;
  if (::fstat(fd, &status) != 0)
    return;
  char line[64];
  std::snprintf(line, sizeof line, "fsync %llu\n", static_cast<unsigned long long>(status.st_ino));
  record(line);
}

void recordRename(const char *newPath) {
  char line[4200];
  std::snprintf(line, sizeof line, "rename %s\n", newPath);
  record(line);
}

template <typename Function> Function next(const char *name) {
  return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" {

int fsync(int fd) {
  recordSync(fd);
  return next<int (*)(int)>("fsync")(fd);
}

int fdatasync(int fd) {
  recordSync(fd);
  return next<int (*)(int)>("fdatasync")(fd);
}

int rename(const char *oldPath, const char *newPath) {
  recordRename(newPath);
  return next<int (*)(const char *, const char *)>("rename")(oldPath, newPath);
}

int renameat(int oldFolder, const char *oldPath, int newFolder, const char *newPath) {
  recordRename(newPath);
  return next<int (*)(int, const char *, int, const char *)>("renameat")(oldFolder, oldPath,
                                                                         newFolder, newPath);
}

int renameat2(int oldFolder, const char *oldPath, int newFolder, const char *newPath,
              unsigned flags) {
  recordRename(newPath);
  return next<int (*)(int, const char *, int, const char *, unsigned)>("renameat2")(
      oldFolder, oldPath, newFolder, newPath, flags);
}

} // extern "C"
