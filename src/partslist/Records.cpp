/*
 * Judges how the lines of a list are cut into cells, and cuts them. SniffLayout tries each
 * separator and then runs of spaces on the first lines, keeps the layout whose header has the most
 * known columns, and without a header falls back on the separator that cuts most evenly. The
 * trials go through SplitLine and so through the same RecordSplitter as the reading itself. That
 * splitter is fed lines in order; its record is ready when feed returns true, and an open quote
 * carries over into the next line, so finish must be called after the last one.
 */
#include "partslist/Records.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <map>

namespace partslist {

namespace {

// The separators tried, in the order that wins a tie.
constexpr std::array<QChar, 4> Separators{u'\t', u';', u',', u'|'};
// The lines looked at for the header and the separator.
constexpr qsizetype SniffedLines = 40;

// The three dashes in a row keep a table row of empty cells, «| | |», from passing as a rule.
bool isRule(QStringView line) {
  // «|---|:--:|», «+----+»
  return !line.isEmpty() && std::all_of(line.begin(), line.end(), [](QChar c) {
    return c == u'|' || c == u'-' || c == u':' || c == u'+' || c == u' ' || c == u'=';
  }) && line.contains(u"---");
}

// With wideGaps a single space belongs to the cell: «1/4 W  R1» gives «1/4 W» and «R1», without it
// three cells. A tab ends a cell either way.
QStringList splitSpaceRuns(QStringView line, bool wideGaps) {
  QStringList fields;
  qsizetype at = 0;
  const qsizetype size = line.size();
  while (at < size) {
    while (at < size && line[at].isSpace())
      ++at;
    if (at == size)
      break;
    qsizetype end = at;
    while (end < size) {
      if (line[end] == u'\t')
        break;
      if (line[end] == u' ' && (!wideGaps || (end + 1 < size && line[end + 1].isSpace())))
        break;
      ++end;
    }
    fields.append(line.mid(at, end - at).toString());
    at = end;
  }
  return fields;
}

// Must break a line exactly where splitSpaceRuns() does, since splitSpaces() compares the number
// of starts with the number of cells. «Part     Value» gives 0 and 9.
std::vector<qsizetype> startsOf(QStringView line, bool wideGaps) {
  std::vector<qsizetype> starts;
  qsizetype at = 0;
  while (at < line.size()) {
    while (at < line.size() && line[at].isSpace())
      ++at;
    if (at == line.size())
      break;
    starts.push_back(at);
    while (at < line.size() && line[at] != u'\t' &&
           !(line[at] == u' ' && (!wideGaps || (at + 1 < line.size() && line[at + 1].isSpace()))))
      ++at;
  }
  return starts;
}

QStringList splitMarkdownLine(QStringView line) {
  if (isRule(line))
    return {};
  QStringList fields;
  for (QStringView field : line.split(u'|'))
    fields.append(field.trimmed().toString());
  // Only the one empty cell that each outer bar leaves is removed, so an empty last column
  // survives: «| R1 | |» gives «R1» and an empty cell.
  if (!fields.isEmpty() && fields.front().isEmpty())
    fields.removeFirst();
  if (!fields.isEmpty() && fields.back().isEmpty())
    fields.removeLast();
  return fields;
}

// The first header among the records of the lines under a layout.
bool findHeader(const QStringList &lines, Layout &layout) {
  qint64 number = 0;
  for (const QString &line : lines) {
    ++number;
    QStringList fields = SplitLine(line, layout);
    if (layout.splitting == Splitting::Spaces && !layout.wideGaps) {
      // «Part     Value          Device»: wide gaps, if the header has them.
      const QStringList wide = splitSpaceRuns(line, true);
      if (HeaderColumns(wide) && wide.size() > 1) {
        layout.wideGaps = true;
        fields = wide;
      }
    }
    if (std::optional<std::vector<std::optional<Column>>> columns = HeaderColumns(fields)) {
      // Counted from 1, so that 0 can mean no header.
      layout.headerLine = number;
      layout.header = fields;
      layout.columns = std::move(*columns);
      if (layout.splitting == Splitting::Spaces)
        layout.columnStarts = startsOf(line, layout.wideGaps);
      return true;
    }
    layout.wideGaps = false;
  }
  return false;
}

int knownColumns(const Layout &layout) {
  return static_cast<int>(std::count_if(layout.columns.begin(), layout.columns.end(),
                                        [](const auto &column) { return column.has_value(); }));
}

// Without a header: the separator that cuts most lines into the same number
// of fields, if it cuts most lines at all.
std::optional<QChar> consistentSeparator(const QStringList &lines) {
  std::optional<QChar> best;
  qsizetype bestScore = 0;
  qsizetype nonEmpty = std::count_if(lines.begin(), lines.end(),
                                     [](const QString &line) { return !line.trimmed().isEmpty(); });
  // Each separator scores the lines that share its commonest number of fields, two or more. It
  // needs over half of the lines that are not blank: of ten, six are enough (12 > 10) and five are
  // not. An equal score leaves the earlier separator in place.
  for (QChar separator : Separators) {
    Layout layout;
    layout.splitting = Splitting::Separator;
    layout.separator = separator;
    std::map<qsizetype, qsizetype> counts;
    for (const QString &line : lines)
      if (!line.trimmed().isEmpty())
        ++counts[SplitLine(line, layout).size()];
    qsizetype score = 0;
    for (const auto &[fields, lineCount] : counts)
      if (fields >= 2)
        score = std::max(score, lineCount);
    if (score > bestScore && score * 2 > nonEmpty) {
      best = separator;
      bestScore = score;
    }
  }
  return best;
}

} // namespace

Layout SniffLayout(const QStringList &firstLines) {
  const QStringList lines = firstLines.mid(0, SniffedLines);
  std::optional<Layout> best;
  for (QChar separator : Separators) {
    Layout layout;
    layout.splitting = Splitting::Separator;
    layout.separator = separator;
    if (findHeader(lines, layout) && (!best || knownColumns(layout) > knownColumns(*best)))
      best = layout;
  }
  Layout spaces;
  // Spaces are tried last and must find more known columns than the best separator, not just as
  // many.
  if (findHeader(lines, spaces) && (!best || knownColumns(spaces) > knownColumns(*best)))
    best = spaces;
  if (best) {
    if (best->splitting == Splitting::Separator && best->separator == u'|' &&
        lines.at(best->headerLine - 1).trimmed().startsWith(u'|')) {
      // Cut at the bars alone, «| Ref | Value |» has four cells, the outer two empty; as Markdown
      // it has two. The header and columns are worked out again so that their positions match the
      // cells of later lines, with Ref at 0 instead of 1.
      best->splitting = Splitting::Markdown;
      best->header = splitMarkdownLine(lines.at(best->headerLine - 1));
      best->columns = HeaderColumns(best->header).value_or(best->columns);
    }
    best->format = FormatOf(best->header, lines.mid(0, best->headerLine - 1), best->separator,
                            best->splitting == Splitting::Markdown);
    return *best;
  }
  Layout layout;
  if (std::optional<QChar> separator = consistentSeparator(lines)) {
    layout.splitting = Splitting::Separator;
    layout.separator = *separator;
    const bool markdown =
        std::count_if(lines.begin(), lines.end(),
                      [](const QString &line) { return line.trimmed().startsWith(u'|'); }) *
            2 >
        lines.size();
    if (*separator == u'|' && markdown)
      layout.splitting = Splitting::Markdown;
  }
  layout.format = Format::NoHeader;
  return layout;
}

// Takes the line on its own: a quote still open at its end is closed by finish() instead of
// waiting for a next line.
QStringList SplitLine(QStringView line, const Layout &layout) {
  RecordSplitter splitter(layout);
  if (splitter.feed(line, 1) || splitter.finish())
    return splitter.record().fields;
  return {};
}

void RecordSplitter::startRecord(QStringView line, qint64 lineNumber) {
  record_.line = lineNumber;
  record_.fields.clear();
  // A view of the caller's line, good only as long as that line is.
  record_.text = line.left(MaxShownText);
  record_.tooLong = false;
  field_.clear();
  recordLength_ = 0;
}

bool RecordSplitter::feed(QStringView line, qint64 lineNumber) {
  // While a quote is open the record goes on, and so keeps the number and text of its first line.
  if (!inQuotes_)
    startRecord(line, lineNumber);
  recordLength_ += line.size();
  // The length is summed over all lines of the record, so a stray quote cannot swallow the rest of
  // the list: 40,000 characters and then 30,000 pass the limit of 65,536.
  if (recordLength_ > MaxLineLength) {
    // A quote left open: give up on the record and start afresh.
    inQuotes_ = false;
    record_.tooLong = true;
    record_.fields.clear();
    return true;
  }
  switch (layout_.splitting) {
  case Splitting::Separator:
    return splitSeparated(line);
  case Splitting::Spaces:
    splitSpaces(line);
    return true;
  case Splitting::Markdown:
    splitMarkdown(line);
    return true;
  }
  return true;
}

// Also ends a record whose quote was open; its cells so far are dropped.
bool RecordSplitter::feedTooLong(qint64 lineNumber) {
  inQuotes_ = false;
  startRecord({}, lineNumber);
  record_.tooLong = true;
  return true;
}

bool RecordSplitter::finish() {
  // Without an open quote the last record was already handed out by feed().
  if (!inQuotes_)
    return false;
  inQuotes_ = false;
  record_.fields.append(field_);
  return true;
}

bool RecordSplitter::splitSeparated(QStringView line) {
  const QChar separator = layout_.separator;
  qsizetype at = 0;
  const qsizetype size = line.size();
  if (inQuotes_) {
    // The lines come without their breaks, so the one inside the quotes is put back.
    field_.append(u'\n');
  } else {
    if (size == 0)
      return true; // a blank line: no fields
  }
  // Fields without quotes are taken as views of the line, the rest built up.
  while (true) {
    if (!inQuotes_) {
      // The start of a field.
      qsizetype start = at;
      // Spaces are passed over only to look for a quote; an unquoted cell is cut from `at` and
      // keeps them.
      while (start < size && line[start] == u' ')
        ++start;
      if (start < size && line[start] == u'"') {
        // «"R1",»: a quoted field without quotes inside, taken as it stands.
        const qsizetype close = line.indexOf(u'"', start + 1);
        if (close > 0 && (close + 1 == size || line[close + 1] == separator)) {
          record_.fields.append(line.mid(start + 1, close - start - 1).toString());
          if (close + 1 == size)
            return true;
          at = close + 2;
          continue;
        }
        inQuotes_ = true;
        at = start + 1;
        field_.clear();
      } else {
        // After a separator at the end of the line, `at` equals the size and this adds an empty
        // cell: «R1,» has two.
        qsizetype end = line.indexOf(separator, at);
        if (end < 0)
          end = size;
        record_.fields.append(line.mid(at, end - at).toString());
        if (end == size)
          return true;
        at = end + 1;
        continue;
      }
    }
    // Inside quotes: «""» is one quote, a lone quote ends them.
    while (at < size) {
      const qsizetype quote = line.indexOf(u'"', at);
      if (quote < 0) {
        field_.append(line.mid(at));
        at = size;
        break;
      }
      field_.append(line.mid(at, quote - at));
      if (quote + 1 < size && line[quote + 1] == u'"') {
        field_.append(u'"');
        at = quote + 2;
        continue;
      }
      inQuotes_ = false;
      at = quote + 1;
      break;
    }
    if (inQuotes_) {
      // The quotes go on in the next line: the view of this one would not last.
      if (firstLine_.isEmpty() || record_.text.data() != firstLine_.constData()) {
        firstLine_ = record_.text.toString();
        record_.text = firstLine_;
      }
      return false;
    }
    // After the closing quote: anything up to the separator belongs to it.
    qsizetype end = line.indexOf(separator, at);
    if (end < 0)
      end = size;
    // «"10k" 1%» becomes «10k1%».
    field_.append(line.mid(at, end - at).trimmed());
    record_.fields.append(field_);
    field_.clear();
    if (end == size)
      return true;
    at = end + 1;
  }
}

void RecordSplitter::splitSpaces(QStringView line) {
  QStringList fields = splitSpaceRuns(line, layout_.wideGaps);
  const std::vector<qsizetype> &starts = layout_.columnStarts;
  // Used only when the number of cells differs from the header's. With starts at 0, 9 and 24, a
  // line with R1 at 0, nothing at 9 and a device at 24 splits into two cells; cut at the starts it
  // gives three, the middle one empty. A blank line keeps no cells.
  if (!starts.empty() && fields.size() != qsizetype(starts.size()) && !fields.isEmpty()) {
    // Fixed width: an empty cell or one with spaces in it, cut where the
    // header's names begin.
    fields.clear();
    for (std::size_t i = 0; i < starts.size(); ++i) {
      const qsizetype from = starts[i];
      const qsizetype to = i + 1 < starts.size() ? starts[i + 1] : line.size();
      // A line that ends before a column begins gets an empty cell there, so the cells still match
      // the header.
      fields.append(from < line.size() ? line.mid(from, to - from).trimmed().toString()
                                       : QString());
    }
  }
  record_.fields = std::move(fields);
}

void RecordSplitter::splitMarkdown(QStringView line) {
  record_.fields = splitMarkdownLine(line);
}

} // namespace partslist
