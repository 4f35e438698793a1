#include "textfiles/RewriteJournal.h"

#include "textfiles/FileIdentity.h"
#include "textfiles/FileLock.h"
#include "textfiles/TemporaryFiles.h"

#include <QCryptographicHash>
#include <QFile>
#include <QScopeGuard>

#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace textfiles {

namespace {

constexpr QByteArrayView Magic = "ohmira rewrite journal 1\n";
constexpr QByteArrayView Suffix = ".journal";
constexpr auto Checksum = QCryptographicHash::Sha256;
constexpr qsizetype ChecksumHexSize = 64;
// Far more than a header with the longest path takes.
constexpr qsizetype MaxHeaderSize = 16 * 1024;
constexpr qsizetype BlockSize = 256 * 1024;

RewritePhaseObserver phaseObserver = nullptr;
constexpr RewritePhase WritingJournal = RewritePhase::WritingJournal;

// The header: the magic line, then "key value" lines, then an empty line.
// The checksum comes last, so that it can be filled in once the text is copied.
QByteArray headerOf(const QByteArray &path, const FileState &state, const QByteArray &checksum) {
  return Magic.toByteArray() + "path " + path.toHex() + "\ndevice " +
         QByteArray::number(quint64(state.identity.device)) + "\ninode " +
         QByteArray::number(quint64(state.identity.inode)) + "\nsize " +
         QByteArray::number(state.size) + "\nsha256 " + checksum + "\n\n";
}

// Copies `size` bytes from `from` at `fromOffset` to `to` at `toOffset`,
// feeding them to `hash` if given.
int copyRange(int from, qint64 fromOffset, int to, qint64 toOffset, qint64 size,
              QCryptographicHash *hash, const RewritePhase *afterFirstBlock) {
  const auto block = std::make_unique_for_overwrite<char[]>(BlockSize);
  for (qint64 done = 0; done < size;) {
    const ssize_t count =
        ::pread(from, block.get(), size_t(qMin<qint64>(BlockSize, size - done)), fromOffset + done);
    if (count < 0 && errno == EINTR)
      continue;
    if (count <= 0)
      return count < 0 ? errno : EIO; // the file shrank meanwhile
    for (ssize_t written = 0; written < count;) {
      const ssize_t n =
          ::pwrite(to, block.get() + written, size_t(count - written), toOffset + done + written);
      if (n < 0 && errno == EINTR)
        continue;
      if (n <= 0)
        return n < 0 ? errno : EIO;
      written += n;
    }
    if (hash)
      hash->addData(QByteArrayView(block.get(), count));
    if (done == 0 && afterFirstBlock)
      ReachPhase(*afterFirstBlock);
    done += count;
  }
  return 0;
}

// Writes all of `bytes` at `offset`: 0 or an errno value. A short write
// sets no errno, so an old one must not be taken for its reason.
int writeAt(int fd, QByteArrayView bytes, qint64 offset) {
  const ssize_t written = ::pwrite(fd, bytes.data(), size_t(bytes.size()), offset);
  return written == bytes.size() ? 0 : written < 0 ? errno : EIO;
}

// Makes `path` and the folders above it that are missing, each mode 0700.
int makeFolders(const QByteArray &path) {
  if (::mkdir(path.constData(), 0700) == 0 || errno == EEXIST)
    return 0;
  if (errno != ENOENT)
    return errno;
  const qsizetype slash = path.lastIndexOf('/');
  if (slash <= 0)
    return ENOENT;
  if (const int error = makeFolders(path.left(slash)))
    return error;
  return ::mkdir(path.constData(), 0700) == 0 || errno == EEXIST ? 0 : errno;
}

QByteArray absolute(const QByteArray &path) {
  if (path.startsWith('/'))
    return path;
  char *cwd = ::getcwd(nullptr, 0);
  if (!cwd)
    return path;
  QByteArray result = QByteArray(cwd) + '/' + path;
  std::free(cwd);
  return result;
}

// Makes a new, empty journal in `folder`, locked. Until locked it looks like
// one left behind unfinished, which a recovery in another program may take
// and remove: a journal without its name would keep nothing, so another is made.
int createLocked(const QByteArray &folder, int *fd, QByteArray *path) {
  constexpr int Attempts = 3;
  for (int attempt = 0; attempt < Attempts; ++attempt) {
    QByteArray name = folder + "/rewrite-XXXXXX" + Suffix.toByteArray();
    const int created = ::mkostemps(name.data(), int(Suffix.size()), O_CLOEXEC); // mode 0600
    if (created < 0)
      return errno;
    const int error = LockForWriting(created);
    if (error == 0 && StateOf(created).links != 0) {
      *fd = created;
      *path = name;
      return 0;
    }
    ::close(created);
    // EWOULDBLOCK: a recovery holds it, and removes it.
    if (error != 0 && error != EWOULDBLOCK)
      return error;
  }
  return EWOULDBLOCK;
}

// What a journal's header says.
struct Header {
  QByteArray path;
  FileIdentity identity;
  qint64 size = -1;
  QByteArray checksum;
  qint64 headerSize = 0;
};

bool parseHeader(int fd, Header &header) {
  QByteArray bytes(MaxHeaderSize, '\0');
  const ssize_t count = ::pread(fd, bytes.data(), size_t(bytes.size()), 0);
  if (count <= 0)
    return false;
  bytes.truncate(count);
  const qsizetype end = bytes.indexOf("\n\n");
  if (!bytes.startsWith(Magic) || end < 0)
    return false;
  header.headerSize = end + 2;
  bool numbers = true;
  const QList<QByteArray> lines = bytes.mid(Magic.size(), end - Magic.size()).split('\n');
  for (const QByteArray &line : lines) {
    const qsizetype space = line.indexOf(' ');
    const QByteArray key = line.left(space);
    const QByteArray value = line.mid(space + 1);
    bool ok = true;
    if (key == "path")
      header.path = QByteArray::fromHex(value);
    else if (key == "device")
      header.identity.device = dev_t(value.toULongLong(&ok));
    else if (key == "inode")
      header.identity.inode = ino_t(value.toULongLong(&ok));
    else if (key == "size")
      header.size = value.toLongLong(&ok);
    else if (key == "sha256")
      header.checksum = value;
    numbers = numbers && ok;
  }
  header.identity.type = S_IFREG;
  return numbers && !header.path.isEmpty() && header.size >= 0 &&
         header.checksum.size() == ChecksumHexSize;
}

// Whether the journal holds all of the old text its header promises.
bool isComplete(int fd, const Header &header) {
  if (StateOf(fd).size != header.headerSize + header.size)
    return false;
  QCryptographicHash hash(Checksum);
  const auto block = std::make_unique_for_overwrite<char[]>(BlockSize);
  for (qint64 done = 0; done < header.size;) {
    const ssize_t count =
        ::pread(fd, block.get(), size_t(qMin<qint64>(BlockSize, header.size - done)),
                header.headerSize + done);
    if (count <= 0)
      return false;
    hash.addData(QByteArrayView(block.get(), count));
    done += count;
  }
  return hash.result().toHex() == header.checksum;
}

int writeBackFrom(int journal, const Header &header, int target) {
  if (const int error =
          copyRange(journal, header.headerSize, target, 0, header.size, nullptr, nullptr))
    return error;
  if (::ftruncate(target, header.size) != 0 || ::fsync(target) != 0)
    return errno;
  return 0;
}

// Restores the file of one journal and removes it, where it may.
void recover(const QByteArray &folder, const QByteArray &journalPath, QStringList &restored) {
  const int journal = ::open(journalPath.constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (journal < 0)
    return;
  const auto closeJournal = qScopeGuard([journal] { ::close(journal); });
  // A journal still locked belongs to a rewrite that runs; one without a
  // name was removed by its rewrite just now.
  if (LockForWriting(journal) != 0 || StateOf(journal).links == 0)
    return;
  Header header;
  if (!parseHeader(journal, header) || !isComplete(journal, header)) {
    ::unlink(journalPath.constData()); // its file was never touched
    SyncFolder(folder);
    return;
  }
  const int target =
      ::open(header.path.constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (target < 0)
    return;
  const auto closeTarget = qScopeGuard([target] { ::close(target); });
  if (IdentityOf(target) != header.identity || LockForWriting(target) != 0 ||
      writeBackFrom(journal, header, target) != 0)
    return; // not its file any more, or written now: the journal stays
  ::unlink(journalPath.constData());
  SyncFolder(folder);
  restored << QFile::decodeName(header.path);
}

} // namespace

QByteArray JournalFolder() {
  QByteArray state = qgetenv("XDG_STATE_HOME");
  if (!state.startsWith('/'))
    state = qgetenv("HOME") + "/.local/state";
  return state + "/ohmira";
}

RewriteJournal::~RewriteJournal() {
  if (fd_ >= 0)
    ::close(fd_);
}

int RewriteJournal::create(int target, const QByteArray &path) {
  const QByteArray folder = JournalFolder();
  if (const int error = makeFolders(folder))
    return error;
  if (const int error = createLocked(folder, &fd_, &path_))
    return error;
  const FileState state = StateOf(target);
  const QByteArray header = headerOf(absolute(path), state, QByteArray(ChecksumHexSize, '0'));
  headerSize_ = header.size();
  size_ = state.size;
  QCryptographicHash hash(Checksum);
  int error = writeAt(fd_, header, 0);
  if (error == 0)
    error = copyRange(target, 0, fd_, headerSize_, size_, &hash, &WritingJournal);
  const QByteArray checksum = hash.result().toHex();
  if (error == 0)
    error = writeAt(fd_, checksum, headerSize_ - 2 - checksum.size());
  if (error == 0)
    ReachPhase(RewritePhase::JournalWritten);
  if (error == 0 && ::fsync(fd_) != 0)
    error = errno;
  if (error != 0) {
    remove();
    return error;
  }
  SyncFolder(folder);
  return 0;
}

int RewriteJournal::writeBack(int target) const {
  Header header;
  header.headerSize = headerSize_;
  header.size = size_;
  return writeBackFrom(fd_, header, target);
}

void RewriteJournal::remove() {
  if (fd_ < 0)
    return;
  ::unlink(path_.constData());
  SyncFolder(JournalFolder());
  ::close(fd_); // the lock goes with it, after the name
  fd_ = -1;
  path_.clear();
}

QStringList RecoverInterruptedRewrites() {
  QStringList restored;
  const QByteArray folder = JournalFolder();
  DIR *entries = ::opendir(folder.constData());
  if (!entries)
    return restored;
  QList<QByteArray> journals;
  while (const dirent *entry = ::readdir(entries)) {
    const QByteArray name(entry->d_name);
    if (name.endsWith(Suffix))
      journals << folder + '/' + name;
  }
  ::closedir(entries);
  for (const QByteArray &journal : std::as_const(journals))
    recover(folder, journal, restored);
  return restored;
}

void ObserveRewritePhases(RewritePhaseObserver observer) {
  phaseObserver = observer;
}

void ReachPhase(RewritePhase phase) {
  if (phaseObserver)
    phaseObserver(phase);
}

} // namespace textfiles
