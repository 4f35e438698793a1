/*
 * Turns one record into a part, a skipped line with its reason, or nothing. ReadPartLine picks the
 * reader: with a header, cells go to fields by their column; without one, leading designators, the
 * value and a marked quantity are told apart by form. Both readers drop totals and section
 * headings first, then pass the part to kindOf, which weighs the designator prefix against the
 * words in the cells. The compiled patterns are shared and built once, while the word verdicts are
 * cached per thread.
 */
#include "partslist/PartLine.h"

#include "partslist/BomValue.h"
#include "partslist/TextCache.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>

namespace partslist {

namespace {

struct PrefixEntry {
  QStringView prefix;
  PrefixKind kind;
};
// Designator prefixes by the kind of part, as schematics name them.
const std::array<PrefixEntry, 22> &prefixTable() {
  // Each entry gives resistor, network and the reason for leaving it out. An entry that is no
  // resistor must carry a reason, because kindOf dereferences it unchecked. Prefixes are compared
  // whole, so the order here does not matter.
  static const std::array<PrefixEntry, 22> table{{
      {u"R", {true, false, {}}},
      {u"RS", {true, false, {}}},
      {u"RN", {true, true, {}}},
      {u"RA", {true, true, {}}},
      {u"RM", {true, true, {}}},
      {u"RR", {true, true, {}}},
      {u"RV", {false, false, SkipReason::Potentiometer}},
      {u"VR", {false, false, SkipReason::Potentiometer}},
      {u"RP", {false, false, SkipReason::Potentiometer}},
      {u"POT", {false, false, SkipReason::Potentiometer}},
      {u"TRIM", {false, false, SkipReason::Potentiometer}},
      {u"RT", {false, false, SkipReason::Thermistor}},
      {u"TH", {false, false, SkipReason::Thermistor}},
      {u"NTC", {false, false, SkipReason::Thermistor}},
      {u"PTC", {false, false, SkipReason::Thermistor}},
      {u"F", {false, false, SkipReason::Fuse}},
      {u"FU", {false, false, SkipReason::Fuse}},
      {u"FB", {false, false, SkipReason::FerriteBead}},
      {u"L", {false, false, SkipReason::Inductor}},
      {u"C", {false, false, SkipReason::Capacitor}},
      {u"CP", {false, false, SkipReason::Capacitor}},
      {u"EC", {false, false, SkipReason::Capacitor}},
  }};
  return table;
}

struct KindWords {
  SkipReason reason;
  QStringView pattern;
};
// Words of a description or footprint that make a part no fixed resistor,
// whatever its designator says; the first that matches names it.
constexpr std::array<KindWords, 5> OtherKindWords{{
    {SkipReason::Fuse, u"fuse|polyswitch|ヒューズ"},
    {SkipReason::Thermistor, u"thermistor|\\bNTC|\\bPTC|サーミスタ"},
    {SkipReason::Potentiometer,
     u"potentiometer|\\bpoti\\b|trimmer|\\btrim|(?<![0-9])(3362|3296|3386)|\\bpot\\b|\\bRV[0-9_]|"
     u"variable\\s*resistor|可変抵抗|半固定"},
    {SkipReason::FerriteBead, u"ferrite|\\bbead|フェライト"},
    // Resistors whose value moves with light or voltage: no bands to read.
    {SkipReason::OtherPart,
     u"\\bLDR\\b|photo\\s*resistor|\\bCdS\\b|varistor|\\bVDR\\b|\\bMOV\\b|バリスタ|光導電"},
}};

const QRegularExpression &resistorWords() {
  static const QRegularExpression pattern(
      QStringLiteral("resistor|\\bres\\b|\\bRES[_ -]|widerstand|résistance|抵抗|(^|[^A-Z])R_|\\bR-("
                     "EU|US)|\\bR[0-9]{4}\\b"),
      QRegularExpression::CaseInsensitiveOption);
  return pattern;
}

// The order of OtherKindWords decides when several match: «PTC fuse» is a fuse, because the fuse
// words are tried before the thermistor ones.
std::optional<SkipReason> otherKindOf(const QString &text) {
  static const std::array<QRegularExpression, OtherKindWords.size()> patterns = [] {
    std::array<QRegularExpression, OtherKindWords.size()> compiled;
    for (std::size_t i = 0; i < OtherKindWords.size(); ++i)
      compiled[i] = QRegularExpression(OtherKindWords[i].pattern.toString(),
                                       QRegularExpression::CaseInsensitiveOption);
    return compiled;
  }();
  for (std::size_t i = 0; i < patterns.size(); ++i)
    if (patterns[i].match(text).hasMatch())
      return OtherKindWords[i].reason;
  return std::nullopt;
}

std::optional<qint64> quantityOf(QStringView cell) {
  // Nine digits at most, so the conversion cannot overflow. Only zeros may follow the point: «3.0»
  // gives 3, while «2.5» and «10k» give nothing.
  static const QRegularExpression quantity(
      QStringLiteral("^\\s*[x×]?\\s*([0-9]{1,9})(?:[.,]0+)?\\s*(x|×|pcs?|stk|st|個)?\\.?\\s*$"),
      QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch match = quantity.match(cell);
  if (!match.hasMatch())
    return std::nullopt;
  return match.capturedView(1).toLongLong();
}

// For a DNP column: an empty cell, a dash or «fitted» leaves the part in, and whatever is not in
// this list, such as «x» or «DNP», takes it out.
bool saysYes(QStringView cell) {
  static constexpr std::array<QStringView, 10> no{u"",  u"0",      u"no",   u"n",   u"false",
                                                  u"-", u"fitted", u"nein", u"non", u"いいえ"};
  const QString plain = cell.trimmed().toString().toLower();
  return std::find(no.begin(), no.end(), plain) == no.end();
}

// The reverse test for a fitted column, where only the listed words take a part out. An empty cell
// is not among them, so a part with nothing written there counts as fitted.
bool saysNotFitted(QStringView cell) {
  static constexpr std::array<QStringView, 13> notFitted{
      u"no",   u"n",   u"0",          u"false", u"dnp",    u"dnf",   u"nein",
      u"n.b.", u"non", u"not fitted", u"×",     u"いいえ", u"未実装"};
  const QString plain = cell.trimmed().toString().toLower();
  return std::find(notFitted.begin(), notFitted.end(), plain) != notFitted.end();
}

bool isTotalWord(QStringView field) {
  // Most first cells are designators: the pattern only for the letters of its words.
  static constexpr QStringView firstLetters = u"tTsSgG*合総";
  // The first character is tested before any trimming, so callers must pass a trimmed field. A
  // word added to the pattern needs its first letter in firstLetters, in both cases, or it is
  // never tried.
  if (field.isEmpty() || !firstLetters.contains(field.front()))
    return false;
  static const QRegularExpression total(
      QStringLiteral("^(total|sum|summe|gesamt|somme|合計|総計)\\b"),
      QRegularExpression::CaseInsensitiveOption);
  QString plain = field.trimmed().toString();
  plain.remove(u'*'); // «**Total**» in Markdown
  return total.match(plain).hasMatch();
}

// What the words of a line's cells say the part is.
struct WordsKind {
  std::optional<SkipReason> other; // a pot, thermistor, fuse or bead
  bool resistor = false;
};

WordsKind kindOfWords(const QString &words) {
  // One cache per thread, so no lock is needed. The verdict depends on the text alone, which is
  // why a remembered one stays right.
  thread_local QHash<QString, WordsKind> cache;
  return Remembered(cache, words, [](const QString &text) {
    return WordsKind{otherKindOf(text), resistorWords().match(text).hasMatch()};
  });
}

// Whether a designator cell that did not read names resistors by its letters
// («R80-R79», «R1-R999999999»).
bool namesResistors(const QString &refsText) {
  QString letters;
  for (QChar c : refsText.trimmed()) {
    if (!c.isLetter())
      break;
    letters.append(c.toUpper());
  }
  // «R80-R79» gives «R», a resistor; «C9-C1» gives «C» and is not reported this way. A cell that
  // starts with a digit gives no letters and names nothing.
  return !letters.isEmpty() && KindOfPrefix(letters).resistor;
}

LineReading kindOf(PartLine part) {
  // Reported, not passed over as no part: the list has a resistor there.
  if (part.refs.isEmpty() && namesResistors(part.refsText))
    return Skipped{SkipReason::DesignatorsUnread, part.refsText};
  // The separator is no word character, so a word at the edge of a cell still meets its \b and two
  // cells cannot run together into a false match.
  const WordsKind words = kindOfWords(part.description + u'\x1f' + part.device + u'\x1f' +
                                      part.footprint + u'\x1f' + part.value);
  if (!part.refs.isEmpty()) {
    // The first prefix speaks for the whole cell, even if designators of other kinds follow it.
    const PrefixKind kind = KindOfPrefix(part.refs.firstPrefix());
    if (kind.resistor) {
      // Words outweigh a resistor prefix: R5 described as «NTC 10k» is skipped as a thermistor.
      if (words.other)
        return Skipped{*words.other, part.refsText};
      part.network = kind.network;
      return part;
    }
    // Words can rescue only an unknown prefix: X1 described as «resistor» is kept, but C3 with the
    // same words stays a capacitor.
    if (*kind.otherwise != SkipReason::OtherPart || !words.resistor || words.other)
      return Skipped{*kind.otherwise, part.refsText};
    return part;
  }
  if (words.other)
    return Skipped{*words.other, {}};
  if (words.resistor)
    return part;
  return Skipped{SkipReason::NotAPart, {}};
}

QString cell(const QStringList &fields, qsizetype index) {
  // A record may have fewer cells than the header; the missing ones read as empty.
  return index < fields.size() ? fields[index].trimmed() : QString();
}

// Columns may come in any order, so choices that need more than one cell wait until the loop is
// done. If two columns have the same meaning the later one wins, except for dnp, which stays set
// once either a DNP or a fitted column sets it.
LineReading readHeaded(const Record &record, const Layout &layout) {
  PartLine part;
  part.line = record.line;
  bool anything = false;
  QString supplierPart;
  for (std::size_t i = 0; i < layout.columns.size(); ++i) {
    if (!layout.columns[i])
      continue;
    const QString text = cell(record.fields, qsizetype(i));
    anything |= !text.isEmpty();
    switch (*layout.columns[i]) {
    case Column::Designator:
      part.refsText = text;
      // A cell that does not parse leaves refs empty but keeps refsText, the pair by which kindOf
      // reports unread designators.
      part.refs = ParseDesignatorList(text).value_or(Designators{});
      break;
    case Column::Value:
      part.value = text;
      break;
    case Column::Footprint:
      part.footprint = text;
      break;
    case Column::Quantity:
      part.quantity = quantityOf(text);
      break;
    case Column::Dnp:
      part.dnp |= saysYes(text);
      break;
    case Column::Fitted:
      part.dnp |= saysNotFitted(text);
      break;
    case Column::Description:
      part.description = text;
      break;
    case Column::Device:
      part.device = text;
      break;
    case Column::PartNumber:
      part.partNumber = text;
      break;
    case Column::SupplierPart:
      supplierPart = text;
      break;
    case Column::Tolerance:
      part.tolerance = ToleranceOfCell(text);
      break;
    case Column::Power:
      part.power = text;
      break;
    case Column::Checked:
      part.checked = ParseDesignatorList(text).value_or(Designators{});
      break;
    }
  }
  // Only cells under a known column count as content, so a row with text solely in other columns
  // is ignored.
  if (!anything || record.fields == layout.header)
    return Ignored{};
  // The supplier's number is a stand-by, used when the list has no part number of its own on this
  // row.
  if (part.partNumber.isEmpty())
    part.partNumber = supplierPart;
  // Counts the filled cells of the whole record, known column or not. The increment runs only for
  // a filled cell, so first takes the leftmost.
  qsizetype filled = 0;
  QString first;
  for (const QString &field : record.fields)
    if (!field.trimmed().isEmpty() && filled++ == 0)
      first = field.trimmed();
  if (filled > 0 && isTotalWord(first))
    return Skipped{SkipReason::Total, {}};
  // A row of one cell («Resistors», «— power supply —»), no part in it.
  if (part.refs.isEmpty() && filled == 1 && !part.quantity)
    return Skipped{SkipReason::Section, {}};
  return kindOf(std::move(part));
}

// Blank cells are dropped, so position means nothing and form decides. If the first two of «R1»,
// «R2», «10k», «2 pcs» parse as designators and the third does not, the value is «10k» and the
// quantity 2.
LineReading readHeadless(const Record &record) {
  QStringList fields;
  for (const QString &field : record.fields)
    if (!field.trimmed().isEmpty())
      fields.append(field.trimmed());
  if (fields.isEmpty())
    return Ignored{};
  if (isTotalWord(fields.front()))
    return Skipped{SkipReason::Total, {}};
  PartLine part;
  part.line = record.line;
  qsizetype first = 0;
  QStringList refsText;
  // The designators lead the line; one cell is left for the value.
  while (first < fields.size() && (first + 1 < fields.size() || first == 0)) {
    const std::optional<Designators> refs = ParseDesignatorList(fields[first]);
    if (!refs)
      break;
    part.refs.add(*refs);
    refsText.append(fields[first]);
    ++first;
  }
  part.refsText = refsText.join(u' ');
  QStringList rest;
  // The first cell after the designators is always part of the value, even if it looks like a
  // quantity. Later ones need a letter or a times sign as well: «2 pcs» is a quantity, a bare «5»
  // stays with the value. Only the first quantity found is taken.
  for (qsizetype i = first; i < fields.size(); ++i) {
    if (!part.quantity && i > first)
      if (const std::optional<qint64> quantity = quantityOf(fields[i]);
          quantity && fields[i].contains(QRegularExpression(QStringLiteral("[x×a-zA-Z個]")))) {
        part.quantity = quantity;
        continue;
      }
    rest.append(fields[i]);
  }
  part.value = rest.join(u' ');
  // No column says which word is the size, so both fields hold the whole text.
  part.footprint = part.value;
  if (part.refs.isEmpty()) {
    static const QRegularExpression section(QStringLiteral("^(#+\\s*)?[^0-9]*:?$"));
    // «Resistors», «抵抗器» too: one cell without a figure is a heading.
    if (fields.size() == 1 && section.match(fields.front()).hasMatch())
      return Skipped{SkipReason::Section, {}};
    // Catches headings that do have a figure or more cells, such as «# Board 2» or «Supply 5V:».
    if (fields.front().startsWith(u'#') || fields.front().endsWith(u':'))
      return Skipped{SkipReason::Section, {}};
  }
  return kindOf(std::move(part));
}

} // namespace

std::optional<qint64> QuantityOfCell(QStringView cell) {
  return quantityOf(cell);
}

PrefixKind KindOfPrefix(const QString &prefix) {
  // The comparison minds case, so the prefix must come in capitals; namesResistors raises its
  // letters first. An unknown prefix gets OtherPart, the one reason kindOf lets words overrule.
  for (const PrefixEntry &entry : prefixTable())
    if (entry.prefix == prefix)
      return entry.kind;
  return {false, false, SkipReason::OtherPart};
}

LineReading ReadPartLine(const Record &record, const Layout &layout) {
  // Tested before the header line, so an overlong line above the header is still reported.
  if (record.tooLong)
    return Skipped{SkipReason::LineTooLong, {}};
  // Drops the header and all above it. A layout without a header must therefore have a headerLine
  // below the first record's line, or parts would be lost.
  if (record.line <= layout.headerLine)
    return Ignored{};
  if (layout.format == Format::NoHeader)
    return readHeadless(record);
  return readHeaded(record, layout);
}

} // namespace partslist
