/*
 * Builds the Japanese or English sentences that explain colour code refusals, ambiguous codes and
 * places in an E-series. Each wording is a template in SaidTexts; textOf picks the language and
 * the functions fill in the numbers. ValueRefusalSentence works from an error of EncodeColours and
 * asks BandsThatFit, which encodes the value again with another band count, whether to name the
 * limit of that count or of the colour code as a whole. The limits come from the multipliers in
 * the colour table, so they follow a change there.
 */
#include "marking/MarkingSentences.h"

#include "marking/EnumTable.h"
#include "marking/MarkingColours.h"
#include "marking/ResistanceText.h"

#include <QStringList>

#include <algorithm>
#include <array>

namespace marking {

namespace {

// The values index SaidTexts, so a new one needs its entry at the same position and a larger array
// size.
enum class Said {
  ZeroOhm,
  NoToleranceBand,
  ZeroInNoSeries,
  ZeroByCombination,
  TooLarge,
  TooSmall,
  TooLargeForAny,
  TooSmallForAny,
  TooManyFigures,
  ChooseBandsInWindow,
  ChooseBandsOption,
  AsTypedInWindow,
  AsTypedOption,
  Readings,
  ReadingJoin,
  InSeries,
  NotInSeries,
};

// QString::arg replaces the lowest number left, so both languages must use the same set of
// placeholders; their order within the sentence is free.
struct SaidText {
  Said said;
  QStringView japanese;
  QStringView english;
};

// Spaces at the end of a text matter where another follows. The English ZeroByCombination is
// continued by the zero-ohm sentence, and the Japanese ReadingJoin by a particle.
constexpr std::array<SaidText, 17> SaidTexts{{
    {Said::ZeroOhm, u"0 Ω の抵抗 (ジャンパー) は黒の色帯 1 本で表します。",
     u"A zero-ohm resistor (a jumper) has a single black band."},
    {Said::NoToleranceBand, u"±20% には許容差の色帯がありません (無地)。",
     u"The ±20% band is no band at all (the plain body)."},
    {Said::ZeroInNoSeries, u"0 Ω はどの E 系列にも含まれません。", u"0 Ω is in no E-series."},
    {Said::ZeroByCombination, u"0 Ω は組み合わせでは作れません。", u"No combination makes 0 Ω. "},
    {Said::TooLarge, u"%1 は大きすぎて色帯では表せません。%2 本帯で表せるのは %3 までです。",
     u"%1 is too large for a colour code; %2 bands go up to %3."},
    {Said::TooSmall, u"%1 は小さすぎて色帯では表せません。%2 本帯で表せるのは %3 からです。",
     u"%1 is too small for a colour code; %2 bands go down to %3."},
    {Said::TooLargeForAny, u"%1 は大きすぎて色帯では表せません。色帯で表せるのは %2 までです。",
     u"%1 is too large for a colour code, which goes up to %2."},
    {Said::TooSmallForAny, u"%1 は小さすぎて色帯では表せません。色帯で表せるのは %2 からです。",
     u"%1 is too small for a colour code, which goes down to %2."},
    {Said::TooManyFigures,
     u"%1 は有効数字が %2 桁のため、%3 本帯 (%4 桁) では表せません。%5 で近い値は %6 と %7 "
     u"です。",
     u"%1 has %2 significant figures; %3 bands hold %4. Nearest %5 values: %6 and %7."},
    {Said::ChooseBandsInWindow, u"%1 本帯を選んで下さい。", u"Choose %1 bands."},
    {Said::ChooseBandsOption, u"--bands %1 を指定して下さい。", u"Specify --bands %1."},
    {Said::AsTypedInWindow, u"そのまま表すには %1 本帯を選んで下さい。",
     u"Choose %1 bands for the value as it is."},
    {Said::AsTypedOption, u"そのまま表すには --bands %1 を指定して下さい。",
     u"Specify --bands %1 for the value as it is."},
    {Said::Readings, u"「%1」は %2とも読めます。", u"'%1' reads as %2."},
    {Said::ReadingJoin, u"%1 (%2) ", u"%1 (%2)"},
    {Said::InSeries, u"含まれます (前後の値 %1 と %2)", u"in the series (neighbours %1 and %2)"},
    {Said::NotInSeries, u"含まれません (近い値 %1 と %2)",
     u"not in the series (between %1 and %2)"},
}};
// Also catches a missing entry: the array would then end in a zeroed one, whose said is ZeroOhm
// and not its index.
static_assert(InEnumOrder(SaidTexts, &SaidText::said));

QString textOf(Said said, SentenceLanguage language) {
  const SaidText &text = SaidTexts[static_cast<std::size_t>(said)];
  return (language == SentenceLanguage::English ? text.english : text.japanese).toString();
}

// The largest number the digit bands can show: 99 for two, 999 for three.
constexpr std::int64_t AllNines(int digits) {
  std::int64_t nines = 0;
  for (int i = 0; i < digits; ++i)
    nines = nines * 10 + 9;
  return nines;
}

struct ExponentRange {
  int smallest = 0;
  int largest = 0;
};

// The smallest and largest multiplier a band can give.
constexpr ExponentRange MultiplierExponents = [] {
  ExponentRange range;
  // The colour None has to be skipped, or its marker 99 would pass for the largest multiplier. The
  // table gives -3 (pink) to 9 (white); starting both ends from zero is right because black's
  // exponent is 0.
  for (const MarkingColourFacts &facts : MarkingColourTable)
    if (facts.exponent != NoExponent) {
      range.smallest = std::min(range.smallest, facts.exponent);
      range.largest = std::max(range.largest, facts.exponent);
    }
  return range;
}();

} // namespace

QString ZeroOhmSentence(SentenceLanguage language) {
  return textOf(Said::ZeroOhm, language);
}

QString NoToleranceBandSentence(SentenceLanguage language) {
  return textOf(Said::NoToleranceBand, language);
}

QString ZeroInNoSeriesSentence(SentenceLanguage language) {
  return textOf(Said::ZeroInNoSeries, language);
}

QString ZeroByCombinationSentence(SentenceLanguage language) {
  return textOf(Said::ZeroByCombination, language) + ZeroOhmSentence(language);
}

// Two digit bands reach down to 10 × 10^-3 = 0.01 Ω, three only to 100 × 10^-3 = 0.1 Ω, so fewer
// bands go lower.
Decimal SmallestBandValue(int bands) {
  // A first digit of one, the others zero, under the smallest multiplier.
  return MakeDecimal(1, MultiplierExponents.smallest + DigitBands(bands) - 1);
}

// Two digit bands reach 99 GΩ and three reach 999 GΩ.
Decimal LargestBandValue(int bands) {
  return MakeDecimal(AllNines(DigitBands(bands)), MultiplierExponents.largest);
}

// The error must be the one EncodeColours gave for this same request, since its band count, series
// and neighbours go into the text as they are.
QString ValueRefusalSentence(const ColourRequest &request, const ColourEncodingError &error,
                             SentenceLanguage language) {
  using Kind = ColourEncodingError::Kind;
  const QString ohms = OhmsText(request.value);
  // The limit of the count asked for, if another count holds the value;
  // else the limit of any colour code (of six bands, with a TCR).
  const bool otherFits = BandsThatFit(request, error).has_value();
  switch (error.kind) {
  case Kind::Zero:
    return ZeroOhmSentence(language);
  // 200 GΩ on four bands names their limit of 99 GΩ, as five would hold it; 2 TΩ fits no count, so
  // the sentence names 999 GΩ.
  case Kind::TooLarge:
    return otherFits ? textOf(Said::TooLarge, language)
                           .arg(ohms)
                           .arg(error.bands)
                           .arg(OhmsText(LargestBandValue(error.bands)))
                     : textOf(Said::TooLargeForAny, language)
                           .arg(ohms, OhmsText(LargestBandValue(MostBands)));
  // The lowest limit belongs to two digit bands, hence the fewest bands here where the case above
  // takes the most. 0.05 Ω on five bands names 0.1 Ω, as four would hold it.
  case Kind::TooSmall:
    return otherFits
               ? textOf(Said::TooSmall, language)
                     .arg(ohms)
                     .arg(error.bands)
                     .arg(OhmsText(SmallestBandValue(error.bands)))
               : textOf(Said::TooSmallForAny, language)
                     .arg(ohms, OhmsText(SmallestBandValue(request.tcr ? MostBands : FewestBands)));
  // EncodeColours fills in the figures, series and place for this kind alone, so the other cases
  // must not read them.
  case Kind::TooManyFigures:
    return textOf(Said::TooManyFigures, language)
        .arg(ohms)
        .arg(error.figures)
        .arg(error.bands)
        .arg(DigitBands(error.bands))
        .arg(EntryOf(error.series).name.toString(), OhmsText(error.place.below),
             OhmsText(error.place.above));
  // The tolerance and TCR refusals have no sentence here and give an empty string, which the
  // caller has to expect.
  default:
    return {};
  }
}

// Gives a band count that would hold the refused value, or nothing. Kinds that do not concern the
// size or length of the value are turned away at once.
std::optional<int> BandsThatFit(const ColourRequest &request, const ColourEncodingError &error) {
  using Kind = ColourEncodingError::Kind;
  if (error.kind != Kind::TooManyFigures && error.kind != Kind::TooLarge &&
      error.kind != Kind::TooSmall)
    return std::nullopt;
  // Three digit bands for a value too long or too large for two; two for one
  // too small for three. A TCR keeps six bands, whose digits are three.
  const int other = DigitBands(error.bands) == 2 ? 5 : 4;
  if (request.tcr && other != MostBands)
    return std::nullopt;
  // The copy keeps the tolerance asked for, so a count that holds the value but has no colour for
  // that tolerance is not offered. 4.75 kΩ refused on four bands gives five; 4.756 kΩ has four
  // figures and gives nothing.
  ColourRequest tried = request;
  tried.bands = request.tcr ? MostBands : other;
  if (!EncodeColours(tried).reading)
    return std::nullopt;
  return tried.bands;
}

// The surface decides between pointing at a choice in the window and naming the --bands option;
// asTyped picks the wording that offers the count for keeping the value unrounded.
QString ChooseBandsSentence(int bands, bool asTyped, Surface surface, SentenceLanguage language) {
  const Said said = surface == Surface::Window
                        ? (asTyped ? Said::AsTypedInWindow : Said::ChooseBandsInWindow)
                        : (asTyped ? Said::AsTypedOption : Said::ChooseBandsOption);
  return textOf(said, language).arg(bands);
}

// Needs at least one reading, or the sentence is left with a gap where the list belongs.
QString ReadingsSentence(QStringView code, const std::vector<SmdReading> &readings,
                         SentenceLanguage language) {
  QStringList each;
  for (const SmdReading &reading : readings) {
    const SmdFormName &name = NameOf(reading.form);
    each.append(
        textOf(Said::ReadingJoin, language)
            .arg(
                OhmsText(reading.value),
                (language == SentenceLanguage::English ? name.english : name.japanese).toString()));
  }
  // The Japanese particle follows each reading, the last one taking it from the closing template;
  // the English joiner stands only between readings.
  const QString joined = language == SentenceLanguage::English
                             ? each.join(QStringLiteral(" or as "))
                             : each.join(QStringLiteral("とも "));
  // Both arguments go in with one call, so a percent sign and digit within the code are not taken
  // for a placeholder, as they could be in chained calls.
  return textOf(Said::Readings, language).arg(code.toString(), joined);
}

QString SeriesPlaceText(const SeriesPlace &place, SentenceLanguage language) {
  return textOf(place.member ? Said::InSeries : Said::NotInSeries, language)
      .arg(OhmsText(place.below), OhmsText(place.above));
}

} // namespace marking
