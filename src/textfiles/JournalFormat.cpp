#include "textfiles/JournalFormat.h"

#include "textfiles/PositionedIo.h"

#include <QCryptographicHash>

#include <cerrno>
#include <fcntl.h>
#include <linux/fs.h>
#include <memory>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace textfiles::journal {

namespace {

constexpr QByteArrayView Magic = "ohmira rewrite journal 2\n";
constexpr auto Checksum = QCryptographicHash::Sha256;
constexpr qsizetype SumSize = 32;
constexpr qsizetype ChecksumHexSize = 2 * SumSize;
constexpr QByteArrayView ChecksumKey = "\nsha256 ";
// Far more than a header with the longest path takes.
constexpr qsizetype MaxHeaderSize = 16 * 1024;
constexpr qint64 BlockSize = 256 * 1024;

using Block = std::unique_ptr<char[]>;
Block newBlock() {
  return std::make_unique_for_overwrite<char[]>(BlockSize);
}

// Feeds `size` bytes of `fd` from `offset` to `hash`.
int hashRange(int fd, qint64 offset, qint64 size, QCryptographicHash &hash) {
  const Block block = newBlock();
  for (qint64 done = 0; done < size;) {
    const qint64 count = qMin(BlockSize, size - done);
    if (const int error = ReadAt(fd, block.get(), count, offset + done))
      return error;
    hash.addData(QByteArrayView(block.get(), count));
    done += count;
  }
  return 0;
}

QByteArray optionalNumber(const auto &value) {
  return value ? QByteArray::number(*value) : QByteArray("-");
}

// The header's checksum field, where the checksum of the rest is written.
qint64 checksumOffset(const Header &header) {
  return header.headerSize - 2 - ChecksumHexSize;
}

// The checksum of the whole journal with its checksum field taken as zeros.
QByteArray journalChecksum(int fd, const Header &header, int *error) {
  QCryptographicHash hash(Checksum);
  QByteArray head(checksumOffset(header), '\0');
  *error = ReadAt(fd, head.data(), head.size(), 0);
  hash.addData(head);
  hash.addData(QByteArray(ChecksumHexSize, '0'));
  hash.addData("\n\n");
  if (*error == 0)
    *error = hashRange(fd, header.headerSize, header.journalSize() - header.headerSize, hash);
  return hash.result().toHex();
}

bool parseHeaderText(const QByteArray &bytes, Header &header, QByteArray &checksum,
                     qint64 &blocks) {
  bool ok = true;
  bool allOk = true;
  for (const QByteArray &line : bytes.split('\n')) {
    const qsizetype space = line.indexOf(' ');
    const QByteArray key = line.left(space);
    const QByteArray value = line.mid(space + 1);
    ok = true;
    if (key == "path")
      header.path = QByteArray::fromHex(value);
    else if (key == "device")
      header.tag.device = dev_t(value.toULongLong(&ok));
    else if (key == "inode")
      header.tag.inode = ino_t(value.toULongLong(&ok));
    else if (key == "generation" && value != "-")
      header.tag.generation = quint32(value.toUInt(&ok));
    else if (key == "birth" && value != "-")
      header.tag.birth = value.toLongLong(&ok);
    else if (key == "size")
      header.oldSize = value.toLongLong(&ok);
    else if (key == "newsize")
      header.newSize = value.toLongLong(&ok);
    else if (key == "blocks")
      blocks = value.toLongLong(&ok);
    else if (key == "sha256")
      checksum = value;
    allOk = allOk && ok;
  }
  return allOk && !header.path.isEmpty() && header.oldSize >= 0 && header.newSize >= 0 &&
         blocks == (header.newSize + NewBlockSize - 1) / NewBlockSize &&
         checksum.size() == ChecksumHexSize;
}

// The last offset in [from, to) where `target` differs from the old text,
// or -1: found backwards, as the old text's end is what must be intact.
qint64 lastDifference(int journal, const Header &header, int target, qint64 from, qint64 to,
                      int *error) {
  const Block old = newBlock();
  const Block now = newBlock();
  for (qint64 end = to; end > from;) {
    const qint64 count = qMin(BlockSize, end - from);
    const qint64 start = end - count;
    *error = ReadAt(journal, old.get(), count, header.headerSize + start);
    if (*error == 0)
      *error = ReadAt(target, now.get(), count, start);
    if (*error != 0)
      return -1;
    for (qint64 i = count - 1; i >= 0; --i)
      if (old[i] != now[i])
        return start + i;
    end = start;
  }
  return -1;
}

int copyBackwards(int fd, qint64 from, qint64 to, qint64 size) {
  const Block block = newBlock();
  for (qint64 left = size; left > 0;) {
    const qint64 count = qMin(BlockSize, left);
    left -= count;
    if (const int error = ReadAt(fd, block.get(), count, from + left))
      return error;
    if (const int error = WriteAt(fd, block.get(), count, to + left))
      return error;
  }
  return 0;
}

} // namespace

InodeTag InodeTagOf(int fd) {
  InodeTag tag;
  struct statx status {};
  if (::statx(fd, "", AT_EMPTY_PATH, STATX_INO | STATX_BTIME, &status) == 0) {
    tag.device = makedev(status.stx_dev_major, status.stx_dev_minor);
    tag.inode = ino_t(status.stx_ino);
    if (status.stx_mask & STATX_BTIME)
      tag.birth = qint64(status.stx_btime.tv_sec) * 1000000000 + status.stx_btime.tv_nsec;
  }
  // The kernel fills in an int, whatever the request's declared size.
  long generation = 0;
  if (::ioctl(fd, FS_IOC_GETVERSION, &generation) == 0)
    tag.generation = quint32(generation);
  return tag;
}

bool IsSameInode(const InodeTag &journal, const InodeTag &file) {
  if (journal.inode != file.inode)
    return false;
  bool told = false;
  if (journal.generation && file.generation) {
    if (*journal.generation != *file.generation)
      return false;
    told = true;
  }
  if (journal.birth && file.birth) {
    if (*journal.birth != *file.birth)
      return false;
    told = true;
  }
  return told || journal.device == file.device;
}

qint64 Header::journalSize() const {
  return trailerOffset() + SumSize * newBlockSums.size();
}

QByteArray HeaderBytes(const Header &header) {
  return Magic.toByteArray() + "path " + header.path.toHex() + "\ndevice " +
         QByteArray::number(quint64(header.tag.device)) + "\ninode " +
         QByteArray::number(quint64(header.tag.inode)) + "\ngeneration " +
         optionalNumber(header.tag.generation) + "\nbirth " + optionalNumber(header.tag.birth) +
         "\nsize " + QByteArray::number(header.oldSize) + "\nnewsize " +
         QByteArray::number(header.newSize) + "\nblocks " +
         QByteArray::number(header.newBlockSums.size()) + ChecksumKey.toByteArray() +
         QByteArray(ChecksumHexSize, '0') + "\n\n";
}

int FillInChecksum(int fd, const Header &header) {
  int error = 0;
  const QByteArray checksum = journalChecksum(fd, header, &error);
  if (error == 0)
    error = WriteAt(fd, checksum.constData(), checksum.size(), checksumOffset(header));
  return error;
}

bool ReadJournal(int fd, Header &header) {
  QByteArray bytes(MaxHeaderSize, '\0');
  const ssize_t count = ::pread(fd, bytes.data(), size_t(bytes.size()), 0);
  if (count <= 0)
    return false;
  bytes.truncate(count);
  const qsizetype end = bytes.indexOf("\n\n");
  if (!bytes.startsWith(Magic) || end < 0)
    return false;
  header.headerSize = end + 2;
  QByteArray checksum;
  qint64 blocks = -1;
  if (!parseHeaderText(bytes.mid(Magic.size(), end - Magic.size()), header, checksum, blocks) ||
      bytes.mid(end - ChecksumHexSize - ChecksumKey.size(), ChecksumKey.size()) != ChecksumKey)
    return false;
  if (SizeOf(fd) != header.trailerOffset() + SumSize * blocks)
    return false;
  QByteArray sums(SumSize * blocks, '\0');
  if (ReadAt(fd, sums.data(), sums.size(), header.trailerOffset()) != 0)
    return false;
  for (qsizetype i = 0; i < sums.size(); i += SumSize)
    header.newBlockSums << sums.mid(i, SumSize);
  int error = 0;
  return journalChecksum(fd, header, &error) == checksum && error == 0;
}

int NewTextSums(int fd, QList<QByteArray> *sums, qint64 *size) {
  sums->clear();
  *size = SizeOf(fd);
  if (*size < 0)
    return errno;
  for (qint64 done = 0; done < *size; done += NewBlockSize) {
    QCryptographicHash hash(Checksum);
    if (const int error = hashRange(fd, done, qMin(NewBlockSize, *size - done), hash))
      return error;
    *sums << hash.result();
  }
  return 0;
}

bool IsPartlyOverwritten(int journal, const Header &header, int target, qint64 *appendedFrom) {
  const qint64 size = SizeOf(target);
  const qint64 oldSize = header.oldSize;
  const qint64 newSize = header.newSize;
  // The new text's blocks that are there whole.
  qint64 written = 0;
  for (const QByteArray &sum : header.newBlockSums) {
    const qint64 count = qMin(NewBlockSize, newSize - written);
    QCryptographicHash hash(Checksum);
    if (written + count > size || hashRange(target, written, count, hash) != 0 ||
        hash.result() != sum)
      break;
    written += count;
  }
  int error = 0;
  if (written == newSize) {
    // All of the new text; the old one's end not yet cut off, or cut.
    const bool oldEndThere = oldSize > newSize && size >= oldSize &&
                             lastDifference(journal, header, target, newSize, oldSize, &error) < 0;
    *appendedFrom = oldEndThere && error == 0 ? oldSize : newSize;
    return true;
  }
  // The file only grows until the overwrite is complete.
  if (size < oldSize)
    return false;
  // At most one block of new bytes, unchecked, then the old text to its end.
  const qint64 differs = lastDifference(journal, header, target, written, oldSize, &error);
  const qint64 newEnd = differs < 0 ? written : differs + 1;
  if (error != 0 || newEnd > qMin(written + NewBlockSize, newSize))
    return false;
  *appendedFrom = oldSize;
  // Past the old end, the new text's unchecked block cannot be told from
  // appended bytes: taken as the new text's.
  if (newSize > oldSize && size <= qMin(written + NewBlockSize, newSize))
    *appendedFrom = size;
  return true;
}

int CopyRange(int from, qint64 fromOffset, int to, qint64 toOffset, qint64 size) {
  const Block block = newBlock();
  for (qint64 done = 0; done < size;) {
    const qint64 count = qMin(BlockSize, size - done);
    if (const int error = ReadAt(from, block.get(), count, fromOffset + done))
      return error;
    if (const int error = WriteAt(to, block.get(), count, toOffset + done))
      return error;
    done += count;
  }
  return 0;
}

int MoveTail(int fd, qint64 from, qint64 to, qint64 *moved) {
  *moved = 0;
  // Where they are already: no cut, which would lose what comes meanwhile.
  if (from == to) {
    *moved = qMax(qint64(0), SizeOf(fd) - from);
    return 0;
  }
  for (;;) {
    const qint64 end = SizeOf(fd);
    if (end < 0)
      return errno;
    if (end > from) {
      const qint64 size = end - from;
      // Downwards block by block from the front, upwards from the back: no
      // byte is overwritten before it was copied.
      const int error = to <= from ? CopyRange(fd, from, fd, to + *moved, size)
                                   : copyBackwards(fd, from, to + *moved, size);
      if (error != 0)
        return error;
      *moved += size;
      from = end;
    }
    // Until nothing more came during the copy; moved up, the copy itself
    // made the file longer.
    if (to > from - *moved || SizeOf(fd) == end)
      break;
  }
  return ::ftruncate(fd, to + *moved) == 0 ? 0 : errno;
}

} // namespace textfiles::journal
