#pragma once

#include <QByteArray>
#include <QList>
#include <QtGlobal>

#include <optional>
#include <sys/types.h>

// The parts of a rewrite journal that its writer and its recovery share:
// what tells a file from a later one on the same inode, the journal's
// layout, and checking a file's bytes against what a journal says of them.
namespace textfiles::journal {

// A file's inode, and what tells it from a file that gets the same number
// later (its generation, its birth time), where the file system keeps them.
struct InodeTag {
  dev_t device = 0;
  ino_t inode = 0;
  std::optional<quint32> generation;
  std::optional<qint64> birth; // nanoseconds
};
InodeTag InodeTagOf(int fd);
// Whether `file` is the file `journal` was taken of: the same inode with the
// same generation or birth time, on whichever device the file system is
// mounted now; by the device as well only where neither is known.
bool IsSameInode(const InodeTag &journal, const InodeTag &file);

// The new text is checked in blocks of this size.
constexpr qint64 NewBlockSize = 256 * 1024;

// A journal: a text header, the old text, then the checksum of each block
// of the new text. The header's own checksum covers all of that.
struct Header {
  QByteArray path;
  InodeTag tag;
  qint64 oldSize = 0;
  qint64 newSize = 0;
  QList<QByteArray> newBlockSums; // binary, one per NewBlockSize bytes of the new text
  qint64 headerSize = 0;          // where the old text begins
  qint64 trailerOffset() const { return headerSize + oldSize; }
  qint64 journalSize() const;
};

// The header's bytes, with room for the checksum (see FillInChecksum()).
QByteArray HeaderBytes(const Header &header);
// The checksum of every byte of a journal written whole: 0 or an errno value.
int FillInChecksum(int fd, const Header &header);
// Reads and checks a whole journal: false when it is not one, or its size
// or checksum is wrong. Its path is read, where it can be, even then.
bool ReadJournal(int fd, Header &header);

// The checksums of the blocks of `fd`'s contents, and their size.
int NewTextSums(int fd, QList<QByteArray> *sums, qint64 *size);

// Whether `target` holds the old text overwritten from its first byte by
// part or all of the new text, perhaps with bytes another program appended
// since; `*appendedFrom` is then where those begin (the file's size when
// there are none).
bool IsPartlyOverwritten(int journal, const Header &header, int target, qint64 *appendedFrom);

// Copies `size` bytes from `from` at `fromOffset` to `to` at `toOffset`.
int CopyRange(int from, qint64 fromOffset, int to, qint64 toOffset, qint64 size);
// Moves the bytes from `from` to the file's end down to `to`, more that come
// meanwhile too, and cuts the file after them: `*moved` is their count.
int MoveTail(int fd, qint64 from, qint64 to, qint64 *moved);

} // namespace textfiles::journal
