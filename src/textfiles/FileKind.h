#pragma once

#include <QString>

namespace textfiles {

// What a path names, symbolic links followed.
enum class FileKind { Regular, Folder, Other };

struct FileKindResult {
  FileKind kind = FileKind::Other;
  int errorNumber = 0; // errno when the path could not be looked at; kind is then Other
};

// Looks at the path without opening it, so a pipe or a device never blocks.
FileKindResult KindOfFile(const QString &path);

} // namespace textfiles
