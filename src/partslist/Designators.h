#pragma once

// The designators of one row of a parts list («R1», «R5–R9», «RN2»), kept as
// runs of consecutive numbers under one prefix, packed a few bytes each, so
// that a list of a million parts takes a few megabytes, not a million
// strings.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>
#include <optional>
#include <vector>

namespace partslist {

// One designator split into its letters and number: «R12» is {"R", 12};
// «R12A» keeps «A» as its suffix. A designator without a number («RX») has
// no number.
struct Designator {
  QString prefix; // upper case
  std::optional<qint64> number;
  QString suffix;
  QString text() const;
};

// «R12», «r12», «RN3», «R12A»; nothing for a word that is no designator
// («4k7», «12», «R_0603»).
std::optional<Designator> ParseDesignator(QStringView word);

// Consecutive designators under one prefix, «R5»…«R9».
struct DesignatorRun {
  QString prefix;
  qint64 first = 0; // both inclusive
  qint64 last = 0;
  QString suffix; // with a suffix or without a number the run is one designator
  bool hasNumber = true;
  qint64 count() const { return last - first + 1; }
};

class Designators {
public:
  Designators() = default;

  void add(const Designator &designator);
  void addRange(const QString &prefix, qint64 first, qint64 last);
  void add(const Designators &other);

  qint64 count() const { return count_; }
  bool isEmpty() const { return count_ == 0; }
  // Case-insensitive, «r5» is «R5».
  bool contains(QStringView designator) const;
  // Each designator in order, «R1», «R2» …; stop by returning false.
  void forEach(const std::function<bool(const QString &)> &visit) const;
  // Every designator: for rows of a usual size (the window), not a million.
  QStringList list() const;
  // «R1–R4, R7, RN1»: ranges of three or more joined with an en dash.
  QString compactText() const;
  // The runs unpacked, in order: for a few; forEachRun() for any number.
  std::vector<DesignatorRun> runs() const;
  // Each run in order; stop by returning false. Returns false if stopped.
  bool forEachRun(const std::function<bool(const DesignatorRun &)> &visit) const;
  // The prefix of the first designator, empty if none.
  QString firstPrefix() const;
  // Sorted by prefix, then number, adjacent runs merged, repeats dropped;
  // more than MostSortedRuns runs out of order are left as they are.
  static constexpr qsizetype MostSortedRuns = 65536;
  void normalise();
  // The bytes the packed runs take.
  qsizetype packedSize() const { return packed_.size(); }

private:
  void addRun(const DesignatorRun &run);
  void close();
  quint32 indexOf(QStringList &names, const QString &name);

  // Closed runs as varints: prefix index, suffix index (0 none, 1 no number,
  // then suffixes_ from 2), first number, count − 1.
  QByteArray packed_;
  qint64 packedLast_ = 0; // the last number of the last packed run
  // The last run, still open to grow.
  std::optional<DesignatorRun> open_;
  QStringList prefixes_;
  QStringList suffixes_;
  qint64 count_ = 0;
};

// Designators from their names («R1», «r2»); names that are none are passed
// over. For the ticks a window keeps by name.
Designators DesignatorsOf(const QStringList &names);

// The designators of a cell as BOMs write them: «R1,R2», «R1 R2», «R1;R2»,
// ranges «R24-31» and «R59-R66», the shorthand «R5,6,7», lower case.
// Nothing when the cell holds anything else. A
// range of more than MaxRange parts («R1-R99999999») is no range.
inline constexpr qint64 MaxRange = 100000;
std::optional<Designators> ParseDesignatorList(QStringView cell);

} // namespace partslist
