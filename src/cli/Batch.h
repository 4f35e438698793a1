#pragma once

#include "cli/Command.h"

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

// The answer to the arguments joined by spaces, or with «-» alone one
// answer per line of standard input as above.
Outcome AnswerArguments(const QStringList &arguments, const CommandContext &context,
                        const LineAnswer &answer, const QString &sample);

} // namespace cli
