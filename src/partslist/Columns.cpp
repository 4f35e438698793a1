/*
 * Turns header cells into columns and a list kind by comparing simplified names. HeaderColumns
 * asks ColumnOfName about each cell and then decides from the hits whether the row is a header at
 * all. FormatOf does not use those columns: it simplifies the cells again and looks for particular
 * words, in a fixed order where the first match wins. Nothing is kept between calls.
 */
#include "partslist/Columns.h"

#include <algorithm>
#include <array>

namespace partslist {

namespace {

// `name` is compared with what keyOf returns, so an entry holding a capital, a space or a «#»
// could not be found.
struct ColumnName {
  QStringView name; // lower case, without spaces and punctuation
  Column column;
};
// The size is written out and must grow with the list. Too small a number does not compile; too
// large a one leaves entries with an empty name, which would match a blank header cell as
// Designator. Accents are kept and can decide: «designation» is the value, «désignation» the
// description.
constexpr std::array<ColumnName, 93> ColumnNames{{
    // English, and the names of KiCad, Eagle, EasyEDA and the shops
    {u"reference", Column::Designator},
    {u"references", Column::Designator},
    {u"ref", Column::Designator},
    {u"refs", Column::Designator},
    {u"refdes", Column::Designator},
    {u"designator", Column::Designator},
    {u"designators", Column::Designator},
    {u"part", Column::Designator},
    {u"parts", Column::Designator},
    {u"value", Column::Value},
    {u"values", Column::Value},
    {u"val", Column::Value},
    {u"comment", Column::Value},
    {u"designation", Column::Value},
    {u"name", Column::Value},
    {u"footprint", Column::Footprint},
    {u"package", Column::Footprint},
    {u"pcbfootprint", Column::Footprint},
    {u"case", Column::Footprint},
    {u"size", Column::Footprint},
    {u"qty", Column::Quantity},
    {u"quantity", Column::Quantity},
    {u"qnty", Column::Quantity},
    {u"count", Column::Quantity},
    {u"dnp", Column::Dnp},
    {u"dnf", Column::Dnp},
    {u"donotpopulate", Column::Dnp},
    {u"fitted", Column::Fitted},
    {u"populate", Column::Fitted},
    {u"mounted", Column::Fitted},
    {u"description", Column::Description},
    {u"desc", Column::Description},
    {u"note", Column::Description},
    {u"notes", Column::Description},
    {u"mpn", Column::PartNumber},
    {u"partnumber", Column::PartNumber},
    {u"manufacturerpartnumber", Column::PartNumber},
    {u"manufacturerpart", Column::PartNumber},
    {u"mfrpartnumber", Column::PartNumber},
    {u"mfrpart", Column::PartNumber},
    {u"mfrno", Column::PartNumber},
    {u"lcsc", Column::SupplierPart},
    {u"lcscpart", Column::SupplierPart},
    {u"lcscpartnumber", Column::SupplierPart},
    {u"jlcpcbpart", Column::SupplierPart},
    {u"supplierpart", Column::SupplierPart},
    {u"tolerance", Column::Tolerance},
    {u"tol", Column::Tolerance},
    {u"power", Column::Power},
    {u"wattage", Column::Power},
    {u"device", Column::Device},
    {u"cmpname", Column::Device},
    {u"symbol", Column::Device},
    {u"libpart", Column::Device},
    // German
    {u"bauteil", Column::Designator},
    {u"bezeichner", Column::Designator},
    {u"wert", Column::Value},
    {u"gehäuse", Column::Footprint},
    {u"bauform", Column::Footprint},
    {u"menge", Column::Quantity},
    {u"anzahl", Column::Quantity},
    {u"bestückt", Column::Fitted},
    {u"beschreibung", Column::Description},
    {u"herstellerteilenummer", Column::PartNumber},
    {u"toleranz", Column::Tolerance},
    {u"leistung", Column::Power},
    // French
    {u"repère", Column::Designator},
    {u"repères", Column::Designator},
    {u"référence", Column::Designator},
    {u"valeur", Column::Value},
    {u"boîtier", Column::Footprint},
    {u"empreinte", Column::Footprint},
    {u"quantité", Column::Quantity},
    {u"qté", Column::Quantity},
    {u"désignation", Column::Description},
    {u"référencefabricant", Column::PartNumber},
    {u"puissance", Column::Power},
    {u"tolérance", Column::Tolerance},
    // Japanese
    {u"部品番号", Column::Designator},
    {u"部品記号", Column::Designator},
    {u"定数", Column::Value},
    {u"値", Column::Value},
    {u"抵抗値", Column::Value},
    {u"形状", Column::Footprint},
    {u"数量", Column::Quantity},
    {u"型番", Column::PartNumber},
    {u"許容差", Column::Tolerance},
    {u"定格電力", Column::Power},
    {u"パッケージ", Column::Footprint},
    {u"個数", Column::Quantity},
    {u"備考", Column::Description},
    {u"実装", Column::Fitted},
    {u"済", Column::Checked},
}};
// Keeps letters and digits and lowers them, so that spelling variants meet in one key: «Cmp name»
// gives «cmpname», «LCSC Part #» gives «lcscpart». A cell of punctuation alone gives an empty key.
QString keyOf(QStringView name) {
  QString key;
  key.reserve(name.size());
  for (QChar c : name)
    if (c.isLetterOrNumber())
      key.append(c.toLower());
  return key;
}

// Compares whole keys: «parts» does not count as «part», a difference FormatOf relies on to tell
// the Eagle lists apart.
bool has(const QStringList &keys, QStringView key) {
  return keys.contains(key.toString());
}

} // namespace

std::optional<Column> ColumnOfName(QStringView name) {
  // Counted before simplifying, spaces included. The longest key in the table has 22 characters,
  // so a long text cell is turned away without building a key or walking the table.
  if (name.size() > 40)
    return std::nullopt;
  const QString key = keyOf(name);
  for (const ColumnName &entry : ColumnNames)
    if (entry.name == key)
      return entry.column;
  return std::nullopt;
}

// The result has one entry per field in the same order, so an index into it is also an index into
// the row's fields; unknown and repeated names keep their place as empty entries.
std::optional<std::vector<std::optional<Column>>> HeaderColumns(const QStringList &fields) {
  std::vector<std::optional<Column>> columns;
  int known = 0;
  bool designatorOrValue = false;
  for (const QString &field : fields) {
    std::optional<Column> column = ColumnOfName(field);
    // The first column of a name counts; a second «Value» is left alone.
    if (column && std::find(columns.begin(), columns.end(), column) != columns.end())
      column.reset();
    if (column) {
      ++known;
      designatorOrValue |= *column == Column::Designator || *column == Column::Value;
    }
    columns.push_back(column);
  }
  // Repeats were emptied before counting, so `known` is the number of different columns.
  // «Ref,Value» passes with 2; «Value,Val» has 1 and fails; «Qty,Footprint» has 2 but neither the
  // designators nor the value, and fails too.
  if (known < 2 || !designatorOrValue)
    return std::nullopt;
  return columns;
}

// The order of the tests is part of the result, since one header can satisfy several:
// «Reference,Value» below a «Source:» line is KicadGrouped, without that line KicadSchematic. The
// words tested are mostly English, so a header such as «Bauteil;Wert» ends as Delimited unless the
// lines before it or the markdown flag decide.
Format FormatOf(const QStringList &header, const QStringList &linesBefore, QChar separator,
                bool markdown) {
  QStringList keys;
  for (const QString &field : header)
    keys.append(keyOf(field));
  const bool titleBlock = std::any_of(linesBefore.begin(), linesBefore.end(), [](const QString &l) {
    return l.contains(QStringLiteral("Source:")) || l.contains(QStringLiteral("Tool:")) ||
           l.contains(QStringLiteral("Component Count"));
  });
  // Tested first because a saved list also carries other known columns, and its ticks matter
  // whatever the layout around them.
  if (has(keys, u"済"))
    return Format::Checked;
  if (markdown)
    return Format::Markdown;
  if (std::any_of(linesBefore.begin(), linesBefore.end(),
                  [](const QString &l) { return l.startsWith(QStringLiteral("Partlist")); }) ||
      (has(keys, u"part") && has(keys, u"device") && has(keys, u"library") && separator.isSpace()))
    return Format::EaglePartlist;
  // front() needs a non-empty list, hence the check before it. Here «qty» has to be the first
  // column, not just present.
  if (!keys.isEmpty() && keys.front() == u"qty" && has(keys, u"device") && has(keys, u"parts"))
    return Format::EagleBomUlp;
  if (has(keys, u"part") && has(keys, u"device") && separator == u';')
    return Format::EagleCsv;
  if (has(keys, u"designation") && has(keys, u"designator"))
    return Format::KicadPcbnew;
  if (titleBlock || has(keys, u"qnty") || has(keys, u"cmpname"))
    return Format::KicadGrouped;
  if (has(keys, u"comment") && has(keys, u"designator"))
    return Format::Jlcpcb;
  if (has(keys, u"name") && has(keys, u"designator"))
    return Format::EasyEda;
  if (has(keys, u"reference") && has(keys, u"value"))
    return Format::KicadSchematic;
  return Format::Delimited;
}

} // namespace partslist
