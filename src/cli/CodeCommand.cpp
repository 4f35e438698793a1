#include "cli/CodeCommand.h"

#include "cli/Arguments.h"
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

QString keyOf(marking::SmdForm form) {
  return marking::NameOf(form).key.toString();
}

QJsonValue toleranceJson(std::optional<int> tolerance) {
  return tolerance ? QJsonValue(TolerancePercent(*tolerance)) : QJsonValue();
}

Outcome readCode(const QString &code, const CommandContext &context) {
  const Language language = context.language;
  const std::vector<marking::SmdReading> readings = marking::ReadSmdCode(code);
  if (readings.empty())
    return Failure(ExitBadInput, In(language, {u"「%1」は抵抗の表示コードとして読めません。",
                                               u"'%1' is not a resistor code."})
                                     .arg(code));
  const marking::SmdReading &reading = readings.front();
  Report report;
  report.add(QStringLiteral("code"), In(language, {u"コード", u"Code"}), code.trimmed(),
             code.trimmed());
  report.add(QStringLiteral("form"), In(language, {u"形式", u"Form"}),
             In(language, nameOf(reading.form)), keyOf(reading.form));
  report.add(QStringLiteral("ohms"), In(language, {u"抵抗値", u"Resistance"}),
             OhmsText(reading.value), marking::ToDouble(reading.value));
  report.add(QStringLiteral("tolerance"), In(language, {u"誤差", u"Tolerance"}),
             reading.tolerance ? ToleranceText(*reading.tolerance) : QString(),
             toleranceJson(reading.tolerance));
  QJsonArray alternatives;
  for (std::size_t i = 1; i < readings.size(); ++i) {
    const marking::SmdReading &other = readings[i];
    alternatives.append(QJsonObject{{QStringLiteral("form"), keyOf(other.form)},
                                    {QStringLiteral("ohms"), marking::ToDouble(other.value)}});
    report.addNote(In(language, {u"%1として読むと %2 です。", u"Read as %1, it is %2."})
                       .arg(In(language, nameOf(other.form)), OhmsText(other.value)));
  }
  report.add(QStringLiteral("alternatives"), QString(), QString(), alternatives);
  return Answer(report, context);
}

Outcome encodeValue(const QString &text, std::optional<int> tolerance,
                    const CommandContext &context) {
  const Language language = context.language;
  const auto value = ResistanceArgument(text, language);
  if (const Outcome *failure = std::get_if<Outcome>(&value))
    return *failure;
  const marking::Decimal ohms = std::get<marking::Decimal>(value);
  const marking::SmdCodes codes = marking::SmdCodesFor(ohms, tolerance);
  const QString none = In(language, {u"(なし)", u"(none)"});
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
  return Answer(report, context);
}

} // namespace

void AddCodeOptions(QCommandLineParser &parser, Language language) {
  parser.addPositionalArgument(
      QStringLiteral("CODE"),
      In(language, {u"表示コード (例: 472, 4702, 4R7, R010, 01C, 4K7J)、--encode では抵抗値。",
                    u"The printed code (for example 472, 4702, 4R7, R010, 01C, 4K7J), or with "
                    u"--encode a resistance."}));
  parser.addOption({QStringLiteral("encode"),
                    In(language, {u"抵抗値から各形式のコードを求めます。",
                                  u"Gives the codes of a resistance in every form."})});
  parser.addOption(ToleranceOptionSpec(language));
}

Outcome RunCode(const QCommandLineParser &parser, const CommandContext &context) {
  if (auto failure = CheckArgumentCount(parser, 1, 1, context.language))
    return *failure;
  const auto tolerance = ToleranceOption(parser, context.language);
  if (const Outcome *failure = std::get_if<Outcome>(&tolerance))
    return *failure;
  const QString argument = parser.positionalArguments().at(0);
  if (parser.isSet(QStringLiteral("encode")))
    return encodeValue(argument, std::get<std::optional<int>>(tolerance), context);
  if (parser.isSet(QStringLiteral("tolerance")))
    return Failure(ExitUsage, In(context.language, {u"--tolerance は --encode と使います。",
                                                    u"--tolerance goes with --encode."}));
  return readCode(argument, context);
}

} // namespace cli
