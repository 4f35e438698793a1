/*
 * Turns the argument list into an exit status. RunCommandLine steps over the options that may
 * stand before the command, answers help and version requests itself, and looks any other name up
 * in Commands(). runCommand then builds a parser for that one command, checks the shared options
 * and calls the command's run function, whose Outcome goes out through answer or fail. The
 * language is settled first, from the raw arguments, because even a usage error has to be worded
 * in it.
 */
#include "cli/CommandLine.h"

#include "cli/Command.h"
#include "cli/Output.h"
#include "cli/ParserText.h"

#include "ApplicationInfo.h"

#include <QCommandLineParser>
#include <QRegularExpression>

#include <array>
#include <cerrno>
#include <cstdio>

namespace cli {

namespace {

// Opens each error line and help text, and also begins the first argument handed to the command's
// parser.
const QString ProgramName = QStringLiteral("ohmira-cli");

// A message quotes what was typed, escape sequences and all: shown, not obeyed.
int fail(int exitCode, const QString &message) {
  // The result is ignored: if standard error fails there is nowhere left to report it, and the
  // exit status still tells.
  WriteAll(stderr, Shown((ProgramName + QStringLiteral(": ") + message + u'\n').toUtf8()));
  return exitCode;
}

// An answer for standard output, or the error if it cannot be written there.
int answer(const QByteArray &bytes, Language language) {
  if (WriteAll(stdout, bytes))
    return ExitSuccess;
  // errno has to be read straight after the failed write, before another call can change it; fail
  // itself writes.
  return fail(ExitNotWritten, NotWrittenText(errno, language));
}

QString versionText() {
  return QStringLiteral("%1 %2.%3.%4\n")
      .arg(ProgramName)
      .arg(platform::VersionMajor)
      .arg(platform::VersionMinor)
      .arg(platform::VersionRevision);
}

QString overview(Language language) {
  // %1 is filled in before the commands are appended, so a percent sign in a summary is never
  // taken for a place to fill.
  QString text = In(language, {u"使い方: %1 コマンド [オプション] ...\n\n"
                               u"抵抗のカラーコード (3～6 本帯)、チップ抵抗の表示コード、E 系列、"
                               u"抵抗の組み合わせ、抵抗値ファイルの変換、部品表 (BOM) の抵抗を"
                               u"扱います。\n\nコマンド:\n",
                               u"Usage: %1 COMMAND [OPTIONS] ...\n\n"
                               u"Resistor colour codes of three to six bands, SMD codes, the "
                               u"E-series, conversion of value files, and the resistors of parts "
                               u"lists.\n\nCommands:\n"})
                     .arg(ProgramName);
  // Names are padded to eight columns; a longer one would not be cut but would push its summary
  // out of line.
  for (const Command &command : Commands())
    text += QStringLiteral("  %1  %2\n")
                .arg(command.name.toString().leftJustified(8), In(language, command.summary));
  text += In(language, {u"\nオプション:\n  --help     このヘルプを表示します。\n"
                        u"  --version  バージョンを表示します。\n",
                        u"\nOptions:\n  --help     Shows this help.\n"
                        u"  --version  Shows the version.\n"});
  text += In(language, {u"\n%1 コマンド --help で、コマンドごとのヘルプを表示します。"
                        u"--lang en を指定すると英語で表示します。\n",
                        u"\n%1 COMMAND --help explains a command. --lang en answers in English.\n"})
              .arg(ProgramName);
  return WrapHelp(text);
}

// Matches the exact spelling, case included. The pointer leads into the command table; it is null
// for an unknown name.
const Command *findCommand(const QString &name) {
  for (const Command &command : Commands())
    if (command.name == name)
      return &command;
  return nullptr;
}

// The first of the arguments must be the program and command name, as in «ohmira-cli bands»: the
// parser skips it, and the error and help texts are given it.
int runCommand(const Command &command, const QStringList &arguments, Language language) {
  QCommandLineParser parser;
  parser.setApplicationDescription(In(language, command.summary));
  const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                In(language, {u"このヘルプを表示します。", u"Shows this help."}));
  const QCommandLineOption lang(QStringLiteral("lang"),
                                In(language, {u"出力の言語: ja (既定) または en。",
                                              u"Language of the answers: ja (default) or en."}),
                                QStringLiteral("ja|en"), QStringLiteral("ja"));
  const QCommandLineOption json(QStringLiteral("json"),
                                In(language, {u"JSON で出力します。", u"Answers in JSON."}));
  const QCommandLineOption csv(QStringLiteral("csv"),
                               In(language, {u"CSV で出力します。", u"Answers in CSV."}));
  parser.addOption(help);
  parser.addOption(lang);
  // A command without report formats never registers these two, so a typed --json is an unknown
  // option to its parser. The later checks test reportFormat first, so that the parser is not
  // asked about an option it does not have.
  if (command.reportFormat) {
    parser.addOption(json);
    parser.addOption(csv);
  }
  command.addOptions(parser, language);

  // parse, unlike process, does not end the program on an error, so the wording and the exit
  // status stay with this code.
  if (!parser.parse(arguments))
    return fail(ExitUsage, ParserErrorText(parser, arguments.constFirst(), language));
  // Help comes before the checks of values, so «--lang fr --help» still shows it; an unknown
  // option has already failed above.
  if (parser.isSet(help))
    return answer(HelpText(parser, arguments.constFirst(), language).toUtf8(), language);
  // Only a check: the language in use was passed in. Case is ignored here, while the message
  // quotes the value as typed.
  const QString langValue = parser.value(lang).toLower();
  if (langValue != u"ja" && langValue != u"en")
    return fail(ExitUsage,
                In(language, {u"--lang には ja または en を指定して下さい (指定値: %1)。",
                              u"--lang takes ja or en: %1"})
                    .arg(parser.value(lang)));
  if (command.reportFormat && parser.isSet(json) && parser.isSet(csv))
    return fail(ExitUsage, In(language, {u"--json と --csv は同時に指定できません。",
                                         u"--json and --csv do not go together."}));

  CommandContext context;
  context.language = language;
  context.command = command.name;
  if (command.reportFormat && parser.isSet(json))
    context.format = OutputFormat::Json;
  else if (command.reportFormat && parser.isSet(csv))
    context.format = OutputFormat::Csv;
  const Outcome outcome = command.run(parser, context);
  if (outcome.exitCode != ExitSuccess) {
    // An answer printed with a failure after it: a parts list with a line
    // whose value could not be read.
    if (!outcome.output.isEmpty() && answer(outcome.output, language) != ExitSuccess)
      return ExitNotWritten;
    // The status is the command's own even when an answer was printed first. If that answer could
    // not be written, only the write failure is reported.
    return fail(outcome.exitCode, outcome.error);
  }
  return answer(outcome.output, language);
}

// The options every answering command takes, which may come before its name
// too: «ohmira-cli --json bands 4k7».
struct GlobalOption {
  QStringView name;
  bool takesValue;
};
// Each of these is moved behind the command name, so runCommand must register it too. For convert,
// which has no report formats, a leading --json ends as a usage error from the parser.
constexpr std::array<GlobalOption, 3> GlobalOptions{{
    {u"--lang", true},
    {u"--json", false},
    {u"--csv", false},
}};

// How many arguments from `at` a global option takes; 0 if it is none.
qsizetype globalOptionLength(const QStringList &arguments, qsizetype at) {
  // «--lang en» gives 2, «--lang=en» and «--json» give 1, and «--json=x» gives 0, as that option
  // takes no value.
  const QString &argument = arguments[at];
  for (const GlobalOption &option : GlobalOptions) {
    if (argument == option.name)
      return option.takesValue ? 2 : 1;
    if (option.takesValue && argument.startsWith(option.name.toString() + u'='))
      return 1;
  }
  return 0;
}

} // namespace

int RunCommandLine(const QStringList &arguments) {
  const Language language = LanguageOf(arguments);
  qsizetype first = 1;
  // A trailing --lang counts as two and carries first past the end: with two arguments in all,
  // first becomes 3. The size test below then leaves the name empty, which prints the usage.
  while (first < arguments.size())
    if (const qsizetype length = globalOptionLength(arguments, first))
      first += length;
    else
      break;
  const QString name = first < arguments.size() ? arguments[first] : QString();
  // Version and help are recognised only in the command's place; whatever follows them is ignored.
  if (name == u"--version" || name == u"-v") {
    return answer(versionText().toUtf8(), language);
  }
  if (name == u"--help" || name == u"-h" || name == u"help") {
    return answer(overview(language).toUtf8(), language);
  }
  if (name.isEmpty()) {
    WriteAll(stderr, overview(language).toUtf8());
    return ExitUsage;
  }
  if (name.startsWith(u'-'))
    return fail(
        ExitUsage,
        In(language, {u"「%1」というオプションはありません。%2 --help で一覧を表示できます。",
                      u"No option '%1'; %2 --help lists the commands and options."})
            .arg(name, ProgramName));
  const Command *command = findCommand(name);
  if (!command) {
    QString text =
        In(language, {u"「%1」というコマンドはありません。", u"No command '%1'."}).arg(name);
    if (const std::optional<QStringView> guess = NearestCommand(name))
      text += In(language, {u"%1 の誤りではありませんか。", u" Did you mean %1?"})
                  .arg(guess->toString());
    else
      text += In(language, {u"%1 --help で一覧を表示できます。", u" %1 --help lists them."})
                  .arg(ProgramName);
    return fail(ExitUsage, text);
  }
  // The parser takes the first argument as the program's name; an option
  // before the command counts as one after it. A negative number is a value,
  // not a cluster of short options, so its minus goes on as U+2212.
  QStringList rest = arguments.mid(1, first - 1) + arguments.mid(first + 1);
  // A digit, point or comma must follow the minus, so «-o» and a lone «-» stay as they are. Values
  // of options are rewritten as well.
  static const QRegularExpression negative(QStringLiteral("^-[0-9.,]"));
  for (QString &argument : rest)
    if (command->valueArguments && negative.match(argument).hasMatch())
      argument[0] = QChar(0x2212);
  // «ohmira-cli --json bands 4k7» becomes «ohmira-cli bands», «--json», «4k7».
  const QStringList own = QStringList{ProgramName + u' ' + name} + rest;
  return runCommand(*command, own, language);
}

} // namespace cli
