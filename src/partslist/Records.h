#pragma once

// The records of a parts list: the separator sniffed from its first lines
// (comma, semicolon, tab, runs of spaces, «|»), the header found among them,
// and each line, or each record whose quotes hold line breaks (RFC 4180), cut
// into its fields.

#include "partslist/Columns.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>
#include <vector>

namespace partslist {

enum class Splitting {
  Separator, // RFC 4180 fields between `separator`, quotes honoured
  Spaces,    // runs of spaces (two or more when the header is cut so), or fixed width
  Markdown,  // «| a | b |», the «|---|» rule left out
};

struct Layout {
  Splitting splitting = Splitting::Spaces;
  QChar separator = u' ';
  bool wideGaps = false; // Spaces: fields part at two spaces or a tab, not one
  // The header's line, from 1, and its columns; 0 and empty without one.
  qint64 headerLine = 0;
  QStringList header;
  std::vector<std::optional<Column>> columns;
  std::vector<qsizetype> columnStarts; // Spaces: where each header name begins
  Format format = Format::NoHeader;
};

// How the list is laid out, judged from its first lines.
Layout SniffLayout(const QStringList &firstLines);

struct Record {
  qint64 line = 0; // of its first line, from 1
  QStringList fields;
  // The line as read, its first MaxShownText characters (its first line
  // when it spans several): valid until the splitter is fed again.
  QStringView text;
  bool tooLong = false; // longer than MaxLineLength: no fields
};

// Cuts lines into records by a layout.
class RecordSplitter {
public:
  explicit RecordSplitter(const Layout &layout) : layout_(layout) {}

  // One physical line, without its end. Returns true when a record is
  // complete; it is then in record() until the next call.
  bool feed(QStringView line, qint64 lineNumber);
  // A line longer than MaxLineLength, given by its number only.
  bool feedTooLong(qint64 lineNumber);
  // At the end of the text: a record left open by a quote is completed.
  bool finish();
  const Record &record() const { return record_; }

private:
  bool splitSeparated(QStringView line);
  void splitSpaces(QStringView line);
  void splitMarkdown(QStringView line);
  void startRecord(QStringView line, qint64 lineNumber);

  const Layout &layout_;
  Record record_;
  bool inQuotes_ = false; // a record continued on the next line
  QString field_;
  QString firstLine_; // of a record that spans lines
  qsizetype recordLength_ = 0;
};

// Cuts one line by a layout's rule, quotes honoured: for sniffing and tests.
QStringList SplitLine(QStringView line, const Layout &layout);

} // namespace partslist
