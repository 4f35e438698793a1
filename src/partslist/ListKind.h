#pragma once

#include <QByteArrayView>

namespace partslist {

// Whether the first bytes of a file are a parts list rather than a list of
// bare values, one a line: a header a parts list has, designators, or lines
// of several columns. A file dropped on the main window that is one is shown, never
// offered for a rewrite.
bool LooksLikePartsList(QByteArrayView head);

// As much of a file as LooksLikePartsList needs.
inline constexpr qsizetype ListKindHeadSize = 64 * 1024;

} // namespace partslist
