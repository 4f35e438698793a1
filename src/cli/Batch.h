#pragma once

#include "cli/Command.h"

#include <QJsonObject>
#include <QStringList>

#include <functional>
#include <variant>

namespace cli {

// The answer to one input, or why there is none.
using LineAnswer = std::function<std::variant<Report, Outcome>(const QString &input)>;

// One answer per line of standard input («-» as the argument): text blocks
// with the input first, one CSV header and a row per line, or JSON Lines;
// a refused line is said on standard error (text) or as the row's "error",
// and makes the exit status 1 once every line is answered. `sample` is an
// input that answers, whose fields make the CSV header.
Outcome AnswerEachLine(const CommandContext &context, const LineAnswer &answer,
                       const QString &sample);

// The answer to one input of a command whose answer is no Report (find,
// divider), already in each format.
struct RenderedAnswer {
  QString text;        // the block for the reader
  QJsonObject json;    // the object for a script; "input" is added
  QStringList csvRows; // rows under the command's CSV header
};
using RenderedLineAnswer =
    std::function<std::variant<RenderedAnswer, Outcome>(const QString &input)>;

// One answer per line as AnswerEachLine: text blocks after «入力: …», JSON
// Lines with "input" (and "error" for a refused line), and CSV with the
// input in the first column and "error" in the last.
Outcome AnswerEachLineRendered(const CommandContext &context, const RenderedLineAnswer &answer,
                               const QString &csvHeader);

// The answer to the arguments joined by spaces, or with «-» alone one
// answer per line of standard input as above.
Outcome AnswerArguments(const QStringList &arguments, const CommandContext &context,
                        const LineAnswer &answer, const QString &sample);

} // namespace cli
