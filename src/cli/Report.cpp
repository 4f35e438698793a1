/*
 * Collects an answer field by field and turns it into bytes as aligned text, compact JSON or CSV.
 * Each field has a text side and a JSON side, filtered separately: an empty text drops the field
 * from the text form, an undefined value drops it from JSON and CSV. The CSV header and both kinds
 * of row walk the fields in the same order with the same filter, which keeps cells under their
 * keys.
 */
#include "cli/Report.h"

#include "cli/TextWidth.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

#include <algorithm>

namespace cli {

namespace {

QString csvText(const QJsonValue &value) {
  switch (value.type()) {
  case QJsonValue::Array: {
    QStringList parts;
    for (const QJsonValue &element : value.toArray())
      parts.append(csvText(element));
    return parts.join(u' ');
  }
  case QJsonValue::Object: { // «form=decimal_r;ohms=10»
    QStringList parts;
    const QJsonObject object = value.toObject();
    for (auto it = object.begin(); it != object.end(); ++it)
      parts.append(it.key() + u'=' + csvText(it.value()));
    return parts.join(u';');
  }
  case QJsonValue::Bool:
    return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
  case QJsonValue::Double:
    // The shortest text that reads back as the same number, as in --json:
    // 0.1 and not 0.10000000000000001.
    return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
  case QJsonValue::String:
    return value.toString();
  // Null and undefined give an empty cell, so the row keeps its number of columns.
  default:
    return {};
  }
}

} // namespace

QString CsvField(QString text) {
  if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n'))
    return text;
  // Quotes are doubled before the outer pair goes on, so that pair stays single: 5"x becomes
  // "5""x".
  text.replace(QStringLiteral("\""), QStringLiteral("\"\""));
  return u'"' + text + u'"';
}

void Report::add(const QString &key, const QString &label, const QString &text,
                 const QJsonValue &json) {
  fields_.push_back({key, label, text, json});
}

void Report::addFirst(const QString &key, const QString &label, const QString &text,
                      const QJsonValue &json) {
  fields_.insert(fields_.begin(), {key, label, text, json});
}

QByteArray Report::render(OutputFormat format) const {
  switch (format) {
  case OutputFormat::Json:
    return asJson();
  case OutputFormat::Csv:
    return asCsv();
  case OutputFormat::Text:
    break;
  }
  return asText();
}

QByteArray Report::asText() const {
  qsizetype labelWidth = 0;
  for (const Field &field : fields_)
    if (!field.text.isEmpty())
      labelWidth = std::max(labelWidth, DisplayWidth(field.label));
  QString out;
  for (const Field &field : fields_) {
    if (field.text.isEmpty())
      continue; // nothing to say, as for the TCR of four bands
    // A text of several lines stays in its column: its later lines start with blanks as wide as
    // the label and the gap.
    const QString indent(labelWidth + 2, u' ');
    QString text = field.text;
    text.replace(u'\n', u'\n' + indent);
    // Padding counts terminal columns, not characters: where the widest label takes six columns,
    // 系列 takes four and gets 2 + 2 spaces.
    out += field.label + QString(labelWidth - DisplayWidth(field.label) + 2, u' ') + text + u'\n';
  }
  for (const QString &note : notes_)
    out += QStringLiteral("* ") + note + u'\n';
  return out.toUtf8();
}

QByteArray Report::asJson() const {
  QJsonObject object;
  for (const Field &field : fields_)
    if (!field.json.isUndefined())
      object.insert(field.key, field.json);
  // Written even when there are no notes, so a script can read the list without testing for it.
  object.insert(QStringLiteral("notes"), QJsonArray::fromStringList(notes_));
  return QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
}

QByteArray Report::asCsv() const {
  return (csvHeader() + u'\n' + csvRow() + u'\n').toUtf8();
}

QString Report::csvHeader() const {
  QStringList keys;
  for (const Field &field : fields_)
    if (!field.json.isUndefined())
      keys.append(CsvField(field.key));
  keys.append(QStringLiteral("notes"));
  return keys.join(u',');
}

QString Report::csvRow() const {
  QStringList values;
  for (const Field &field : fields_)
    if (!field.json.isUndefined())
      values.append(CsvField(csvText(field.json)));
  values.append(CsvField(notes_.join(u' ')));
  return values.join(u',');
}

QString Report::csvRowOf(const QJsonObject &values) const {
  QStringList row;
  for (const Field &field : fields_)
    if (!field.json.isUndefined())
      row.append(CsvField(csvText(values.value(field.key))));
  // The header ends with notes, so this row needs an empty last cell to match it.
  row.append(QString());
  return row.join(u',');
}

} // namespace cli
