/*
 * Cuts text fed in pieces into numbered lines ending in LF, CR or CRLF, and hands each to a
 * callback. An unfinished line waits in pending_ between feeds, so finish() must follow the last
 * one.
 */
#include "partslist/LineCutter.h"

namespace partslist {

void LineCutter::keep(QStringView part) {
  if (tooLong_)
    return;
  // Drops the text but keeps the flag, so an endless line takes no memory and still gets its
  // number.
  if (pending_.size() + part.size() > MaxLineLength) {
    tooLong_ = true;
    pending_.clear();
    pending_.squeeze();
    return;
  }
  pending_.append(part);
}

void LineCutter::endLine(QStringView rest) {
  ++number_;
  if (!tooLong_ && pending_.isEmpty()) {
    if (rest.size() > MaxLineLength)
      takeLongLine_(number_);
    else
      takeLine_(rest, number_);
    return;
  }
  keep(rest);
  if (tooLong_)
    takeLongLine_(number_);
  else
    takeLine_(pending_, number_);
  pending_.clear();
  tooLong_ = false;
}

void LineCutter::feed(QStringView text) {
  const QChar *data = text.data();
  const qsizetype size = text.size();
  qsizetype start = 0;
  // The CR ended the previous piece and its line; an LF now belongs to it and must not count as an
  // empty line.
  if (afterCr_ && size > 0) {
    afterCr_ = false;
    if (data[0] == u'\n')
      start = 1;
  }
  for (qsizetype i = start; i < size; ++i) {
    const char16_t c = data[i].unicode();
    if (c != u'\n' && c != u'\r')
      continue;
    endLine(text.mid(start, i - start));
    if (c == u'\r') {
      if (i + 1 < size) {
        if (data[i + 1] == u'\n')
          ++i;
      } else {
        afterCr_ = true;
      }
    }
    start = i + 1;
  }
  if (start < size)
    keep(text.mid(start));
}

void LineCutter::finish() {
  if (!pending_.isEmpty() || tooLong_)
    endLine({});
}

} // namespace partslist
