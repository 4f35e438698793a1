#pragma once

#include <sys/stat.h>

namespace textfiles {

// Gives the new file `to` what made the file `from` (described by `status`)
// what it was: its owner and group, its permission bits without the set-id
// bits, its access list and other extended attributes (libacl, libattr),
// none that `to` was given besides (a folder's default access list), and its
// inode flags (chattr). Returns false when any of them could not be carried;
// `to` must then not take the old file's place.
bool CarryFileAttributes(int from, const struct stat &status, int to);

} // namespace textfiles
