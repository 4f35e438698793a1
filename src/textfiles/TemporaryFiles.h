#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <sys/types.h>

namespace textfiles {

// The files a rewrite keeps beside its work. Each function returns 0 or an
// errno value.

// Opens a new file in `folder` for reading and writing. Where the file system
// allows it the file has no name at all, so that not even a killed program
// leaves it behind; elsewhere it is ".<stem>.XXXXXX" and its name is put in
// `*namedPath` (left empty for an anonymous file). `mode` goes through the
// umask as for any new file.
int CreateWorkFile(const QByteArray &folder, const QByteArray &stem, mode_t mode, int *fd,
                   QByteArray *namedPath);

// The same in the system's temporary folder, readable by the user alone and
// never named for longer than it takes to unlink it. A Linkable one can still
// be given a name by KeepPrivateFile() without a copy.
enum class PrivateFile { Unlinkable, Linkable };
int CreatePrivateWorkFile(int *fd, PrivateFile kind = PrivateFile::Unlinkable);

// Gives the private file `fd` a lasting name, "<stem>.ohmira-original-XXXXXX"
// in the system's temporary folder, readable by the user alone: the one file
// left behind on purpose, when it holds the only copy of a user's text. It is
// linked where the file system allows, else copied. `*keptPath` is the name.
int KeepPrivateFile(int fd, const QByteArray &stem, QByteArray *keptPath);

// Gives the anonymous file `fd` the name `target` in `folder`, replacing the
// file of that name. A link cannot replace a name, so the file is linked under
// a fresh hidden name and renamed over `target` at once.
int LinkIntoPlace(int fd, const QByteArray &folder, const QByteArray &target);

// Makes `to` hold exactly what `from` holds, from the first byte to the end.
// `*copied` is the size copied.
int CopyContents(int from, int to, qint64 *copied);

// Makes renames in `folder` durable.
void SyncFolder(const QByteArray &folder);

} // namespace textfiles
