#pragma once

#include "textfiles/FileIdentity.h"

#include <QByteArray>

namespace textfiles {

// Names of a file to be written, in the file system's bytes. A name is opened
// as given, so that the kernel resolves its links by its own rules; the file
// a link leads to is then found from the open file, never by reading links.

// The folder part of `path`: "." for a bare name, "/" for a file in the root.
QByteArray FolderOf(const QByteArray &path);

// The file name part of `path`: empty for a path that ends in '/'.
QByteArray NameOf(const QByteArray &path);

// EACCES when `path` is, or leads through, a symbolic link that another user
// planted in a sticky folder everybody may write to (/tmp): a link owned by neither the
// user nor the folder's owner, which the kernel's protected-symlinks rule
// would not follow, checked here too as that rule may be switched off.
// Else 0, and `*seen` is what the name was: compare it with IdentityAt()
// after opening, so that a link put there in between is not trusted.
int RefuseForeignLink(const QByteArray &path, FileIdentity *seen);

// The name under which the open file `fd` is found now, as the kernel tells
// it (/proc/self/fd): a file reached through links has its own name there.
// Empty when it cannot be told or no longer leads to `fd`.
QByteArray NameOfOpenFile(int fd);

} // namespace textfiles
