/*
 * Turns typed text or chosen colours into candidate resistances and finds the rows that hold one
 * of them. ReadSearchText() tries colour words first and reads a code or a value only when the
 * text is not made of colours. Each path collects through AddValue() and then puts the result into
 * words, which the answers to the user quote.
 */
#include "ui/parts/PartsSearch.h"

#include "marking/ColourCode.h"
#include "marking/ResistanceText.h"
#include "marking/SmdCode.h"
#include "partslist/PartsFilter.h"

#include <QRegularExpression>

#include <algorithm>

namespace ui::parts {

namespace {

// Values stay in the order they were found, which is also the order in which the reading names
// them.
void AddValue(SearchValues &search, marking::Decimal value) {
  if (std::find(search.values.begin(), search.values.end(), value) == search.values.end())
    search.values.push_back(value);
}

QString ReadingText(const SearchValues &search) {
  QStringList values;
  for (marking::Decimal value : search.values)
    values << marking::OhmsText(value);
  return values.join(QStringLiteral(" または "));
}

std::optional<std::vector<marking::MarkingColour>> ColourWordsOf(QStringView text) {
  static const QRegularExpression separators(QStringLiteral("[\\s,、・]+"));
  const QStringList words = text.toString().split(separators, Qt::SkipEmptyParts);
  // One or two words, such as «472» or «4.7 k», are left to the code and value readers. A single
  // unknown word below rejects the whole text in the same way.
  if (words.size() < 3)
    return std::nullopt;
  std::vector<marking::MarkingColour> colours;
  for (const QString &word : words) {
    const auto colour = marking::FindMarkingColour(word);
    if (!colour)
      return std::nullopt;
    colours.push_back(*colour);
  }
  return colours;
}

} // namespace

SearchValues ReadSearchColours(const std::vector<marking::MarkingColour> &colours) {
  SearchValues search;
  if (const auto decoded = marking::ReadColours(colours); decoded.reading)
    AddValue(search, decoded.reading->value);
  // The part in the hand may be held the other way round.
  std::vector<marking::MarkingColour> reversed(colours.rbegin(), colours.rend());
  // Bands that read the same from both ends add their value once, since AddValue() drops the
  // repeat.
  if (const auto decoded = marking::ReadColours(reversed); decoded.reading)
    AddValue(search, decoded.reading->value);
  search.reading = ReadingText(search);
  return search;
}

SearchValues ReadSearchText(QStringView text) {
  const QString trimmed = text.trimmed().toString();
  if (trimmed.isEmpty())
    return {};
  // Once every word is a colour the answer is final: colours that give no reading return no
  // values, and the text is not tried as a code.
  if (const auto colours = ColourWordsOf(trimmed))
    return ReadSearchColours(*colours);
  SearchValues search;
  // Codes go in before the plain value, so «472» offers 4.7 kΩ ahead of 472 Ω.
  for (const marking::SmdReading &code : marking::ReadSmdCode(trimmed))
    AddValue(search, code.value);
  if (const auto value = marking::ReadResistance(trimmed).value)
    AddValue(search, *value);
  search.reading = ReadingText(search);
  return search;
}

std::vector<int> MatchingRows(const std::vector<partslist::ResistorRow> &rows,
                              const SearchValues &search) {
  std::vector<int> found;
  // The results are positions in `rows`, ascending and without repeats, even when a row matches
  // two values. Without values nothing matches.
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (std::any_of(search.values.begin(), search.values.end(),
                    [&](marking::Decimal value) { return partslist::HasValue(rows[i], value); }))
      found.push_back(int(i));
  return found;
}

QString NoMatchText(const SearchValues &search) {
  if (search.values.empty())
    return QStringLiteral("色、表示コード、抵抗値のどれとしても読めません。"
                          "「黄・紫・赤」「472」「4.7k」のように入力して下さい。");
  return QStringLiteral("この部品表に %1 の行はありません。").arg(search.reading);
}

} // namespace ui::parts
