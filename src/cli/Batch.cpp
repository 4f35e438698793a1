#include "cli/Batch.h"

#include "cli/Output.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <cerrno>
#include <cstdio>
#include <functional>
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
  const auto refuse = [&] {
    tooLong = true;
    line.truncate(40);
  };
  for (int c = std::getc(stdin); c != EOF; c = std::getc(stdin)) {
    any = true;
    if (c == '\n')
      break;
    if (tooLong)
      continue;
    line.append(char(c));
    // One byte more than a line holds: the CR of a CR LF line end.
    if (line.size() > LongestLine + 1)
      refuse();
  }
  if (line.endsWith('\r'))
    line.chop(1);
  if (!tooLong && line.size() > LongestLine)
    refuse();
  return any;
}

// What one line came to: what goes to standard output, and the refusal if
// it was one (said on standard error in text).
struct LineResult {
  QByteArray out;
  std::optional<QString> refusal;
};

// Reads standard input line by line, hands each line that asks something to
// `one` (with the failure of a line too long, if it was; `first` while
// nothing went to standard output yet), writes what it gives and sums up: a
// blank line asks nothing and is not counted.
Outcome eachLine(const CommandContext &context,
                 const std::function<LineResult(const QString &input, bool first,
                                                const std::optional<Outcome> &tooLong)> &one) {
  const Language language = context.language;
  int lineNumber = 0;
  int asked = 0;
  int refused = 0;
  bool first = true;
  QByteArray bytes;
  bool tooLong = false;
  while (readLine(bytes, tooLong)) {
    ++lineNumber;
    const QString input = QString::fromUtf8(bytes).trimmed();
    if (input.isEmpty() && !tooLong)
      continue; // a blank line asks nothing
    ++asked;
    std::optional<Outcome> longLine;
    if (tooLong)
      longLine = Failure(ExitBadInput, In(language, {u"行が長すぎます (%1 バイトまで)。",
                                                     u"The line is too long (at most %1 bytes)."})
                                           .arg(LongestLine));
    const LineResult result = one(input, first, longLine);
    if (result.refusal) {
      ++refused;
      if (context.format == OutputFormat::Text) {
        WriteAll(stderr, Shown(QStringLiteral("ohmira-cli: %1\n")
                                   .arg(In(language, {u"%1 行目: %2", u"line %1: %2"})
                                            .arg(lineNumber)
                                            .arg(*result.refusal))
                                   .toUtf8()));
        continue;
      }
    }
    first = false;
    // Every form goes to a terminal as often as not: what a line holds is shown.
    if (!WriteAll(stdout,
                  context.format == OutputFormat::Json ? JsonShown(result.out) : Shown(result.out)))
      return Failure(ExitNotWritten, NotWrittenText(errno, language));
  }
  // A read error ends the lines as the end of the input does, but is no success.
  if (std::ferror(stdin))
    return Failure(ExitBadInput, NotReadText(errno, language));
  if (refused > 0)
    return Failure(ExitBadInput, In(language, {u"%1 行のうち %2 行を処理できませんでした。",
                                               u"%2 of %1 lines were refused."})
                                     .arg(asked)
                                     .arg(refused));
  return {ExitSuccess, {}, {}};
}

} // namespace

Outcome AnswerEachLine(const CommandContext &context, const LineAnswer &answer,
                       const QString &sample) {
  const Language language = context.language;
  const QString inputLabel = In(language, {u"入力", u"Input"});
  std::optional<Report> columns; // the CSV columns of a refused line
  return eachLine(
      context,
      [&](const QString &input, bool first, const std::optional<Outcome> &tooLong) -> LineResult {
        std::variant<Report, Outcome> result =
            tooLong ? std::variant<Report, Outcome>(*tooLong) : answer(input);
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
          return {out, std::nullopt};
        }
        const QString error = std::get<Outcome>(result).error;
        const QJsonObject failed{{QStringLiteral("input"), input},
                                 {QStringLiteral("error"), error}};
        if (context.format == OutputFormat::Json) {
          out = QJsonDocument(failed).toJson(QJsonDocument::Compact) + '\n';
        } else if (context.format == OutputFormat::Csv) {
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
        return {out, error};
      });
}

Outcome AnswerEachLineRendered(const CommandContext &context, const RenderedLineAnswer &answer,
                               const QString &csvHeader) {
  const Language language = context.language;
  const qsizetype csvColumns = csvHeader.count(u',') + 1;
  return eachLine(
      context,
      [&](const QString &input, bool first, const std::optional<Outcome> &tooLong) -> LineResult {
        std::variant<RenderedAnswer, Outcome> result =
            tooLong ? std::variant<RenderedAnswer, Outcome>(*tooLong) : answer(input);
        const RenderedAnswer *rendered = std::get_if<RenderedAnswer>(&result);
        const std::optional<QString> refusal =
            rendered ? std::nullopt : std::optional(std::get<Outcome>(result).error);
        QByteArray out;
        switch (context.format) {
        case OutputFormat::Text:
          if (rendered)
            out = ((first ? QString() : QStringLiteral("\n")) +
                   In(language, {u"入力: ", u"Input: "}) + input + u'\n' + rendered->text)
                      .toUtf8();
          break;
        case OutputFormat::Json: {
          QJsonObject object = rendered ? rendered->json : QJsonObject();
          object.insert(QStringLiteral("input"), input);
          if (refusal)
            object.insert(QStringLiteral("error"), *refusal);
          out = QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
          break;
        }
        case OutputFormat::Csv: {
          const QString quoted = CsvField(input);
          if (first)
            out += (QStringLiteral("input,") + csvHeader + QStringLiteral(",error\n")).toUtf8();
          if (rendered)
            for (const QString &row : rendered->csvRows)
              out += (quoted + u',' + row + QStringLiteral(",\n")).toUtf8();
          else
            out += (quoted + QString(csvColumns + 1, u',') + CsvField(*refusal) + u'\n').toUtf8();
          break;
        }
        }
        return {out, refusal};
      });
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
