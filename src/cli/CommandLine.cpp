#include "cli/CommandLine.h"

#include "cli/Command.h"

#include "ApplicationInfo.h"
#include "textfiles/ErrorText.h"

#include <QCommandLineParser>

#include <cerrno>
#include <cstdio>

namespace cli {

namespace {

const QString ProgramName = QStringLiteral("ohmira-cli");

// Whether every byte went out: a full disk is no success.
bool write(std::FILE *stream, const QByteArray &bytes) {
  const auto size = static_cast<std::size_t>(bytes.size());
  const bool whole = std::fwrite(bytes.constData(), 1, size, stream) == size;
  return std::fflush(stream) == 0 && whole;
}

int fail(int exitCode, const QString &message) {
  write(stderr, (ProgramName + QStringLiteral(": ") + message + u'\n').toUtf8());
  return exitCode;
}

// An answer for standard output, or the error if it cannot be written there.
int answer(const QByteArray &bytes, Language language) {
  if (write(stdout, bytes))
    return ExitSuccess;
  const int error = errno;
  return fail(ExitNotWritten,
              In(language, {u"標準出力に書けません: %1", u"cannot write to standard output: %1"})
                  .arg(language == Language::Japanese ? textfiles::DescribeError(error)
                                                      : textfiles::SystemErrorText(error)));
}

QString versionText() {
  return QStringLiteral("%1 %2.%3.%4\n")
      .arg(ProgramName)
      .arg(platform::VersionMajor)
      .arg(platform::VersionMinor)
      .arg(platform::VersionRevision);
}

QString overview(Language language) {
  QString text = In(language, {u"使い方: %1 COMMAND [OPTIONS] ...\n\n"
                               u"抵抗のカラーコード (3～6 本)、チップ抵抗の表示コード、E 系列、"
                               u"抵抗値ファイルの変換。\n\nコマンド:\n",
                               u"Usage: %1 COMMAND [OPTIONS] ...\n\n"
                               u"Resistor colour codes of three to six bands, SMD codes, the "
                               u"E-series, and conversion of value files.\n\nCommands:\n"})
                     .arg(ProgramName);
  for (const Command &command : Commands())
    text += QStringLiteral("  %1  %2\n")
                .arg(command.name.toString().leftJustified(8), In(language, command.summary));
  text += In(language, {u"\nオプション:\n  --help     この説明を示します。\n"
                        u"  --version  版を示します。\n",
                        u"\nOptions:\n  --help     Shows this help.\n"
                        u"  --version  Shows the version.\n"});
  text += In(language, {u"\n%1 COMMAND --help でコマンドごとの説明を示します。"
                        u"--lang en で英語になります。\n",
                        u"\n%1 COMMAND --help explains a command. --lang en answers in English.\n"})
              .arg(ProgramName);
  return text;
}

const Command *findCommand(const QString &name) {
  for (const Command &command : Commands())
    if (command.name == name)
      return &command;
  return nullptr;
}

int runCommand(const Command &command, const QStringList &arguments, Language language) {
  QCommandLineParser parser;
  parser.setApplicationDescription(In(language, command.summary));
  const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                In(language, {u"この説明を示します。", u"Shows this help."}));
  const QCommandLineOption lang(QStringLiteral("lang"),
                                In(language, {u"答えの言語: ja (既定) または en。",
                                              u"Language of the answers: ja (default) or en."}),
                                QStringLiteral("ja|en"), QStringLiteral("ja"));
  const QCommandLineOption json(QStringLiteral("json"),
                                In(language, {u"JSON で出力します。", u"Answers in JSON."}));
  const QCommandLineOption csv(QStringLiteral("csv"),
                               In(language, {u"CSV で出力します。", u"Answers in CSV."}));
  parser.addOption(help);
  parser.addOption(lang);
  if (command.reportFormat) {
    parser.addOption(json);
    parser.addOption(csv);
  }
  command.addOptions(parser, language);

  if (!parser.parse(arguments))
    return fail(ExitUsage, parser.errorText());
  if (parser.isSet(help)) {
    // Qt names the program by its path; the usage line shows the command.
    QString text = parser.helpText();
    const qsizetype end = text.indexOf(QStringLiteral(" [options]"));
    const qsizetype start = text.indexOf(u' ');
    if (start >= 0 && end > start)
      text.replace(start + 1, end - start - 1, arguments.constFirst());
    return answer(text.toUtf8(), language);
  }
  const QString langValue = parser.value(lang).toLower();
  if (langValue != u"ja" && langValue != u"en")
    return fail(ExitUsage,
                In(language, {u"--lang は ja か en です: %1", u"--lang takes ja or en: %1"})
                    .arg(parser.value(lang)));
  if (command.reportFormat && parser.isSet(json) && parser.isSet(csv))
    return fail(ExitUsage, In(language, {u"--json と --csv は同時に使えません。",
                                         u"--json and --csv do not go together."}));

  CommandContext context;
  context.language = language;
  if (command.reportFormat && parser.isSet(json))
    context.format = OutputFormat::Json;
  else if (command.reportFormat && parser.isSet(csv))
    context.format = OutputFormat::Csv;
  const Outcome outcome = command.run(parser, context);
  if (outcome.exitCode != ExitSuccess)
    return fail(outcome.exitCode, outcome.error);
  return answer(outcome.output, language);
}

} // namespace

int RunCommandLine(const QStringList &arguments) {
  const Language language = LanguageOf(arguments);
  // Options before the command: only the language.
  qsizetype first = 1;
  while (first < arguments.size() && arguments[first].startsWith(u"--lang"))
    first += arguments[first] == u"--lang" ? 2 : 1;
  const QString name = first < arguments.size() ? arguments[first] : QString();
  if (name == u"--version" || name == u"-v") {
    return answer(versionText().toUtf8(), language);
  }
  if (name == u"--help" || name == u"-h" || name == u"help") {
    return answer(overview(language).toUtf8(), language);
  }
  if (name.isEmpty()) {
    write(stderr, overview(language).toUtf8());
    return ExitUsage;
  }
  const Command *command = findCommand(name);
  if (!command)
    return fail(ExitUsage,
                In(language, {u"「%1」というコマンドはありません。%2 --help で一覧を示します。",
                              u"No command '%1'; %2 --help lists them."})
                    .arg(name, ProgramName));
  // The parser takes the first argument as the program's name; a --lang
  // before the command counts as one after it.
  const QStringList own = QStringList{ProgramName + u' ' + name} + arguments.mid(1, first - 1) +
                          arguments.mid(first + 1);
  return runCommand(*command, own, language);
}

} // namespace cli
