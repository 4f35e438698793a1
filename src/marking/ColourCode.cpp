/*
 * Turns a list of band colours into a resistance and a resistance back into colours, looking up
 * each band's meaning in the colour table. ReadColours checks the count, then tries readInOrder on
 * the list as given and, if that is refused or starts with black, on the list turned round.
 * EncodeColours settles the band count and the tolerance first, then scales the value to fill the
 * digit bands and finds a colour for each part. Both give either a reading or an error, with the
 * value kept as an exact Decimal.
 */
#include "marking/ColourCode.h"

namespace marking {

namespace {

using ReadingKind = ColourReadingError::Kind;
using EncodingKind = ColourEncodingError::Kind;

// The empty reading is what marks a refusal. A wrong count has no single band to blame, so it
// passes band 0 and the colour None.
ColourDecoding readingError(ReadingKind kind, int band, MarkingColour colour) {
  return {std::nullopt, {kind, band, colour}};
}

// Reads in the given order. Only a refusal of that order reaches the user,
// so the bands of an error are counted from its start, the first as one.
ColourDecoding readInOrder(const std::vector<MarkingColour> &colours) {
  // Needs three to six colours, as ReadColours has checked: the indices below reach digits + 2 and
  // are not tested again.
  const int bands = static_cast<int>(colours.size());
  const int digits = DigitBands(bands);
  ColourReading reading;
  reading.colours = colours;
  std::int64_t significand = 0;
  for (int i = 0; i < digits; ++i) {
    const MarkingColourFacts &facts = FactsOf(colours[std::size_t(i)]);
    if (facts.digit == NoMeaning)
      return readingError(ReadingKind::NotDigit, i + 1, facts.colour);
    // Yellow, violet, red gives 4, then 47, and the red multiplier makes it 47 × 10^2, 4.7 kΩ.
    significand = significand * 10 + facts.digit;
  }
  const MarkingColourFacts &multiplier = FactsOf(colours[std::size_t(digits)]);
  if (multiplier.exponent == NoExponent)
    return readingError(ReadingKind::NotMultiplier, digits + 1, multiplier.colour);
  reading.value = MakeDecimal(significand, multiplier.exponent);
  // Three bands keep the reading's default of ±20 %; a fourth band of None gives the same through
  // the table.
  if (bands > FewestBands) {
    const MarkingColourFacts &tolerance = FactsOf(colours[std::size_t(digits + 1)]);
    if (tolerance.tolerance == NoMeaning)
      return readingError(ReadingKind::NotTolerance, digits + 2, tolerance.colour);
    reading.tolerance = tolerance.tolerance;
  }
  if (bands == MostBands) {
    const MarkingColourFacts &tcr = FactsOf(colours[std::size_t(digits + 2)]);
    if (tcr.tcr == NoMeaning)
      return readingError(ReadingKind::NotTcr, digits + 3, tcr.colour);
    reading.tcr = tcr.tcr;
  }
  return {reading, {}};
}

// False for a refused decoding too. The colours are in reading order, so for a reversed reading
// this looks at the band given last.
bool firstDigitBlack(const ColourDecoding &decoding) {
  return decoding.reading && decoding.reading->colours.front() == MarkingColour::Black;
}

} // namespace

MarkingColour ToleranceColour(const ColourReading &reading) {
  const int bands = static_cast<int>(reading.colours.size());
  return bands > FewestBands ? reading.colours[std::size_t(DigitBands(bands) + 1)]
                             : MarkingColour::None;
}

ColourDecoding ReadColours(const std::vector<MarkingColour> &colours) {
  const int bands = static_cast<int>(colours.size());
  if (bands < FewestBands || bands > MostBands)
    return readingError(ReadingKind::BandCount, 0, MarkingColour::None);
  const ColourDecoding given = readInOrder(colours);
  if (given.reading && !firstDigitBlack(given))
    return given;
  const std::vector<MarkingColour> backwards(colours.rbegin(), colours.rend());
  // Gold, red, violet, yellow is refused at band 1 as given, but turned round it reads 47 × 10^2
  // at ±5 %.
  ColourDecoding reversed = readInOrder(backwards);
  // No part starts with a black digit: such a reading of the other end is
  // none, and the order given, read or refused, stands.
  if (reversed.reading && !firstDigitBlack(reversed)) {
    reversed.reading->reversed = true;
    return reversed;
  }
  // The order given may have read completely and is dropped only for its black start. Past this
  // test it is a refusal, whose band already counts in the order given.
  if (firstDigitBlack(given))
    return readingError(ReadingKind::LeadingZero, 1, MarkingColour::Black);
  return given;
}

ColourEncoding EncodeColours(const ColourRequest &request) {
  // The error carries the band count in force, chosen or asked for, because the refusal sentences
  // name that count and its limits.
  const auto fail = [&](EncodingKind kind, int bands) {
    ColourEncoding encoding;
    encoding.error.kind = kind;
    encoding.error.bands = bands;
    return encoding;
  };
  const Decimal value = request.value;
  const int figures = SignificantFigures(value);
  int bands = request.bands;
  std::optional<int> chosenTolerance = request.tolerance;
  if (bands == 0) {
    // A missing tolerance counts as ±5 %: 4.7 kΩ alone gets four bands, 4.75 kΩ or a ±1 % request
    // gets five.
    const bool wide = request.tolerance.value_or(500) >= 500;
    bands = request.tcr ? MostBands : (figures <= 2 && wide ? 4 : 5);
    // Past the white multiplier of four bands, 100 GΩ to 990 GΩ, five hold
    // it, at the tolerance four would have had.
    if (bands == 4 && value.significand != 0 && !ColourOfExponent(value.exponent - (2 - figures)) &&
        ColourOfExponent(value.exponent - (3 - figures))) {
      bands = 5;
      // Without this the default below would turn to the ±1 % of five bands.
      chosenTolerance = request.tolerance.value_or(500);
    }
    // Below the pink multiplier of five bands, 0.01 Ω to 0.099 Ω at a fine
    // tolerance, four hold it.
    if (bands == 5 && !request.tcr && figures <= 2 && value.significand != 0 &&
        !ColourOfExponent(value.exponent - (3 - figures)) &&
        ColourOfExponent(value.exponent - (2 - figures)))
      bands = 4;
  }
  // Zero has no leading digit to place, and PlaceInSeries below needs a value above zero.
  if (value.significand == 0)
    return fail(EncodingKind::Zero, bands);
  if (request.tcr && bands != MostBands)
    return fail(EncodingKind::TcrNeedsSixBands, bands);
  const int tolerance =
      bands == FewestBands ? NoBandTolerance : chosenTolerance.value_or(bands == 4 ? 500 : 100);
  if (bands == FewestBands && request.tolerance && *request.tolerance != NoBandTolerance)
    return fail(EncodingKind::ToleranceOnThreeBands, bands);

  const int digits = DigitBands(bands);
  // Must come before the scaling, which can only add zeros. 4.75 kΩ on four bands stops here with
  // E24 and its neighbours 4.7 kΩ and 5.1 kΩ.
  if (figures > digits) {
    ColourEncoding encoding = fail(EncodingKind::TooManyFigures, bands);
    encoding.error.figures = figures;
    encoding.error.series = SeriesForTolerance(tolerance, digits);
    encoding.error.place = PlaceInSeries(encoding.error.series, value);
    return encoding;
  }
  // Pads the significand to exactly the digit bands and lowers the exponent to match: 47 × 10^2 on
  // five bands becomes 470 × 10^1, so yellow, violet, black, brown.
  const std::int64_t significand = value.significand * PowerOfTen(digits - figures);
  const int exponent = value.exponent - (digits - figures);
  const std::optional<MarkingColour> multiplier = ColourOfExponent(exponent);
  // The multipliers run from -3 to 9 without a gap, so the sign of an exponent that has no colour
  // tells which end it missed.
  if (!multiplier)
    return fail(exponent > 0 ? EncodingKind::TooLarge : EncodingKind::TooSmall, bands);

  ColourReading reading;
  reading.value = value;
  reading.tolerance = tolerance;
  // Takes the highest digit first. The padding leaves no leading zero, so the colours never start
  // with black.
  for (int i = digits - 1; i >= 0; --i)
    reading.colours.push_back(*ColourOfDigit(static_cast<int>(significand / PowerOfTen(i) % 10)));
  reading.colours.push_back(*multiplier);
  if (bands > FewestBands) {
    const std::optional<MarkingColour> colour = ColourOfTolerance(tolerance);
    if (!colour)
      return fail(EncodingKind::NoToleranceColour, bands);
    reading.colours.push_back(*colour);
  }
  if (bands == MostBands) {
    const int tcr = request.tcr.value_or(DefaultTcr);
    const std::optional<MarkingColour> colour = ColourOfTcr(tcr);
    if (!colour)
      return fail(EncodingKind::NoTcrColour, bands);
    reading.colours.push_back(*colour);
    reading.tcr = tcr;
  }
  return {reading, {}};
}

} // namespace marking
