/*
 * Reads a parts list from a file or standard input and writes its resistors to standard output in
 * the chosen format. RunParts goes from the argument check through reading to WritePartsList,
 * whose pieces go straight to stdout. Most read problems end the run before output starts, while
 * problems with single rows are reported after the answer, through the Outcome.
 */
#include "cli/PartsCommand.h"

#include "cli/Arguments.h"
#include "cli/Output.h"
#include "cli/PartsOutput.h"

#include "partslist/PartsList.h"

#include <QCommandLineParser>

#include <cerrno>
#include <cstdio>

namespace cli {

void AddPartsOptions(QCommandLineParser &parser, Language language) {
  // Qt uses this for the help text only and does not check the count; RunParts does that itself.
  parser.addPositionalArgument(
      In(language, {u"ファイル", u"FILE"}),
      In(language, {u"部品表のファイル (KiCad、JLCPCB、Eagle、EasyEDA、手書きの表)。"
                    u"「-」を指定すると標準入力から読み込みます。",
                    u"The parts list (KiCad, JLCPCB, Eagle, EasyEDA or a hand-made table); - "
                    u"reads standard input."}),
      In(language, {u"ファイル|-", u"FILE|-"}));
}

Outcome RunParts(const QCommandLineParser &parser, const CommandContext &context) {
  const Language language = context.language;
  if (auto failure = CheckArgumentCount(
          parser, 1, 1, context, {u"部品表のファイルを指定して下さい。", u"Specify a parts list."}))
    return *failure;
  const QString path = parser.positionalArguments().constFirst();
  const partslist::PartsList list =
      path == u"-" ? partslist::ReadPartsStandardInput() : partslist::ReadPartsFile(path);
  const partslist::Language listLanguage =
      language == Language::English ? partslist::Language::English : partslist::Language::Japanese;
  // TooManyRows does not end the run here: the rows in the list are still written, and the problem
  // is reported at the end.
  if (!list.ok() && list.problem != partslist::ReadProblem::TooManyRows) {
    // A name of ours joins the Japanese sentence; a path is set apart.
    const QString name = path == u"-" ? In(language, {u"標準入力", u"standard input"})
                                      : In(language, {u"%1 ", u"%1"}).arg(path);
    // Both values go in with one call, so a «%2» inside a path stays as it is and is not filled
    // with the problem's text.
    return Failure(ExitBadInput,
                   In(language, {u"%1を読み込めませんでした。%2", u"cannot read %1: %2"})
                       .arg(name, partslist::ProblemText(list, listLanguage)));
  }
  // The answer goes out as it is made; the exit status and its message follow.
  if (!WritePartsList(list, context.format, language,
                      [](QByteArrayView piece) { return WriteAll(stdout, piece.toByteArray()); }))
    return Failure(ExitNotWritten, NotWrittenText(errno, language));
  Outcome outcome;
  // One problem is reported, the first that holds in this order; the answer is already out by
  // then.
  if (!list.ok()) {
    outcome.exitCode = ExitBadInput;
    outcome.error = partslist::ProblemText(list, listLanguage);
  } else if (list.hasUnread()) {
    outcome.exitCode = ExitBadInput;
    outcome.error = In(language, {u"抵抗値を読めない行があります (備考を参照して下さい)。",
                                  u"some resistor lines have no readable value (see their "
                                  u"notes)."});
  } else if (list.unreadDesignatorLines > 0) {
    outcome.exitCode = ExitBadInput;
    outcome.error = In(language, {u"部品番号を読めない抵抗の行があります。",
                                  u"some resistor lines have designators that cannot be read."});
  }
  return outcome;
}

} // namespace cli
