// Compile-time checks that the window's colour table and the marking rules,
// which the companion and the band-and-code window read, name the same facts.
#include "model/MarkingAgreement.h"

namespace model {

namespace {

constexpr bool sameText(QStringView a, QStringView b) {
  if (a.size() != b.size())
    return false;
  for (qsizetype i = 0; i < a.size(); ++i)
    if (a[i] != b[i])
      return false;
  return true;
}

// The Japanese names are the window's, and a digit's colour is the colour of
// its digit.
constexpr bool markingColoursAreTheWindows() {
  for (int colour = 0; colour < ColourCount; ++colour) {
    const marking::MarkingColourFacts &facts = MarkingFactsOf(colour);
    if (!sameText(ColourTable[std::size_t(colour)].name, facts.japanese))
      return false;
    if (colour <= 9 && facts.digit != colour)
      return false;
  }
  return true;
}
static_assert(markingColoursAreTheWindows(), "a colour's Japanese name is not the window's");

// Every colour of band 4 has the tolerance its text names: ±1 % … ±20 %.
constexpr bool tolerancesAreTheTexts() {
  for (int i = 0; i < ToleranceCount; ++i) {
    const QStringView text = ToleranceTable[std::size_t(i)];
    int percent = 0; // the digits between "±" and "％"
    for (qsizetype at = 1; at + 1 < text.size(); ++at)
      percent = 10 * percent + (text[at].unicode() - u'0');
    if (ToleranceOfColour(ToleranceColours[std::size_t(i)]) != 100 * percent)
      return false;
  }
  return true;
}
static_assert(tolerancesAreTheTexts(), "a tolerance colour's marking is not its text");

} // namespace

} // namespace model
