#include "partslist/PartNumbers.h"

#include "marking/MarkingTolerance.h"
#include "marking/SmdCode.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <span>

namespace partslist {

namespace {

struct SizeCode {
  QStringView code;
  QStringView inch;
};

// KOA writes the size as a digit and a letter.
constexpr std::array<SizeCode, 9> KoaSizes{{
    {u"1F", u"01005"},
    {u"1H", u"0201"},
    {u"1E", u"0402"},
    {u"1J", u"0603"},
    {u"2A", u"0805"},
    {u"2B", u"1206"},
    {u"2E", u"1210"},
    {u"2H", u"2010"},
    {u"3A", u"2512"},
}};

// Panasonic writes it as one or two characters after «ERJ-».
constexpr std::array<SizeCode, 11> PanasonicSizes{{
    {u"XG", u"01005"},
    {u"1G", u"0201"},
    {u"1R", u"0201"},
    {u"2", u"0402"},
    {u"3", u"0603"},
    {u"6", u"0805"},
    {u"8", u"1206"},
    {u"14", u"1210"},
    {u"12Z", u"2010"},
    {u"12", u"1812"},
    {u"1T", u"2512"},
}};

QString sizeOf(std::span<const SizeCode> sizes, QStringView code) {
  for (const SizeCode &size : sizes)
    if (size.code == code)
      return size.inch.toString();
  return {};
}

// The value code of a part number, read as the printed codes are: three
// digits «103», four «1002», R as the point «4R70», or letters «10K0».
std::optional<marking::Decimal> valueOfCode(QStringView code) {
  if (code.size() >= 2 &&
      std::all_of(code.begin(), code.end(), [](QChar c) { return c == u'0' || c == u'R'; }))
    return marking::Decimal{}; // «0R00», «0000»: a zero-ohm jumper
  for (const marking::SmdReading &reading : marking::ReadSmdCode(code))
    if (reading.form != marking::SmdForm::Eia96)
      return reading.value;
  return std::nullopt;
}

std::optional<int> toleranceOf(QStringView letter) {
  if (letter.isEmpty())
    return std::nullopt;
  return marking::ToleranceOfLetter(letter.front());
}

using Reader = std::optional<PartNumberReading> (*)(const QRegularExpressionMatch &match);

std::optional<PartNumberReading> reading(QStringView family, QStringView code,
                                         std::optional<int> tolerance, QString package) {
  const std::optional<marking::Decimal> ohms = valueOfCode(code);
  if (!ohms || package.isEmpty())
    return std::nullopt;
  return PartNumberReading{family, *ohms, tolerance, std::move(package)};
}

// RC 0603 F R -07 10K L: size, tolerance, packing, reel, value.
std::optional<PartNumberReading> yageo(const QRegularExpressionMatch &m) {
  return reading(u"Yageo RC", m.capturedView(3), toleranceOf(m.capturedView(2)), m.captured(1));
}

// RK73 H 1J TTD 1002 F: kind, size, termination and packing, value, tolerance;
// RK73Z is the jumper.
std::optional<PartNumberReading> koa(const QRegularExpressionMatch &m) {
  const QString size = sizeOf(KoaSizes, m.capturedView(2));
  if (m.capturedView(1) == u"Z") {
    if (size.isEmpty())
      return std::nullopt;
    return PartNumberReading{u"KOA RK73", marking::Decimal{}, std::nullopt, size};
  }
  return reading(u"KOA RK73", m.capturedView(3), toleranceOf(m.capturedView(4)), size);
}

// ERJ- 3 EK F 1002 V: size, kind and TCR, tolerance (none on a jumper), value,
// packing.
std::optional<PartNumberReading> panasonic(const QRegularExpressionMatch &m) {
  return reading(u"Panasonic ERJ", m.capturedView(4), toleranceOf(m.capturedView(3)),
                 sizeOf(PanasonicSizes, m.capturedView(1)));
}

// CRCW 0603 10K0 F K EA: size, value, tolerance, TCR, packing.
std::optional<PartNumberReading> vishay(const QRegularExpressionMatch &m) {
  return reading(u"Vishay CRCW", m.capturedView(2), toleranceOf(m.capturedView(3)), m.captured(1));
}

// 0603 W A F 1002 T5E: size, power, kind, tolerance, value (three digits
// after a 0 at ±5 %), packing.
std::optional<PartNumberReading> uniOhm(const QRegularExpressionMatch &m) {
  QStringView code = m.capturedView(3);
  const std::optional<int> tolerance = toleranceOf(m.capturedView(2));
  if (tolerance && *tolerance >= 500 && code.size() == 4 && code.front() == u'0' && code != u"0000")
    code = code.mid(1);
  return reading(u"UniOhm", code, tolerance, m.captured(1));
}

struct Family {
  QStringView pattern;
  Reader read;
};
constexpr std::array<Family, 5> Families{{
    {u"^(?:RC|AC|RT)([0-9]{4})([BCDFGJ])[RKP]-?[0-9]{2}([0-9RKMG]+)L$", yageo},
    {u"^RK73([BHZ])([123][A-Z])[A-Z]{1,4}?([0-9][0-9R]{1,3}|R[0-9]{2,3})?([BDFGJ])?$", koa},
    {u"^ERJ-?(XG|1G|1R|1T|12Z|12|14|2|3|6|8)([A-Z]{1,3}?)([BDFGJ])?([0-9][0-9R]{2,3}|R[0-9]{2,"
     u"3})([A-Z])$",
     panasonic},
    {u"^CRCW([0-9]{4})([0-9RKMG]{3,5}?)([BDFGJZ])[A-Z][A-Z0-9]{2,4}$", vishay},
    {u"^([0-9]{4})[SW][A-Z0-9]([BDFGJ])([0-9RKM]{4})T[0-9A-Z]{1,3}$", uniOhm},
}};

} // namespace

std::optional<PartNumberReading> ReadPartNumber(QStringView partNumber) {
  static const std::array<QRegularExpression, Families.size()> patterns = [] {
    std::array<QRegularExpression, Families.size()> compiled;
    for (std::size_t i = 0; i < Families.size(); ++i)
      compiled[i] = QRegularExpression(Families[i].pattern.toString());
    return compiled;
  }();
  QString plain = partNumber.toString().normalized(QString::NormalizationForm_KC).toUpper();
  plain.remove(u' ');
  if (plain.size() < 8 || plain.size() > 40)
    return std::nullopt;
  for (std::size_t i = 0; i < Families.size(); ++i)
    if (const QRegularExpressionMatch match = patterns[i].match(plain); match.hasMatch())
      if (std::optional<PartNumberReading> found = Families[i].read(match))
        return found;
  return std::nullopt;
}

} // namespace partslist
