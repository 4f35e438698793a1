#include "cli/ConvertCommand.h"

#include "cli/Arguments.h"
#include "cli/Format.h"
#include "cli/Output.h"

#include "files/FileAnalysis.h"
#include "files/RewriteRecovery.h"
#include "textfiles/FileIdentity.h"
#include "textfiles/FileKind.h"
#include "textfiles/FileName.h"
#include "textfiles/StopSignals.h"
#include "textfiles/TextFileReader.h"
#include "textfiles/TextFileWriter.h"

#include <cerrno>
#include <cstdio>

namespace cli {

namespace {

const QString StandardStream = QStringLiteral("-");

using files::AnalysisError;

// Lets SIGINT, SIGTERM and SIGHUP stop the rows like the window's Cancel.
bool keepGoing(qint64) {
  return textfiles::StopSignal() == 0;
}

// Whether a failing file was being read, written, or rewritten in place as
// the window's file analysis does: «-» or no name is standard input in the
// first case and standard output in the second.
enum class Side { Read, Written, Rewritten };

QString errorText(const QString &path, Side side, const AnalysisError &error, Language language) {
  const bool standard = path.isEmpty() || path == StandardStream;
  const QString name = !standard            ? textfiles::ShownFileName(path)
                       : side == Side::Read ? In(language, {u"標準入力", u"standard input"})
                                            : In(language, {u"標準出力", u"standard output"});
  const bool stopped = error.kind == AnalysisError::Kind::Cancelled;
  if (language == Language::Japanese) {
    // A name of ours is Japanese and joins the sentence; a path is set apart.
    const QString joined = standard ? name : name + u' ';
    if (stopped)
      return joined + QStringLiteral("の変換を中断しました。");
    // Read and write failures alike: what failed, then why, then what to do.
    const QString what = side == Side::Read ? QStringLiteral("を読み込めませんでした。")
                         : side == Side::Written ? QStringLiteral("に書き込めませんでした。")
                                                 : QStringLiteral("を解析できませんでした。");
    QString text = joined + what + files::AnalysisErrorSentences(error);
    if (!error.keptOriginal.isEmpty())
      text += files::KeptOriginalNote(error.keptOriginal);
    return text;
  }
  if (stopped)
    return QStringLiteral("stopped converting %1").arg(name);
  const QString reason = files::AnalysisErrorReason(error, files::ReasonLanguage::English);
  QString text = (side == Side::Written ? QStringLiteral("cannot write %1: %2")
                                        : QStringLiteral("cannot convert %1: %2"))
                     .arg(name, reason);
  if (!error.keptOriginal.isEmpty())
    text += QStringLiteral("; its old text was kept in %1")
                .arg(textfiles::ShownFileName(error.keptOriginal));
  return text;
}

// A stop is no bad input: the shell's convention is 128 + the signal. A call
// that waited for a pipe and was cut short by it is that stop too.
Outcome failed(const QString &path, const AnalysisError &error, Language language,
               Side side = Side::Read) {
  const bool interrupted =
      error.kind == AnalysisError::Kind::Cancelled ||
      (error.kind == AnalysisError::Kind::System && error.errorNumber == EINTR);
  if (interrupted && textfiles::StopSignal() != 0)
    return Failure(128 + textfiles::StopSignal(),
                   errorText(path, side, {AnalysisError::Kind::Cancelled}, language));
  return Failure(ExitBadInput, errorText(path, side, error, language));
}

// Told once, on standard error, before the command's own output.
void tellRestored(QString message) {
  WriteAll(stderr, (QStringLiteral("ohmira-cli: ") +
                    message.replace(QStringLiteral("。\r\n"), QStringLiteral("。"))
                        .replace(QStringLiteral("\r\n"), QStringLiteral(" ")) +
                    u'\n')
                       .toUtf8());
}

AnalysisError systemError(int errorNumber) {
  return {AnalysisError::Kind::System, errorNumber};
}

// Everything that can make a regular file fail is found before the first row
// goes out, so that a refused file leaves nothing on standard output; for
// CP932 rows, the count also decides how the lines are read, as the window's.
AnalysisError checkBeforeWriting(const QString &input, files::RowEncoding encoding,
                                 files::LineEncoding &lines) {
  if (encoding == files::RowEncoding::Cp932)
    return files::CountLines(
        input, [] {}, nullptr, keepGoing, nullptr, &lines);
  textfiles::TextFileReader reader;
  textfiles::TextFileWriter nowhere;
  if (const int error = reader.open(input))
    return systemError(error);
  if (const int error =
          nowhere.open(QStringLiteral("/dev/null"), textfiles::TextFileWriter::Mode::Append))
    return systemError(error);
  return files::WriteRows(reader, nowhere, keepGoing, encoding);
}

Outcome convert(const QString &input, const QString &output, files::RowEncoding encoding,
                Language language) {
  const bool toStandardOutput = output.isEmpty() || output == StandardStream;
  // A stream is read as it comes, so no later line can change how the first
  // ones were read: it is CP932 unless it begins with the mark.
  files::LineEncoding lines = files::LineEncoding::Cp932;
  const bool regularInput =
      input != StandardStream && textfiles::KindOfFile(input).kind == textfiles::FileKind::Regular;
  if (regularInput && (toStandardOutput || encoding == files::RowEncoding::Cp932))
    if (const AnalysisError error = checkBeforeWriting(input, encoding, lines))
      return failed(input, error, language);

  textfiles::TextFileReader reader;
  // A pipe named on the command line is waited for, as by any terminal command.
  const int opened = input == StandardStream
                         ? reader.openStandardInput()
                         : reader.open(input, textfiles::TextFileReader::Waiting::Allowed);
  if (opened != 0)
    return failed(input, systemError(opened), language);
  textfiles::TextFileWriter writer;
  // Another file goes through a temporary file that replaces it only once
  // every row is written.
  const int created = toStandardOutput
                          ? writer.openStandardOutput()
                          : writer.open(output, textfiles::TextFileWriter::Mode::Replace);
  if (created != 0)
    return failed(output, files::WriterError(created, writer.temporaryFolderError()), language,
                  Side::Written);
  if (const AnalysisError error = files::WriteRows(reader, writer, keepGoing, encoding, lines)) {
    writer.discard();
    return failed(input, error, language);
  }
  if (const int error = writer.commit()) {
    return failed(output, files::WriterFailure(writer, error), language, Side::Written);
  }
  return {};
}

} // namespace

void AddConvertOptions(QCommandLineParser &parser, Language language) {
  parser.addPositionalArgument(
      In(language, {u"ファイル", u"FILE"}),
      In(language, {u"1 行に 1 つの抵抗値 (Ω) を書いたファイル。「-」を指定するか省略すると"
                    u"標準入力から読み込みます。",
                    u"A file of one resistance in ohms per line; - or none for standard input."}),
      In(language, {u"[ファイル|-]", u"[FILE|-]"}));
  parser.addOption({{QStringLiteral("o"), QStringLiteral("output")},
                    In(language, {u"結果を書き込むファイル (既定は標準出力)。",
                                  u"The file to write the table to (default: standard output)."}),
                    In(language, {u"出力先", u"OUT"})});
  parser.addOption(
      {QStringLiteral("encoding"),
       In(language, {u"入出力の文字コード: cp932 (Shift_JIS) または utf-8。既定は cp932 で、"
                     u"ウィンドウの「ファイル解析」と同じです。端末に表示するときは utf-8 を"
                     u"指定して下さい。",
                     u"Encoding of lines and rows: cp932 (default, as the window's "
                     u"analysis) or utf-8."}),
       QStringLiteral("cp932|utf-8"), QStringLiteral("cp932")});
  parser.addOption(
      {QStringLiteral("in-place"),
       In(language, {u"ウィンドウの「ファイル解析」と同じく、元のファイルを結果で置き換えます。",
                     u"Replaces the file with its table, as the window's file "
                     u"analysis does."})});
}

Outcome RunConvert(const QCommandLineParser &parser, const CommandContext &context) {
  const Language language = context.language;
  if (auto failure = CheckArgumentCount(parser, 0, 1, language))
    return *failure;
  const QString input =
      parser.positionalArguments().isEmpty() ? StandardStream : parser.positionalArguments().at(0);
  const QString encodingName = parser.value(QStringLiteral("encoding")).toLower();
  if (encodingName != u"cp932" && encodingName != u"utf-8" && encodingName != u"utf8")
    return Failure(
        ExitUsage,
        In(language, {u"--encoding には cp932 または utf-8 を指定して下さい (指定値: %1)。",
                      u"--encoding takes cp932 or utf-8: %1"})
            .arg(encodingName));
  const files::RowEncoding encoding =
      encodingName == u"cp932" ? files::RowEncoding::Cp932 : files::RowEncoding::Utf8;
  const QString output = parser.value(QStringLiteral("output"));
  textfiles::CatchStopSignals();
  const bool writesFile =
      parser.isSet(QStringLiteral("in-place")) || (!output.isEmpty() && output != StandardStream);
  // Before anything is written: a file whose rewrite was ended midway gets
  // its old text back first.
  if (writesFile)
    if (const QString restored = files::RecoverInterruptedRewrites(
            language == Language::Japanese ? files::ReasonLanguage::Japanese
                                           : files::ReasonLanguage::English);
        !restored.isEmpty())
      tellRestored(restored);

  if (parser.isSet(QStringLiteral("in-place"))) {
    // One sentence for each fault.
    QStringList faults;
    if (input == StandardStream)
      faults << In(language, {u"--in-place には書き換えるファイルを指定して下さい。",
                              u"--in-place needs the file to rewrite."});
    if (parser.isSet(QStringLiteral("output")))
      faults << In(language, {u"--in-place と -o は同時に指定できません。",
                              u"--in-place and -o do not go together."});
    if (encoding != files::RowEncoding::Cp932)
      faults << In(language, {u"--in-place と --encoding utf-8 は同時に指定できません。",
                              u"--in-place and --encoding utf-8 do not go together."});
    if (!faults.isEmpty())
      return Failure(ExitUsage, faults.join(SentenceGap(language)));
    if (const AnalysisError error = files::ReplaceWithRows(input, keepGoing))
      return failed(input, error, language, Side::Rewritten);
    return {};
  }
  // Standard input may be the output file too (`- -o f < f`, `-o /dev/stdin`).
  if (!output.isEmpty() && output != StandardStream &&
      (input == StandardStream ? textfiles::IsStandardInput(output)
                               : textfiles::IsSameFile(input, output)))
    return Failure(
        ExitUsage,
        In(language,
           {u"出力先が入力と同じファイルです。置き換えるには --in-place を指定して下さい。",
            u"The output is the input file; --in-place replaces it."}));
  if ((output.isEmpty() || output == StandardStream) &&
      textfiles::IsStandardOutput(input == StandardStream ? QString() : input))
    return Failure(
        ExitUsage,
        In(language, {u"標準出力が入力と同じファイルです。出力先を別のファイルにして下さい。",
                      u"Standard output is the input file; send it to another file."}));
  return convert(input, output, encoding, language);
}

} // namespace cli
