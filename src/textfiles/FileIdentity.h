#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <sys/types.h>

namespace textfiles {

// Whether both paths name the same file, through hard links and symlinks
// too; false when either does not exist.
bool IsSameFile(const QString &first, const QString &second);
// Whether `path` names the regular file that standard input reads (`- -o f < f`).
bool IsStandardInput(const QString &path);
// Whether standard output writes the regular file that `path` names
// (`convert f >> f`), or with an empty path the one standard input reads
// (`- < f >> f`): rows written there would be read again without end.
bool IsStandardOutput(const QString &path);

// Which file a name led to at one moment: a file swapped for another one, or
// for a link to another one, has another identity even under the same name.
struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  mode_t type = 0; // the S_IFMT bits; 0 when there was no file
  bool exists() const { return type != 0; }
  friend bool operator==(const FileIdentity &, const FileIdentity &) = default;
};

// The identity of the open file `fd`, or an empty one.
FileIdentity IdentityOf(int fd);
// The identity of what `path` names, a symlink itself rather than its
// target, or an empty one.
FileIdentity IdentityAt(const QByteArray &path);

// What a file was at one moment: a program that wrote to it, cut it, linked
// it or changed its attributes since leaves another state.
struct FileState {
  FileIdentity identity;
  qint64 size = -1;
  qint64 modified = 0; // nanoseconds
  qint64 changed = 0;  // nanoseconds
  quint64 links = 0;
  friend bool operator==(const FileState &, const FileState &) = default;
};

// The state of the open file `fd`, or an empty one.
FileState StateOf(int fd);

} // namespace textfiles
