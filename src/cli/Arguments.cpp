/*
 * Turns command-line text into values the commands can use, or into an Outcome that says in the
 * user's language why it cannot. The readers return a variant: a caller looks for the Outcome
 * first and takes the value when there is none. Parsing is left to the marking functions; the code
 * here picks the sentence and the exit status. Wrong counts, options and series names end in
 * ExitUsage, a value that cannot be read in ExitBadInput.
 */
#include "cli/Arguments.h"

#include "marking/MarkingTolerance.h"
#include "marking/ResistanceText.h"

#include <algorithm>
#include <array>

namespace cli {

namespace {

using Fault = marking::ResistanceFault;

struct FaultText {
  Fault fault;
  Text text;
};
// refused relies on finding a row, so a fault handed to it needs one here; the order of the rows
// does not matter.
constexpr std::array<FaultText, 5> FaultTexts{{
    {Fault::NotAValue,
     {u"「%1」を抵抗値として解釈できません (例: 4700, 4.7k, 4K7)。",
      u"'%1' is not a resistance value (for example 4700, 4.7k, 4K7)."}},
    {Fault::Negative,
     {u"「%1」は負の値です。0 Ω 以上の抵抗値を指定して下さい。",
      u"'%1' is negative; specify a resistance of 0 Ω or more."}},
    {Fault::TooLarge,
     {u"「%1」は大きすぎて、どの表示でも表せません。", u"'%1' is too large for any marking."}},
    {Fault::TooSmall,
     {u"「%1」は小さすぎて、どの表示でも表せません。", u"'%1' is too small for any marking."}},
    {Fault::TooManyFigures,
     {u"「%1」は有効数字が多すぎます。15 桁以内で指定して下さい。",
      u"'%1' has too many significant figures; at most 15 are taken."}},
}};

Outcome refused(Fault fault, const QString &text, Language language) {
  const auto entry = std::find_if(FaultTexts.begin(), FaultTexts.end(),
                                  [&](const FaultText &f) { return f.fault == fault; });
  return Failure(ExitBadInput, In(language, entry->text).arg(AsTyped(text)));
}

} // namespace

// Takes its own copy, so the caller's text stays as it was. Just the first character is looked at:
// a U+2212 further in is left alone, and an empty text comes back empty.
QString AsTyped(QString text) {
  if (text.startsWith(QChar(0x2212)))
    text[0] = u'-';
  return text;
}

// Hands on an empty command name, which leaves the --help hint out of the message.
std::optional<Outcome> CheckArgumentCount(const QCommandLineParser &parser, qsizetype fewest,
                                          qsizetype most, Language language) {
  return CheckArgumentCount(parser, fewest, most, CommandContext{language, {}, {}},
                            {u"引数を指定して下さい。", u"Missing argument."});
}

std::optional<Outcome> CheckArgumentCount(const QCommandLineParser &parser, qsizetype fewest,
                                          qsizetype most, const CommandContext &context,
                                          Text missing) {
  const Language language = context.language;
  const qsizetype count = parser.positionalArguments().size();
  if (count < fewest) {
    QString text = In(language, missing);
    if (!context.command.isEmpty())
      text += In(language, {u"詳しくは ohmira-cli %1 --help を参照して下さい。",
                            u" See ohmira-cli %1 --help."})
                  .arg(context.command.toString());
    return Failure(ExitUsage, text);
  }
  // Counting from 0, the argument at index `most` is the first one too many: with `most` 1 and the
  // arguments «472 103», at(1) is 103.
  if (count > most)
    return Failure(ExitUsage, In(language, {u"「%1」は余分な引数です。取り除いて下さい。",
                                            u"Unexpected argument: %1"})
                                  .arg(AsTyped(parser.positionalArguments().at(most))));
  return std::nullopt;
}

// The fault is read only when the reading holds no value.
std::variant<marking::Decimal, Outcome> ResistanceArgument(const QString &text, Language language) {
  const marking::ResistanceReading reading = marking::ReadResistance(text);
  if (reading.value)
    return *reading.value;
  return refused(reading.fault, text, language);
}

std::variant<marking::PartsText, Outcome> PartsArgument(const QString &text, Language language) {
  const marking::PartsTextReading reading = marking::ReadPartsText(text);
  if (reading.parts)
    return *reading.parts;
  // An unknown word is reported before any fault of the value. Both texts go into one arg call, so
  // a «%2» inside the user's text is not taken for a placeholder.
  if (!reading.unknownWord.isEmpty())
    return Failure(ExitBadInput,
                   In(language, {u"「%1」の「%2」を解釈できません。抵抗値の後には許容差 (1%)、"
                                 u"サイズ (0603)、電力 (125mW) を指定できます。",
                                 u"'%2' in '%1' is neither a tolerance (1%), a size (0603) nor a "
                                 u"power (125mW)."})
                       .arg(AsTyped(text), reading.unknownWord));
  // The value alone, as the user wrote it, when the rest did not matter.
  const QString value = text.simplified().section(u' ', 0, 0);
  return refused(reading.fault, text.simplified().contains(u' ') ? value : text, language);
}

// Shared by the commands that take a tolerance. The name must stay the one ToleranceOption asks
// for, and there is no default value, so that isSet tells whether the user gave one.
QCommandLineOption ToleranceOptionSpec(Language language) {
  return {QStringLiteral("tolerance"),
          In(language, {u"許容差 (例: 1%, 0.25%, J)。", u"Tolerance (for example 1%, 0.25%, J)."}),
          In(language, {u"許容差", u"tolerance"})};
}

Outcome NotASeries(const QString &text, Language language) {
  return Failure(ExitUsage,
                 In(language, {u"「%1」という E 系列はありません。E3, E6, E12, E24, E48, E96, "
                               u"E192 のいずれかを指定して下さい。",
                               u"'%1' is not an E-series (E3, E6, E12, E24, E48, E96, E192)."})
                     .arg(AsTyped(text)));
}

// Three results: an empty optional when the option is absent, the tolerance when it parses, an
// Outcome when it does not. Callers must not take the empty optional for a failure.
std::variant<std::optional<int>, Outcome> ToleranceOption(const QCommandLineParser &parser,
                                                          Language language) {
  if (!parser.isSet(QStringLiteral("tolerance")))
    return std::optional<int>();
  const QString text = parser.value(QStringLiteral("tolerance"));
  if (const std::optional<int> tolerance = marking::ParseTolerance(text))
    return tolerance;
  return Failure(
      ExitUsage,
      In(language, {u"「%1」は許容差に指定できません。20, 10, 5, 2, 1, 0.5, 0.25, 0.1, 0.05, "
                    u"0.02, 0.01% のいずれかを指定して下さい。",
                    u"'%1' is not a resistor tolerance (20, 10, 5, 2, 1, 0.5, 0.25, 0.1, 0.05, "
                    u"0.02, 0.01%)."})
          .arg(AsTyped(text)));
}

} // namespace cli
