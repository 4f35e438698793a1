/*
 * Serves the resistor rows to the views and keeps, under the same index, the set of ticked
 * designators of each row. setRows() fills rows_ and ticks_ together; afterwards only the sets
 * change, through setData() or the tick methods, which announce it with dataChanged and
 * ticksChanged. data() works out check states, counts and sort keys from the two on each call, and
 * rowsWithTicks() puts the ticks back into a copy of the rows for saving.
 */
#include "ui/parts/PartsTableModel.h"

#include "marking/ESeries.h"
#include "marking/ResistanceText.h"
#include "marking/SmdCode.h"
#include "partslist/PartsFilter.h"

#include <QBrush>
#include <QColor>

namespace ui::parts {

namespace {

using partslist::ResistorRow;

// The sign is set apart and the digits come from the absolute value, so each character has a digit
// value to index with: -1 gives «⁻¹».
QString Superscript(int exponent) {
  static constexpr std::array<char16_t, 10> Digits{u'⁰', u'¹', u'²', u'³', u'⁴',
                                                   u'⁵', u'⁶', u'⁷', u'⁸', u'⁹'};
  QString text = exponent < 0 ? QStringLiteral("⁻") : QString();
  for (QChar digit : QString::number(std::abs(exponent)))
    text += QChar(Digits[std::size_t(digit.digitValue())]);
  return text;
}

// A row of one part shows no count, as its check box already says it all; three ticks out of
// twelve give «3 / 12».
QString TickText(int ticked, int parts) {
  return parts > 1 ? QStringLiteral("%1 / %2").arg(ticked).arg(parts) : QString();
}

} // namespace

QString ColourWords(const std::vector<marking::MarkingColour> &colours) {
  if (colours.empty())
    return QStringLiteral("—");
  QStringList words;
  for (marking::MarkingColour colour : colours)
    words << marking::FactsOf(colour).japanese.toString();
  return words.join(u' ');
}

QString SeriesText(const ResistorRow &row) {
  QStringList names;
  for (marking::ESeries series : row.series)
    names << marking::EntryOf(series).name.toString();
  return names.join(QStringLiteral(", "));
}

QString ValueText(const ResistorRow &row) {
  return row.ohms ? marking::OhmsText(*row.ohms) : row.value;
}

QString CodeReading(const ResistorRow &row) {
  if (row.code.isEmpty() || !row.codeForm || !row.ohms)
    return {};
  const QString value = marking::OhmsText(*row.ohms);
  const QString &code = row.code;
  // «000» is a jumper, not figures and a multiplier; «4R7» has its point.
  if (row.ohms->significand == 0 || code.contains(u'R'))
    return QStringLiteral("%1 = %2").arg(code, value);
  switch (*row.codeForm) {
  case marking::SmdForm::ThreeDigits:
  case marking::SmdForm::FourDigits: {
    // The last figure is the power of ten: «472» splits into 47 and 2. The result shown at the end
    // is the row's own resistance, not a product worked out here.
    const QString figures = code.left(code.size() - 1);
    const int exponent = code.back().digitValue();
    return QStringLiteral("%1 = %2 × 10%3 = %4").arg(code, figures, Superscript(exponent), value);
  }
  case marking::SmdForm::Eia96: {
    // The two figures are a position in the E96 series counted from 1, hence the - 1 below: «01»
    // takes the first value, 100. toInt() gives 0 for text that is no number, which the range
    // check turns away together with an unknown letter.
    const int index = code.left(2).toInt();
    const auto &values = marking::EntryOf(marking::ESeries::E96).values;
    const auto letter =
        std::find_if(marking::Eia96Letters.begin(), marking::Eia96Letters.end(),
                     [&](const auto &entry) { return entry.letter == code.back(); });
    if (index < 1 || index > int(values.size()) || letter == marking::Eia96Letters.end())
      return {};
    return QStringLiteral("%1 = %2 × 10%3 = %4 (EIA-96)")
        .arg(code)
        .arg(values[std::size_t(index - 1)])
        .arg(Superscript(letter->exponent), value);
  }
  case marking::SmdForm::DecimalR:
  case marking::SmdForm::LetterCode:
    return QStringLiteral("%1 = %2").arg(code, value);
  }
  return {};
}

PartsTableModel::PartsTableModel(QObject *parent) : QAbstractTableModel(parent) {}

void PartsTableModel::setRows(std::vector<ResistorRow> rows) {
  beginResetModel();
  rows_ = std::move(rows);
  // Every row gets its empty set before the loop indexes into ticks_; the two vectors must stay
  // the same length, as the other methods use one row number for both.
  ticks_.assign(rows_.size(), {});
  for (std::size_t i = 0; i < rows_.size(); ++i)
    rows_[i].checked.forEach([&](const QString &designator) {
      // Ticks are stored in upper case, and each lookup converts its name likewise, so «r1» and
      // «R1» are one tick.
      ticks_[i].insert(designator.toUpper());
      return true;
    });
  endResetModel();
  // Sent once the reset is closed, so that a slot finds rows and ticks that belong together.
  emit ticksChanged();
}

int PartsTableModel::rowCount(const QModelIndex &parent) const {
  // A table's cells have no children, so a valid parent has no rows.
  return parent.isValid() ? 0 : int(rows_.size());
}

int PartsTableModel::columnCount(const QModelIndex &parent) const {
  return parent.isValid() ? 0 : int(PartsColumns.size());
}

// Roles with an answer of their own come first. What is left passes the check for display and
// accessible text, so a screen reader hears the cell's text except in the tick column, which has
// its own wording, and other roles get an empty value.
QVariant PartsTableModel::data(const QModelIndex &index, int role) const {
  if (!index.isValid() || index.row() >= rowCount())
    return {};
  const ResistorRow &row = rows_[std::size_t(index.row())];
  const auto column = PartsColumn(index.column());
  if (role == Qt::CheckStateRole && column == PartsColumn::Checked) {
    const int ticked = tickedCount(index.row());
    // No tick is unchecked, as many ticks as parts is checked, anything else is partial: 5 of 12
    // gives PartiallyChecked.
    return ticked == 0                        ? Qt::Unchecked
           : ticked == partCount(index.row()) ? Qt::Checked
                                              : Qt::PartiallyChecked;
  }
  if (role == ColoursRole && column == PartsColumn::Bands) {
    QList<int> colours;
    for (marking::MarkingColour colour : row.colours)
      colours << int(colour);
    return QVariant::fromValue(colours);
  }
  if (role == SortRole) {
    switch (column) {
    case PartsColumn::Value:
    case PartsColumn::Bands:
    case PartsColumn::Code:
      return partslist::ValueSortKey(row);
    case PartsColumn::Quantity:
      return row.quantity;
    case PartsColumn::Checked:
      return tickedCount(index.row());
    case PartsColumn::Tolerance:
      // A row without a tolerance gets the largest int and so comes last in ascending order.
      return row.tolerance ? *row.tolerance : std::numeric_limits<int>::max();
    default:
      // Asks again with DisplayRole, which does not reach this branch a second time.
      return data(index, Qt::DisplayRole);
    }
  }
  if (role == Qt::TextAlignmentRole && column == PartsColumn::Quantity)
    return int(Qt::AlignRight | Qt::AlignVCenter);
  if (role == Qt::ToolTipRole && column == PartsColumn::Code)
    return CodeReading(row);
  if (role == Qt::ForegroundRole && row.dnp)
    return QBrush(QColor(110, 110, 110));
  if (role == Qt::AccessibleTextRole && column == PartsColumn::Checked) {
    const int ticked = tickedCount(index.row());
    return QStringLiteral("%1 / %2 済").arg(ticked).arg(partCount(index.row()));
  }
  if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)
    return {};
  switch (column) {
  case PartsColumn::Checked:
    return TickText(tickedCount(index.row()), partCount(index.row()));
  case PartsColumn::Refs:
    return row.refs.compactText();
  case PartsColumn::Quantity:
    return row.quantity;
  case PartsColumn::Value:
    return ValueText(row);
  case PartsColumn::Tolerance:
    return partslist::ToleranceText(row);
  case PartsColumn::Package:
    return row.package;
  case PartsColumn::Bands:
    // Drawn by the delegate; the words are what a screen reader says.
    return ColourWords(row.colours);
  case PartsColumn::Code:
    return row.code;
  case PartsColumn::Series:
    return SeriesText(row);
  case PartsColumn::Note:
    return partslist::NoteText(row, partslist::Language::Japanese);
  }
  return {};
}

QVariant PartsTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  // Row headers and sections out of range go to the base class; the captions are indexed only
  // after this check.
  if (orientation != Qt::Horizontal || section < 0 || section >= int(PartsColumns.size()))
    return QAbstractTableModel::headerData(section, orientation, role);
  if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
    return PartsColumns[std::size_t(section)].caption.toString();
  return {};
}

Qt::ItemFlags PartsTableModel::flags(const QModelIndex &index) const {
  Qt::ItemFlags flags = QAbstractTableModel::flags(index);
  if (index.isValid() && PartsColumn(index.column()) == PartsColumn::Checked)
    flags |= Qt::ItemIsUserCheckable;
  return flags;
}

bool PartsTableModel::setData(const QModelIndex &index, const QVariant &value, int role) {
  if (!index.isValid() || role != Qt::CheckStateRole ||
      PartsColumn(index.column()) != PartsColumn::Checked)
    return false;
  // A click on a partly ticked row ticks it whole.
  setRowTicked(index.row(), Qt::CheckState(value.toInt()) != Qt::Unchecked);
  return true;
}

QStringList PartsTableModel::designators(int row) const {
  const ResistorRow &resistor = rows_[std::size_t(row)];
  // The empty name counts as one tick in the set and partCount() answers 1 for such a row,
  // whatever its quantity, so a single tick completes it. Changing one of the two means changing
  // the other.
  if (resistor.refs.isEmpty())
    return {QString()};
  QStringList names;
  resistor.refs.forEach([&](const QString &designator) {
    names << designator;
    return true;
  });
  return names;
}

bool PartsTableModel::isTicked(int row, const QString &designator) const {
  return ticks_[std::size_t(row)].contains(designator.toUpper());
}

void PartsTableModel::setTicked(int row, const QString &designator, bool ticked) {
  QSet<QString> &ticks = ticks_[std::size_t(row)];
  const QString key = designator.toUpper();
  // A tick that already has the wanted state sends no signal, so views and totals are not
  // refreshed for nothing.
  if (ticks.contains(key) == ticked)
    return;
  if (ticked)
    ticks.insert(key);
  else
    ticks.remove(key);
  rowChanged(row);
}

void PartsTableModel::setRowTicked(int row, bool ticked) {
  QSet<QString> &ticks = ticks_[std::size_t(row)];
  // Emptied first, so that the set ends up with exactly the row's designators whatever was ticked
  // before.
  ticks.clear();
  if (ticked)
    for (const QString &designator : designators(row))
      ticks.insert(designator.toUpper());
  rowChanged(row);
}

bool PartsTableModel::rowTicked(int row) const {
  return tickedCount(row) == partCount(row);
}

int PartsTableModel::tickedCount(int row) const {
  return int(ticks_[std::size_t(row)].size());
}

int PartsTableModel::partCount(int row) const {
  const ResistorRow &resistor = rows_[std::size_t(row)];
  return resistor.refs.isEmpty() ? 1 : int(resistor.refs.count());
}

void PartsTableModel::clearTicks() {
  for (QSet<QString> &ticks : ticks_)
    ticks.clear();
  // Without rows there is no last index to name, so only ticksChanged is sent. Column 0 is enough,
  // as no other column shows ticks.
  if (!rows_.empty())
    emit dataChanged(index(0, 0), index(rowCount() - 1, 0));
  emit ticksChanged();
}

qint64 PartsTableModel::tickedParts() const {
  qint64 parts = 0;
  for (std::size_t i = 0; i < rows_.size(); ++i)
    if (!rows_[i].dnp)
      parts += ticks_[i].size();
  return parts;
}

qint64 PartsTableModel::partsToPlace() const {
  qint64 parts = 0;
  // Counts designators, not the quantity column: a row with R1 to R4 and one without designators
  // make 5.
  for (std::size_t i = 0; i < rows_.size(); ++i)
    if (!rows_[i].dnp)
      parts += partCount(int(i));
  return parts;
}

std::vector<ResistorRow> PartsTableModel::rowsWithTicks() const {
  std::vector<ResistorRow> rows = rows_;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // The marks the list was read with are dropped first; otherwise a tick taken away since then
    // would return in the saved copy.
    rows[i].checked = {};
    // Walking the row's own designators saves them as the list spells them, not in the upper case
    // of the set.
    rows[i].refs.forEach([&](const QString &designator) {
      if (ticks_[i].contains(designator.toUpper()))
        if (auto parsed = partslist::ParseDesignator(designator))
          rows[i].checked.add(*parsed);
      return true;
    });
  }
  return rows;
}

// Every change to a single row ends here. Only the tick column is announced, since the other cells
// do not depend on the ticks; ticksChanged follows for whoever shows totals.
void PartsTableModel::rowChanged(int row) {
  const QModelIndex first = index(row, 0);
  emit dataChanged(first, first);
  emit ticksChanged();
}

} // namespace ui::parts
