#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <functional>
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
// For tests: makes CreateWorkFile name its files everywhere, as it does on a
// file system without files that have no name.
void NameWorkFiles(bool named);

// The same in the temporary folder, readable by the user alone and never
// named for longer than it takes to unlink it.
int CreatePrivateWorkFile(int *fd);
// The temporary folder: $TMPDIR, else /tmp.
QByteArray TemporaryFolder();

// Puts the work file `fd` (named `workPath`, or without a name when it is
// empty) in place of `target` in `folder` by exchanging the two names at
// once, so that the old file can still be looked at after the swap: unless
// `oldUnchanged` says it may go, the names are exchanged back and the result
// is ExchangeRefused. The old file, or the work file when refused, is
// unlinked. Where the file system cannot exchange names, `oldUnchanged` is
// asked just before a plain rename.
constexpr int ExchangeRefused = -1;
int ExchangeIntoPlace(int fd, const QByteArray &workPath, const QByteArray &folder,
                      const QByteArray &target, const std::function<bool()> &oldUnchanged);

// Makes renames in `folder` durable.
void SyncFolder(const QByteArray &folder);

} // namespace textfiles
