/*
 * Reads a code printed on a resistor or, with --encode, gives the codes for a resistance. RunCode
 * checks the arguments and options, then passes AnswerArguments one function that calls readCode
 * or encodeValue for each input. Either fills a Report or returns the Outcome that explains the
 * refusal. The two modes report different fields, but within a mode the fields stay the same from
 * input to input, with null or an empty list where there is nothing to say, so the rows of a CSV
 * batch line up.
 */
#include "cli/CodeCommand.h"

#include "cli/Arguments.h"
#include "cli/Batch.h"
#include "cli/Format.h"

#include "marking/SmdCode.h"

#include <QJsonArray>
#include <QJsonObject>

#include <array>

namespace cli {

namespace {

// The form's name in the answer's language.
Text nameOf(marking::SmdForm form) {
  const marking::SmdFormName &name = marking::NameOf(form);
  return {name.japanese, name.english};
}

// Does not depend on the language. It serves as the value of "form" when reading and as the field
// name when encoding, so a changed key changes both outputs for scripts.
QString keyOf(marking::SmdForm form) {
  return marking::NameOf(form).key.toString();
}

// Null rather than 0 for no tolerance, so that a script can tell a code that states none.
QJsonValue toleranceJson(std::optional<int> tolerance) {
  return tolerance ? QJsonValue(TolerancePercent(*tolerance)) : QJsonValue();
}

// A code may have several readings. The first is the answer, and its order in the list from
// ReadSmdCode decides that; the rest are listed as alternatives.
std::variant<Report, Outcome> readCode(const QString &code, Language language) {
  const std::vector<marking::SmdReading> readings = marking::ReadSmdCode(code);
  if (readings.empty())
    return Failure(ExitBadInput,
                   In(language, {u"「%1」を抵抗の表示コードとして解釈できません (例: 472, 4702, "
                                 u"4R7, 01C, 4K7J)。",
                                 u"'%1' is not a resistor code (for example 472, 4702, 4R7, 01C, "
                                 u"4K7J)."})
                       .arg(AsTyped(code)));
  // Valid only after the test for an empty list above.
  const marking::SmdReading &reading = readings.front();
  Report report;
  report.add(QStringLiteral("code"), In(language, {u"コード", u"Code"}), code.trimmed(),
             code.trimmed());
  report.add(QStringLiteral("form"), In(language, {u"形式", u"Form"}),
             In(language, nameOf(reading.form)), keyOf(reading.form));
  report.add(QStringLiteral("ohms"), In(language, {u"抵抗値", u"Resistance"}),
             OhmsText(reading.value), marking::ToDouble(reading.value));
  report.add(QStringLiteral("tolerance"), In(language, {u"許容差", u"Tolerance"}),
             reading.tolerance ? ToleranceText(*reading.tolerance) : QString(),
             toleranceJson(reading.tolerance));
  QJsonArray alternatives;
  // Starts at 1 because reading 0 is already the main answer: three readings give two
  // alternatives. They carry form and value but no tolerance.
  for (std::size_t i = 1; i < readings.size(); ++i) {
    const marking::SmdReading &other = readings[i];
    alternatives.append(QJsonObject{{QStringLiteral("form"), keyOf(other.form)},
                                    {QStringLiteral("ohms"), marking::ToDouble(other.value)}});
  }
  // In the words of the band-and-code window.
  if (readings.size() > 1)
    report.addNote(
        marking::ReadingsSentence(code.trimmed(), readings, SentenceLanguageOf(language)));
  // Added even when the list is empty, so that the field is there for an unambiguous code too.
  report.add(QStringLiteral("alternatives"), QString(), QString(), alternatives);
  return report;
}

// The tolerance comes from the option alone; unlike bandsOf, nothing is taken from the text beside
// the value.
std::variant<Report, Outcome> encodeValue(const QString &text, std::optional<int> tolerance,
                                          Language language) {
  const auto value = ResistanceArgument(text, language);
  if (const Outcome *failure = std::get_if<Outcome>(&value))
    return *failure;
  const marking::Decimal ohms = std::get<marking::Decimal>(value);
  const marking::SmdCodes codes = marking::SmdCodesFor(ohms, tolerance);
  const QString none = In(language, {u"(なし)", u"(none)"});
  // A form that cannot hold the value still gets its field: «(none)» for the reader, null in JSON.
  // A script should test for null, as the word changes with the language.
  const auto add = [&](Report &report, marking::SmdForm form, const std::optional<QString> &code) {
    report.add(keyOf(form), In(language, nameOf(form)), code.value_or(none),
               code ? QJsonValue(*code) : QJsonValue());
  };
  Report report;
  report.add(QStringLiteral("ohms"), In(language, {u"抵抗値", u"Resistance"}), OhmsText(ohms),
             marking::ToDouble(ohms));
  add(report, marking::SmdForm::ThreeDigits, codes.threeDigits);
  add(report, marking::SmdForm::FourDigits, codes.fourDigits);
  add(report, marking::SmdForm::Eia96, codes.eia96);
  add(report, marking::SmdForm::LetterCode, codes.letterCode);
  return report;
}

} // namespace

// --encode is a plain switch without a value; RunCode asks only whether it is set.
void AddCodeOptions(QCommandLineParser &parser, Language language) {
  parser.addPositionalArgument(
      In(language, {u"コード", u"CODE"}),
      In(language, {u"表示コード (例: 472, 4702, 4R7, R010, 01C, 4K7J)。--encode では抵抗値。"
                    u"「-」を指定すると、標準入力から 1 行に 1 つずつ読み込みます。",
                    u"The printed code (for example 472, 4702, 4R7, R010, 01C, 4K7J), or with "
                    u"--encode a resistance. With -, one per line of standard input."}),
      In(language, {u"コード", u"CODE"}));
  parser.addOption({QStringLiteral("encode"),
                    In(language, {u"抵抗値から各形式のコードを求めます。",
                                  u"Gives the codes of a resistance in every form."})});
  parser.addOption(ToleranceOptionSpec(language));
}

Outcome RunCode(const QCommandLineParser &parser, const CommandContext &context) {
  const Language language = context.language;
  // Exactly one argument, so a resistance or code that contains a space has to be quoted.
  if (auto failure = CheckArgumentCount(parser, 1, 1, context,
                                        {u"表示コード (--encode では抵抗値) を指定して下さい。",
                                         u"Specify a code (with --encode a resistance)."}))
    return *failure;
  // Checked before the pairing with --encode below, so an unknown tolerance is reported as such
  // even when --encode is missing too.
  const auto tolerance = ToleranceOption(parser, language);
  if (const Outcome *failure = std::get_if<Outcome>(&tolerance))
    return *failure;
  const bool encode = parser.isSet(QStringLiteral("encode"));
  // readCode takes no tolerance; without this refusal the option would be dropped silently.
  if (!encode && parser.isSet(QStringLiteral("tolerance")))
    return Failure(ExitUsage, In(language, {u"--tolerance は --encode と一緒に指定して下さい。",
                                            u"--tolerance goes with --encode."}));
  const auto answer = [&](const QString &text) {
    // The std::get cannot fail here, since an Outcome in `tolerance` has already ended RunCode.
    return encode ? encodeValue(text, std::get<std::optional<int>>(tolerance), language)
                  : readCode(text, language);
  };
  // The sample has to suit the mode: a batch puts it through the same function to learn the CSV
  // columns when a line is refused, and the columns of the two modes differ.
  return AnswerArguments(parser.positionalArguments(), context, answer,
                         encode ? QStringLiteral("1k") : QStringLiteral("472"));
}

} // namespace cli
