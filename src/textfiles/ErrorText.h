#pragma once

#include <QString>

namespace textfiles {

// The reason of an operating-system failure as the user reads it: Japanese
// for the failures a user meets with files, the system's own text otherwise.
QString DescribeError(int errorNumber);
// The system's own text for the failure, in the system's language.
QString SystemErrorText(int errorNumber);

} // namespace textfiles
