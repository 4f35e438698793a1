#pragma once

// A resistor's value as a BOM's value or comment cell writes it: «4k7»,
// «4,7 kΩ», «10 Kohm», «100Ω_0402», «402K 1% 1/10W 0603», «3k3 ¼W carbon
// film», full-width «１／４Ｗ４．７ｋΩ»; tolerance, power and size may stand
// in it, words that are none of these are passed over.

#include "partslist/PartsList.h"

#include "marking/Decimal.h"

#include <QString>
#include <QStringView>

#include <optional>

namespace partslist {

struct BomValue {
  std::optional<marking::Decimal> ohms;
  std::optional<UnreadReason> unread; // when there are no ohms
  std::optional<int> tolerance;       // hundredths of a per cent
  QString package;                    // «0603», «THT», empty
  QString power;                      // «1/4W», «100mW», empty
  bool dnp = false;                   // «DNP», «do not populate», «n.b.»
};

BomValue ReadBomValue(QStringView text);

// Whether a notes or description cell says the part is left off the board:
// «DNP», «Do not populate», «未実装».
bool SaysLeftOff(QStringView note);

// The package a footprint, package or device cell names: «0603» for
// «R_0603_1608Metric», «1608», «R0603»; «THT» for «R_Axial_DIN0207…»,
// «AXIAL-0.4», «0207/10»; empty when it names none.
QString PackageOf(QStringView footprint);

// «±5%», «5 %», «5», «J»: a tolerance cell.
std::optional<int> ToleranceOfCell(QStringView cell);

} // namespace partslist
