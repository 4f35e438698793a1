/*
 * Finds a colour by its name or by one of its band meanings, by scanning MarkingColourTable from
 * the top. The ColourOf functions are the inverse of FactsOf, and return nothing when no colour
 * has the value.
 */
#include "marking/MarkingColours.h"

#include <QString>

namespace marking {

namespace {

// The first match wins, so the table's order would decide between two colours that share a value.
template <typename Match> std::optional<MarkingColour> findColour(Match match) {
  for (const MarkingColourFacts &facts : MarkingColourTable)
    if (match(facts))
      return facts.colour;
  return std::nullopt;
}

} // namespace

std::optional<MarkingColour> FindMarkingColour(QStringView name) {
  const QString trimmed = name.trimmed().toString();
  if (const auto colour = findColour([&](const MarkingColourFacts &facts) {
        return trimmed.compare(facts.english, Qt::CaseInsensitive) == 0 ||
               trimmed == facts.japanese;
      }))
    return colour;
  // Aliases are tried only after the table's own names.
  for (const ColourAlias &alias : ColourAliases)
    if (trimmed.compare(alias.name, Qt::CaseInsensitive) == 0)
      return alias.colour;
  return std::nullopt;
}

std::optional<MarkingColour> ColourOfDigit(int digit) {
  // NoMeaning marks unused cells; without this test, -1 would match pink, the first row.
  if (digit == NoMeaning)
    return std::nullopt;
  return findColour([=](const MarkingColourFacts &facts) { return facts.digit == digit; });
}

std::optional<MarkingColour> ColourOfExponent(int exponent) {
  // Without this test, NoExponent would match the None row.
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

} // namespace marking
