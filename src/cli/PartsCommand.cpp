#include "cli/PartsCommand.h"

#include "cli/Arguments.h"
#include "cli/PartsOutput.h"

#include "partslist/PartsList.h"

#include <QCommandLineParser>

namespace cli {

void AddPartsOptions(QCommandLineParser &parser, Language language) {
  parser.addPositionalArgument(
      QStringLiteral("FILE"),
      In(language, {u"部品表のファイル (KiCad、JLCPCB、Eagle、EasyEDA、手書きの表)。"
                    u"- で標準入力を読みます。",
                    u"The parts list (KiCad, JLCPCB, Eagle, EasyEDA or a hand-made table); - "
                    u"reads standard input."}),
      In(language, {u"‹ファイル›", u"FILE"}));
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
  if (!list.ok() && list.problem != partslist::ReadProblem::TooManyRows) {
    const QString name = path == u"-" ? In(language, {u"標準入力", u"standard input"}) : path;
    return Failure(ExitBadInput,
                   In(language, {u"%1 を読み込めませんでした: %2", u"cannot read %1: %2"})
                       .arg(name, partslist::ProblemText(list, listLanguage)));
  }
  Outcome outcome;
  outcome.output = PartsListOutput(list, context.format, language);
  if (!list.ok()) {
    outcome.exitCode = ExitBadInput;
    outcome.error = partslist::ProblemText(list, listLanguage);
  } else if (list.hasUnread()) {
    outcome.exitCode = ExitBadInput;
    outcome.error = In(language, {u"抵抗値を読めない行があります (備考を参照して下さい)。",
                                  u"some resistor lines have no readable value (see their "
                                  u"notes)."});
  }
  return outcome;
}

} // namespace cli
