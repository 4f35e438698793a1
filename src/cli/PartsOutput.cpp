#include "cli/PartsOutput.h"

#include "cli/Format.h"
#include "cli/TextWidth.h"

#include "marking/ColourCode.h"
#include "marking/ESeries.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>

#include <map>

namespace cli {

namespace {

using partslist::PartsList;
using partslist::ResistorRow;

partslist::Language listLanguage(Language language) {
  return language == Language::English ? partslist::Language::English
                                       : partslist::Language::Japanese;
}

// A JSON string, written by hand: the designators of a row may be a million,
// more than a QJsonArray should hold.
void appendJsonString(QByteArray &out, const QString &text) {
  out += QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact).mid(1).chopped(1);
}

void appendJson(QByteArray &out, const QJsonValue &value) {
  if (value.isString())
    appendJsonString(out, value.toString());
  else
    out += QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact).mid(1).chopped(1);
}

QJsonValue ohmsJson(const ResistorRow &row) {
  return row.ohms ? QJsonValue(marking::ToDouble(*row.ohms)) : QJsonValue(QJsonValue::Null);
}

QJsonValue toleranceJson(const ResistorRow &row) {
  return row.tolerance ? QJsonValue(partslist::TolerancePercent(*row.tolerance))
                       : QJsonValue(QJsonValue::Null);
}

QStringList seriesNames(const ResistorRow &row) {
  QStringList names;
  for (marking::ESeries series : row.series)
    names.append(marking::EntryOf(series).name.toString());
  return names;
}

QByteArray asJson(const PartsList &list, Language language) {
  QByteArray out;
  out += "{\n  \"file\": ";
  appendJsonString(out, list.file);
  out += ",\n  \"encoding\": ";
  appendJsonString(out, list.encoding.name);
  out += ",\n  \"format\": ";
  appendJsonString(out, partslist::NameOf(list.format).key.toString());
  out += ",\n  \"resistors\": [";
  bool firstRow = true;
  for (const ResistorRow &row : list.resistors) {
    out += firstRow ? "\n    {\"refs\": [" : ",\n    {\"refs\": [";
    firstRow = false;
    bool firstRef = true;
    row.refs.forEach([&](const QString &ref) {
      if (!firstRef)
        out += ", ";
      firstRef = false;
      appendJsonString(out, ref);
      return true;
    });
    out += "], \"quantity\": " + QByteArray::number(row.quantity);
    out += ", \"value\": ";
    appendJsonString(out, row.value);
    out += ", \"ohms\": ";
    appendJson(out, ohmsJson(row));
    out += ", \"tolerance_percent\": ";
    appendJson(out, toleranceJson(row));
    out += ", \"package\": ";
    appendJson(out, row.package.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(row.package));
    out += QByteArray(", \"dnp\": ") + (row.dnp ? "true" : "false");
    out += QByteArray(", \"network\": ") + (row.network ? "true" : "false");
    out += ", \"line\": " + QByteArray::number(row.lines.empty() ? 0 : row.lines.front());
    out += ", \"colours\": ";
    appendJson(out, ColourKeys(row.colours));
    out += ", \"code\": ";
    appendJson(out, row.code.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(row.code));
    out += ", \"series\": ";
    appendJson(out, QJsonArray::fromStringList(seriesNames(row)));
    out += ", \"note\": ";
    const QString note = partslist::NoteText(row, listLanguage(language));
    appendJson(out, note.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(note));
    out += "}";
  }
  out += list.resistors.empty() ? "],\n  \"skipped\": [" : "\n  ],\n  \"skipped\": [";
  bool firstSkipped = true;
  for (const partslist::SkippedLine &skipped : list.skipped) {
    out += firstSkipped ? "\n    {\"line\": " : ",\n    {\"line\": ";
    firstSkipped = false;
    out += QByteArray::number(skipped.line) + ", \"refs\": ";
    appendJsonString(out, skipped.refs);
    out += ", \"reason\": ";
    appendJsonString(out, partslist::NameOf(skipped.reason).key.toString());
    out += "}";
  }
  out += list.skipped.empty() ? "]\n}\n" : "\n  ]\n}\n";
  return out;
}

QString csvField(QString text) {
  if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n'))
    return text;
  text.replace(u'"', QStringLiteral("\"\""));
  return u'"' + text + u'"';
}

QByteArray asCsv(const PartsList &list, Language language) {
  QByteArray out = "refs,quantity,value,ohms,tolerance_percent,package,dnp,network,line,colours,"
                   "code,series,note\n";
  for (const ResistorRow &row : list.resistors) {
    QStringList colours;
    for (const QJsonValue &colour : ColourKeys(row.colours))
      colours.append(colour.toString());
    const QStringList fields{
        row.refs.list().join(u' '),
        QString::number(row.quantity),
        row.value,
        row.ohms ? marking::DecimalText(*row.ohms) : QString(),
        row.tolerance ? marking::DecimalText(marking::MakeDecimal(*row.tolerance, -2)) : QString(),
        row.package,
        row.dnp ? QStringLiteral("true") : QStringLiteral("false"),
        row.network ? QStringLiteral("true") : QStringLiteral("false"),
        QString::number(row.lines.empty() ? 0 : row.lines.front()),
        colours.join(u' '),
        row.code,
        seriesNames(row).join(u' '),
        partslist::NoteText(row, listLanguage(language)),
    };
    QStringList line;
    for (const QString &field : fields)
      line.append(csvField(field));
    out += line.join(u',').toUtf8() + '\n';
  }
  return out;
}

// The text cut to `width` columns, an ellipsis marking the cut.
QString fitted(const QString &text, qsizetype width) {
  if (DisplayWidth(text) <= width)
    return text;
  QString cut;
  qsizetype used = 0;
  for (QChar c : text) {
    if (used + DisplayWidth(c) > width - 1)
      break;
    cut += c;
    used += DisplayWidth(c);
  }
  return cut + u'…';
}

QString padded(const QString &text, qsizetype width, bool right = false) {
  const QString cut = fitted(text, width);
  const QString fill(width - DisplayWidth(cut), u' ');
  return right ? fill + cut : cut + fill;
}

// Words wrapped at `width` columns, each line after the first indented.
QStringList wrapped(const QString &text, qsizetype indent, qsizetype width) {
  QStringList lines;
  QString line;
  for (const QString &word : text.split(u' ', Qt::SkipEmptyParts)) {
    const QString piece = fitted(word, width - indent);
    if (!line.isEmpty() && DisplayWidth(line) + 1 + DisplayWidth(piece) > width - indent) {
      lines.append(QString(indent, u' ') + line);
      line.clear();
    }
    line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + piece;
  }
  if (!line.isEmpty())
    lines.append(QString(indent, u' ') + line);
  return lines;
}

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
constexpr qsizetype Indent = 7;

QString tableLine(const std::array<QString, TableColumns.size()> &cells, const QString &bands) {
  QString line;
  for (std::size_t i = 0; i < TableColumns.size(); ++i)
    line += padded(cells[i], TableColumns[i].width, TableColumns[i].right) + u' ' +
            (i == 0 ? QStringLiteral(" ") : QString());
  const qsizetype left = PartsTableWidth - DisplayWidth(line);
  return (line + fitted(bands, left)).trimmed().isEmpty() ? QString() : line + fitted(bands, left);
}

QByteArray asText(const PartsList &list, Language language) {
  const partslist::Language names = listLanguage(language);
  QStringList lines;
  const auto labelled = [&](Text label, const QString &value) {
    for (const QString &line : wrapped(In(language, label) + u' ' + value, 0, PartsTableWidth))
      lines.append(line);
  };
  labelled({u"ファイル:", u"File:"}, list.file);
  labelled({u"文字コード:", u"Encoding:"}, partslist::EncodingText(list.encoding, names));
  labelled({u"形式:", u"Format:"}, partslist::NameOf(list.format).in(names));
  qint64 parts = 0;
  for (const ResistorRow &row : list.resistors)
    parts += row.quantity;
  labelled({u"抵抗:", u"Resistors:"}, In(language, {u"%1 種類、%2 個", u"%1 rows, %2 parts"})
                                          .arg(list.resistors.size())
                                          .arg(parts));
  if (list.skippedCount > 0) {
    std::map<partslist::SkipReason, qint64> counts;
    for (const partslist::SkippedLine &skipped : list.skipped)
      ++counts[skipped.reason];
    QStringList reasons;
    for (const auto &[reason, count] : counts)
      reasons.append(QStringLiteral("%1 %2").arg(partslist::NameOf(reason).in(names)).arg(count));
    const QString listed =
        list.skippedCount > qint64(list.skipped.size())
            ? In(language, {u" (最初の %1 行の内訳)", u" (the first %1)"}).arg(list.skipped.size())
            : QString();
    labelled({u"抵抗以外の行:", u"Other lines:"},
             QStringLiteral("%1 (%2)%3")
                 .arg(list.skippedCount)
                 .arg(reasons.join(In(language, {u"、", u", "})), listed));
  }
  lines.append(QString());
  std::array<QString, TableColumns.size()> titles;
  for (std::size_t i = 0; i < TableColumns.size(); ++i)
    titles[i] = In(language, TableColumns[i].title);
  lines.append(tableLine(titles, In(language, {u"色帯", u"Bands"})));
  for (const ResistorRow &row : list.resistors) {
    const QString value = row.ohms ? marking::OhmsText(*row.ohms)
                                   : (row.value.isEmpty() ? QStringLiteral("—") : row.value);
    lines.append(tableLine({QString::number(row.quantity), value, partslist::ToleranceText(row),
                            row.package, row.code},
                           ColourNames(row.colours, language)));
    lines.append(wrapped(row.refs.compactText(), Indent, PartsTableWidth));
    QString note = seriesNames(row).join(u' ');
    const QString remark = partslist::NoteText(row, names);
    if (!remark.isEmpty())
      note += (note.isEmpty() ? QString() : QStringLiteral(" · ")) + remark;
    lines.append(wrapped(note, Indent, PartsTableWidth));
  }
  QByteArray out;
  for (const QString &line : lines)
    out += line.toUtf8() + '\n';
  return out;
}

} // namespace

QByteArray PartsListOutput(const PartsList &list, OutputFormat format, Language language) {
  switch (format) {
  case OutputFormat::Json:
    return asJson(list, language);
  case OutputFormat::Csv:
    return asCsv(list, language);
  case OutputFormat::Text:
    break;
  }
  return asText(list, language);
}

} // namespace cli
