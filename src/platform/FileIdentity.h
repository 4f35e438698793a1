#pragma once

#include <QString>

namespace platform {

// Whether both paths name the same file, through hard links and symlinks
// too; false when either does not exist.
bool IsSameFile(const QString &first, const QString &second);

} // namespace platform
