#include "partslist/BomValue.h"

#include "marking/MarkingTolerance.h"
#include "marking/ResistanceText.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>

namespace partslist {

namespace {

struct MetricSize {
  QStringView metric;
  QStringView inch;
};
// Millimetre size codes and the inch codes that parts lists name the same
// chips by; «0603» alone is read as inches, as most lists mean it.
constexpr std::array<MetricSize, 11> MetricSizes{{
    {u"0402", u"01005"},
    {u"0603", u"0201"},
    {u"1005", u"0402"},
    {u"1608", u"0603"},
    {u"2012", u"0805"},
    {u"3216", u"1206"},
    {u"3225", u"1210"},
    {u"4532", u"1812"},
    {u"5025", u"2010"},
    {u"5032", u"2012"},
    {u"6332", u"2512"},
}};
constexpr std::array<QStringView, 12> InchSizes{u"01005", u"0201", u"0402", u"0603",
                                                u"0805",  u"1206", u"1210", u"1812",
                                                u"2010",  u"2012", u"2512", u"2816"};

// Words of through-hole parts in footprints and descriptions.
const QRegularExpression &throughHolePattern() {
  static const QRegularExpression pattern(
      QStringLiteral("axial|radial|\\bTHT\\b|\\bDIN0[0-9]{3}|\\b0(204|207|309|411|414|617|922)/"
                     "[0-9]+|through.?hole|\\bP:[0-9]"),
      QRegularExpression::CaseInsensitiveOption);
  return pattern;
}

QStringView inchOfMetric(QStringView code) {
  for (const MetricSize &size : MetricSizes)
    if (size.metric == code)
      return size.inch;
  return {};
}

bool isInch(QStringView code) {
  return std::find(InchSizes.begin(), InchSizes.end(), code) != InchSizes.end();
}

// Marks of a part left off the board.
const QRegularExpression &dnpPattern() {
  static const QRegularExpression pattern(
      QStringLiteral(
          "\\b(DNP|DNF|DNI|NC|NF|NP|NOPOP|n\\.?b\\.?)\\b|do\\s*not\\s*(populate|place|"
          "fit|mount)|not\\s*(fitted|populated|mounted|placed)|nicht\\s*bestückt|未実装"),
      QRegularExpression::CaseInsensitiveOption);
  return pattern;
}

// «1/4W», «0.25 W», «100mW», «2W»
const QRegularExpression &powerPattern() {
  static const QRegularExpression pattern(
      QStringLiteral("(?<![0-9.])([0-9]+(?:\\.[0-9]+)?(?:/[0-9]+)?)\\s?([mk]?)W(?![a-zA-Z])"));
  return pattern;
}

// «±5%», «5 %», «+/-1%», «0.1%»
const QRegularExpression &tolerancePattern() {
  static const QRegularExpression pattern(
      QStringLiteral("(?:±|\\+/-|\\+-)?\\s?([0-9]+(?:\\.[0-9]+)?)\\s?%"));
  return pattern;
}

// «20-50 ohm», «20~50Ω», «1k-2k»
const QRegularExpression &rangePattern() {
  static const QRegularExpression pattern(
      QStringLiteral("^[0-9.]+[kKmMR]?[0-9]*\\s?(?:-|~|–|\\.\\.|to)\\s?[0-9.]+[kKmMR]?[0-9]*\\s?("
                     "Ω|ohms?)?$"),
      QRegularExpression::CaseInsensitiveOption);
  return pattern;
}

// Units standing apart from their number: «4.7 kΩ», «10 Kohm», «1M1 ohms».
bool isUnitWord(QStringView word) {
  static const QRegularExpression unit(QStringLiteral("^[kKmMGR]?(Ω|ohms?|Ohms?|OHMS?)$"));
  return unit.match(word).hasMatch() || word == u"k" || word == u"K" || word == u"M";
}

// Words of a value cell that say what the part is, not its value.
bool isDescriptiveWord(QStringView word) {
  static const QRegularExpression words(
      QStringLiteral("^(resistors?|res|smd|chip|thick|thin|film|metal|carbon|widerstand|"
                     "résistance|抵抗|チップ抵抗)$"),
      QRegularExpression::CaseInsensitiveOption);
  return words.match(word).hasMatch() && !word.contains(u"ohm", Qt::CaseInsensitive);
}

// «100ppm», «50ppm/K», «75V», «1kV»: a temperature coefficient or a rated
// voltage beside the value.
bool isRatingWord(QStringView word) {
  static const QRegularExpression rating(
      QStringLiteral("^(\\d+ppm(/K|/°C|/C)?|ppm(/K|/°C|/C)?|\\d+(\\.\\d+)?k?V)$"),
      QRegularExpression::CaseInsensitiveOption);
  return rating.match(word).hasMatch();
}

marking::ResistanceReading readWord(QStringView word) {
  return marking::ReadResistance(word);
}

// The text as plain characters: full-width forms and ¼ as ASCII, the ohm sign
// as Ω, a decimal comma as a point, underscores and quotes as spaces.
QString plainText(QStringView text) {
  QString plain = text.toString().normalized(QString::NormalizationForm_KC);
  plain.replace(u'\u2044', u'/'); // ¼ decomposes into 1⁄4
  plain.replace(u'_', u' ');
  plain.replace(u'"', u' '); // «"47k"», quoted inside its quotes
  plain.replace(u'(', u' '); // «4.7KΩ(J)», «10k (1%)»
  plain.replace(u')', u' ');
  for (qsizetype i = 1; i + 1 < plain.size(); ++i)
    if (plain[i] == u',' && plain[i - 1].isDigit() && plain[i + 1].isDigit())
      plain[i] = u'.';
  return plain;
}

// «NC», «NF», «NP» and «n.b.» say other things inside a sentence («N.B. use
// 1%»); only a note that is nothing else says the part is left off by them.
bool isShortMark(QStringView mark) {
  static constexpr std::array<QStringView, 4> shortMarks{u"nc", u"nf", u"np", u"nb"};
  QString key;
  for (QChar c : mark)
    if (c.isLetter())
      key.append(c.toLower());
  return !mark.isEmpty() &&
         std::find(shortMarks.begin(), shortMarks.end(), key) != shortMarks.end();
}

std::optional<QString> packageWord(QStringView word) {
  // «R0603», «C0805»: Eagle's package names
  if (word.size() > 4 && (word.front() == u'R' || word.front() == u'C'))
    word = word.mid(1);
  if (isInch(word))
    return word.toString();
  if (const QStringView inch = inchOfMetric(word); !inch.isEmpty())
    return inch.toString();
  return std::nullopt;
}

} // namespace

QString PackageOf(QStringView footprint) {
  if (footprint.isEmpty())
    return {};
  if (throughHolePattern().match(footprint).hasMatch())
    return QStringLiteral("THT");
  // «R_0603_1608Metric»: the millimetre code says which the inch code is.
  static const QRegularExpression metric(QStringLiteral("(?<![0-9])([0-9]{4})\\s?Metric"),
                                         QRegularExpression::CaseInsensitiveOption);
  if (const QRegularExpressionMatch match = metric.match(footprint); match.hasMatch())
    if (const QStringView inch = inchOfMetric(match.capturedView(1)); !inch.isEmpty())
      return inch.toString();
  static const QRegularExpression code(QStringLiteral("(?<![0-9.])([0-9]{4,5})(?![0-9])"));
  QRegularExpressionMatchIterator matches = code.globalMatch(footprint);
  while (matches.hasNext()) {
    const QRegularExpressionMatch match = matches.next();
    if (const std::optional<QString> package = packageWord(match.capturedView(1)))
      return *package;
  }
  return {};
}

std::optional<int> ToleranceOfCell(QStringView cell) {
  const QString plain = plainText(cell).trimmed();
  if (plain.isEmpty())
    return std::nullopt;
  if (const std::optional<int> tolerance = marking::ParseTolerance(plain))
    return tolerance;
  if (const QRegularExpressionMatch match = tolerancePattern().match(plain); match.hasMatch())
    return marking::ParseTolerance(match.captured(1) + u'%');
  return std::nullopt;
}

bool SaysLeftOff(QStringView note) {
  if (note.trimmed().isEmpty())
    return false;
  const QString plain = plainText(note).trimmed();
  QRegularExpressionMatchIterator marks = dnpPattern().globalMatch(plain);
  while (marks.hasNext()) {
    const QRegularExpressionMatch mark = marks.next();
    if (!isShortMark(mark.captured(1)) || mark.capturedLength() == plain.size())
      return true;
  }
  return false;
}

BomValue ReadBomValue(QStringView text) {
  BomValue value;
  QString plain = plainText(text);
  if (const QRegularExpressionMatch match = dnpPattern().match(plain); match.hasMatch()) {
    value.dnp = true;
    plain.remove(match.capturedStart(), match.capturedLength());
  }
  if (const QRegularExpressionMatch match = powerPattern().match(plain); match.hasMatch()) {
    value.power = match.captured(1) + match.captured(2) + u'W';
    plain.replace(match.capturedStart(), match.capturedLength(), u' ');
  }
  if (const QRegularExpressionMatch match = tolerancePattern().match(plain); match.hasMatch()) {
    value.tolerance = marking::ParseTolerance(match.captured(1) + u'%');
    plain.replace(match.capturedStart(), match.capturedLength(), u' ');
  }
  plain = plain.simplified();
  if (plain.isEmpty()) {
    value.unread = UnreadReason::Empty;
    return value;
  }
  if (rangePattern().match(plain).hasMatch()) {
    value.unread = UnreadReason::Range;
    return value;
  }
  std::optional<marking::ResistanceFault> fault;
  bool alternatives = false;
  // A word that begins as a number but reads as none («4.7kx», a value
  // garbled by a wrong encoding): the cell's value is not known, whatever
  // other number stands beside it.
  bool garbled = false;
  QStringList words;
  for (const QString &word : plain.split(u' ', Qt::SkipEmptyParts)) {
    // «330/1k»: two values where one is meant. Otherwise the slash only
    // separates, as in «10K/1%/0603» and «4.7k/0.1W», whose tolerance and
    // power are taken out above.
    if (!word.contains(u'/')) {
      words += word;
      continue;
    }
    const QStringList pieces = word.split(u'/', Qt::SkipEmptyParts);
    const auto values = std::count_if(pieces.begin(), pieces.end(), [](const QString &piece) {
      return !packageWord(piece) && readWord(piece).value;
    });
    if (values > 1)
      alternatives = true;
    else
      words += pieces;
  }
  const auto take = [&](const marking::Decimal &ohms) {
    if (!value.ohms)
      value.ohms = ohms;
    else if (!(ohms == *value.ohms))
      alternatives = true;
  };
  for (qsizetype i = 0; i < words.size(); ++i) {
    const QString &word = words[i];
    if (i + 1 < words.size() && isUnitWord(words[i + 1])) {
      if (const marking::ResistanceReading joined = readWord(word + words[i + 1]); joined.value) {
        take(*joined.value);
        ++i;
        continue;
      }
    }
    // A size code that also reads as ohms («0603») is the size beside other words.
    if (const std::optional<QString> package = packageWord(word); package && words.size() > 1) {
      if (value.package.isEmpty())
        value.package = *package;
      continue;
    }
    // «4.7kΩ J», «10k F»: a tolerance's letter after the value. K and M
    // are left out, as they also stand for kilo and mega.
    if (value.ohms && !value.tolerance && word.size() == 1 &&
        QStringView(u"BCDFGJ").contains(word.front())) {
      value.tolerance = marking::ToleranceOfLetter(word.front());
      continue;
    }
    const marking::ResistanceReading reading = readWord(word);
    if (reading.value)
      take(*reading.value);
    else if (reading.fault != marking::ResistanceFault::NotAValue && !fault)
      fault = reading.fault;
    else if (reading.fault == marking::ResistanceFault::NotAValue && word.front().isDigit() &&
             !isRatingWord(word) && PackageOf(word).isEmpty())
      garbled = true;
  }
  if (value.package.isEmpty() && words.size() > 1)
    value.package = PackageOf(plain);
  if (alternatives) {
    value.ohms.reset();
    value.unread = UnreadReason::Alternatives;
  } else if (garbled) {
    value.ohms.reset();
    value.unread = UnreadReason::NotAValue;
  } else if (!value.ohms) {
    // «resistor 0603»: words that describe a part, but no value.
    const bool described = std::all_of(words.begin(), words.end(), [](const QString &word) {
      return packageWord(word) || isDescriptiveWord(word);
    });
    value.unread = fault       ? UnreadReason::OutOfRange
                   : described ? UnreadReason::Empty
                               : UnreadReason::NotAValue;
  }
  return value;
}

} // namespace partslist
