/*
 * Writes a parts list as JSON, CSV or a text table, in UTF-8, to a sink that takes bytes.
 * WritePartsList picks one of three functions, which send their output through a Writer that
 * gathers it into larger pieces; a failed sink is remembered there, so the formatting code needs
 * no checks and the result is known at the last flush. The text table lays out rows by terminal
 * columns, and a Wrapper breaks the designators and notes below each row into lines. All three
 * formats take colours and series names from the same helpers.
 */
#include "cli/PartsOutput.h"

#include "cli/Format.h"
#include "cli/Output.h"
#include "cli/TextWidth.h"

#include "marking/ColourCode.h"
#include "marking/ESeries.h"

#include <array>
#include <map>

namespace cli {

namespace {

using partslist::PartsList;
using partslist::ResistorRow;

// Pieces of this size go to the sink.
constexpr qsizetype PieceSize = 64 * 1024;

// Collects the answer and hands it on in pieces.
class Writer {
public:
  // The buffer is flushed only after it has reached PieceSize, so it can run past that; the double
  // reserve leaves room for this without a new allocation. The sink is held by reference and must
  // outlive the Writer.
  explicit Writer(const PartsSink &sink) : sink_(sink) { buffer_.reserve(PieceSize * 2); }
  Writer &operator<<(QByteArrayView bytes) {
    buffer_ += bytes;
    // A piece is not split at the limit: with 65,000 bytes waiting, another 2,000 make one piece
    // of 67,000.
    if (buffer_.size() >= PieceSize)
      flush();
    return *this;
  }
  // A literal converts equally well to several of the other parameter types; without this overload
  // the call would be ambiguous.
  Writer &operator<<(const char *bytes) { return *this << QByteArrayView(bytes); }
  Writer &operator<<(const QByteArray &bytes) { return *this << QByteArrayView(bytes); }
  Writer &operator<<(const QString &text) { return *this << QByteArrayView(text.toUtf8()); }
  Writer &operator<<(qint64 number) { return *this << QByteArrayView(QByteArray::number(number)); }
  bool flush() {
    // After the first failure the sink is not called again, and ok_ stays false. The buffer is
    // still emptied, so the rest of the answer is formatted and dropped without piling up in
    // memory.
    if (ok_ && !buffer_.isEmpty())
      ok_ = sink_(buffer_);
    buffer_.clear();
    return ok_;
  }
  bool ok() const { return ok_; }

private:
  const PartsSink &sink_;
  QByteArray buffer_;
  bool ok_ = true;
};

partslist::Language listLanguage(Language language) {
  return language == Language::English ? partslist::Language::English
                                       : partslist::Language::Japanese;
}

// A JSON string: quotes, backslashes and control characters escaped, C1 and
// DEL too (JsonShown), which the format allows raw but a terminal would obey.
QByteArray jsonString(const QString &text) {
  const QByteArray bytes = text.toUtf8();
  QByteArray out = "\"";
  // Going byte by byte is enough: in UTF-8 the bytes of a character beyond ASCII are all 0x80 or
  // above, so none can look like a quote, a backslash or a control character.
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20) {
      out += "\\u00";
      out += "0123456789abcdef"[byte >> 4];
      out += "0123456789abcdef"[byte & 0xF];
    } else {
      out += c;
    }
  }
  return JsonShown(out + '"');
}

// A cell of the file as the terminal should show it: its control characters
// escaped, not obeyed.
QString shown(const QString &text) {
  return QString::fromUtf8(Shown(text.toUtf8()));
}

// The same on one line of the text table: a line break of a quoted cell as
// «\n», not a line of its own.
QString shownOnOneLine(const QString &text) {
  return shown(text).replace(u'\n', QStringLiteral("\\n"));
}

QByteArray jsonNumber(double value) {
  // Fifteen significant digits bring a short decimal back as it was: 0.1 prints as 0.1, where
  // seventeen would show 0.10000000000000001.
  return QByteArray::number(value, 'g', 15);
}

QByteArray jsonOrNull(const QString &text) {
  // Used where empty means absent. A row's value goes through jsonString instead, so an empty one
  // is "" and not null.
  return text.isEmpty() ? QByteArray("null") : jsonString(text);
}

QByteArray jsonArray(const QStringList &texts) {
  QByteArrayList items;
  for (const QString &text : texts)
    items.append(jsonString(text));
  return '[' + items.join(',') + ']';
}

QStringList colourKeys(const ResistorRow &row) {
  QStringList keys;
  // The enum's number is the index into the table, so the table must keep the enum's order.
  for (marking::MarkingColour colour : row.colours)
    keys.append(marking::MarkingColourTable[static_cast<std::size_t>(colour)].english.toString());
  return keys;
}

QStringList seriesNames(const ResistorRow &row) {
  QStringList names;
  for (marking::ESeries series : row.series)
    names.append(marking::EntryOf(series).name.toString());
  return names;
}

qint64 firstLine(const ResistorRow &row) {
  // A row without lines gets 0, as front() may not be called on an empty container.
  return row.lines.empty() ? 0 : row.lines.front();
}

// The JSON is put together by hand so that it can leave in pieces instead of being held as one
// document. The keys and their order are fixed here.
void writeJson(Writer &out, const PartsList &list, Language language) {
  out << "{\n  \"file\": " << jsonString(list.file)
      << ",\n  \"encoding\": " << jsonString(list.encoding.name)
      << ",\n  \"format\": " << jsonString(partslist::NameOf(list.format).key.toString())
      << ",\n  \"resistors\": [";
  // The comma goes in front of each row but the first, so no row has to know whether another
  // follows.
  bool firstRow = true;
  for (const ResistorRow &row : list.resistors) {
    out << (firstRow ? "\n    {\"refs\": [" : ",\n    {\"refs\": [");
    firstRow = false;
    bool firstRef = true;
    row.refs.forEach([&](const QString &ref) {
      out << (firstRef ? "" : ", ") << jsonString(ref);
      firstRef = false;
      return true;
    });
    out << "], \"quantity\": " << row.quantity << ", \"value\": " << jsonString(row.value)
        << ", \"ohms\": " << (row.ohms ? jsonNumber(marking::ToDouble(*row.ohms)) : "null")
        << ", \"tolerance_percent\": "
        << (row.tolerance ? jsonNumber(partslist::TolerancePercent(*row.tolerance)) : "null")
        << ", \"package\": " << jsonOrNull(row.package)
        << ", \"dnp\": " << (row.dnp ? "true" : "false")
        << ", \"network\": " << (row.network ? "true" : "false") << ", \"line\": " << firstLine(row)
        << ", \"colours\": " << jsonArray(colourKeys(row)) << ", \"code\": " << jsonOrNull(row.code)
        << ", \"series\": " << jsonArray(seriesNames(row))
        << ", \"note\": " << jsonOrNull(partslist::NoteText(row, listLanguage(language))) << "}";
  }
  // An empty list closes on the line it was opened on, as «[]»; otherwise the bracket goes on a
  // line of its own.
  out << (list.resistors.empty() ? "],\n  \"skipped\": [" : "\n  ],\n  \"skipped\": [");
  bool firstSkipped = true;
  for (const partslist::SkippedLine &skipped : list.skipped) {
    QStringList refs;
    // Designators that parse are listed one by one; text that does not parse is kept whole as a
    // single entry, and an empty one gives an empty array.
    if (const std::optional<partslist::Designators> parsed =
            partslist::ParseDesignatorList(skipped.refs))
      refs = parsed->list();
    else if (!skipped.refs.isEmpty())
      refs.append(skipped.refs);
    out << (firstSkipped ? "\n    {\"line\": " : ",\n    {\"line\": ") << skipped.line
        << ", \"refs\": " << jsonArray(refs)
        << ", \"reason\": " << jsonString(partslist::NameOf(skipped.reason).key.toString()) << "}";
    firstSkipped = false;
  }
  out << (list.skipped.empty() ? "]\n}\n" : "\n  ]\n}\n");
}

void writeCsv(Writer &out, const PartsList &list, Language language) {
  out << "refs,quantity,value,ohms,tolerance_percent,package,dnp,network,line,colours,code,"
         "series,note\n";
  for (const ResistorRow &row : list.resistors) {
    bool firstRef = true;
    row.refs.forEach([&](const QString &ref) {
      out << (firstRef ? "" : " ") << ref;
      firstRef = false;
      return true;
    });
    // These follow the refs in the order of the header line; a new column has to be added in both
    // places. An absent value is an empty field here, not null. The ohms are written from the
    // decimal itself, without the double that the JSON uses, and a tolerance of 500 with the
    // exponent -2 is 5 per cent.
    const QStringList fields{
        QString::number(row.quantity),
        shown(row.value),
        row.ohms ? marking::DecimalText(*row.ohms) : QString(),
        row.tolerance ? marking::DecimalText(marking::MakeDecimal(*row.tolerance, -2)) : QString(),
        row.package,
        row.dnp ? QStringLiteral("true") : QStringLiteral("false"),
        row.network ? QStringLiteral("true") : QStringLiteral("false"),
        QString::number(firstLine(row)),
        colourKeys(row).join(u' '),
        row.code,
        seriesNames(row).join(u' '),
        shown(partslist::NoteText(row, listLanguage(language))),
    };
    // The refs already stand at the start of the line, so every field here can bring its own
    // comma.
    for (const QString &field : fields)
      out << "," << CsvField(field);
    out << "\n";
  }
}

// The text cut to `width` columns, an ellipsis marking the cut.
QString fitted(const QString &text, qsizetype width) {
  if (DisplayWidth(text) <= width)
    return text;
  QString cut;
  qsizetype used = 0;
  for (QChar c : text) {
    // One column is kept for the ellipsis: at width 5, «123456» becomes «1234…». At width 6, four
    // Japanese characters (8 columns) keep two, since a third would reach 6 and only 5 are free.
    if (used + DisplayWidth(c) > width - 1)
      break;
    cut += c;
    used += DisplayWidth(c);
  }
  return cut + u'…';
}

QString padded(const QString &text, qsizetype width, bool right = false) {
  const QString cut = fitted(text, width);
  // The cut text can be narrower than the column when a wide character did not fit, so the fill is
  // measured after the cut.
  const QString fill(width - DisplayWidth(cut), u' ');
  return right ? fill + cut : cut + fill;
}

// Words laid into lines of `width` columns, each indented, as they come.
class Wrapper {
public:
  // Lines go to the Writer as they are built. The last one is closed only by end(), which the
  // caller must call, as there is no destructor to do it.
  Wrapper(Writer &out, qsizetype indent, qsizetype width)
      : out_(out), indent_(indent), width_(width) {}
  void word(const QString &text) {
    const QString piece = fitted(text, width_ - indent_);
    const qsizetype pieceWidth = DisplayWidth(piece);
    // used_ leaves out the indent. With width 80 and indent 7 there are 73 columns: after 70, a
    // word of 2 still fits with its space (73), while a word of 3 would need 74 and starts a new
    // line.
    if (used_ > 0 && used_ + 1 + pieceWidth > width_ - indent_)
      end();
    out_ << (used_ == 0 ? QString(indent_, u' ') : QStringLiteral(" ")) << piece;
    used_ += (used_ == 0 ? 0 : 1) + pieceWidth;
  }
  void words(const QString &text) {
    // Runs of spaces count as one break, so the spacing of the original text is not kept.
    for (const QString &each : text.split(u' ', Qt::SkipEmptyParts))
      word(each);
  }
  void end() {
    // Nothing is written for a line without words, so an empty note leaves no blank line in the
    // table.
    if (used_ > 0)
      out_ << "\n";
    used_ = 0;
  }

private:
  Writer &out_;
  qsizetype indent_;
  qsizetype width_;
  qsizetype used_ = 0;
};

struct TableColumn {
  Text title;
  qsizetype width;
  bool right;
};
// The table's columns; the bands take what is left of the 80.
constexpr std::array<TableColumn, 5> TableColumns{{
    {{u"数量", u"Qty"}, 5, true},
    {{u"抵抗値", u"Value"}, 12, false},
    {{u"許容差", u"Tol."}, 7, false},
    {{u"形状", u"Size"}, 5, false},
    {{u"コード", u"Code"}, 6, false},
}};
// The quantity's 5 columns and the two spaces after it: designators and notes begin under the
// value column.
constexpr qsizetype Indent = 7;

// The cells in their columns, without spaces at the end.
QString tableLine(const std::array<QString, TableColumns.size()> &cells, const QString &bands) {
  QString line;
  for (std::size_t i = 0; i < TableColumns.size(); ++i) {
    // A quantity is never cut («1000…» is no number): a long one pushes the
    // row on, and the bands give way.
    const bool whole = i == 0 && DisplayWidth(cells[i]) > TableColumns[i].width;
    line += (whole ? cells[i] : padded(cells[i], TableColumns[i].width, TableColumns[i].right)) +
            u' ' + (i == 0 ? QStringLiteral(" ") : QString());
  }
  // With the cells at their set widths and the spaces between them, 7 + 13 + 8 + 6 + 7 = 41
  // columns are used, which leaves 39 of 80 for the bands. A longer quantity takes its extra
  // columns from these.
  line += fitted(bands, PartsTableWidth - DisplayWidth(line));
  while (line.endsWith(u' '))
    line.chop(1);
  return line;
}

// «R1–R4,» «R7,» …: the designators as words, ranges joined, commas between.
void writeRefs(Wrapper &wrapper, const partslist::Designators &refs) {
  // One item is held back until the next arrives, because only then is it known to need a comma.
  // The comma is joined to its word, so a line break cannot part them.
  QString pending;
  const auto item = [&](const QString &text) {
    if (!pending.isEmpty())
      wrapper.word(pending + u',');
    pending = text;
  };
  refs.forEachRun([&](const partslist::DesignatorRun &run) {
    const auto name = [&](qint64 number) { return run.prefix + QString::number(number); };
    if (!run.hasNumber)
      item(run.prefix);
    else if (!run.suffix.isEmpty() || run.count() == 1)
      item(name(run.first) + run.suffix);
    else if (run.count() == 2) {
      // Two neighbours are written as «R1, R2»; a range with a dash starts at three.
      item(name(run.first));
      item(name(run.last));
    } else
      item(name(run.first) + u'\u2013' + name(run.last));
    return true;
  });
  if (!pending.isEmpty())
    wrapper.word(pending);
  wrapper.end();
}

void writeText(Writer &out, const PartsList &list, Language language) {
  const partslist::Language names = listLanguage(language);
  const auto labelled = [&](Text label, const QString &value) {
    Wrapper wrapper(out, 0, PartsTableWidth);
    // Label and value are wrapped together as words, so a long file name with spaces can run on to
    // further lines, and a single word too long for the table is cut.
    wrapper.words(In(language, label) + u' ' + value);
    wrapper.end();
  };
  labelled({u"ファイル:", u"File:"}, shownOnOneLine(list.file));
  labelled({u"文字コード:", u"Encoding:"}, partslist::EncodingText(list.encoding, names));
  labelled({u"形式:", u"Format:"}, partslist::NameOf(list.format).in(names));
  qint64 parts = 0;
  for (const ResistorRow &row : list.resistors)
    parts += row.quantity;
  labelled({u"抵抗:", u"Resistors:"}, In(language, {u"%1 種類、%2 個", u"%1 rows, %2 parts"})
                                          .arg(list.resistors.size())
                                          .arg(parts));
  if (list.skippedCount > 0) {
    // The map sorts by the reason's enum value, so the reasons come in a fixed order, whatever
    // order the lines had in the file.
    std::map<partslist::SkipReason, qint64> counts;
    for (const partslist::SkippedLine &skipped : list.skipped)
      ++counts[skipped.reason];
    QStringList reasons;
    for (const auto &[reason, count] : counts)
      reasons.append(QStringLiteral("%1 %2").arg(partslist::NameOf(reason).in(names)).arg(count));
    // The counts cover only the lines kept in list.skipped. When skippedCount is higher, the text
    // says how many lines the breakdown is based on, as its numbers then add up to less than the
    // total.
    const QString listed =
        list.skippedCount > qint64(list.skipped.size())
            ? In(language, {u" (最初の %1 行の内訳)", u" (the first %1)"}).arg(list.skipped.size())
            : QString();
    labelled({u"抵抗以外の行:", u"Other lines:"},
             QStringLiteral("%1 (%2)%3")
                 .arg(list.skippedCount)
                 .arg(reasons.join(In(language, {u"、", u", "})), listed));
  }
  std::array<QString, TableColumns.size()> titles;
  for (std::size_t i = 0; i < TableColumns.size(); ++i)
    titles[i] = In(language, TableColumns[i].title);
  // The titles pass through the same function as the rows, so they share widths, alignment and
  // cutting.
  out << "\n" << tableLine(titles, In(language, {u"色帯", u"Bands"})) << "\n";
  for (const ResistorRow &row : list.resistors) {
    // The parsed resistance comes first; a value that could not be read is shown as the file has
    // it, and an empty one as a dash.
    const QString value = row.ohms              ? marking::OhmsText(*row.ohms)
                          : row.value.isEmpty() ? QStringLiteral("—")
                                                : shownOnOneLine(row.value);
    out << tableLine({QString::number(row.quantity), value, partslist::ToleranceText(row),
                      row.package, row.code},
                     ColourNames(row.colours, language))
        << "\n";
    Wrapper refs(out, Indent, PartsTableWidth);
    writeRefs(refs, row.refs);
    // Series names and remark share one wrapped paragraph; the dot stands between them only if
    // both are there.
    QString note = seriesNames(row).join(u' ');
    const QString remark = shownOnOneLine(partslist::NoteText(row, names));
    if (!remark.isEmpty())
      note += (note.isEmpty() ? QString() : QStringLiteral(" · ")) + remark;
    Wrapper notes(out, Indent, PartsTableWidth);
    notes.words(note);
    notes.end();
  }
}

} // namespace

bool WritePartsList(const PartsList &list, OutputFormat format, Language language,
                    const PartsSink &sink) {
  Writer out(sink);
  switch (format) {
  case OutputFormat::Json:
    writeJson(out, list, language);
    break;
  case OutputFormat::Csv:
    writeCsv(out, list, language);
    break;
  case OutputFormat::Text:
    writeText(out, list, language);
    break;
  }
  // An answer shorter than PieceSize reaches the sink only here. The result also covers earlier
  // pieces, since a failure is never reset.
  return out.flush();
}

} // namespace cli
