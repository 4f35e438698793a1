#pragma once

// A resistor as parts lists write it: the value, then in any order its
// tolerance, package and power («4k7 0603 1%», «10K 1/4W ±1%», «2.2 MΩ»).

#include "marking/ResistanceText.h"

#include <QString>
#include <QStringView>

#include <array>
#include <optional>

namespace marking {

// The chip sizes named in parts lists, inch codes and their millimetre
// codes.
inline constexpr std::array<QStringView, 15> PackageNames{
    u"01005", u"0201", u"0402", u"0603", u"0805", u"1206", u"1210", u"1812",
    u"2010",  u"2512", u"1005", u"1608", u"2012", u"3216", u"6332"};

struct PartsText {
  Decimal value;
  std::optional<int> tolerance; // hundredths of a per cent
  QString package;              // as written, empty if none
  QString power;                // «125mW», «1/4W», empty if none
};

struct PartsTextReading {
  std::optional<PartsText> parts;
  // When there is none: why the value is no value, or the word that is
  // neither value, tolerance, package nor power.
  ResistanceFault fault = ResistanceFault::NotAValue;
  QString unknownWord;
};

// Words separated by spaces; a unit may stand apart from its number
// («2.2 MΩ»). A word with % or ± is the tolerance, one ending in W the power.
PartsTextReading ReadPartsText(QStringView text);

} // namespace marking
