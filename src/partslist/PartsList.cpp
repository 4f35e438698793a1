/*
 * Puts a read parts list into words and markings: texts for its encoding, problems and row notes
 * in the chosen language, and the colour bands or chip code that a value would carry. The text
 * functions look names up in tables indexed by enum value, so those tables must keep the order of
 * their enums. Tolerances are in hundredths of a per cent throughout.
 */
#include "partslist/PartsList.h"

#include "marking/ColourCode.h"
#include "marking/MarkingTolerance.h"

#include "textfiles/ErrorText.h"

#include <algorithm>

namespace partslist {

QString EncodingText(const EncodingJudgement &encoding, Language language) {
  const Named &how = EncodingMethodNames[static_cast<std::size_t>(encoding.method)].name;
  // Only a detector's guess has a confidence worth showing; the other methods give just the name
  // and the method.
  if (encoding.method == EncodingMethod::Detector)
    return language == Language::English ? QStringLiteral("%1 (%2, confidence %3)")
                                               .arg(encoding.name, how.in(language))
                                               .arg(encoding.confidence)
                                         : QStringLiteral("%1 (%2、確度 %3)")
                                               .arg(encoding.name, how.in(language))
                                               .arg(encoding.confidence);
  return QStringLiteral("%1 (%2)").arg(encoding.name, how.in(language));
}

double TolerancePercent(int tolerance) {
  return tolerance / 100.0;
}

QString ToleranceText(const ResistorRow &row) {
  if (!row.tolerance)
    return {};
  return u'±' + marking::ToleranceNumberText(*row.tolerance) + u'%';
}

// Notes are independent and keep this fixed order; a row with nothing to say gives an empty
// string.
QString NoteText(const ResistorRow &row, Language language) {
  QStringList notes;
  const bool english = language == Language::English;
  if (row.dnp)
    notes.append(row.quantity == 0 ? (english ? QStringLiteral("DNP (quantity 0)")
                                              : QStringLiteral("DNP (数量 0)"))
                                   : QStringLiteral("DNP"));
  if (row.network)
    notes.append(english ? QStringLiteral("resistor network") : QStringLiteral("抵抗アレイ"));
  // Shows the cell as written beside the reason, or a dash if it was empty.
  if (row.unread)
    notes.append(NameOf(*row.unread).in(language) + QStringLiteral(": ") +
                 (row.value.isEmpty() ? QStringLiteral("—") : row.value));
  if (row.valueFromPartNumber)
    notes.append(english ? QStringLiteral("value from the part number")
                         : QStringLiteral("型番から読んだ値"));
  if (row.quantityDiffers)
    notes.append(english ? QStringLiteral("quantity differs from the designators")
                         : QStringLiteral("数量が部品番号の数と違う"));
  if (row.designatorsCut)
    notes.append(english ? QStringLiteral("not every designator listed")
                         : QStringLiteral("部品番号の一部は省略"));
  if (row.notInSeries) {
    const QString series = marking::EntryOf(*row.notInSeries).name.toString();
    notes.append(english ? QStringLiteral("not in %1").arg(series)
                         : QStringLiteral("%1 にない値").arg(series));
  }
  return notes.join(english ? QStringLiteral("; ") : QStringLiteral("、"));
}

bool PartsList::hasUnread() const {
  return std::any_of(resistors.begin(), resistors.end(),
                     [](const ResistorRow &row) { return row.unread.has_value(); });
}

// Skipped lines with designators count as well, so a list without a header can pass without
// holding a single resistor.
bool LooksLikePartsList(const PartsList &list) {
  // Values with a word of their own («抵抗 4700») are still a list of
  // values: only designators make a list without a header a parts list.
  return list.ok() && (list.format != Format::NoHeader ||
                       std::any_of(list.resistors.begin(), list.resistors.end(),
                                   [](const ResistorRow &row) { return !row.refs.isEmpty(); }) ||
                       std::any_of(list.skipped.begin(), list.skipped.end(),
                                   [](const SkippedLine &line) { return !line.refs.isEmpty(); }));
}

QString ProblemText(const PartsList &list, Language language) {
  if (list.ok())
    return {};
  const QString text = ReadProblemNames[static_cast<std::size_t>(list.problem)].name.in(language);
  const bool english = language == Language::English;
  switch (list.problem) {
  case ReadProblem::CannotOpen:
  case ReadProblem::ReadError:
    // The error's text goes in first, then its number, so the message must number its placeholders
    // in that order.
    return text
        .arg(english ? textfiles::SystemErrorText(list.errorNumber)
                     : textfiles::DescribeError(list.errorNumber))
        .arg(list.errorNumber);
  case ReadProblem::TooManyRows:
    return text.arg(MaxRows).arg(list.stoppedAtLine);
  default:
    return text;
  }
}

std::vector<marking::MarkingColour> ColoursFor(marking::Decimal ohms,
                                               std::optional<int> tolerance) {
  if (ohms.significand == 0)
    return {marking::MarkingColour::Black}; // the zero-ohm link's one band
  const int figures = marking::SignificantFigures(ohms);
  // An unstated tolerance counts as 5 % for choosing the number of bands only; the request itself
  // still goes out without one.
  const int wanted = tolerance.value_or(500);
  // 4700 Ω has two figures: four bands at 5 % (500), five at 1 % (100). 4990 Ω has three figures
  // and needs five bands at either.
  int bands = figures <= 2 && wanted >= 200 ? 4 : 5;
  // From NoBandTolerance upwards the missing band itself states the tolerance, so the request
  // below leaves it out. Three figures do not fit on three bands and keep five.
  if (wanted >= marking::NoBandTolerance && figures <= 2)
    bands = 3;
  marking::ColourRequest request{ohms, bands, bands == 3 ? std::nullopt : tolerance, {}};
  marking::ColourEncoding encoding = marking::EncodeColours(request);
  // A three-band request has no tolerance to drop, so asking again would change nothing.
  if (!encoding.reading && bands != 3) {
    // A tolerance no band has: the bands of the value alone.
    request.tolerance.reset();
    encoding = marking::EncodeColours(request);
  }
  // The value itself has no bands; callers get an empty vector.
  if (!encoding.reading)
    return {};
  return encoding.reading->colours;
}

// Picks the one code a chip of this value and tolerance would most likely bear, falling back to
// whatever form can write the value. 4700 Ω at 5 % gives «472»; at 1 % it is not an E96 value, so
// it gives «4701».
std::optional<ChipCode> ChipCodeFor(marking::Decimal ohms, std::optional<int> tolerance) {
  const marking::SmdCodes codes = marking::SmdCodesFor(ohms);
  // Zero is taken as one figure, so a jumper without a tight tolerance can get the three-digit
  // code.
  const int figures = ohms.significand == 0 ? 1 : marking::SignificantFigures(ohms);
  const bool precise = tolerance && *tolerance < 200;
  if (!precise && figures <= 2 && codes.threeDigits)
    return ChipCode{*codes.threeDigits, marking::SmdForm::ThreeDigits};
  // Exactly 1 %, not tighter: a 0.5 % part (50) goes on to four digits.
  if (tolerance == 100 && codes.eia96)
    return ChipCode{*codes.eia96, marking::SmdForm::Eia96};
  if (codes.fourDigits)
    return ChipCode{*codes.fourDigits, marking::SmdForm::FourDigits};
  // Reached by precise parts or longer values that have no four-digit code; letters are the last
  // resort.
  if (codes.threeDigits)
    return ChipCode{*codes.threeDigits, marking::SmdForm::ThreeDigits};
  if (!codes.letterCode.isEmpty())
    return ChipCode{codes.letterCode, marking::SmdForm::LetterCode};
  return std::nullopt;
}

} // namespace partslist
