#pragma once

#include "marking/Decimal.h"
#include "marking/MarkingColours.h"
#include "marking/ResistanceText.h"

#include <QStringList>
#include <QTest>

#include <vector>

namespace testing {

// «yellow violet red gold» → the colours, each name looked up as a user's.
inline std::vector<marking::MarkingColour> Colours(const QString &names) {
  std::vector<marking::MarkingColour> colours;
  for (const QString &name : names.split(u' ', Qt::SkipEmptyParts)) {
    const std::optional<marking::MarkingColour> colour = marking::FindMarkingColour(name);
    if (!colour)
      qFatal("no colour %s", qPrintable(name));
    colours.push_back(*colour);
  }
  return colours;
}

inline QString Names(const std::vector<marking::MarkingColour> &colours) {
  QStringList names;
  for (marking::MarkingColour colour : colours)
    names.append(marking::FactsOf(colour).english.toString());
  return names.join(u' ');
}

// A value written as a test's table writes it, «4.7k».
inline marking::Decimal Ohms(const QString &text) {
  const std::optional<marking::Decimal> value = marking::ParseResistance(text);
  if (!value)
    qFatal("no value %s", qPrintable(text));
  return *value;
}

} // namespace testing
