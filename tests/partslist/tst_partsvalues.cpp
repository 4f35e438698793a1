// The cells of a parts list one by one: values as BOMs write them, sizes,
// designators, part numbers and the kinds of part that are no resistors.

#include "partslist/BomValue.h"
#include "partslist/Designators.h"
#include "partslist/LineCutter.h"
#include "partslist/PartLine.h"
#include "partslist/PartNumbers.h"
#include "partslist/PartsList.h"
#include "partslist/Records.h"

#include "marking/Decimal.h"

#include <QtTest>

using namespace partslist;

namespace {

// Folds the two outcomes of a reading into one string, so a single table column can expect either
// a number or a reason; the leading '?' keeps them apart. When ohms is empty, unread is
// dereferenced without a check, so a BomValue has to carry one of the two.
QString ohmsOf(const BomValue &value) {
  if (value.ohms)
    return marking::DecimalText(*value.ohms);
  return u'?' + NameOf(*value.unread).key.toString();
}

// The tolerance is an integer in hundredths of a percent: 500 comes out as "5" and 10 as "0.1". No
// tolerance gives a null QString, which compares equal to the "" in the tables.
QString toleranceOf(std::optional<int> tolerance) {
  return tolerance ? marking::DecimalText(marking::MakeDecimal(*tolerance, -2)) : QString();
}

} // namespace

// Qt Test finds the private slots through the meta-object and runs them in the order declared,
// calling the slot of the same name plus _data first to fill the table. A misspelt _data name
// still compiles, but its test then has no rows and QFETCH fails.
class TestPartsValues : public QObject {
  Q_OBJECT

private slots:
  void valuesAsBomsWriteThem_data();
  void valuesAsBomsWriteThem();
  void leftOffMarks_data();
  void leftOffMarks();
  void sizesOfFootprints_data();
  void sizesOfFootprints();
  void designatorLists_data();
  void designatorLists();
  void partNumbers_data();
  void partNumbers();
  void whichLinesAreResistors_data();
  void whichLinesAreResistors();
  void longLinesAreReportedNotKept();
  void separatorsAreSniffed_data();
  void separatorsAreSniffed();
};

// The column names and types must match the QFETCH lines of the test, and a row streams its five
// cells in this order. An empty tolerance, package or power means that nothing of the kind may be
// reported, so those cells also guard against false finds.
void TestPartsValues::valuesAsBomsWriteThem_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("ohms");
  QTest::addColumn<QString>("tolerance");
  QTest::addColumn<QString>("package");
  QTest::addColumn<QString>("power");
  // The rows that public BOM tools agree on.
  QTest::newRow("1k5") << "1k5"
                       << "1500"
                       << ""
                       << ""
                       << "";
  QTest::newRow("2R7") << "2R7"
                       << "2.7"
                       << ""
                       << ""
                       << "";
  QTest::newRow("1M1 ohms") << "1M1 ohms"
                            << "1100000"
                            << ""
                            << ""
                            << "";
  // The case of the m carries the meaning: 1 mOhm is 0.001 and 1 MOhm in the next row is 1000000,
  // a factor of 10^9. The k is free of this, as 4k7 and 4K7 both give 4700, so folding the case of
  // the whole text would break this row.
  QTest::newRow("1 mOhm") << "1 mOhm"
                          << "0.001"
                          << ""
                          << ""
                          << "";
  QTest::newRow("1 MOhm") << "1 MOhm"
                          << "1000000"
                          << ""
                          << ""
                          << "";
  QTest::newRow("1k 0805 5% 100mW") << "1k 0805 5% 100mW"
                                    << "1000"
                                    << "5"
                                    << "0805"
                                    << "100mW";
  // A zero is a value and not a missing one. The power stays as the text gives it, 1/8W, and is
  // not worked out to 0.125W.
  QTest::newRow("0 ohm 0201 1/8W") << "0 ohm 0201 1/8W"
                                   << "0"
                                   << ""
                                   << "0201"
                                   << "1/8W";
  // The word and the size are both understood, and what remains holds no value, so the reason is
  // empty and not not_a_value. The size is still reported beside the failed reading.
  QTest::newRow("resistor 0603") << "resistor 0603"
                                 << "?empty"
                                 << ""
                                 << "0603"
                                 << "";
  // The forms BOMs write.
  QTest::newRow("4k7") << "4k7"
                       << "4700"
                       << ""
                       << ""
                       << "";
  QTest::newRow("4K7") << "4K7"
                       << "4700"
                       << ""
                       << ""
                       << "";
  QTest::newRow("4.7k") << "4.7k"
                        << "4700"
                        << ""
                        << ""
                        << "";
  // A comma between digits is a decimal point here, so 4,7 is one number and not a list of two.
  QTest::newRow("4,7 kΩ") << "4,7 kΩ"
                          << "4700"
                          << ""
                          << ""
                          << "";
  QTest::newRow("10kΩ") << "10kΩ"
                        << "10000"
                        << ""
                        << ""
                        << "";
  QTest::newRow("100R") << "100R"
                        << "100"
                        << ""
                        << ""
                        << "";
  // The R stands where the decimal point would be, even with no digit before it: R47 is 0.47, 2R7
  // is 2.7 and 100R is plain 100.
  QTest::newRow("R47") << "R47"
                       << "0.47"
                       << ""
                       << ""
                       << "";
  QTest::newRow("1R0") << "1R0"
                       << "1"
                       << ""
                       << ""
                       << "";
  QTest::newRow("0R") << "0R"
                      << "0"
                      << ""
                      << ""
                      << "";
  QTest::newRow("0") << "0"
                     << "0"
                     << ""
                     << ""
                     << "";
  // A lone small m scales by a thousandth, 100 x 0.001 = 0.1, and must not be taken for mega.
  QTest::newRow("100m is milliohms") << "100m"
                                     << "0.1"
                                     << ""
                                     << ""
                                     << "";
  QTest::newRow("10 Kohm") << "10 Kohm"
                           << "10000"
                           << ""
                           << ""
                           << "";
  QTest::newRow("5.6Mohms") << "5.6Mohms"
                            << "5600000"
                            << ""
                            << ""
                            << "";
  // An underscore parts the value from the size just as a space does.
  QTest::newRow("100Ω_0402") << "100Ω_0402"
                             << "100"
                             << ""
                             << "0402"
                             << "";
  QTest::newRow("402K 1% 1/10W 0603") << "402K 1% 1/10W 0603"
                                      << "402000"
                                      << "1"
                                      << "0603"
                                      << "1/10W";
  // The single character ¼ is spelled out as 1/4 in the power, and the words about the material do
  // not make the value unreadable.
  QTest::newRow("3k3 ¼W carbon film") << "3k3 ¼W carbon film"
                                      << "3300"
                                      << ""
                                      << ""
                                      << "1/4W";
  // Full-width digits, letters, slash and point have to be folded to their plain forms first.
  // There is no space either, so the power must end at its W for 4.7kΩ to be seen as the value.
  QTest::newRow("full width") << "１／４Ｗ４．７ｋΩ"
                              << "4700"
                              << ""
                              << ""
                              << "1/4W";
  QTest::newRow("±0.1% thin film") << "49.9k ±0.1% 0402"
                                   << "49900"
                                   << "0.1"
                                   << "0402"
                                   << "";
  // A metric size is reported by its inch name: 1608 becomes 0603. With 10k already there as the
  // value, the four digits are not a second value.
  QTest::newRow("metric size in the value") << "10k 1608"
                                            << "10000"
                                            << ""
                                            << "0603"
                                            << "";
  // With nothing else in the cell the same kind of number is the resistance, 1206 ohms, and the
  // package stays empty. What four digits mean therefore depends on what stands beside them.
  QTest::newRow("a size alone is a value") << "1206"
                                           << "1206"
                                           << ""
                                           << ""
                                           << "";
  // Kept with their reasons.
  QTest::newRow("330/1k") << "330/1k"
                          << "?alternatives"
                          << ""
                          << ""
                          << "";
  // A span has no single resistance, so neither end is picked. The dash must not turn the 50 into
  // a negative number either.
  QTest::newRow("20-50 ohm") << "20-50 ohm"
                             << "?range"
                             << ""
                             << ""
                             << "";
  QTest::newRow("empty") << ""
                         << "?empty"
                         << ""
                         << ""
                         << "";
  // Two readable values are reported as alternatives and the first one is not quietly taken, the
  // same outcome as for 330/1k.
  QTest::newRow("two values") << "10k 22k"
                              << "?alternatives"
                              << ""
                              << ""
                              << "";
  QTest::newRow("text") << "see note"
                        << "?not_a_value"
                        << ""
                        << ""
                        << "";
  // A slash between the value and its tolerance, size or power.
  QTest::newRow("10K/1%/0603") << "10K/1%/0603"
                               << "10000"
                               << "1"
                               << "0603"
                               << "";
  QTest::newRow("4.7k/0.1W") << "4.7k/0.1W"
                             << "4700"
                             << ""
                             << ""
                             << "0.1W";
  // A slash followed by a size parts two fields, while the slash in 330/1k joins two values. It is
  // the text after the slash that decides.
  QTest::newRow("10k/0805") << "10k/0805"
                            << "10000"
                            << ""
                            << "0805"
                            << "";
  // The tolerance's letter after the value, as Japanese lists write it.
  QTest::newRow("4.7kΩ J") << "4.7kΩ J"
                           << "4700"
                           << "5"
                           << ""
                           << "";
  // The letters stand for tolerances, F for 1% and J for 5%, and they count as such when they
  // follow the value.
  QTest::newRow("10k F 0603") << "10k F 0603"
                              << "10000"
                              << "1"
                              << "0603"
                              << "";
  QTest::newRow("4.7KΩ(J)") << "4.7KΩ(J)"
                            << "4700"
                            << "5"
                            << ""
                            << "";
  // In front of the value the same letter is no tolerance, yet it does not spoil the reading of
  // 10k.
  QTest::newRow("a letter before the value") << "J 10k"
                                             << "10000"
                                             << ""
                                             << ""
                                             << "";
  // The minus sign is noticed and refused. Dropping it would turn a faulty cell into a plausible
  // 10000.
  QTest::newRow("negative") << "-10k"
                            << "?out_of_range"
                            << ""
                            << ""
                            << "";
  // A value garbled by a wrong encoding is not taken for the quantity or
  // another number beside it; ratings and sizes beside a value are no garble.
  QTest::newRow("garbled value beside a number") << "4.7kx 1608 4"
                                                 << "?not_a_value"
                                                 << ""
                                                 << "0603"
                                                 << "";
  // The readable start 4.7k is not enough when stray characters cling to it. The size is a
  // separate word and is still reported.
  QTest::newRow("garbled unit") << "4.7k\u0192\u00b6 0603"
                                << "?not_a_value"
                                << ""
                                << "0603"
                                << "";
  QTest::newRow("rated voltage and TCR") << "10k 1% 0603 75V 100ppm"
                                         << "10000"
                                         << "1"
                                         << "0603"
                                         << "";
}

// The reading is checked part by part, and QCOMPARE leaves the function at its first mismatch, so
// a wrong ohms value hides later faults of that row. The last check makes these rows double as
// proof that ordinary words and units do not set the dnp mark.
void TestPartsValues::valuesAsBomsWriteThem() {
  QFETCH(QString, text);
  QFETCH(QString, ohms);
  QFETCH(QString, tolerance);
  QFETCH(QString, package);
  QFETCH(QString, power);
  const BomValue value = ReadBomValue(text);
  QCOMPARE(ohmsOf(value), ohms);
  QCOMPARE(toleranceOf(value.tolerance), tolerance);
  QCOMPARE(value.package, package);
  QCOMPARE(value.power, power);
  QVERIFY(!value.dnp);
}

// The mark and the value are independent results: a part that is left off keeps its resistance
// when the cell has one.
void TestPartsValues::leftOffMarks_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<bool>("dnp");
  QTest::addColumn<QString>("ohms");
  QTest::newRow("DNP beside the value") << "10k DNP" << true << "10000";
  // The mark itself does not count as unreadable text, so a cell with nothing else reads as empty
  // and not as not_a_value.
  QTest::newRow("DNP alone") << "DNP" << true << "?empty";
  QTest::newRow("do not populate") << "4k7 Do not populate" << true << "4700";
  QTest::newRow("not fitted") << "1k (not fitted)" << true << "1000";
  QTest::newRow("German n.b.") << "n.b. 2k2" << true << "2200";
  QTest::newRow("Japanese") << "10k 未実装" << true << "10000";
  QTest::newRow("NC alone") << "NC" << true << "?empty";
  // NC has to be a word of its own. Matching it inside NCP would drop a part that is meant to be
  // fitted.
  QTest::newRow("NC inside a word") << "10k NCP" << false << "10000";
  QTest::newRow("fitted") << "10k" << false << "10000";
}

void TestPartsValues::leftOffMarks() {
  QFETCH(QString, text);
  QFETCH(bool, dnp);
  QFETCH(QString, ohms);
  const BomValue value = ReadBomValue(text);
  QCOMPARE(value.dnp, dnp);
  QCOMPARE(ohmsOf(value), ohms);
}

// Expected packages are inch sizes, "THT" for parts with leads, or an empty string when the
// footprint gives no size.
void TestPartsValues::sizesOfFootprints_data() {
  QTest::addColumn<QString>("footprint");
  QTest::addColumn<QString>("package");
  QTest::newRow("KiCad SMD") << "Resistor_SMD:R_0603_1608Metric"
                             << "0603";
  // 0603 is a metric size here and also a valid inch size. The inch size 0201 has to win, or the
  // part would be reported as one of a larger size.
  QTest::newRow("KiCad 0201") << "R_0201_0603Metric"
                              << "0201";
  QTest::newRow("metric alone") << "1608"
                                << "0603";
  QTest::newRow("metric 3216") << "3216"
                               << "1206";
  QTest::newRow("Eagle") << "R0805"
                         << "0805";
  QTest::newRow("JLCPCB") << "0402"
                          << "0402";
  QTest::newRow("KiCad axial") << "Resistor_THT:R_Axial_DIN0207_L6.3mm_D2.5mm_P10.16mm_Horizontal"
                               << "THT";
  // 0207 has four digits like a chip size but belongs to a part with leads, so the axial forms
  // must not end up in the chip sizes.
  QTest::newRow("Eagle axial") << "0207/10"
                               << "THT";
  QTest::newRow("EasyEDA axial") << "AXIAL-0.4"
                                 << "THT";
  // The count before the x is not part of the size: 4x0603 is four elements of size 0603.
  QTest::newRow("array") << "R_Array_Convex_4x0603"
                         << "0603";
  QTest::newRow("none") << "SOT-23"
                        << "";
  QTest::newRow("empty") << ""
                         << "";
}

void TestPartsValues::sizesOfFootprints() {
  QFETCH(QString, footprint);
  QFETCH(QString, package);
  QCOMPARE(PackageOf(footprint), package);
}

// An empty list stands for a cell that must be refused as a whole, for which ParseDesignatorList
// returns no value at all.
void TestPartsValues::designatorLists_data() {
  QTest::addColumn<QString>("cell");
  QTest::addColumn<QStringList>("designators");
  QTest::newRow("commas") << "R1,R2" << QStringList{"R1", "R2"};
  QTest::newRow("spaces") << "R1 R2 " << QStringList{"R1", "R2"};
  QTest::newRow("semicolons") << "R1;R2" << QStringList{"R1", "R2"};
  // The bare end takes over the prefix of the start, and both ends belong to the range: 24 to 31
  // makes eight names.
  QTest::newRow("range, bare end")
      << "R24-31" << QStringList{"R24", "R25", "R26", "R27", "R28", "R29", "R30", "R31"};
  QTest::newRow("range, named end") << "R59-R62" << QStringList{"R59", "R60", "R61", "R62"};
  QTest::newRow("en dash") << "R1–R3" << QStringList{"R1", "R2", "R3"};
  QTest::newRow("dash apart") << "R1 - R3" << QStringList{"R1", "R2", "R3"};
  // A bare number borrows the prefix of the designator before it. The lone 12 further down has
  // nothing to borrow from and is refused.
  QTest::newRow("shorthand") << "R5,6,7" << QStringList{"R5", "R6", "R7"};
  QTest::newRow("lower case") << "r1, rn2" << QStringList{"R1", "RN2"};
  QTest::newRow("suffix") << "R12A" << QStringList{"R12A"};
  QTest::newRow("value") << "4k7" << QStringList{};
  QTest::newRow("number") << "12" << QStringList{};
  QTest::newRow("footprint") << "R_0603" << QStringList{};
  // A range running downwards refuses the cell; it is neither swapped round nor cut to its first
  // name.
  QTest::newRow("backwards range") << "R9-R3" << QStringList{};
  // A short cell can ask for a hundred million names, so the size of a range has to be limited
  // rather than expanded on trust.
  QTest::newRow("huge range") << "R1-R99999999" << QStringList{};
  QTest::newRow("word") << "Resistors" << QStringList{};
  // Runs packed before the last one, with gaps and lengths of several bytes.
  QTest::newRow("far apart, back and forth")
      << "R1 R300 R70000 R5 RN2" << QStringList{"R1", "R300", "R70000", "R5", "RN2"};
  // The expected names are built in a loop, as 200 of them would be unreadable in the table.
  QStringList longRun;
  for (int number = 1; number <= 200; ++number)
    longRun.append(QStringLiteral("R%1").arg(number));
  // The parentheses matter: without them "R1000" would be streamed into the row as a further cell
  // instead of being appended to the list.
  QTest::newRow("long run, then another") << "R1-R200, R1000" << (longRun << "R1000");
}

// Whether the cell parsed at all is compared first, so the early return is reached just for rows
// that expect a refusal. After that list() must give the names in the order of the cell, count()
// must agree with it, and contains() must find names in lower case too.
void TestPartsValues::designatorLists() {
  QFETCH(QString, cell);
  QFETCH(QStringList, designators);
  const std::optional<Designators> parsed = ParseDesignatorList(cell);
  QCOMPARE(parsed.has_value(), !designators.isEmpty());
  if (!parsed)
    return;
  QCOMPARE(parsed->list(), designators);
  QCOMPARE(parsed->count(), qint64(designators.size()));
  for (const QString &designator : designators)
    QVERIFY(parsed->contains(designator.toLower()));
}

// An empty family marks a number that must not be recognised, and its other cells are then not
// looked at. In the recognised rows the letter F goes with 1% and J with 5%.
void TestPartsValues::partNumbers_data() {
  QTest::addColumn<QString>("partNumber");
  QTest::addColumn<QString>("family");
  QTest::addColumn<QString>("ohms");
  QTest::addColumn<QString>("tolerance");
  QTest::addColumn<QString>("package");
  QTest::newRow("Yageo 1%") << "RC0603FR-0710KL"
                            << "Yageo RC"
                            << "10000"
                            << "1"
                            << "0603";
  QTest::newRow("Yageo 5% R") << "RC0402JR-074R7L"
                              << "Yageo RC"
                              << "4.7"
                              << "5"
                              << "0402";
  // A jumper reads as 0 ohms, and the J in its number is still reported as 5%. Two other jumpers
  // below carry no such letter and have an empty tolerance.
  QTest::newRow("Yageo jumper") << "RC0805JR-070RL"
                                << "Yageo RC"
                                << "0"
                                << "5"
                                << "0805";
  // Four digits are three figures and a power of ten: 1002 is 100 x 10^2 = 10000. The size is
  // coded as well, 1J for 0603, where the rows below have 2A for 0805 and 1E for 0402.
  QTest::newRow("KOA 4 digits") << "RK73H1JTTD1002F"
                                << "KOA RK73"
                                << "10000"
                                << "1"
                                << "0603";
  // Three digits are two figures and a power of ten: 472 is 47 x 10^2 = 4700. Reading them by the
  // four-digit rule would go wrong, so the two lengths must be told apart.
  QTest::newRow("KOA 3 digits") << "RK73B2ATTD472J"
                                << "KOA RK73"
                                << "4700"
                                << "5"
                                << "0805";
  QTest::newRow("KOA jumper") << "RK73Z1ETTP"
                              << "KOA RK73"
                              << "0"
                              << ""
                              << "0402";
  QTest::newRow("Panasonic 1%") << "ERJ-3EKF1002V"
                                << "Panasonic ERJ"
                                << "10000"
                                << "1"
                                << "0603";
  QTest::newRow("Panasonic 5%") << "ERJ-6GEYJ103V"
                                << "Panasonic ERJ"
                                << "10000"
                                << "5"
                                << "0805";
  // The hyphen after ERJ may be missing. 471 is 47 x 10^1 = 470.
  QTest::newRow("Panasonic 0402") << "ERJ2GEJ471X"
                                  << "Panasonic ERJ"
                                  << "470"
                                  << "5"
                                  << "0402";
  QTest::newRow("Panasonic jumper") << "ERJ-3GEY0R00V"
                                    << "Panasonic ERJ"
                                    << "0"
                                    << ""
                                    << "0603";
  // Size and value run together as 060310K0, so the size has to be cut off after four digits
  // before 10K0 can be read as 10.0 k.
  QTest::newRow("Vishay") << "CRCW060310K0FKEA"
                          << "Vishay CRCW"
                          << "10000"
                          << "1"
                          << "0603";
  QTest::newRow("Vishay R") << "CRCW12064R70JNEA"
                            << "Vishay CRCW"
                            << "4.7"
                            << "5"
                            << "1206";
  QTest::newRow("UniOhm 1%") << "0603WAF1002T5E"
                             << "UniOhm"
                             << "10000"
                             << "1"
                             << "0603";
  // The value is padded to four digits: 0472 is 047 x 10^2 = 4700, the same result that 472 would
  // give.
  QTest::newRow("UniOhm 5%") << "0402WGJ0472TCE"
                             << "UniOhm"
                             << "4700"
                             << "5"
                             << "0402";
  QTest::newRow("Royal Ohm R") << "0805W8F4701T5E"
                               << "UniOhm"
                               << "4700"
                               << "1"
                               << "0805";
  // The 104 inside looks like a resistance code, but without a known family no value may be drawn
  // from it.
  QTest::newRow("a capacitor") << "CL10B104KB8NNNC"
                               << ""
                               << ""
                               << ""
                               << "";
  QTest::newRow("a shop's number") << "C25804"
                                   << ""
                                   << ""
                                   << ""
                                   << "";
}

// An unknown number must give no reading at all rather than a partly filled one. The return after
// that check also protects the dereferences that follow.
void TestPartsValues::partNumbers() {
  QFETCH(QString, partNumber);
  QFETCH(QString, family);
  QFETCH(QString, ohms);
  QFETCH(QString, tolerance);
  QFETCH(QString, package);
  const std::optional<PartNumberReading> reading = ReadPartNumber(partNumber);
  QCOMPARE(reading.has_value(), !family.isEmpty());
  if (!reading)
    return;
  QCOMPARE(reading->family.toString(), family);
  QCOMPARE(marking::DecimalText(reading->ohms), ohms);
  QCOMPARE(toleranceOf(reading->tolerance), tolerance);
  QCOMPARE(reading->package, package);
}

// The cells of a line follow the header that the test puts above it: Reference, Value, Footprint,
// Description.
void TestPartsValues::whichLinesAreResistors_data() {
  QTest::addColumn<QString>("line");
  QTest::addColumn<QString>("reading"); // «resistor», «network» or the skip reason
  QTest::newRow("R") << "R1,10k,R_0603_1608Metric,"
                     << "resistor";
  QTest::newRow("RN") << "RN1,10k,R_Array_Convex_4x0603,"
                      << "network";
  QTest::newRow("capacitor") << "C1,100n,C_0603_1608Metric,"
                             << "capacitor";
  QTest::newRow("inductor") << "L1,10u,L_0805_2012Metric,"
                            << "inductor";
  // 120R would pass for a resistance, so the designator has to outweigh the value here.
  QTest::newRow("ferrite bead 120R") << "FB1,120R,L_0603_1608Metric,"
                                     << "ferrite_bead";
  QTest::newRow("fuse") << "F1,500mA,Fuse_1206_3216Metric,"
                        << "fuse";
  QTest::newRow("thermistor") << "TH1,10k,R_0603_1608Metric,NTC"
                              << "thermistor";
  // Here it is the other way round: the R speaks for a resistor, and the NTC in the value cell
  // overrules it.
  QTest::newRow("R as NTC") << "R9,10k NTC,R_0603_1608Metric,"
                            << "thermistor";
  QTest::newRow("RV") << "RV1,10k,Potentiometer_THT,"
                      << "potentiometer";
  // This line splits into five fields under a header of four; the surplus empty one must not keep
  // it from being read.
  QTest::newRow("VR") << "VR1,10k,,,"
                      << "potentiometer";
  QTest::newRow("POT") << "POT1,10k,,,"
                       << "potentiometer";
  QTest::newRow("3362 trimmer as R") << "R20,10k,Bourns_3362P,"
                                     << "potentiometer";
  QTest::newRow("trimmer as R") << "R21,1k,,Trim pot"
                                << "potentiometer";
  QTest::newRow("light-dependent as R") << "R22,LDR 10k,R_THT,"
                                        << "other_part";
  QTest::newRow("varistor as R") << "R23,275V,,Varistor 14D"
                                 << "other_part";
  QTest::newRow("chip") << "U1,NE555,SOIC-8,"
                        << "other_part";
  // X is no resistor prefix, but the value and the footprint speak for one, so the line is kept.
  QTest::newRow("resistor without R") << "X1,10k,R_0603_1608Metric,"
                                      << "resistor";
  // With an empty designator and no footprint, the word in the description is enough.
  QTest::newRow("no designator, says resistor") << ",10k,,Resistor"
                                                << "resistor";
}

void TestPartsValues::whichLinesAreResistors() {
  QFETCH(QString, line);
  QFETCH(QString, reading);
  // The layout comes from a header and a single part line, and the columns are found by the
  // header's names. Without it the description would be an unnamed cell.
  const QStringList firstLines{QStringLiteral("Reference,Value,Footprint,Description"), line};
  const Layout layout = SniffLayout(firstLines);
  Record record;
  record.line = 2;
  record.fields = SplitLine(line, layout);
  record.text = line;
  // The result is a variant: a PartLine for resistors and networks, a Skipped with its reason for
  // other parts, and anything else means the line was ignored, which none of these rows may be.
  const LineReading read = ReadPartLine(record, layout);
  if (const auto *part = std::get_if<PartLine>(&read))
    QCOMPARE(QString(part->network ? "network" : "resistor"), reading);
  else if (const auto *skipped = std::get_if<Skipped>(&read))
    QCOMPARE(NameOf(skipped->reason).key.toString(), reading);
  else
    QFAIL("the line was ignored");
}

// Checks that an overlong line is reported by its number without being delivered, and that it
// still counts, so the lines after it keep their true numbers.
void TestPartsValues::longLinesAreReportedNotKept() {
  QStringList lines;
  QList<qint64> longLines;
  // Both callbacks capture the lists by reference, so the lists are declared before the cutter and
  // outlive it. The text is copied to a QString inside the callback, and eight characters are
  // enough to recognise a line.
  LineCutter cutter(
      [&](QStringView line, qint64 number) {
        lines.append(QString::number(number) + u':' + line.left(8).toString());
      },
      [&](qint64 number) { longLines.append(number); });
  // A line of a megabyte in pieces of 1000 characters, between short ones
  // whose ends fall across the pieces.
  cutter.feed(u"R1,10k\r");
  const QString piece(1000, u'x');
  cutter.feed(u"\n");
  for (int i = 0; i < 1000; ++i)
    cutter.feed(piece);
  cutter.feed(u"\rR2,4k7\r\nR3,");
  cutter.feed(u"1k");
  cutter.finish();
  QCOMPARE(lines, (QStringList{"1:R1,10k", "3:R2,4k7", "4:R3,1k"}));
  QCOMPARE(longLines, QList<qint64>{2});
}

// An empty header list means that the first line is data and must not be taken for column names.
void TestPartsValues::separatorsAreSniffed_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("splitting"); // the separator, «spaces» or «markdown»
  QTest::addColumn<QStringList>("header");
  QTest::newRow("comma") << "Ref,Value,Footprint\nR1,\"1k, 1%\",0603"
                         << "," << QStringList{"Ref", "Value", "Footprint"};
  // The decimal commas appear in both part lines just as regularly as a separator would, so
  // counting characters in the data alone could mislead. The semicolons also split the header.
  QTest::newRow("semicolon with commas inside") << "Part;Value;Package\nR1;4,7k;0603\nR2;1,5k;0603"
                                                << ";" << QStringList{"Part", "Value", "Package"};
  QTest::newRow("tab") << "Ref\tValue\tPackage name\nR1\t4k7\t0603"
                       << "\t" << QStringList{"Ref", "Value", "Package name"};
  // Columns are parted by runs of spaces, while the single space in "4.7 k" stays inside its cell.
  // Splitting there would give the row four fields instead of three.
  QTest::newRow("runs of spaces") << "Ref    Value     Package\nR1     4.7 k     0603"
                                  << "spaces" << QStringList{"Ref", "Value", "Package"};
  // The outer bars must not produce empty cells at either end, and the line of dashes is neither
  // header nor part.
  QTest::newRow("markdown") << "| Ref | Value |\n|---|---|\n| R1 | 4k7 |"
                            << "markdown" << QStringList{"Ref", "Value"};
  QTest::newRow("German") << "Bauteil;Wert;Gehäuse\nR1;4k7;0603"
                          << ";" << QStringList{"Bauteil", "Wert", "Gehäuse"};
  QTest::newRow("French") << "Repère,Valeur,Boîtier\nR1,4k7,0603"
                          << "," << QStringList{"Repère", "Valeur", "Boîtier"};
  QTest::newRow("Japanese") << "部品番号,定数,形状\nR1,4k7,0603"
                            << "," << QStringList{"部品番号", "定数", "形状"};
  QTest::newRow("no header, semicolons") << "R1;4k7;0603\nR2;10k;0603\nR3;1k;0805"
                                         << ";" << QStringList{};
  // Here single spaces do separate the cells, and there is no header to give the number of
  // columns.
  QTest::newRow("no header, spaces") << "R1 4k7 0603\nR2 10k 0603"
                                     << "spaces" << QStringList{};
}

void TestPartsValues::separatorsAreSniffed() {
  QFETCH(QString, text);
  QFETCH(QString, splitting);
  QFETCH(QStringList, header);
  const Layout layout = SniffLayout(text.split(u'\n'));
  // The splitting mode is asked first, and the separator is used for the name just when the mode
  // is neither Markdown nor Spaces.
  const QString found = layout.splitting == Splitting::Markdown ? QStringLiteral("markdown")
                        : layout.splitting == Splitting::Spaces ? QStringLiteral("spaces")
                                                                : QString(layout.separator);
  QCOMPARE(found, splitting);
  QCOMPARE(layout.header, header);
  // The last line must split into as many cells as the header, which shows that the layout also
  // works for SplitLine, with quotes, decimal commas and inner spaces. The sample texts end
  // without a newline, as last() would otherwise be an empty line.
  if (!header.isEmpty()) {
    const QStringList row = SplitLine(text.split(u'\n').last(), layout);
    QCOMPARE(row.size(), header.size());
  }
}

// Runs the tests under a QCoreApplication, so no display is needed. The moc output is included
// below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestPartsValues)
#include "tst_partsvalues.moc"
