/*
 * Turns a typed value, a printed code or a set of colours into an Answer, and a reading into the
 * text shown or copied. Value text is parsed and a code is read and given a tolerance; both then
 * go through AnswerValue, where EncodeColours finds the bands. Colours go to ReadColours instead.
 * Without a reading the message says why, while a code that reads in several ways has a message
 * beside its reading. Nothing is kept between calls: the caller holds the Request and passes the
 * answer's toleranceSource on to ResultText.
 */
#include "ui/markings/MarkingAnswers.h"

#include "marking/ESeries.h"
#include "marking/MarkingSentences.h"
#include "marking/MarkingTolerance.h"
#include "marking/ResistanceText.h"
#include "marking/SmdCode.h"
#include "model/MarkingAgreement.h"

#include <QStringList>

#include <algorithm>

namespace ui::markings {

namespace {

using marking::Decimal;
using marking::MarkingColour;
using EncodingKind = marking::ColourEncodingError::Kind;

// The series the result places a value in; E3 is too coarse for parts.
constexpr std::array<marking::ESeries, 6> PlacedSeries{
    marking::ESeries::E6,  marking::ESeries::E12, marking::ESeries::E24,
    marking::ESeries::E48, marking::ESeries::E96, marking::ESeries::E192};

// The refusals about the value itself are said as the companion says them,
// with the window's next step: a band count to choose.
QString encodingMessage(const marking::ColourEncodingError &error,
                        const marking::ColourRequest &request) {
  constexpr auto Japanese = marking::SentenceLanguage::Japanese;
  switch (error.kind) {
  case EncodingKind::TooManyFigures:
  case EncodingKind::TooLarge:
  case EncodingKind::TooSmall:
  case EncodingKind::Zero: {
    // The refusal comes first; advice on a band count follows only when BandsThatFit finds one
    // that holds the value.
    QString text = marking::ValueRefusalSentence(request, error, Japanese);
    if (const std::optional<int> bands = marking::BandsThatFit(request, error))
      text += marking::ChooseBandsSentence(*bands, error.kind == EncodingKind::TooManyFigures,
                                           marking::Surface::Window, Japanese);
    return text;
  }
  case EncodingKind::ToleranceOnThreeBands:
    return QStringLiteral("3 本帯の許容差は ±20% のみです。許容差に ±20% を選ぶか、"
                          "色帯の本数に 4 本以上を選んで下さい。");
  case EncodingKind::NoToleranceColour:
    return QStringLiteral("この許容差を表す色はありません。");
  case EncodingKind::NoTcrColour:
    return QStringLiteral("この温度係数を表す色はありません。");
  case EncodingKind::TcrNeedsSixBands:
    return QStringLiteral("温度係数は 6 本帯でのみ使えます。温度係数に「なし」を選ぶか、"
                          "色帯の本数に 6 本か自動を選んで下さい。");
  }
  // Reached only by a kind that no case names. With no default in the switch, a compiler can warn
  // when a new Kind is left out.
  return {};
}

QString placeLine(marking::ESeries series, Decimal value) {
  return QStringLiteral("%1: %2").arg(
      marking::EntryOf(series).name.toString(),
      marking::SeriesPlaceText(marking::PlaceInSeries(series, value),
                               marking::SentenceLanguage::Japanese));
}

// A value that the form cannot express still gets its line, marked (なし).
QString codeLine(marking::SmdForm form, const std::optional<QString> &code) {
  return QStringLiteral("%1: %2").arg(marking::NameOf(form).japanese.toString(),
                                      code.value_or(QStringLiteral("(なし)")));
}

QString colourNames(const std::vector<MarkingColour> &colours) {
  QStringList names;
  for (MarkingColour colour : colours)
    names.append(marking::FactsOf(colour).japanese.toString());
  return names.join(u' ');
}

// Takes a pointer to a member of the colour facts, so that tolerances and TCRs share one loop.
// Colours with NoMeaning there are skipped and the rest sorted upwards; equal values are not
// merged.
template <typename Meaning> std::vector<int> meaningsOfColours(Meaning meaning) {
  std::vector<int> found;
  for (const marking::MarkingColourFacts &facts : marking::MarkingColourTable)
    if (facts.*meaning != marking::NoMeaning)
      found.push_back(facts.*meaning);
  std::sort(found.begin(), found.end());
  return found;
}

} // namespace

// The window fills its list from this vector and uses the chosen index to look the tolerance up
// again, so the order must be the same for both.
std::vector<int> BandTolerances() {
  return meaningsOfColours(&marking::MarkingColourFacts::tolerance);
}

std::vector<int> BandTcrs() {
  std::vector<int> tcrs = meaningsOfColours(&marking::MarkingColourFacts::tcr);
  // The shared helper sorts upwards, while the TCR list runs from the largest down.
  std::reverse(tcrs.begin(), tcrs.end());
  return tcrs;
}

QString TcrText(int tcr) {
  return QStringLiteral("%1 ppm/K").arg(tcr);
}

std::vector<MarkingColour> MainWindowColours(const model::BandState &state) {
  std::vector<MarkingColour> colours;
  // Bands are numbered from 1, and the colours come out in band order.
  for (int band = 1; band <= model::BandCount; ++band)
    colours.push_back(model::MarkingColourOfIndex[std::size_t(state.bandIndex(band))]);
  return colours;
}

// The common end of typed values, codes and offers taken. The tolerance and TCR may be empty,
// which leaves them to EncodeColours.
Answer AnswerValue(Decimal value, const Request &request) {
  marking::ColourRequest colourRequest;
  colourRequest.value = value;
  colourRequest.bands = request.bands;
  colourRequest.tolerance = request.tolerance;
  colourRequest.tcr = request.tcr;
  const marking::ColourEncoding encoding = marking::EncodeColours(colourRequest);
  Answer answer;
  answer.reading = encoding.reading;
  if (!encoding.reading) {
    answer.message = encodingMessage(encoding.error, colourRequest);
    // Only a value with too many figures has neighbours to offer, the lower one first. An offer
    // taken comes back through AnswerValue as a value of its own.
    if (encoding.error.kind == EncodingKind::TooManyFigures)
      answer.offers = {encoding.error.place.below, encoding.error.place.above};
  }
  return answer;
}

Answer AnswerValueText(QStringView text, const Request &request) {
  // Trimmed before the test, so that a box of spaces gets the prompt to type a value and not the
  // refusal of unreadable text.
  const QStringView typed = text.trimmed();
  if (typed.isEmpty())
    return {std::nullopt, QStringLiteral("抵抗値を入力して下さい (例: 4700, 4.7k, 4K7)。"), {}};
  const std::optional<Decimal> value = marking::ParseResistance(typed);
  if (!value)
    return {std::nullopt,
            QStringLiteral("「%1」を抵抗値として解釈できません (例: 4700, 4.7k, 4K7)。")
                .arg(typed.toString()),
            {}};
  return AnswerValue(*value, request);
}

namespace {

// The tolerance of the parts that EIA-96 and four-digit codes are printed on.
constexpr int FormTolerance = 100;

// The tolerance a code's reading is drawn with, and where it comes from: the
// code's letter, then the form of the code, then the one chosen.
std::pair<std::optional<int>, ToleranceSource>
toleranceOfCode(QStringView typed, const marking::SmdReading &reading, const Request &request) {
  if (reading.tolerance)
    return {reading.tolerance, ToleranceSource::Letter};
  // Comes before the chosen tolerance: «01C» stays at ±1% even when ±5% is selected.
  if (reading.form == marking::SmdForm::Eia96)
    return {FormTolerance, ToleranceSource::Eia96};
  // Comes before the four-digit rule, so «4702» follows the list when something is chosen there
  // and is ±1% otherwise.
  if (request.tolerance)
    return {request.tolerance, ToleranceSource::Chosen};
  // «R010» and «47R5» are the four-digit code of values below 10 Ω.
  const bool fourDigits = reading.form == marking::SmdForm::FourDigits ||
                          (reading.form == marking::SmdForm::DecimalR && typed.size() == 4);
  // «47R5» has four characters and gets ±1%, while «4R7» has three and falls through to the
  // default. A code with its own tolerance letter has already returned above, so the letter cannot
  // upset this count.
  if (fourDigits)
    return {FormTolerance, ToleranceSource::FourDigits};
  // No tolerance is named here, so EncodeColours settles it; ResultText later fills its sentence
  // from the finished reading.
  return {std::nullopt, ToleranceSource::Default};
}

} // namespace

// The first reading is the one shown, and its value takes the same way as a typed one. Further
// readings become offers.
Answer AnswerCode(QStringView code, const Request &request) {
  const QStringView typed = code.trimmed();
  const std::vector<marking::SmdReading> readings = marking::ReadSmdCode(typed);
  if (readings.empty())
    return {std::nullopt,
            typed.isEmpty()
                ? QStringLiteral("表示コードを入力して下さい (例: 472, 4702, 4R7, 01C, 4K7J)。")
                : QStringLiteral("「%1」を表示コードとして解釈できません "
                                 "(例: 472, 4702, 4R7, 01C, 4K7J)。")
                      .arg(typed.toString()),
            {}};
  const marking::SmdReading &first = readings.front();
  // A copy, so that the tolerance found for this code does not replace the user's choice for later
  // input.
  Request withCode = request;
  const auto [tolerance, source] = toleranceOfCode(typed, first, request);
  withCode.tolerance = tolerance;
  Answer answer = AnswerValue(first.value, withCode);
  // Set after AnswerValue, which returns a new Answer whose source is Bands.
  answer.toleranceSource = source;
  if (readings.size() > 1) {
    // Starts at 1 because the first reading is already the answer. The values are appended, so
    // neighbours offered by a refusal stay in front.
    for (std::size_t i = 1; i < readings.size(); ++i)
      answer.offers.push_back(readings[i].value);
    const QString note =
        marking::ReadingsSentence(typed, readings, marking::SentenceLanguage::Japanese) +
        QStringLiteral("色帯は %1 で表示しています。").arg(marking::OhmsText(first.value));
    answer.message = answer.message.isEmpty() ? note : note + u'\n' + answer.message;
  }
  return answer;
}

// The given colours are decoded as they stand, without a Request. The window's stepBand() also
// calls this just to test whether a changed colour still reads.
Answer AnswerColours(const std::vector<MarkingColour> &colours) {
  const marking::ColourDecoding decoding = marking::ReadColours(colours);
  Answer answer;
  answer.reading = decoding.reading;
  if (!decoding.reading)
    answer.message = decoding.error.kind == marking::ColourReadingError::Kind::LeadingZero
                         ? QStringLiteral("第１色帯が黒の抵抗はありません。") +
                               marking::ZeroOhmSentence(marking::SentenceLanguage::Japanese)
                         : QStringLiteral("この色の組み合わせは読めません。");
  return answer;
}

QString ToleranceSourceText(ToleranceSource source, int tolerance) {
  // The enum value serves as the index, which holds because the header asserts that the table is
  // in enum order.
  const QStringView text = ToleranceSources[static_cast<std::size_t>(source)].text;
  // The text for Bands is empty and has no %1, and arg() on such a string would log a warning.
  return text.isEmpty() ? QString() : text.toString().arg(ToleranceText(tolerance));
}

// Gives up to 14 lines before the notes: value, source, range and TCR, six series and four codes.
// The window's opening height allows for sixteen, so a line added here needs a matching change to
// FullResultLines.
QString ResultText(const marking::ColourReading &reading, ToleranceSource source) {
  const Decimal value = reading.value;
  QString tolerance = ToleranceText(reading.tolerance);
  // The older meaning of grey is only mentioned in brackets; the range and the codes below use the
  // reading's own tolerance.
  if (marking::ToleranceColour(reading) == MarkingColour::Grey)
    tolerance += QStringLiteral(" (旧規格では %1)").arg(ToleranceText(marking::GreyOlderTolerance));
  QStringList lines;
  lines << QStringLiteral("抵抗値: %1 %2").arg(marking::OhmsText(value), tolerance);
  if (const QString from = ToleranceSourceText(source, reading.tolerance); !from.isEmpty())
    lines << from;
  lines << QStringLiteral("許容範囲: %1～%2")
               .arg(marking::OhmsText(marking::LowestWithin(value, reading.tolerance)),
                    marking::OhmsText(marking::HighestWithin(value, reading.tolerance)));
  if (reading.tcr)
    lines << QStringLiteral("温度係数: %1").arg(TcrText(*reading.tcr));
  // Zero lies in no E series, so one sentence stands in for the six lines.
  if (value.significand == 0) {
    lines << QStringLiteral("E 系列: ") +
                 marking::ZeroInNoSeriesSentence(marking::SentenceLanguage::Japanese);
  } else {
    for (marking::ESeries series : PlacedSeries)
      lines << placeLine(series, value);
  }
  const marking::SmdCodes codes = marking::SmdCodesFor(value, reading.tolerance);
  lines << codeLine(marking::SmdForm::ThreeDigits, codes.threeDigits)
        << codeLine(marking::SmdForm::FourDigits, codes.fourDigits)
        << codeLine(marking::SmdForm::Eia96, codes.eia96)
        << codeLine(marking::SmdForm::LetterCode, codes.letterCode);
  const int bands = static_cast<int>(reading.colours.size());
  // The shortest code has no tolerance band to leave out, so the note is only for longer ones.
  if (marking::ToleranceColour(reading) == MarkingColour::None && bands > marking::FewestBands)
    lines << marking::NoToleranceBandSentence(marking::SentenceLanguage::Japanese);
  // Tells the user that the bands were taken from the other end, and names them in the order of
  // the reading.
  if (reading.reversed)
    lines << QStringLiteral("この順では読めないため、反対側の端から読みました (%1)。")
                 .arg(colourNames(reading.colours));
  return lines.join(u'\n');
}

// One line joined by spaces; a missing TCR is left out altogether, with no gap in its place.
QString CopyLine(const marking::ColourReading &reading) {
  QStringList words{marking::OhmsText(reading.value), ToleranceText(reading.tolerance)};
  if (reading.tcr)
    words << TcrText(*reading.tcr);
  words << colourNames(reading.colours);
  return words.join(u' ');
}

} // namespace ui::markings
