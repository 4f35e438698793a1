#pragma once

#include "cli/Language.h"

#include <QCommandLineParser>
#include <QString>
#include <QStringView>

#include <optional>

namespace cli {

// What QCommandLineParser says, in the answer's language without loading
// Qt's translations (they would cost the start-up more than the answer).

// A help text in lines of at most 79 columns, a Japanese character taking
// two; «  --name  description» entries keep their description's column.
QString WrapHelp(const QString &help);
// The help of one command, `usage` («ohmira-cli bands») in the usage line.
QString HelpText(const QCommandLineParser &parser, const QString &usage, Language language);
// Why the arguments did not parse, and where to look.
QString ParserErrorText(const QCommandLineParser &parser, const QString &usage, Language language);
// The command that a mistyped name most likely meant («vlaue», «Bands»).
std::optional<QStringView> NearestCommand(const QString &name);
// The English colour name that a mistyped one most likely meant («rde»).
std::optional<QStringView> NearestColourName(const QString &name);

} // namespace cli
