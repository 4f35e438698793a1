// Compile-time checks that the window's colour table and the marking rules,
// which the companion and the band-and-code window read, name the same facts.
#include "marking/MarkingColours.h"
#include "model/ColourTable.h"

namespace model {

namespace {

using marking::MarkingColour;
using marking::MarkingColourFacts;
using marking::MarkingColourTable;

constexpr bool sameText(QStringView a, QStringView b) {
  if (a.size() != b.size())
    return false;
  for (qsizetype i = 0; i < a.size(); ++i)
    if (a[i] != b[i])
      return false;
  return true;
}

// The Japanese names are the window's: a digit's colour at its digit, gold,
// silver and no band at theirs; pink, which the window lacks, aside.
constexpr bool japaneseNamesAreTheWindows() {
  for (const MarkingColourFacts &facts : MarkingColourTable) {
    int window = facts.digit;
    if (facts.colour == MarkingColour::Gold)
      window = Gold;
    else if (facts.colour == MarkingColour::Silver)
      window = Silver;
    else if (facts.colour == MarkingColour::None)
      window = NoBand;
    else if (facts.colour == MarkingColour::Pink)
      continue;
    if (window < 0 || !sameText(ColourTable[std::size_t(window)].name, facts.japanese))
      return false;
  }
  return true;
}
static_assert(japaneseNamesAreTheWindows(), "a colour's Japanese name is not the window's");

} // namespace

} // namespace model
