#pragma once

#include "cli/Command.h"

#include "marking/Decimal.h"

#include <QCommandLineParser>

#include <optional>
#include <variant>

namespace cli {

// A usage failure unless the command got between `fewest` and `most`
// positional arguments.
std::optional<Outcome> CheckArgumentCount(const QCommandLineParser &parser, qsizetype fewest,
                                          qsizetype most, Language language);

// The resistance written in `text`, or the failure (exit 1) that says it is none.
std::variant<marking::Decimal, Outcome> ResistanceArgument(const QString &text, Language language);

// The --tolerance option, if given; a usage failure if it is no marking's tolerance.
std::variant<std::optional<int>, Outcome> ToleranceOption(const QCommandLineParser &parser,
                                                          Language language);

QCommandLineOption ToleranceOptionSpec(Language language);

} // namespace cli
