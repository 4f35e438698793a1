#include "cli/Batch.h"

#include "cli/Output.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <cerrno>
#include <cstdio>
#include <optional>

namespace cli {

namespace {

// Longer lines are refused, so that memory stays bounded whatever comes in.
constexpr qsizetype LongestLine = 1000;

// The next line of standard input without its line end; false at the end
// or on a read error. `tooLong` when the line passed LongestLine bytes (the
// rest is skipped). Byte by byte, so that a NUL byte stays in its line.
bool readLine(QByteArray &line, bool &tooLong) {
  line.clear();
  tooLong = false;
  bool any = false;
  for (int c = std::getc(stdin); c != EOF; c = std::getc(stdin)) {
    any = true;
    if (c == '\n')
      break;
    if (tooLong)
      continue;
    line.append(char(c));
    if (line.size() > LongestLine) {
      tooLong = true;
      line.truncate(40);
    }
  }
  if (line.endsWith('\r'))
    line.chop(1);
  return any;
}

} // namespace

Outcome AnswerEachLine(const CommandContext &context, const LineAnswer &answer,
                       const QString &sample) {
  const Language language = context.language;
  const QString inputLabel = In(language, {u"入力", u"Input"});
  int lineNumber = 0;
  int refused = 0;
  bool first = true;
  std::optional<Report> columns; // the CSV columns of a refused line
  QByteArray bytes;
  bool tooLong = false;
  while (readLine(bytes, tooLong)) {
    ++lineNumber;
    const QString input = QString::fromUtf8(bytes).trimmed();
    if (input.isEmpty() && !tooLong)
      continue; // a blank line asks nothing
    std::variant<Report, Outcome> result =
        tooLong ? std::variant<Report, Outcome>(Failure(
                      ExitBadInput, In(language, {u"行が長すぎます (%1 バイトまで)。",
                                                  u"The line is too long (at most %1 bytes)."})
                                        .arg(LongestLine)))
                : answer(input);
    QByteArray out;
    if (Report *report = std::get_if<Report>(&result)) {
      report->addFirst(QStringLiteral("input"), inputLabel, input, input);
      if (context.format == OutputFormat::Csv) {
        report->add(QStringLiteral("error"), QString(), QString(), QJsonValue());
        if (first)
          out += (report->csvHeader() + u'\n').toUtf8();
        out += (report->csvRow() + u'\n').toUtf8();
      } else if (context.format == OutputFormat::Text && !first) {
        out = '\n' + report->render(OutputFormat::Text);
      } else {
        out = report->render(context.format);
      }
    } else {
      ++refused;
      const QString error = std::get<Outcome>(result).error;
      if (context.format == OutputFormat::Text) {
        const QByteArray said =
            QStringLiteral("ohmira-cli: %1\n")
                .arg(In(language, {u"%1 行目: %2", u"line %1: %2"}).arg(lineNumber).arg(error))
                .toUtf8();
        WriteAll(stderr, said);
        continue;
      }
      const QJsonObject failed{{QStringLiteral("input"), input}, {QStringLiteral("error"), error}};
      if (context.format == OutputFormat::Json) {
        out = QJsonDocument(failed).toJson(QJsonDocument::Compact) + '\n';
      } else {
        // The columns come from an input that answers, asked once.
        if (!columns) {
          columns = std::get<Report>(answer(sample));
          columns->addFirst(QStringLiteral("input"), inputLabel, sample, sample);
          columns->add(QStringLiteral("error"), QString(), QString(), QJsonValue());
        }
        if (first)
          out += (columns->csvHeader() + u'\n').toUtf8();
        out += (columns->csvRowOf(failed) + u'\n').toUtf8();
      }
    }
    first = false;
    if (!WriteAll(stdout, out))
      return Failure(ExitNotWritten, NotWrittenText(errno, language));
  }
  // A read error ends the lines as the end of the input does, but is no success.
  if (std::ferror(stdin))
    return Failure(ExitBadInput, NotReadText(errno, language));
  if (refused > 0)
    return Failure(ExitBadInput, In(language, {u"%1 行のうち %2 行を処理できませんでした。",
                                               u"%2 of %1 lines were refused."})
                                     .arg(lineNumber)
                                     .arg(refused));
  return {ExitSuccess, {}, {}};
}

Outcome AnswerArguments(const QStringList &arguments, const CommandContext &context,
                        const LineAnswer &answer, const QString &sample) {
  if (arguments == QStringList{QStringLiteral("-")})
    return AnswerEachLine(context, answer, sample);
  // «1k -» is no value: the minus asks for standard input, and alone.
  if (arguments.contains(QStringLiteral("-")))
    return Failure(ExitUsage,
                   In(context.language, {u"「-」はほかの引数と一緒に指定できません。標準入力から"
                                         u"読み込むには「-」だけを指定して下さい。",
                                         u"'-' reads standard input and goes alone, without other "
                                         u"arguments."}));
  std::variant<Report, Outcome> result = answer(arguments.join(u' '));
  if (const Outcome *failure = std::get_if<Outcome>(&result))
    return *failure;
  return Answer(std::get<Report>(result), context);
}

} // namespace cli
