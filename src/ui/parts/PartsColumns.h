/*
 * Fixes the order and captions of the table's columns in one place, so that a column number, an
 * enum value and an entry of the array all mean the same column.
 */
#pragma once

#include "marking/EnumTable.h"

#include <QStringView>

#include <array>

namespace ui::parts {

// The columns of the parts-list table, in their order.
enum class PartsColumn {
  Checked,
  Refs,
  Quantity,
  Value,
  Tolerance,
  Package,
  Bands,
  Code,
  Series,
  Note
};
struct PartsColumnEntry {
  PartsColumn column;
  QStringView caption;
};
inline constexpr std::array<PartsColumnEntry, 10> PartsColumns{{
    {PartsColumn::Checked, u"済"},
    {PartsColumn::Refs, u"部品番号"},
    {PartsColumn::Quantity, u"数量"},
    {PartsColumn::Value, u"抵抗値"},
    {PartsColumn::Tolerance, u"許容差"},
    {PartsColumn::Package, u"形状"},
    {PartsColumn::Bands, u"色帯"},
    {PartsColumn::Code, u"表示コード"},
    {PartsColumn::Series, u"E 系列"},
    {PartsColumn::Note, u"備考"},
}};
constexpr int ColumnIndex(PartsColumn column) {
  return static_cast<int>(column);
}
// Captions are looked up by section number, so an entry out of place would head the wrong column.
static_assert(marking::InEnumOrder(PartsColumns, &PartsColumnEntry::column));

} // namespace ui::parts
