#pragma once

// Cuts decoded text, given in pieces, into lines at CR LF, LF or a lone CR;
// a line longer than MaxLineLength is not kept but reported by its number.

#include "partslist/PartsList.h"

#include <QString>
#include <QStringView>

#include <functional>

namespace partslist {

class LineCutter {
public:
  using LineTaker = std::function<void(QStringView line, qint64 number)>;
  using LongLineTaker = std::function<void(qint64 number)>;
  LineCutter(LineTaker takeLine, LongLineTaker takeLongLine)
      : takeLine_(std::move(takeLine)), takeLongLine_(std::move(takeLongLine)) {}

  void feed(QStringView text);
  // The last line, if the text does not end with a line end.
  void finish();

private:
  void endLine(QStringView rest);
  void keep(QStringView part);

  LineTaker takeLine_;
  LongLineTaker takeLongLine_;
  QString pending_;      // the start of a line whose end is still to come
  bool tooLong_ = false; // the pending line went past MaxLineLength
  bool afterCr_ = false; // the last piece ended with CR: an LF next is its pair
  qint64 number_ = 0;
};

} // namespace partslist
