/*
 * Finds a marking colour by its name or by one of its facts: digit, exponent, tolerance or tcr.
 * The lookups search MarkingColourTable in order through findColour and give nullopt when no entry
 * fits. A check at compile time ties the table's Japanese names to those in ColourTable.
 */
#include "model/MarkingColours.h"

#include "model/ColourTable.h"

#include <QString>

namespace model {

namespace {

constexpr bool sameText(QStringView a, QStringView b) {
  // Equal lengths are settled first, so the loop can index both texts by the size of one.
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
    // The test for a negative index comes first: a colour with neither a digit nor a branch above
    // fails the check instead of indexing outside ColourTable.
    if (window < 0 || !sameText(ColourTable[std::size_t(window)].name, facts.japanese))
      return false;
  }
  return true;
}
static_assert(japaneseNamesAreTheWindows(), "a colour's Japanese name is not the window's");

// The first match in table order wins if several entries satisfy the test.
template <typename Match> std::optional<MarkingColour> findColour(Match match) {
  for (const MarkingColourFacts &facts : MarkingColourTable)
    if (match(facts))
      return facts.colour;
  return std::nullopt;
}

} // namespace

// Table names are tried before aliases. Surrounding blanks are dropped, and case is ignored for
// English names and aliases, while Japanese names must match exactly.
std::optional<MarkingColour> FindMarkingColour(QStringView name) {
  const QString trimmed = name.trimmed().toString();
  if (const auto colour = findColour([&](const MarkingColourFacts &facts) {
        return trimmed.compare(facts.english, Qt::CaseInsensitive) == 0 ||
               trimmed == facts.japanese;
      }))
    return colour;
  for (const ColourAlias &alias : ColourAliases)
    if (trimmed.compare(alias.name, Qt::CaseInsensitive) == 0)
      return alias.colour;
  return std::nullopt;
}

std::optional<MarkingColour> ColourOfDigit(int digit) {
  // NoMeaning marks an absent fact, so it must not be searched for: it could match a colour that
  // has no digit. The three lookups below guard their own markers likewise.
  if (digit == NoMeaning)
    return std::nullopt;
  return findColour([=](const MarkingColourFacts &facts) { return facts.digit == digit; });
}

std::optional<MarkingColour> ColourOfExponent(int exponent) {
  if (exponent == NoExponent)
    return std::nullopt;
  return findColour([=](const MarkingColourFacts &facts) { return facts.exponent == exponent; });
}

std::optional<MarkingColour> ColourOfTolerance(int tolerance) {
  if (tolerance == NoMeaning)
    return std::nullopt;
  return findColour([=](const MarkingColourFacts &facts) { return facts.tolerance == tolerance; });
}

std::optional<MarkingColour> ColourOfTcr(int tcr) {
  if (tcr == NoMeaning)
    return std::nullopt;
  return findColour([=](const MarkingColourFacts &facts) { return facts.tcr == tcr; });
}

} // namespace model
