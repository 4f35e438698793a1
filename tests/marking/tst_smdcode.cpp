/*
 * Checks that resistor markings are read into exact ohms, a form and an optional tolerance, and
 * that values are turned back into markings. Reading returns a list with the preferred meaning
 * first, or an empty one for text that is no code. Encoding and reading are then chained: a
 * printed code goes back through ReadSmdCode and must give the value it came from, over chosen
 * rows and then over whole E-series. A change to the order of readings can therefore break the
 * encoder's tests too.
 */
#include "MarkingTestHelpers.h"

#include "marking/ESeries.h"
#include "marking/MarkingTolerance.h"
#include "marking/SmdCode.h"

#include <QTest>

using marking::SmdForm;
using testing::Ohms;

Q_DECLARE_METATYPE(SmdForm)
Q_DECLARE_METATYPE(marking::ESeries)

class TestSmdCode : public QObject {
  Q_OBJECT

private slots:
  // In the digit forms the last digit is a power of ten and the digits before it are the figures:
  // 472 is 47 × 10^2 and 4702 is 470 × 10^2, so 100 means 10 and 1000 means 100. In the R and
  // letter forms the letter marks the decimal point and there is no power digit.
  void read_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<SmdForm>("form");
    QTest::addColumn<QString>("ohms");
    QTest::addColumn<int>("tolerance"); // -1: none
    // clang-format off
    QTest::newRow("three digits") << "472" << SmdForm::ThreeDigits << "4700" << -1;
    QTest::newRow("three digits, ×1") << "100" << SmdForm::ThreeDigits << "10" << -1;
    QTest::newRow("zero ohms") << "000" << SmdForm::ThreeDigits << "0" << -1;
    QTest::newRow("jumper 0") << "0" << SmdForm::ThreeDigits << "0" << -1;
    QTest::newRow("four digits") << "4702" << SmdForm::FourDigits << "47000" << -1;
    QTest::newRow("four digits, ×1") << "1000" << SmdForm::FourDigits << "100" << -1;
    QTest::newRow("R inside") << "4R7" << SmdForm::DecimalR << "4.7" << -1;
    QTest::newRow("R first") << "R47" << SmdForm::DecimalR << "0.47" << -1;
    QTest::newRow("R010") << "R010" << SmdForm::DecimalR << "0.01" << -1;
    QTest::newRow("R of four") << "47R5" << SmdForm::DecimalR << "47.5" << -1;
    // Two digits pick one of 96 three-figure values, counted from 1, and the letter scales it: 01
    // is 100 and C is × 100, giving 10000; 96 is 976 and F is × 100000, giving 97600000.
    QTest::newRow("EIA-96 01C") << "01C" << SmdForm::Eia96 << "10000" << -1;
    QTest::newRow("EIA-96 96F") << "96F" << SmdForm::Eia96 << "97600000" << -1;
    QTest::newRow("EIA-96 Z") << "01Z" << SmdForm::Eia96 << "0.1" << -1;
    QTest::newRow("EIA-96 Y") << "68Y" << SmdForm::Eia96 << "4.99" << -1;
    // X and S both mean × 0.1, as B and H below both mean × 10, so two spellings can give one
    // value: 499 × 0.1 = 49.9.
    QTest::newRow("EIA-96 X") << "68X" << SmdForm::Eia96 << "49.9" << -1;
    QTest::newRow("EIA-96 S") << "68S" << SmdForm::Eia96 << "49.9" << -1;
    QTest::newRow("EIA-96 A") << "30A" << SmdForm::Eia96 << "200" << -1;
    QTest::newRow("EIA-96 B") << "30B" << SmdForm::Eia96 << "2000" << -1;
    QTest::newRow("EIA-96 H") << "30H" << SmdForm::Eia96 << "2000" << -1;
    QTest::newRow("EIA-96 D") << "30D" << SmdForm::Eia96 << "200000" << -1;
    QTest::newRow("EIA-96 E") << "30E" << SmdForm::Eia96 << "2000000" << -1;
    QTest::newRow("lower case") << "01c" << SmdForm::Eia96 << "10000" << -1;
    QTest::newRow("letter code") << "4K7" << SmdForm::LetterCode << "4700" << -1;
    QTest::newRow("letter code M") << "2M2" << SmdForm::LetterCode << "2200000" << -1;
    // Case decides between mega and milli: 4M7 and 4m7 are a factor of 10^9 apart, so the input
    // cannot simply be upper-cased before reading, although k and the tolerance letters are
    // accepted in both cases.
    QTest::newRow("lower-case m is milli") << "4m7" << SmdForm::LetterCode << "0.0047" << -1;
    QTest::newRow("lower-case k") << "4k7j" << SmdForm::LetterCode << "4700" << 500;
    QTest::newRow("letter code G") << "1G0" << SmdForm::LetterCode << "1000000000" << -1;
    // The last letter is the decimal marker here, so there is no tolerance; that takes one more
    // letter, as in 47KF below.
    QTest::newRow("letter at the end") << "47K" << SmdForm::LetterCode << "47000" << -1;
    QTest::newRow("full-width digits") << "４７２" << SmdForm::ThreeDigits << "4700" << -1;
    QTest::newRow("full-width letters") << "４ｋ７Ｊ" << SmdForm::LetterCode << "4700" << 500;
    // One row per letter of the library's table, so a letter added there is tested too. The
    // expected tolerance comes from the same table: the row checks that the reader applies it, not
    // that the number itself is right.
    for (const marking::ToleranceLetter &letter : marking::ToleranceLetters)
      QTest::addRow("4K7%c", char(letter.letter)) << QStringLiteral("4K7") + QChar(letter.letter) << SmdForm::LetterCode << "4700" << letter.tolerance;
    QTest::newRow("tolerance after a final marker") << "47KF" << SmdForm::LetterCode << "47000" << 100;
    // The tolerance letter changes the form: 4R7 by itself is DecimalR, with J it is LetterCode.
    QTest::newRow("R with tolerance") << "4R7J" << SmdForm::LetterCode << "4.7" << 500;
    // clang-format on
  }
  void read() {
    QFETCH(QString, code);
    QFETCH(SmdForm, form);
    QFETCH(QString, ohms);
    QFETCH(int, tolerance);
    const std::vector<marking::SmdReading> readings = marking::ReadSmdCode(code);
    QVERIFY(!readings.empty());
    QCOMPARE(readings.front().form, form);
    QCOMPARE(marking::DecimalText(readings.front().value), ohms);
    QCOMPARE(readings.front().tolerance,
             tolerance < 0 ? std::nullopt : std::optional<int>(tolerance));
  }

  // Two digits and R are ohms with R first, as parts lists write them and as
  // the encoder prints them, and EIA-96 (R = Y) second.
  void ohmSignOrEia96_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("ohms");
    QTest::addColumn<QString>("eia96");
    // As EIA-96, 10 stands for 124 and R for × 0.01, which gives 1.24. In the same way 33 is 215
    // and 75 is 590, hence 2.15 and 5.9, printed without the trailing zero.
    QTest::newRow("10R") << "10R"
                         << "10"
                         << "1.24";
    QTest::newRow("33R") << "33R"
                         << "33"
                         << "2.15";
    QTest::newRow("75R, lower case") << "75r"
                                     << "75"
                                     << "5.9";
  }
  void ohmSignOrEia96() {
    QFETCH(QString, code);
    QFETCH(QString, ohms);
    QFETCH(QString, eia96);
    const std::vector<marking::SmdReading> readings = marking::ReadSmdCode(code);
    QCOMPARE(readings.size(), std::size_t(2));
    QCOMPARE(readings[0].form, SmdForm::DecimalR);
    QCOMPARE(marking::DecimalText(readings[0].value), ohms);
    QCOMPARE(readings[1].form, SmdForm::Eia96);
    QCOMPARE(marking::DecimalText(readings[1].value), eia96);
  }

  void notACode_data() {
    QTest::addColumn<QString>("code");
    QTest::newRow("empty") << "";
    QTest::newRow("two digits") << "47";
    QTest::newRow("five digits") << "47021";
    // The index runs from 01 to 96, so 00 and 97 are the nearest values outside it on either side.
    QTest::newRow("EIA-96 index 00") << "00C";
    QTest::newRow("EIA-96 index 97") << "97C";
    QTest::newRow("unknown EIA letter") << "01Q";
    QTest::newRow("two markers") << "4K7K7";
    QTest::newRow("no tolerance letter") << "4K7Q";
    QTest::newRow("words") << "abc";
    // Ohms takes this notation for a value, but in a code the marker letter has to stand in place
    // of the point.
    QTest::newRow("a point") << "4.7K";
  }
  void notACode() {
    QFETCH(QString, code);
    QVERIFY(marking::ReadSmdCode(code).empty());
  }

  // An empty expected text means that the form cannot write the value. Three digits hold two
  // figures, so 4.75k has no such code; 4.7k is not among the EIA-96 values. Where they fit, 4.75k
  // is 475 × 10, written 4751 and, with 66 for 475, 66B.
  void encode_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("tolerance"); // -1: none
    QTest::addColumn<QString>("threeDigits");
    QTest::addColumn<QString>("fourDigits");
    QTest::addColumn<QString>("eia96");
    QTest::addColumn<QString>("letterCode");
    // clang-format off
    QTest::newRow("4.7 kΩ") << "4.7k" << -1 << "472" << "4701" << "" << "4K7";
    QTest::newRow("10 kΩ") << "10k" << -1 << "103" << "1002" << "01C" << "10K";
    QTest::newRow("4.75 kΩ, 1 %") << "4.75k" << 100 << "" << "4751" << "66B" << "4K75F";
    QTest::newRow("4.7 Ω") << "4.7" << -1 << "4R7" << "4R70" << "" << "4R7";
    QTest::newRow("0.47 Ω") << "0.47" << -1 << "R47" << "R470" << "" << "R47";
    QTest::newRow("47.5 Ω") << "47.5" << -1 << "" << "47R5" << "66X" << "47R5";
    QTest::newRow("1 Ω, 5 %") << "1" << 500 << "1R0" << "1R00" << "01Y" << "1R0J";
    // Three characters write 0.01 Ω «R01», four «R010»; IEC's letter code
    // keeps two figures, «R10».
    QTest::newRow("0.01 Ω") << "0.01" << -1 << "R01" << "R010" << "" << "R01";
    QTest::newRow("0.1 Ω") << "0.1" << -1 << "R10" << "R100" << "01Z" << "R10";
    QTest::newRow("0.5 Ω, 1 %") << "0.5" << 100 << "R50" << "R500" << "" << "R50F";
    QTest::newRow("47 mΩ") << "0.047" << -1 << "" << "R047" << "" << "R047";
    QTest::newRow("1 mΩ") << "0.001" << -1 << "" << "R001" << "" << "R001";
    // The power digit ends at 9: 47G is 47 × 10^9, so 479. For 470G two figures would need a tenth
    // power, but three fit as 470 × 10^9, so 4709.
    QTest::newRow("multiplier digit 9") << "47G" << -1 << "479" << "4708" << "" << "47G";
    QTest::newRow("beyond the digit 9") << "470G" << -1 << "" << "4709" << "" << "470G";
    QTest::newRow("1 GΩ") << "1G" << -1 << "108" << "1007" << "" << "1G0";
    QTest::newRow("2.2 MΩ") << "2.2M" << -1 << "225" << "2204" << "" << "2M2";
    QTest::newRow("zero") << "0" << -1 << "000" << "0000" << "" << "0R";
    // clang-format on
  }
  void encode() {
    QFETCH(QString, value);
    QFETCH(int, tolerance);
    QFETCH(QString, threeDigits);
    QFETCH(QString, fourDigits);
    QFETCH(QString, eia96);
    QFETCH(QString, letterCode);
    const marking::SmdCodes codes =
        marking::SmdCodesFor(Ohms(value), tolerance < 0 ? std::nullopt : std::optional(tolerance));
    QCOMPARE(codes.threeDigits.value_or(QString()), threeDigits);
    QCOMPARE(codes.fourDigits.value_or(QString()), fourDigits);
    QCOMPARE(codes.eia96.value_or(QString()), eia96);
    QCOMPARE(codes.letterCode, letterCode);
    // Every code reads back as the value.
    for (const std::optional<QString> &code :
         {codes.threeDigits, codes.fourDigits, codes.eia96, std::optional(codes.letterCode)})
      if (code) {
        // Absent codes are skipped, while the letter code, put in an optional so that the list has
        // one element type, is read back for each row. The first reading has to match, so an
        // ambiguous code must lead with the meaning the encoder gave it.
        const std::vector<marking::SmdReading> readings = marking::ReadSmdCode(*code);
        QVERIFY2(!readings.empty(), qPrintable(*code));
        QCOMPARE(readings.front().value, Ohms(value));
      }
  }

  // Every code printed for a value of any E-series, from 0.01 Ω to 1 GΩ, reads
  // back as that value first.
  void everySeriesValueReadsBack_data() {
    QTest::addColumn<marking::ESeries>("series");
    for (const marking::ESeriesEntry &entry : marking::ESeriesTable)
      QTest::newRow(qPrintable(entry.name.toString())) << entry.series;
  }
  void everySeriesValueReadsBack() {
    QFETCH(marking::ESeries, series);
    for (int decade = -2; decade <= 9; ++decade)
      for (std::size_t i = 0; i < marking::EntryOf(series).values.size(); ++i) {
        const marking::Decimal decadeValue = marking::DecadeValue(series, i);
        // Shifts the exponent instead of multiplying, which keeps the decimal exact. Twelve
        // decades of E192 make 12 × 192 = 2304 values.
        const marking::Decimal value =
            marking::MakeDecimal(decadeValue.significand, decadeValue.exponent + decade);
        const marking::SmdCodes codes = marking::SmdCodesFor(value);
        for (const std::optional<QString> &code :
             {codes.threeDigits, codes.fourDigits, codes.eia96, std::optional(codes.letterCode)})
          if (code) {
            const std::vector<marking::SmdReading> readings = marking::ReadSmdCode(*code);
            // The emptiness test stands first so that front() is not reached on an empty list. The
            // message names code and value because one row covers a whole series.
            QVERIFY2(!readings.empty() && readings.front().value == value,
                     qPrintable(*code + QStringLiteral(" for ") + marking::DecimalText(value)));
          }
      }
  }
};

QTEST_GUILESS_MAIN(TestSmdCode)
#include "tst_smdcode.moc"
