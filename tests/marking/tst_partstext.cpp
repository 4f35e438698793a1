/*
 * Checks how ReadPartsText takes a line of a parts list apart. Summary folds each result, read or
 * refused, into one string, so a row is just an input and the string expected. A success lists its
 * four fields in a fixed order, whatever order the input had.
 */
#include "marking/Decimal.h"
#include "marking/PartsText.h"

#include <QTest>

namespace {

// A reading as one line: «ohms tolerance package power» with «-» for a
// field that is not there, or «unknown WORD», or «fault N».
QString Summary(const marking::PartsTextReading &reading) {
  if (!reading.parts) {
    // The word is looked at first; the fault's number is printed only when no word is named.
    if (!reading.unknownWord.isEmpty())
      return QStringLiteral("unknown ") + reading.unknownWord;
    return QStringLiteral("fault %1").arg(int(reading.fault));
  }
  const marking::PartsText &parts = *reading.parts;
  // Package and power are plain strings whose emptiness means absent, unlike the tolerance, which
  // is an optional.
  const auto orDash = [](const QString &text) {
    return text.isEmpty() ? QStringLiteral("-") : text;
  };
  return QStringList{marking::DecimalText(parts.value),
                     parts.tolerance ? QString::number(*parts.tolerance) : QStringLiteral("-"),
                     orDash(parts.package), orDash(parts.power)}
      .join(u' ');
}

} // namespace

// A value as parts lists write it: each of tolerance, package and power at
// most once, in any order, and any other word named.
class TestPartsText : public QObject {
  Q_OBJECT

private slots:
  void read_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("summary");
    // Taken from the enum instead of written as numbers, so the rows stay right if its order
    // changes.
    const int notAValue = int(marking::ResistanceFault::NotAValue);
    const int negative = int(marking::ResistanceFault::Negative);
    // clang-format off
    QTest::newRow("value alone") << "4k7" << "4700 - - -";
    QTest::newRow("size and tolerance") << "4k7 0603 1%" << "4700 100 0603 -";
    // The fields come out in Summary's order, and ±5% as 500 hundredths.
    QTest::newRow("any order") << "1k 125mW 0805 ±5%" << "1000 500 0805 125mW";
    QTest::newRow("fraction of a watt") << "10K 1/4W ±1%" << "10000 100 - 1/4W";
    QTest::newRow("decimal watt") << "10K 0.25W" << "10000 - - 0.25W";
    QTest::newRow("kilowatt, lower case") << "10 1kw" << "10 - - 1kw";
    QTest::newRow("millimetre size") << "22 1608" << "22 - 1608 -";
    QTest::newRow("smallest size") << "22 01005" << "22 - 01005 -";
    // A unit after a space still belongs to the value and is not reported as an unknown word.
    QTest::newRow("unit apart") << "2.2 MΩ" << "2200000 - - -";
    QTest::newRow("unit apart, then size") << "470 ohm 0402" << "470 - 0402 -";
    QTest::newRow("tolerance after a number") << "470 5%" << "470 500 - -";
    QTest::newRow("full width") << "４ｋ７　０６０３　１％" << "4700 100 0603 -";
    QTest::newRow("spaces around") << "  4k7   0603  " << "4700 - 0603 -";
    QTest::newRow("second size") << "4k7 0603 0805" << "unknown 0805";
    // A repeat is refused even when it agrees with the first; the word named is the one that came
    // too late.
    QTest::newRow("same size twice") << "4k7 0603 0603" << "unknown 0603";
    QTest::newRow("second tolerance") << "4k7 1% 5%" << "unknown 5%";
    QTest::newRow("second power") << "4k7 1W 2W" << "unknown 2W";
    QTest::newRow("no marking's tolerance") << "4k7 3%" << "unknown 3%";
    QTest::newRow("unknown size") << "4k7 0604" << "unknown 0604";
    QTest::newRow("watt without number") << "4k7 W" << "unknown W";
    QTest::newRow("a colour") << "4k7 0603 blue" << "unknown blue";
    // One value is allowed, so the second is an unknown word like any other.
    QTest::newRow("two values") << "4k7 5k" << "unknown 5k";
    QTest::newRow("empty") << "" << QStringLiteral("fault %1").arg(notAValue);
    // When the value itself does not read, its fault is given, although the size after it is a
    // known one.
    QTest::newRow("words") << "abc 0603" << QStringLiteral("fault %1").arg(notAValue);
    QTest::newRow("negative") << "-4k7 0603" << QStringLiteral("fault %1").arg(negative);
    // clang-format on
  }
  void read() {
    QFETCH(QString, text);
    QFETCH(QString, summary);
    QCOMPARE(Summary(marking::ReadPartsText(text)), summary);
  }
};

QTEST_GUILESS_MAIN(TestPartsText)
#include "tst_partstext.moc"
