/*
 * Splits a parts-list line into words and reads the first as the resistance, joined with a unit
 * standing apart. Each later word must fill a still empty tolerance, package or power; the first
 * that cannot ends the reading without parts.
 */
#include "marking/PartsText.h"

#include "marking/MarkingTolerance.h"

#include <QRegularExpression>

#include <algorithm>

namespace marking {

namespace {

bool isPackage(const QString &word) {
  return std::find(PackageNames.begin(), PackageNames.end(), word) != PackageNames.end();
}

// «125mW», «0.25W», «1/4W», «2W»
bool isPower(const QString &word) {
  static const QRegularExpression power(
      QStringLiteral("^([0-9]+(\\.[0-9]+)?|[0-9]+/[0-9]+)[mk]?W$"),
      QRegularExpression::CaseInsensitiveOption);
  return power.match(word).hasMatch();
}

bool isTolerance(const QString &word) {
  return word.contains(u'%') || word.startsWith(u'±');
}

} // namespace

PartsTextReading ReadPartsText(QStringView text) {
  static const QRegularExpression spaces(QStringLiteral("\\s+"));
  const QStringList words =
      text.toString().normalized(QString::NormalizationForm_KC).split(spaces, Qt::SkipEmptyParts);
  PartsTextReading reading;
  if (words.isEmpty())
    return reading;
  // «2.2 MΩ», «470 ohm»: a unit after a number of its own.
  qsizetype next = 1;
  ResistanceReading value = ReadResistance(words[0]);
  // «2.2» alone already reads as 2.2 Ω, so the joined «2.2MΩ» must win. In «10K 0603» the digit
  // prevents joining. If joining yields no value, the second word stays for the loop.
  if (words.size() > 1 && !words[1].front().isDigit() && !isTolerance(words[1])) {
    const ResistanceReading joined = ReadResistance(words[0] + words[1]);
    if (joined.value) {
      value = joined;
      next = 2;
    }
  }
  if (!value.value) {
    reading.fault = value.fault;
    return reading;
  }
  PartsText parts{*value.value, std::nullopt, {}, {}};
  for (; next < words.size(); ++next) {
    const QString &word = words[next];
    // A malformed or second tolerance falls through to unknownWord; a failed parse leaves
    // parts.tolerance empty.
    if (isTolerance(word) && !parts.tolerance && (parts.tolerance = ParseTolerance(word)))
      continue;
    if (isPackage(word) && parts.package.isEmpty()) {
      parts.package = word;
      continue;
    }
    if (isPower(word) && parts.power.isEmpty()) {
      parts.power = word;
      continue;
    }
    reading.unknownWord = word;
    return reading;
  }
  // Set only once every word has found its place, so a caller never gets partial parts.
  reading.parts = parts;
  return reading;
}

} // namespace marking
