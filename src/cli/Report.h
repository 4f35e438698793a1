#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>

#include <vector>

namespace cli {

enum class OutputFormat { Text, Json, Csv };

// A CSV field, quoted when it holds a comma, a quote or a line end.
QString CsvField(QString text);

// What a command answers: named fields, shown as labelled lines, as one JSON
// object, or as a CSV header and row; and notes, said in words.
class Report {
public:
  // `text` is what a reader sees (an empty one is left out); `json` what a
  // script gets (in CSV a list is joined by spaces, an object written as
  // key=value pairs joined by semicolons); an undefined `json` makes a line
  // for the reader alone.
  void add(const QString &key, const QString &label, const QString &text, const QJsonValue &json);
  // The same, before the fields added so far.
  void addFirst(const QString &key, const QString &label, const QString &text,
                const QJsonValue &json);
  void addNote(const QString &note) { notes_.append(note); }

  QByteArray render(OutputFormat format) const;
  // The CSV header and row on their own, for a table of many reports.
  QString csvHeader() const;
  QString csvRow() const;
  // A row under this report's header with other values, by key (a failed
  // line's input and error); the fields not among them empty.
  QString csvRowOf(const QJsonObject &values) const;

private:
  struct Field {
    QString key;
    QString label;
    QString text;
    QJsonValue json;
  };
  QByteArray asText() const;
  QByteArray asJson() const;
  QByteArray asCsv() const;

  std::vector<Field> fields_;
  QStringList notes_;
};

} // namespace cli
