#pragma once

#include <QString>

namespace platform {

// The reason of an operating-system failure as the user reads it: Japanese
// for the failures a user meets with files, the system's own text otherwise.
QString DescribeError(int errorNumber);

} // namespace platform
