/*
 * Reads designators from text and stores them as packed runs. New ones go through addRun, which
 * lengthens the open run or has close() append it to the packed bytes. forEachRun is the one
 * decoder, and the other readers are built on it; it visits the open run after the packed ones, so
 * nothing has to be closed before reading. normalise() rebuilds the bytes when the order needs it.
 * ParseDesignatorList keeps the order and the repeats of its cell, while DesignatorsOf normalises.
 */
#include "partslist/Designators.h"

#include <algorithm>

namespace partslist {

namespace {

// Plain ASCII on purpose of the format: QChar::isLetter would also accept «µ», «Ω» or full-width
// letters.
bool isAsciiLetter(QChar c) {
  return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}
bool isDigit(QChar c) {
  return c >= u'0' && c <= u'9';
}

// Designator prefixes are short: «R», «RN», «POT»; longer words are names.
constexpr qsizetype LongestPrefix = 4;
constexpr qsizetype LongestSuffix = 2;
// Nine digits keep a parsed number below 10^9, so the `last + 1` and the doubling in close() stay
// far from the limits of qint64.
constexpr qsizetype MostDigits = 9;

QString runItem(const QString &prefix, qint64 number) {
  return prefix + QString::number(number);
}

QString firstOf(const DesignatorRun &run) {
  if (!run.hasNumber)
    return run.prefix;
  return runItem(run.prefix, run.first) + run.suffix;
}

} // namespace

QString Designator::text() const {
  if (!number)
    return prefix;
  return prefix + QString::number(*number) + suffix;
}

// Letters, digits and suffix must use up the whole word, and at least one digit is required.
// «r12a» has 1 letter, then digits up to position 3, and gives {"R", 12, "A"}. Since the digits
// become a number, leading zeros are lost: «R01» is the same as «R1».
std::optional<Designator> ParseDesignator(QStringView word) {
  qsizetype letters = 0;
  while (letters < word.size() && isAsciiLetter(word[letters]))
    ++letters;
  if (letters == 0 || letters > LongestPrefix)
    return std::nullopt;
  qsizetype digits = letters;
  while (digits < word.size() && isDigit(word[digits]))
    ++digits;
  if (digits == letters || digits - letters > MostDigits)
    return std::nullopt;
  const QStringView suffix = word.mid(digits);
  if (suffix.size() > LongestSuffix || !std::all_of(suffix.begin(), suffix.end(), isAsciiLetter))
    return std::nullopt;
  return Designator{word.first(letters).toString().toUpper(),
                    word.mid(letters, digits - letters).toLongLong(), suffix.toString().toUpper()};
}

namespace {

// Seven bits a byte, lowest first, the top bit set while more follow: 5 takes one byte, 300
// becomes AC 02.
void putVarint(QByteArray &bytes, quint64 value) {
  while (value >= 0x80) {
    bytes.append(char((value & 0x7F) | 0x80));
    value >>= 7;
  }
  bytes.append(char(value));
}

// Leaves `at` on the byte after the value, so that calls in a row read the fields in the order
// close() wrote them.
quint64 takeVarint(const QByteArray &bytes, qsizetype &at) {
  quint64 value = 0;
  int shift = 0;
  while (at < bytes.size()) {
    const auto byte = static_cast<unsigned char>(bytes[at++]);
    value |= quint64(byte & 0x7F) << shift;
    if ((byte & 0x80) == 0)
      break;
    shift += 7;
  }
  return value;
}

// Just these runs may cover more than one number and be joined with a neighbour.
bool isPlain(const DesignatorRun &run) {
  return run.hasNumber && run.suffix.isEmpty();
}

qint64 sizeOf(const DesignatorRun &run) {
  return isPlain(run) ? run.count() : 1;
}

} // namespace

// The returned index goes into the packed bytes, so names may be appended but not removed or
// reordered while those bytes are in use.
quint32 Designators::indexOf(QStringList &names, const QString &name) {
  const qsizetype found = names.indexOf(name);
  if (found >= 0)
    return quint32(found);
  names.append(name);
  return quint32(names.size() - 1);
}

// Writes four varints per run, and forEachRun must read the same four in the same order. `run`
// refers into open_, so the reset has to come last.
void Designators::close() {
  if (!open_)
    return;
  const DesignatorRun &run = *open_;
  putVarint(packed_, indexOf(prefixes_, run.prefix));
  putVarint(packed_, !run.hasNumber         ? 1
                     : run.suffix.isEmpty() ? 0
                                            : 2 + indexOf(suffixes_, run.suffix));
  // The first number as its distance from the last of the run before,
  // zigzagged: a list in order takes a byte or two.
  const qint64 distance = run.first - packedLast_;
  // After a run ending at 4, «R7» is 3 away and stored as 6; «R2» after that is −5 away and stored
  // as 9. Small steps back stay as short as small steps forward.
  putVarint(packed_, distance >= 0 ? quint64(distance) << 1 : (quint64(-distance) << 1) - 1);
  putVarint(packed_, quint64(run.last - run.first));
  packedLast_ = run.last;
  open_.reset();
}

// Joins just when the new run starts right after the open one: R1, R2, R3 stay one run, R5 then
// opens another. Repeats are not noticed here, so adding R5 twice counts 2 until normalise().
void Designators::addRun(const DesignatorRun &run) {
  if (open_ && isPlain(*open_) && isPlain(run) && open_->prefix == run.prefix &&
      open_->last + 1 == run.first) {
    open_->last = run.last;
  } else {
    close();
    open_ = run;
  }
  count_ += sizeOf(run);
}

void Designators::add(const Designator &designator) {
  if (!designator.number)
    addRun({designator.prefix, 0, 0, {}, false});
  else
    addRun({designator.prefix, *designator.number, *designator.number, designator.suffix, true});
}

// `first` must not be above `last`: close() stores the difference as an unsigned number.
// ParseDesignatorList checks this before calling.
void Designators::addRange(const QString &prefix, qint64 first, qint64 last) {
  addRun({prefix, first, last, {}, true});
}

// The runs arrive with their names unpacked, as the indexes of `other` mean nothing in this
// object's name lists.
void Designators::add(const Designators &other) {
  other.forEachRun([&](const DesignatorRun &run) {
    addRun(run);
    return true;
  });
}

// One `run` is refilled for each packed entry, so a visitor that wants to keep it must copy it.
// The visitor must not add to this object, which would change the bytes being read.
bool Designators::forEachRun(const std::function<bool(const DesignatorRun &)> &visit) const {
  qsizetype at = 0;
  DesignatorRun run;
  qint64 last = 0;
  while (at < packed_.size()) {
    run.prefix = prefixes_.at(qsizetype(takeVarint(packed_, at)));
    const quint64 suffix = takeVarint(packed_, at);
    run.hasNumber = suffix != 1;
    run.suffix = suffix >= 2 ? suffixes_.at(qsizetype(suffix - 2)) : QString();
    const quint64 distance = takeVarint(packed_, at);
    // Undoes the zigzag: 6 is even and gives +3, 9 is odd and gives −(10 / 2) = −5.
    run.first = last + ((distance & 1) == 0 ? qint64(distance >> 1) : -qint64((distance + 1) >> 1));
    run.last = run.first + qint64(takeVarint(packed_, at));
    last = run.last;
    if (!visit(run))
      return false;
  }
  if (open_)
    return visit(*open_);
  return true;
}

std::vector<DesignatorRun> Designators::runs() const {
  std::vector<DesignatorRun> all;
  forEachRun([&](const DesignatorRun &run) {
    all.push_back(run);
    return true;
  });
  return all;
}

QString Designators::firstPrefix() const {
  QString prefix;
  forEachRun([&](const DesignatorRun &run) {
    prefix = run.prefix;
    return false;
  });
  return prefix;
}

// The visitor stops at a match, so a false from forEachRun means found. The runs are looked
// through one by one, in whatever order they are. A suffix must agree as well: «R12A» is not in
// R10–R14.
bool Designators::contains(QStringView text) const {
  const std::optional<Designator> designator = ParseDesignator(text.trimmed());
  if (!designator)
    return false;
  return !forEachRun([&](const DesignatorRun &run) {
    if (run.prefix != designator->prefix || run.hasNumber != designator->number.has_value())
      return true;
    if (!run.hasNumber)
      return false;
    return !(run.suffix == designator->suffix && *designator->number >= run.first &&
             *designator->number <= run.last);
  });
}

void Designators::forEach(const std::function<bool(const QString &)> &visit) const {
  forEachRun([&](const DesignatorRun &run) {
    if (!isPlain(run))
      return visit(firstOf(run));
    for (qint64 number = run.first; number <= run.last; ++number)
      if (!visit(runItem(run.prefix, number)))
        return false;
    return true;
  });
}

QStringList Designators::list() const {
  QStringList all;
  all.reserve(count_);
  forEach([&](const QString &designator) {
    all.append(designator);
    return true;
  });
  return all;
}

QString Designators::compactText() const {
  QStringList parts;
  forEachRun([&](const DesignatorRun &run) {
    if (!isPlain(run) || run.count() == 1)
      parts.append(firstOf(run));
    else if (run.count() == 2)
      parts << runItem(run.prefix, run.first) << runItem(run.prefix, run.last);
    else
      parts.append(runItem(run.prefix, run.first) + u'\u2013' + runItem(run.prefix, run.last));
    return true;
  });
  return parts.join(QStringLiteral(", "));
}

namespace {

// A strict order, as std::sort needs. R12 comes before R12A because the empty suffix is smaller.
// Runs that differ just in `last` count as equal, which does no harm since merging takes the
// larger end.
bool before(const DesignatorRun &a, const DesignatorRun &b) {
  if (a.prefix != b.prefix)
    return a.prefix < b.prefix;
  if (a.hasNumber != b.hasNumber)
    return !a.hasNumber;
  if (a.first != b.first)
    return a.first < b.first;
  return a.suffix < b.suffix;
}

} // namespace

void Designators::normalise() {
  // Lists are mostly in order already: then nothing is unpacked.
  std::optional<DesignatorRun> previous;
  const bool inOrder = forEachRun([&](const DesignatorRun &run) {
    // Equal runs fail this test too, so a repeat next to its twin also leads to the sort.
    if (previous && !before(*previous, run))
      return false;
    if (previous && isPlain(*previous) && isPlain(run) && previous->prefix == run.prefix &&
        run.first <= previous->last + 1)
      return false;
    previous = run;
    return true;
  });
  if (inOrder)
    return;
  // Sorting unpacks the runs: past a bound they stay in the order read.
  qsizetype runCount = 0;
  // Stops one past the bound, so a huge list is not walked to its end just to be counted.
  forEachRun([&](const DesignatorRun &) { return ++runCount <= MostSortedRuns; });
  if (runCount > MostSortedRuns)
    return;
  std::vector<DesignatorRun> all = runs();
  std::sort(all.begin(), all.end(), before);
  // runs() has made its copy by now. packedLast_ must go back to 0 because the decoder starts from
  // 0; the name lists may stay, since close() looks the names up again.
  packed_.clear();
  packedLast_ = 0;
  open_.reset();
  count_ = 0;
  for (const DesignatorRun &run : all) {
    if (open_ && isPlain(*open_) && isPlain(run) && open_->prefix == run.prefix &&
        run.first <= open_->last + 1) {
      // Counts just the numbers that are new: R1–R5 followed by R3–R8 adds 3 and makes 8, while
      // R3–R4 inside R1–R5 adds 0.
      count_ += std::max<qint64>(0, run.last - open_->last);
      open_->last = std::max(open_->last, run.last);
      continue;
    }
    if (open_ && !isPlain(run) && open_->prefix == run.prefix &&
        open_->hasNumber == run.hasNumber && open_->first == run.first &&
        open_->suffix == run.suffix)
      continue; // the same designator twice
    close();
    open_ = run;
    count_ += sizeOf(run);
  }
  close();
  packed_.squeeze();
}

// «r2, R1, x, R2» gives R1–R2 with a count of 2: «x» has no digits and is passed over, and the
// second R2 is merged away.
Designators DesignatorsOf(const QStringList &names) {
  Designators designators;
  for (const QString &name : names)
    if (const std::optional<Designator> designator = ParseDesignator(name.trimmed()))
      designators.add(*designator);
  designators.normalise();
  return designators;
}

// One wrong word refuses the whole cell. lastPrefix and lastNumber carry over from word to word,
// for bare numbers and for a dash standing alone.
std::optional<Designators> ParseDesignatorList(QStringView cell) {
  Designators designators;
  QString lastPrefix;
  bool pendingDash = false; // «R1 - R5»: a dash of its own between two designators
  std::optional<qint64> lastNumber;
  const auto addRange = [&](const QString &prefix, qint64 first, qint64 last) {
    // Refuses a falling range, and one too long: R1-R100000 is just allowed, R1-R100001 is not.
    if (last < first || last - first + 1 > MaxRange)
      return false;
    designators.addRange(prefix, first, last);
    return true;
  };
  qsizetype at = 0;
  const auto separator = [](QChar c) { return c == u',' || c == u';' || c.isSpace(); };
  while (at < cell.size()) {
    while (at < cell.size() && separator(cell[at]))
      ++at;
    qsizetype end = at;
    while (end < cell.size() && !separator(cell[end]))
      ++end;
    if (end == at)
      break;
    QStringView word = cell.mid(at, end - at);
    at = end;
    if (word == u"-" || word == u"\u2013") {
      if (!lastNumber || pendingDash)
        return std::nullopt;
      pendingDash = true;
      continue;
    }
    // «R24-31», «R59-R66», «R24–31»
    const qsizetype dash = std::max(word.indexOf(u'-'), word.indexOf(u'\u2013'));
    // indexOf gives −1 for a dash that is absent, so the larger position is that of the dash
    // present. A word starting with a dash falls through and is refused further down.
    if (dash > 0) {
      const std::optional<Designator> first = ParseDesignator(word.first(dash));
      QStringView rest = word.mid(dash + 1);
      if (!first || !first->number || !first->suffix.isEmpty() || pendingDash)
        return std::nullopt;
      qint64 last = 0;
      // all_of is true for an empty rest, so «R5-» needs the separate check; it then fails in
      // ParseDesignator.
      if (!rest.isEmpty() && std::all_of(rest.begin(), rest.end(), isDigit) &&
          rest.size() <= MostDigits) {
        last = rest.toLongLong();
      } else {
        const std::optional<Designator> upTo = ParseDesignator(rest);
        if (!upTo || !upTo->number || upTo->prefix != first->prefix || !upTo->suffix.isEmpty())
          return std::nullopt;
        last = *upTo->number;
      }
      if (!addRange(first->prefix, *first->number, last))
        return std::nullopt;
      lastPrefix = first->prefix;
      lastNumber = last;
      continue;
    }
    // «R5,6,7»: a bare number takes the prefix before it.
    if (std::all_of(word.begin(), word.end(), isDigit)) {
      if (lastPrefix.isEmpty() || word.size() > MostDigits)
        return std::nullopt;
      const qint64 number = word.toLongLong();
      if (pendingDash) {
        // The number before the dash was added with its own word, so the range starts one later:
        // «R1 - 5» adds R1, then 2 to 5, which addRun joins into R1–R5.
        if (!addRange(lastPrefix, *lastNumber + 1, number))
          return std::nullopt;
        pendingDash = false;
      } else {
        designators.add(Designator{lastPrefix, number, {}});
      }
      lastNumber = number;
      continue;
    }
    const std::optional<Designator> designator = ParseDesignator(word);
    if (!designator || !designator->number)
      return std::nullopt;
    if (pendingDash) {
      if (designator->prefix != lastPrefix || !designator->suffix.isEmpty() ||
          !addRange(lastPrefix, *lastNumber + 1, *designator->number))
        return std::nullopt;
      pendingDash = false;
    } else {
      designators.add(*designator);
    }
    lastPrefix = designator->prefix;
    lastNumber = designator->number;
  }
  // A dash still waiting for its end, or a cell of nothing but separators, is no list.
  if (pendingDash || designators.isEmpty())
    return std::nullopt;
  return designators;
}

} // namespace partslist
