#pragma once

#include <QString>

namespace textfiles {

// What a path names, symbolic links followed. A file of a pseudo file
// system (procfs, sysfs …) is Other: it looks regular, but its text is made
// up as it is read and writing it is a request to the kernel.
enum class FileKind { Regular, Folder, Other };

struct FileKindResult {
  FileKind kind = FileKind::Other;
  int errorNumber = 0; // errno when the path could not be looked at; kind is then Other
};

// Looks at the path without opening it, so a pipe or a device never blocks.
FileKindResult KindOfFile(const QString &path);

// Whether the open file `fd` is on a pseudo file system.
bool OnPseudoFileSystem(int fd);

// Whether the open file `fd` is one of a pseudo file system other than a
// device or a pipe (/proc/sys/kernel/hostname, /proc/self/comm, /sys/…):
// writing it asks the kernel to change something, so no output may go there.
// A terminal or /dev/null stays writable.
bool IsKernelFile(int fd);
// The same for a file still to be made in `folder`.
bool IsKernelFolder(const QByteArray &folder);

} // namespace textfiles
