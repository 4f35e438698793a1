#pragma once

#include <QByteArray>

namespace textfiles {

// Names of a file to be written, in the file system's bytes.

// The folder part of `path`: "." for a bare name, "/" for a file in the root.
QByteArray FolderOf(const QByteArray &path);

// The file name part of `path`: empty for a path that ends in '/'.
QByteArray NameOf(const QByteArray &path);

// The file a chain of symbolic links leads to: replacing a link must replace
// the file it points to, not the link. A dangling link gives the name of the
// file to be created; a loop gives a link still, which opening reports.
QByteArray FollowSymlinks(QByteArray path);

} // namespace textfiles
