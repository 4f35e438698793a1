#pragma once

#include "cli/Command.h"

#include "marking/Decimal.h"
#include "marking/PartsText.h"

#include <QCommandLineParser>

#include <optional>
#include <variant>

namespace cli {

// A usage failure unless the command got between `fewest` and `most`
// positional arguments; `missing` says what to specify when there are too
// few.
std::optional<Outcome> CheckArgumentCount(const QCommandLineParser &parser, qsizetype fewest,
                                          qsizetype most, Language language);
std::optional<Outcome> CheckArgumentCount(const QCommandLineParser &parser, qsizetype fewest,
                                          qsizetype most, const CommandContext &context,
                                          Text missing);

// The resistance written in `text`, or the failure (exit 1) that says why it
// is none.
std::variant<marking::Decimal, Outcome> ResistanceArgument(const QString &text, Language language);

// A value as parts lists write it («4k7 0603 1%»), or the failure (exit 1).
std::variant<marking::PartsText, Outcome> PartsArgument(const QString &text, Language language);

// The --tolerance option, if given; a usage failure if it is no marking's tolerance.
std::variant<std::optional<int>, Outcome> ToleranceOption(const QCommandLineParser &parser,
                                                          Language language);

QCommandLineOption ToleranceOptionSpec(Language language);

// The usage failure for a name that is no E-series.
Outcome NotASeries(const QString &text, Language language);

// The text of an argument as the user typed it: the command line hands a
// leading minus on as U+2212.
QString AsTyped(QString text);

} // namespace cli
