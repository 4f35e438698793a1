#pragma once

#include <QtGlobal>

// Whole runs of bytes read or written at an offset of a file, past the
// short counts and interruptions of pread() and pwrite().
namespace textfiles {

// Reads exactly `size` bytes at `offset`: 0, an errno value, or EIO for a
// file that ends first.
int ReadAt(int fd, char *into, qint64 size, qint64 offset);
// Writes all of `size` bytes at `offset`: 0 or an errno value.
int WriteAt(int fd, const char *from, qint64 size, qint64 offset);
// The same at `*offset`, which follows each byte written, so that after a
// failure it says how far the bytes went.
int WriteOn(int fd, const char *from, qint64 size, qint64 *offset);

// The file's size, or -1.
qint64 SizeOf(int fd);

} // namespace textfiles
