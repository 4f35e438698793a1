#pragma once

// The value, tolerance and size that the part numbers of the common
// chip-resistor families spell out, by each maker's published numbering:
// Yageo RC («RC0603FR-0710KL»), KOA RK73 («RK73H1JTTD1002F»), Panasonic ERJ
// («ERJ-3EKF1002V»), Vishay CRCW («CRCW060310K0FKEA») and UniOhm / Royal
// Ohm («0603WAF1002T5E»).

#include "marking/Decimal.h"

#include <QString>
#include <QStringView>

#include <optional>

namespace partslist {

struct PartNumberReading {
  QStringView family; // «Yageo RC» …
  marking::Decimal ohms;
  std::optional<int> tolerance; // hundredths of a per cent
  QString package;              // inch size code
};

std::optional<PartNumberReading> ReadPartNumber(QStringView partNumber);

} // namespace partslist
