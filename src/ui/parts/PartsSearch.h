#pragma once

#include "marking/Decimal.h"
#include "marking/MarkingColours.h"
#include "partslist/PartsList.h"

#include <QString>
#include <QStringView>

#include <vector>

namespace ui::parts {

// What a loose resistor in the hand can be, from what the user reads off it:
// colours in words («黄 紫 赤 金», «yellow violet red gold»), read from both
// ends, a printed code («472», «4702», «01C», «4R7»), or a value («4k7»).
// A text that is both a code and a value («472») looks for both.
struct SearchValues {
  std::vector<marking::Decimal> values; // the likeliest first, no repeats
  QString reading;                      // «4.7 kΩ または 472 Ω»; empty when nothing was read
};
SearchValues ReadSearchText(QStringView text);
// The colours as the band grid gives them, read from both ends.
SearchValues ReadSearchColours(const std::vector<marking::MarkingColour> &colours);

// The rows, of those given, that hold parts of one of the values.
std::vector<int> MatchingRows(const std::vector<partslist::ResistorRow> &rows,
                              const SearchValues &search);

// «この部品表に 4.7 kΩ の行はありません。»
QString NoMatchText(const SearchValues &search);

} // namespace ui::parts
