/*
 * Derives a part's band roles from its band count, and tests colours against a role through the
 * BandRoles table.
 */
#include "ui/common/BandRoles.h"

#include "marking/ColourCode.h"

#include <algorithm>

namespace ui::bands {

using marking::MarkingColour;

std::vector<BandRole> RolesOf(int bands) {
  std::vector<BandRole> roles{BandRole::FirstDigit, BandRole::SecondDigit};
  if (marking::DigitBands(bands) == 3)
    roles.push_back(BandRole::ThirdDigit);
  roles.push_back(BandRole::Multiplier);
  if (bands > marking::FewestBands)
    roles.push_back(BandRole::Tolerance);
  if (bands == marking::MostBands)
    roles.push_back(BandRole::Tcr);
  return roles;
}

bool CanHave(BandRole role, MarkingColour colour) {
  // The role's value is the index, so the table must keep the enum's order.
  const BandRoleEntry &entry = BandRoles[static_cast<std::size_t>(role)];
  return marking::FactsOf(colour).*entry.meaning != entry.without;
}

// Band 3 gives U+FF13, «第３色帯»; only 0 to 9 have such a digit.
QString BandCaption(int band) {
  // The full-width digits follow each other from U+FF10.
  return QStringLiteral("第%1色帯").arg(QChar(char16_t(u'０' + band)));
}

int ShownColumn(MarkingColour colour) {
  // A colour missing from the order would give 14, one past the last column.
  return int(std::find(ShownColourOrder.begin(), ShownColourOrder.end(), colour) -
             ShownColourOrder.begin());
}

} // namespace ui::bands
