#pragma once

// What a text of a parts list reads as, remembered: lists repeat a few
// values, footprints and descriptions many times, and each is read once. The
// cache is emptied when full, so that a list of only different texts stays
// bounded.

#include <QHash>
#include <QString>

namespace partslist {

inline constexpr qsizetype TextCacheLimit = 4096;
// Longer texts are read each time, so that the cache stays small.
inline constexpr qsizetype LongestRememberedText = 512;

template <typename Value, typename Read>
Value Remembered(QHash<QString, Value> &cache, const QString &text, Read read) {
  if (text.size() > LongestRememberedText)
    return read(text);
  auto found = cache.constFind(text);
  if (found != cache.constEnd())
    return *found;
  if (cache.size() >= TextCacheLimit)
    cache.clear();
  return *cache.insert(text, read(text));
}

} // namespace partslist
