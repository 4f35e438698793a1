/*
 * Checks the reading of resistances and tolerances from text, and the decimal arithmetic on them.
 * ParseResistance gives a value or nothing, while ReadResistance also tells why a text is refused.
 * Results are mostly compared as the text DecimalText makes of them, so the expected figures are
 * exact and no binary rounding can hide a difference.
 */
#include "marking/Decimal.h"
#include "marking/MarkingTolerance.h"
#include "marking/ResistanceText.h"

#include <QTest>

// Lets the fault be a column type of the rows below.
Q_DECLARE_METATYPE(marking::ResistanceFault)

class TestResistanceText : public QObject {
  Q_OBJECT

private slots:
  void parse_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("ohms"); // empty: not a value
    // clang-format off
    QTest::newRow("plain") << "4700" << "4700";
    QTest::newRow("fraction") << "0.47" << "0.47";
    QTest::newRow("leading zeros") << "004700" << "4700";
    QTest::newRow("k") << "4.7k" << "4700";
    QTest::newRow("K") << "4.7K" << "4700";
    QTest::newRow("kΩ") << "4.7kΩ" << "4700";
    QTest::newRow("space and Ω") << "4.7 kΩ" << "4700";
    // U+2126 is a character of its own beside the Greek capital omega; both are taken as the unit.
    QTest::newRow("ohm sign") << "4.7k\u2126" << "4700";
    QTest::newRow("full width") << "4.7ＫΩ" << "4700";
    QTest::newRow("full-width digits") << "４７００" << "4700";
    QTest::newRow("ohms") << "470 ohms" << "470";
    QTest::newRow("M") << "4.7M" << "4700000";
    // Case matters for this letter, small m for thousandths and capital M for millions, whereas k
    // and K mean the same.
    QTest::newRow("milli") << "10m" << "0.01";
    QTest::newRow("G") << "1G" << "1000000000";
    QTest::newRow("47K") << "47K" << "47000";
    // A letter between digits is both the point and the prefix: 4K7 is 4.7 × 1000.
    QTest::newRow("4K7") << "4K7" << "4700";
    QTest::newRow("4k7") << "4k7" << "4700";
    // R is a point without a prefix, and may come first.
    QTest::newRow("R47") << "R47" << "0.47";
    QTest::newRow("2M2") << "2M2" << "2200000";
    QTest::newRow("1G0") << "1G0" << "1000000000";
    QTest::newRow("47R") << "47R" << "47";
    QTest::newRow("fifteen figures") << "123456789012345" << "123456789012345";
    // Nineteen digits but a single figure: trailing zeros go into the exponent and do not count
    // towards the fifteen allowed.
    QTest::newRow("trailing zeros beyond fifteen") << "1000000000000000000" << "1000000000000000000";
    QTest::newRow("zero") << "0" << "0";
    QTest::newRow("sixteen figures") << "1234567890123456" << "";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("only a unit") << "kΩ" << "";
    QTest::newRow("negative") << "-47" << "";
    QTest::newRow("two points") << "4.7.1" << "";
    // The K inside has already given the prefix, so a second one is refused.
    QTest::newRow("prefix and letter code") << "4K7k" << "";
    QTest::newRow("point in a letter code") << "4.K7" << "";
    QTest::newRow("words") << "abc" << "";
    QTest::newRow("lone point") << "." << "";
    QTest::newRow("exponent") << "4.7e3" << "4700";
    QTest::newRow("exponent, capital") << "4.7E3" << "4700";
    QTest::newRow("exponent, integer") << "1e3" << "1000";
    QTest::newRow("exponent, negative") << "47e-3" << "0.047";
    QTest::newRow("exponent, plus and Ω") << "2.2e+6 Ω" << "2200000";
    // Leading zeros of the exponent do not count: 010 is 10.
    QTest::newRow("exponent of three digits") << "1e010" << "10000000000";
    // This and the next row are the last powers of ten accepted at either end; 1e30 and 1e-32 are
    // refused in the fault rows.
    QTest::newRow("thirty digits before the point") << "1e29" << "100000000000000000000000000000";
    QTest::newRow("thirty zeros after the point") << "1e-31" << "0.0000000000000000000000000000001";
    QTest::newRow("exponent without digits") << "4.7e" << "";
    QTest::newRow("exponent, no mantissa") << "e3" << "";
    // An exponent and a prefix would scale the value twice, so a text may have one of them only.
    QTest::newRow("exponent and prefix") << "4.7e3k" << "";
    // clang-format on
  }
  void parse() {
    QFETCH(QString, text);
    QFETCH(QString, ohms);
    const std::optional<marking::Decimal> value = marking::ParseResistance(text);
    // A refused text becomes a null QString, which compares equal to the row's empty one.
    QCOMPARE(value ? marking::DecimalText(*value) : QString(), ohms);
  }

  // Why a text is no resistance.
  void fault_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<marking::ResistanceFault>("fault");
    using Fault = marking::ResistanceFault;
    // clang-format off
    QTest::newRow("words") << "abc" << Fault::NotAValue;
    QTest::newRow("negative") << "-4.7k" << Fault::Negative;
    QTest::newRow("negative, minus sign") << "\u22124.7k" << Fault::Negative;
    QTest::newRow("negative, full width") << "－１" << Fault::Negative;
    // The minus counts as the fault only when what follows it is a value.
    QTest::newRow("minus and words") << "-abc" << Fault::NotAValue;
    // Has fewer digits than 1e29, which is accepted, but all are figures, far beyond the fifteen
    // allowed.
    QTest::newRow("twenty-nine nines") << "99999999999999999999999999999" << Fault::TooLarge;
    QTest::newRow("huge exponent") << "1e40" << Fault::TooLarge;
    QTest::newRow("exponent of three digits") << "1e100" << Fault::TooLarge;
    QTest::newRow("thirty-one zeros after the point") << "1e-32" << Fault::TooSmall;
    QTest::newRow("thirty-one digits before the point") << "1e30" << Fault::TooLarge;
    // With too many figures, the digits before the point decide the fault: fifteen there could
    // stay if the fraction were shortened, so this is TooManyFigures, while sixteen there are
    // TooLarge.
    QTest::newRow("sixteen figures, fifteen before the point") << "123456789012345.6" << Fault::TooManyFigures;
    QTest::newRow("sixteen figures before the point") << "1234567890123456" << Fault::TooLarge;
    QTest::newRow("tiny exponent") << "1e-40" << Fault::TooSmall;
    QTest::newRow("sixteen figures") << "1.234567890123456" << Fault::TooManyFigures;
    // clang-format on
  }
  void fault() {
    QFETCH(QString, text);
    QFETCH(marking::ResistanceFault, fault);
    const marking::ResistanceReading reading = marking::ReadResistance(text);
    QVERIFY(!reading.value);
    QCOMPARE(reading.fault, fault);
  }

  void tolerance_data() {
    QTest::addColumn<QString>("text");
    // In hundredths of a per cent: 0.25 gives 25, with or without the sign.
    QTest::addColumn<int>("tolerance"); // -1: none
    QTest::newRow("5%") << "5%" << 500;
    QTest::newRow("±1 %") << "±1 %" << 100;
    QTest::newRow("plus sign") << "+5%" << 500;
    QTest::newRow("full width") << "±５％" << 500;
    QTest::newRow("0.25") << "0.25" << 25;
    QTest::newRow("0.010") << "0.010%" << 1;
    QTest::newRow("letter") << "J" << 500;
    QTest::newRow("lower-case letter") << "f" << 100;
    QTest::newRow("20") << "20" << 2000;
    // A well-formed number is not enough; it has to be a tolerance that markings use.
    QTest::newRow("3 % is no marking's") << "3%" << -1;
    // A tenth of the smallest unit, so no whole number of hundredths can stand for it.
    QTest::newRow("0.001") << "0.001" << -1;
    QTest::newRow("words") << "five" << -1;
    QTest::newRow("empty") << "" << -1;
  }
  void tolerance() {
    QFETCH(QString, text);
    QFETCH(int, tolerance);
    QCOMPARE(marking::ParseTolerance(text),
             tolerance < 0 ? std::nullopt : std::optional<int>(tolerance));
  }

  void range_data() {
    QTest::addColumn<qint64>("significand");
    QTest::addColumn<int>("exponent");
    QTest::addColumn<int>("tolerance");
    QTest::addColumn<QString>("lowest");
    QTest::addColumn<QString>("highest");
    // clang-format off
    QTest::newRow("4.7 kΩ ±5 %") << qint64(47) << 2 << 500 << "4465" << "4935";
    // 0.01 % of 1000 is 0.1, so the limits need more figures than the value has.
    QTest::newRow("1 kΩ ±0.01 %") << qint64(1) << 3 << 1 << "999.9" << "1000.1";
    // A fifth of 0.047 is 0.0094, taken off for 0.0376 and added for 0.0564.
    QTest::newRow("0.047 Ω ±20 %") << qint64(47) << -3 << 2000 << "0.0376" << "0.0564";
    // clang-format on
  }
  void range() {
    QFETCH(qint64, significand);
    QFETCH(int, exponent);
    QFETCH(int, tolerance);
    QFETCH(QString, lowest);
    QFETCH(QString, highest);
    const marking::Decimal value = marking::MakeDecimal(significand, exponent);
    QCOMPARE(marking::DecimalText(marking::LowestWithin(value, tolerance)), lowest);
    QCOMPARE(marking::DecimalText(marking::HighestWithin(value, tolerance)), highest);
  }

  void compare_data() {
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("order");
    // clang-format off
    QTest::newRow("equal, other spelling") << "4.70k" << "4700" << 0;
    // 999 has the larger figures but the lower power, so the figures alone must not decide.
    QTest::newRow("by leading power") << "999" << "1k" << -1;
    QTest::newRow("same power") << "4.75k" << "4.7k" << 1;
    // Zero has no leading power to compare by, yet has to come before the smallest positive value.
    QTest::newRow("zero") << "0" << "0.001" << -1;
    // Twenty-one powers of ten apart: bringing both to the same exponent would need 10^21, more
    // than 64 bits hold.
    QTest::newRow("far apart") << "1000000000000000000" << "0.001" << 1;
    // clang-format on
  }
  void compare() {
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, order);
    // The result has to be exactly -1, 0 or 1, not just of the right sign. Both texts are
    // dereferenced unchecked, so the rows must hold valid values.
    QCOMPARE(marking::Compare(*marking::ParseResistance(a), *marking::ParseResistance(b)), order);
  }
};

QTEST_GUILESS_MAIN(TestResistanceText)
#include "tst_resistancetext.moc"
