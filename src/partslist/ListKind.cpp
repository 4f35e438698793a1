/*
 * Runs the full parts reader over the head first and trusts its verdict when it says yes; only a
 * head that reads without a problem but is not recognised gets its lines counted.
 */
#include "partslist/ListKind.h"

#include "partslist/PartsList.h"

#include <algorithm>

namespace partslist {

bool LooksLikePartsList(QByteArrayView head) {
  if (head.isEmpty())
    return false;
  const PartsList list = ReadPartsBytes(head);
  if (!list.ok())
    return false;
  if (LooksLikePartsList(list))
    return true;
  // Without a header or designators: most lines of several columns.
  qsizetype lines = 0;
  qsizetype columned = 0;
  for (QByteArrayView rest = head; !rest.isEmpty();) {
    const qsizetype end = rest.indexOf('\n');
    const QByteArrayView line = end < 0 ? rest : rest.first(end);
    rest = end < 0 ? QByteArrayView() : rest.sliced(end + 1);
    if (line.trimmed().isEmpty())
      continue;
    ++lines;
    if (std::any_of(line.begin(), line.end(),
                    [](char c) { return c == ',' || c == ';' || c == '\t' || c == '|'; }))
      ++columned;
  }
  // Half is enough: one columned line of two passes, one of three does not.
  return lines > 0 && columned * 2 >= lines;
}

} // namespace partslist
