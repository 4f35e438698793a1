#pragma once

#include "model/Decimal.h"
#include "model/MarkingColours.h"
#include "model/ResistanceText.h"

#include <QStringList>
#include <QTest>

#include <vector>

namespace testing {

// «yellow violet red gold» → the colours, each name looked up as a user's.
inline std::vector<model::MarkingColour> Colours(const QString &names) {
  std::vector<model::MarkingColour> colours;
  for (const QString &name : names.split(u' ', Qt::SkipEmptyParts)) {
    const std::optional<model::MarkingColour> colour = model::FindMarkingColour(name);
    if (!colour)
      qFatal("no colour %s", qPrintable(name));
    colours.push_back(*colour);
  }
  return colours;
}

inline QString Names(const std::vector<model::MarkingColour> &colours) {
  QStringList names;
  for (model::MarkingColour colour : colours)
    names.append(model::FactsOf(colour).english.toString());
  return names.join(u' ');
}

// A value written as a test's table writes it, «4.7k».
inline model::Decimal Ohms(const QString &text) {
  const std::optional<model::Decimal> value = model::ParseResistance(text);
  if (!value)
    qFatal("no value %s", qPrintable(text));
  return *value;
}

} // namespace testing
