#pragma once

#include <QString>

namespace textfiles {

// Qt's converter for code page 932 swaps three control characters: it
// decodes the bytes 1A, 1C and 7F to U+001C, U+007F and U+001A, and encodes
// them back the same way. The code page keeps them as they are, and so do the
// byte-level paths for plain ASCII lines; these two put the converter right.

// After decoding from CP932.
void RestoreCp932Controls(QString &decoded);
// Before encoding to CP932.
void PrepareCp932Controls(QString &text);

} // namespace textfiles
