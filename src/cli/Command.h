#pragma once

#include "cli/Language.h"
#include "cli/Report.h"

#include <QByteArray>
#include <QString>

#include <span>

class QCommandLineParser;

namespace cli {

inline constexpr int ExitSuccess = 0;
// The input is not a value, colour list, code or readable file.
inline constexpr int ExitBadInput = 1;
// The answer could not be written to standard output.
inline constexpr int ExitNotWritten = 1;
// Unknown command or option, a missing or extra argument, an option's bad value.
inline constexpr int ExitUsage = 2;

struct CommandContext {
  Language language = Language::Japanese;
  OutputFormat format = OutputFormat::Text;
  QStringView command; // its name, for the hints that name its --help
};

// A command's answer: what goes to standard output on success, or the error
// for standard error, with nothing on standard output.
struct Outcome {
  int exitCode = ExitSuccess;
  QByteArray output;
  QString error;
};

inline Outcome Failure(int exitCode, const QString &error) {
  return {exitCode, {}, error};
}
inline Outcome Answer(const Report &report, const CommandContext &context) {
  return {ExitSuccess, report.render(context.format), {}};
}

struct Command {
  QStringView name;
  Text summary;
  bool reportFormat; // takes --json and --csv
  void (*addOptions)(QCommandLineParser &parser, Language language);
  Outcome (*run)(const QCommandLineParser &parser, const CommandContext &context);
  // Its arguments are values, so that «-4.7k» is one (refused as negative)
  // and not short options; file names stay as they are.
  bool valueArguments = true;
};

std::span<const Command> Commands();

} // namespace cli
