#include "cli/Arguments.h"

#include "marking/MarkingTolerance.h"
#include "marking/ResistanceText.h"

namespace cli {

std::optional<Outcome> CheckArgumentCount(const QCommandLineParser &parser, qsizetype fewest,
                                          qsizetype most, Language language) {
  const qsizetype count = parser.positionalArguments().size();
  if (count < fewest)
    return Failure(ExitUsage, In(language, {u"引数が足りません。", u"Missing argument."}));
  if (count > most)
    return Failure(ExitUsage,
                   In(language, {u"余分な引数があります: %1", u"Unexpected argument: %1"})
                       .arg(parser.positionalArguments().at(most)));
  return std::nullopt;
}

std::variant<marking::Decimal, Outcome> ResistanceArgument(const QString &text, Language language) {
  if (const std::optional<marking::Decimal> value = marking::ParseResistance(text))
    return *value;
  return Failure(ExitBadInput, In(language, {u"「%1」は抵抗値として読めません。",
                                             u"'%1' is not a resistance value."})
                                   .arg(text));
}

QCommandLineOption ToleranceOptionSpec(Language language) {
  return {QStringLiteral("tolerance"),
          In(language, {u"誤差 (例: 1%, 0.25%, J)。", u"Tolerance (for example 1%, 0.25%, J)."}),
          QStringLiteral("tolerance")};
}

std::variant<std::optional<int>, Outcome> ToleranceOption(const QCommandLineParser &parser,
                                                          Language language) {
  if (!parser.isSet(QStringLiteral("tolerance")))
    return std::optional<int>();
  const QString text = parser.value(QStringLiteral("tolerance"));
  if (const std::optional<int> tolerance = marking::ParseTolerance(text))
    return tolerance;
  return Failure(
      ExitUsage,
      In(language, {u"「%1」は抵抗の誤差として使われません (20, 10, 5, 2, 1, 0.5, 0.25, 0.1, "
                    u"0.05, 0.02, 0.01 %)。",
                    u"'%1' is not a resistor tolerance (20, 10, 5, 2, 1, 0.5, 0.25, 0.1, 0.05, "
                    u"0.02, 0.01 %)."})
          .arg(text));
}

} // namespace cli
