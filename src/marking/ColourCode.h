#pragma once

// The resistor colour code of three to six bands, both ways. Three bands: two
// digits and a multiplier (±20 %); four: and a tolerance; five: three digits,
// multiplier and tolerance; six: and a temperature coefficient.

#include "marking/Decimal.h"
#include "marking/ESeries.h"
#include "marking/MarkingColours.h"

#include <optional>
#include <vector>

namespace marking {

inline constexpr int FewestBands = 3;
inline constexpr int MostBands = 6;
// A resistor without a tolerance band, three bands, is ±20 %.
inline constexpr int NoBandTolerance = 2000;
inline constexpr int DefaultTcr = 100;

constexpr int DigitBands(int bands) {
  return bands >= 5 ? 3 : 2;
}

// What a part with these colours is.
struct ColourReading {
  std::vector<MarkingColour> colours; // in reading order
  bool reversed = false;              // read from the other end than given
  Decimal value;
  int tolerance = NoBandTolerance; // hundredths of a per cent
  std::optional<int> tcr;          // ppm/K, six bands only
};

struct ColourReadingError {
  enum class Kind {
    BandCount, // fewer than three or more than six colours
    NotDigit,  // a digit band has no digit (gold, silver, pink, none)
    NotMultiplier,
    NotTolerance,
    NotTcr,
    LeadingZero, // the first digit black: no part is marked so, a zero-ohm part is one black band
  };
  Kind kind = Kind::BandCount;
  int band = 0; // 1-based, in the order given
  MarkingColour colour = MarkingColour::None;
};

struct ColourDecoding {
  std::optional<ColourReading> reading;
  ColourReadingError error; // when there is no reading
};

// The colour of the tolerance band; None (the plain body, ±20 %) on three
// bands.
MarkingColour ToleranceColour(const ColourReading &reading);

// Reads the colours as given; a sequence that only reads one way round (gold
// or silver first) is read from the other end, unless that end starts with a
// black digit (then the order given is refused). When both ends read, the
// one whose first digit is not black is taken, as given if that is both.
ColourDecoding ReadColours(const std::vector<MarkingColour> &colours);

// The request of value → colours. `bands` 0 chooses: four bands for a value
// of at most two figures at ±5 % or wider, five otherwise, six with a TCR.
struct ColourRequest {
  Decimal value;
  int bands = 0;
  std::optional<int> tolerance; // default: ±5 % on four bands, ±1 % on five and six
  std::optional<int> tcr;       // default on six bands: 100 ppm/K
};

struct ColourEncodingError {
  enum class Kind {
    TooManyFigures, // more figures than the digit bands hold
    TooLarge,       // beyond the white multiplier
    TooSmall,       // below the pink multiplier
    Zero,           // a zero-ohm part is one black band
    ToleranceOnThreeBands,
    NoToleranceColour,
    NoTcrColour,
    TcrNeedsSixBands,
  };
  Kind kind = Kind::TooManyFigures;
  int bands = 0;
  int figures = 0;               // TooManyFigures: the value's figures
  ESeries series = ESeries::E24; // TooManyFigures: the series of the bands
  SeriesPlace place;             // TooManyFigures: where the value stands in it
};

struct ColourEncoding {
  std::optional<ColourReading> reading;
  ColourEncodingError error;
};

ColourEncoding EncodeColours(const ColourRequest &request);

} // namespace marking
