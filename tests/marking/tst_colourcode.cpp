/*
 * Checks the colour code both ways: ReadColours turns bands into a value, EncodeColours turns a
 * value into bands, and FindMarkingColour finds the colours by name. A test with rows has a _data
 * function of its own name, whose columns QFETCH takes by name and type, so the two must be
 * changed together. Rows spell bands as English names; Colours turns them into values, ending the
 * program at an unknown name, and Names turns a result back for comparison. Tolerances are whole
 * hundredths of a per cent, so 500 is 5 %.
 */
#include "MarkingTestHelpers.h"

#include "marking/ColourCode.h"
#include "model/ColourTable.h"

#include <QTest>

using marking::ColourEncodingError;
using marking::ColourReadingError;
using marking::MarkingColour;
using testing::Colours;
using testing::Names;
using testing::Ohms;

// QTest keeps a row's cells as QMetaType values, so these enums are registered to serve as column
// types. The macro specialises a Qt template and has to stand at global scope, outside the class.
Q_DECLARE_METATYPE(ColourReadingError::Kind)
Q_DECLARE_METATYPE(ColourEncodingError::Kind)

class TestColourCode : public QObject {
  Q_OBJECT

private slots:
  // Each colour's row of the code, read in every band where it has a
  // meaning: a digit in band 1 (with black and black after it), the
  // multiplier of brown black, the tolerance and the TCR of six bands.
  void eachColourRow_data() {
    QTest::addColumn<QString>("colour");
    QTest::addColumn<int>("digit");                // -1: none
    // The figures are 1 and 0, so the cell is ten times the colour's multiplier: red gives 10 ×
    // 100 = 1000 and gold 10 × 0.1 = 1.
    QTest::addColumn<QString>("ohmsAsMultiplier"); // of brown black ×; empty: none
    QTest::addColumn<int>("tolerance");            // hundredths of a per cent; -1: none
    QTest::addColumn<int>("tcr");                  // -1: none
    QTest::newRow("pink") << "pink" << -1 << "0.01" << -1 << -1;
    QTest::newRow("silver") << "silver" << -1 << "0.1" << 1000 << -1;
    QTest::newRow("gold") << "gold" << -1 << "1" << 500 << -1;
    QTest::newRow("black") << "black" << 0 << "10" << -1 << 250;
    QTest::newRow("brown") << "brown" << 1 << "100" << 100 << 100;
    QTest::newRow("red") << "red" << 2 << "1000" << 200 << 50;
    QTest::newRow("orange") << "orange" << 3 << "10000" << 5 << 15;
    QTest::newRow("yellow") << "yellow" << 4 << "100000" << 2 << 25;
    QTest::newRow("green") << "green" << 5 << "1000000" << 50 << 20;
    QTest::newRow("blue") << "blue" << 6 << "10000000" << 25 << 10;
    QTest::newRow("violet") << "violet" << 7 << "100000000" << 10 << 5;
    QTest::newRow("grey") << "grey" << 8 << "1000000000" << 1 << 1;
    QTest::newRow("white") << "white" << 9 << "10000000000" << -1 << -1;
    // "none" is passed as a colour like the others; it has a meaning only as a tolerance, 20 %.
    QTest::newRow("none") << "none" << -1 << "" << 2000 << -1;
  }
  void eachColourRow() {
    QFETCH(QString, colour);
    QFETCH(int, digit);
    QFETCH(QString, ohmsAsMultiplier);
    QFETCH(int, tolerance);
    QFETCH(int, tcr);

    // Where a colour has no meaning, the sequence does not read as given
    // (it may read from the other end).
    const auto asGiven = [](const QString &colours) {
      marking::ColourDecoding decoding = marking::ReadColours(Colours(colours));
      // Example: white is no tolerance, so brown black black brown white fails as given, but
      // turned round it is white brown black black brown, 910 Ω at 1 %. Without this reset the
      // check for a missing meaning would see that reading and fail.
      if (decoding.reading && decoding.reading->reversed)
        decoding.reading.reset();
      return decoding.reading;
    };
    // As the third digit of five bands.
    const auto asDigit = asGiven("brown black " + colour + " black brown");
    // This sequence is the same from both ends except for what the middle band means, so turning
    // it cannot help. The colour is the last of the figures 1, 0, x and black multiplies by 1: red
    // gives 102.
    QCOMPARE(asDigit.has_value(), digit >= 0);
    if (digit >= 0)
      QCOMPARE(asDigit->value, marking::MakeDecimal(100 + digit, 0));

    // Four bands: two figures, the colour as multiplier, and brown as a 1 % tolerance.
    const auto asMultiplier = asGiven("brown black " + colour + " brown");
    QCOMPARE(asMultiplier.has_value(), !ohmsAsMultiplier.isEmpty());
    if (!ohmsAsMultiplier.isEmpty())
      QCOMPARE(marking::DecimalText(asMultiplier->value), ohmsAsMultiplier);

    // Five bands: 100 × 10 with the colour last, where the tolerance stands.
    const auto asTolerance = asGiven("brown black black brown " + colour);
    QCOMPARE(asTolerance.has_value(), tolerance >= 0);
    if (tolerance >= 0)
      QCOMPARE(asTolerance->tolerance, tolerance);

    // Six bands: brown in the fifth place is the tolerance, which leaves the colour the place of
    // the TCR.
    const auto asTcr = asGiven("brown black black brown brown " + colour);
    QCOMPARE(asTcr.has_value(), tcr >= 0);
    // The reading's TCR is itself optional, so the expected number is wrapped to compare the same
    // types.
    if (tcr >= 0)
      QCOMPARE(asTcr->tcr, std::optional<int>(tcr));
  }

  // The window's names, and the other names a user may type.
  void colourNames_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("colour");
    // The rows are made from the window's own table, so a colour added there is checked here too.
    // Their second cell is left empty, which tells the test to compare the Japanese name instead
    // of the English one.
    for (int i = 0; i < model::ColourCount; ++i) {
      const QString japanese = model::ColourTable[std::size_t(i)].name.toString();
      // clang-format off
      QTest::addRow("window %d", i) << japanese << QString();
    }
    QTest::newRow("桃") << "桃" << "pink";
    QTest::newRow("ピンク") << "ピンク" << "pink";
    QTest::newRow("upper case") << "YELLOW" << "yellow";
    QTest::newRow("mixed case") << "Gold" << "gold";
    QTest::newRow("purple") << "purple" << "violet";
    QTest::newRow("gray") << "Gray" << "grey";
    QTest::newRow("none") << "none" << "none";
    // clang-format on
  }
  void colourNames() {
    QFETCH(QString, name);
    QFETCH(QString, colour);
    const std::optional<MarkingColour> found = marking::FindMarkingColour(name);
    // QVERIFY returns from the function when it fails, so the optional is not dereferenced empty
    // below.
    QVERIFY(found);
    if (colour.isEmpty()) // a window name names the colour of the same meaning
      QCOMPARE(marking::FactsOf(*found).japanese, name);
    else
      QCOMPARE(marking::FactsOf(*found).english, colour);
  }

  // An empty name gives no colour; it is not taken for "none", which has to be written out.
  void unknownColourName() {
    QVERIFY(!marking::FindMarkingColour(u"mauve"));
    QVERIFY(!marking::FindMarkingColour(u""));
  }

  void read_data() {
    QTest::addColumn<QString>("colours");
    QTest::addColumn<QString>("ohms");
    QTest::addColumn<int>("tolerance");
    QTest::addColumn<int>("tcr"); // -1: none
    QTest::addColumn<bool>("reversed");
    // The bands in the order they were read, the first figure first, so this differs from the
    // input in the rows that are turned round.
    QTest::addColumn<QString>("readAs");
    // clang-format off
    QTest::newRow("three bands") << "brown black red" << "1000" << 2000 << -1 << false << "brown black red";
    // Figures 4 and 7, times 100 for red, is 4700; gold is 5 %.
    QTest::newRow("four bands") << "yellow violet red gold" << "4700" << 500 << -1 << false << "yellow violet red gold";
    // Written out or left away, a missing tolerance band means the same 20 %, but "none" stays in
    // the colours of the reading.
    QTest::newRow("four, no tolerance band") << "yellow violet red none" << "4700" << 2000 << -1 << false << "yellow violet red none";
    // Five bands have a third figure: 475 × 10 = 4750.
    QTest::newRow("five bands") << "yellow violet green brown brown" << "4750" << 100 << -1 << false << "yellow violet green brown brown";
    QTest::newRow("six bands") << "brown black black brown brown red" << "1000" << 100 << 50 << false << "brown black black brown brown red";
    QTest::newRow("pink multiplier") << "yellow violet pink gold" << "0.047" << 500 << -1 << false << "yellow violet pink gold";
    // Gold is no digit and cannot come first, so the bands are read from the other end.
    QTest::newRow("gold first") << "gold red violet yellow" << "4700" << 500 << -1 << true << "yellow violet red gold";
    // Turned round it is 10 × 0.01 = 0.1, and three bands have 20 % without a band for it.
    QTest::newRow("silver first") << "silver black brown" << "0.1" << 2000 << -1 << true << "brown black silver";
    // As given it would be 211 × 1 with black as the tolerance, which black cannot be; the other
    // end gives 100 × 10 at 1 %.
    QTest::newRow("six bands turned") << "red brown brown black black brown" << "1000" << 100 << 50 << true << "brown black black brown brown red";
    // Brown at both ends reads either way: the order given wins.
    QTest::newRow("both ways") << "brown black black brown brown" << "1000" << 100 << -1 << false << "brown black black brown brown";
    // Read as given it would start with a zero; the other end does not.
    QTest::newRow("black first") << "black red brown" << "12" << 2000 << -1 << true << "brown red black";
    // clang-format on
  }
  void read() {
    QFETCH(QString, colours);
    QFETCH(QString, ohms);
    QFETCH(int, tolerance);
    QFETCH(int, tcr);
    QFETCH(bool, reversed);
    QFETCH(QString, readAs);
    const marking::ColourDecoding decoding = marking::ReadColours(Colours(colours));
    QVERIFY(decoding.reading);
    QCOMPARE(marking::DecimalText(decoding.reading->value), ohms);
    QCOMPARE(decoding.reading->tolerance, tolerance);
    // A row's -1 means that the reading has no TCR, not a TCR of some default value.
    QCOMPARE(decoding.reading->tcr, tcr < 0 ? std::nullopt : std::optional<int>(tcr));
    QCOMPARE(decoding.reading->reversed, reversed);
    QCOMPARE(Names(decoding.reading->colours), readAs);
  }

  // The band that carries the tolerance, whatever the count; six bands put
  // the TCR after it.
  void toleranceColour_data() {
    QTest::addColumn<QString>("colours");
    QTest::addColumn<QString>("tolerance");
    // No band carries a tolerance here, so the answer is the colour that stands for 20 %.
    QTest::newRow("three bands") << "brown black red"
                                 << "none";
    QTest::newRow("four bands") << "brown black red grey"
                                << "grey";
    QTest::newRow("five bands") << "brown black black red grey"
                                << "grey";
    // Red is a tolerance as well as a TCR, so a lookup that simply took the last band would give a
    // plausible but wrong colour.
    QTest::newRow("six bands") << "brown black black red grey red"
                               << "grey";
  }
  void toleranceColour() {
    QFETCH(QString, colours);
    QFETCH(QString, tolerance);
    const marking::ColourDecoding decoding = marking::ReadColours(Colours(colours));
    QVERIFY(decoding.reading);
    QCOMPARE(Names({marking::ToleranceColour(*decoding.reading)}), tolerance);
  }

  void impossible_data() {
    QTest::addColumn<QString>("colours");
    QTest::addColumn<ColourReadingError::Kind>("kind");
    // Counted from 1 in the order given, even though the other end is tried too; 0 when the number
    // of bands is at fault and no single band is.
    QTest::addColumn<int>("band");
    using Kind = ColourReadingError::Kind;
    // clang-format off
    QTest::newRow("two bands") << "brown black" << Kind::BandCount << 0;
    QTest::newRow("seven bands") << "brown black black black brown brown red" << Kind::BandCount << 0;
    QTest::newRow("gold at both ends") << "gold red red gold" << Kind::NotDigit << 1;
    // From the other end it would start with gold, so neither end reads, and the error kept is
    // that of the order given.
    QTest::newRow("none as multiplier") << "brown black none gold" << Kind::NotMultiplier << 3;
    // 90 × 100 would do for the value; white is at both ends, so turning the bands round leaves
    // the same fault.
    QTest::newRow("white as tolerance") << "white black red white" << Kind::NotTolerance << 4;
    QTest::newRow("gold as TCR") << "brown black black brown brown gold" << Kind::NotTcr << 6;
    // From the other end it would read as black black black brown, 0 Ω.
    QTest::newRow("black as tolerance") << "brown black black black" << Kind::NotTolerance << 4;
    // No figure starts with a zero, and the other end does not read.
    QTest::newRow("black first") << "black red red gold" << Kind::LeadingZero << 1;
    QTest::newRow("all black") << "black black black gold" << Kind::LeadingZero << 1;
    // The other end gives brown black black brown black, whose last band is no tolerance, so the
    // leading zero of the order given is what is reported.
    QTest::newRow("black first, five bands") << "black brown black black brown" << Kind::LeadingZero << 1;
    // clang-format on
  }
  void impossible() {
    QFETCH(QString, colours);
    QFETCH(ColourReadingError::Kind, kind);
    QFETCH(int, band);
    const marking::ColourDecoding decoding = marking::ReadColours(Colours(colours));
    QVERIFY(!decoding.reading);
    QCOMPARE(decoding.error.kind, kind);
    QCOMPARE(decoding.error.band, band);
  }

  void encode_data() {
    QTest::addColumn<QString>("value");
    // With 0 the encoder picks the count from the figures, the tolerance and the TCR.
    QTest::addColumn<int>("bands");     // 0: auto
    QTest::addColumn<int>("tolerance"); // -1: default
    QTest::addColumn<int>("tcr");       // -1: default
    QTest::addColumn<QString>("colours");
    // clang-format off
    QTest::newRow("auto, two figures") << "4.7k" << 0 << -1 << -1 << "yellow violet red gold";
    // 475 has three figures, one more than four bands hold, so five are taken, with their default
    // of 1 %.
    QTest::newRow("auto, three figures") << "4.75k" << 0 << -1 << -1 << "yellow violet green brown brown";
    // Two figures would fit four bands, but 1 % makes the automatic count five; the value becomes
    // 470 × 10, with black filling the third figure.
    QTest::newRow("auto, two figures at 1 %") << "4.7k" << 0 << 100 << -1 << "yellow violet black brown brown";
    QTest::newRow("auto, two figures at 10 %") << "4.7k" << 0 << 1000 << -1 << "yellow violet red silver";
    // Only six bands have a place for a TCR, so asking for one settles the count.
    QTest::newRow("auto with a TCR") << "1k" << 0 << -1 << 50 << "brown black black brown brown red";
    // A single figure is filled up with a zero: 1 MΩ is 10 × 100000, brown black green.
    QTest::newRow("one figure") << "1M" << 0 << -1 << -1 << "brown black green gold";
    QTest::newRow("three bands") << "100" << 3 << -1 << -1 << "brown black brown";
    // 20 % is what three bands mean anyway, so asking for it adds no band.
    QTest::newRow("three bands at 20 %, as they are") << "100" << 3 << 2000 << -1 << "brown black brown";
    QTest::newRow("four bands at 20 %") << "47" << 4 << 2000 << -1 << "yellow violet black none";
    QTest::newRow("five bands, default 1 %") << "10k" << 5 << -1 << -1 << "brown black black red brown";
    QTest::newRow("six bands, default 100 ppm/K") << "220" << 6 << -1 << -1 << "red red black black brown brown";
    // The multipliers below one: 4.7 is 47 × 0.1 for gold, 0.47 is 47 × 0.01 for silver and 0.047
    // is 47 × 0.001 for pink.
    QTest::newRow("gold multiplier") << "4.7" << 4 << -1 << -1 << "yellow violet gold gold";
    QTest::newRow("silver multiplier") << "0.47" << 4 << -1 << -1 << "yellow violet silver gold";
    QTest::newRow("pink multiplier") << "0.047" << 4 << -1 << -1 << "yellow violet pink gold";
    // White is the largest multiplier: 47 × 1000000000.
    QTest::newRow("white multiplier") << "47G" << 4 << -1 << -1 << "yellow violet white gold";
    // Past white on four bands: five, at the tolerance four would have had.
    QTest::newRow("auto, 100 GΩ") << "100G" << 0 << -1 << -1 << "brown black black white gold";
    QTest::newRow("auto, 990 GΩ at 10 %") << "990G" << 0 << 1000 << -1 << "white white black white silver";
    QTest::newRow("0.05 % is orange") << "1k" << 5 << 5 << -1 << "brown black black brown orange";
    QTest::newRow("0.01 % is grey") << "1k" << 5 << 1 << -1 << "brown black black brown grey";
    // clang-format on
  }
  void encode() {
    QFETCH(QString, value);
    QFETCH(int, bands);
    QFETCH(int, tolerance);
    QFETCH(int, tcr);
    QFETCH(QString, colours);
    marking::ColourRequest request;
    request.value = Ohms(value);
    request.bands = bands;
    // A -1 leaves the field as ColourRequest has it, so that the encoder's default is tested and
    // not a value from the row.
    if (tolerance >= 0)
      request.tolerance = tolerance;
    if (tcr >= 0)
      request.tcr = tcr;
    const marking::ColourEncoding encoding = marking::EncodeColours(request);
    QVERIFY(encoding.reading);
    QCOMPARE(Names(encoding.reading->colours), colours);
    // Reading the colours back gives the value.
    const marking::ColourDecoding back = marking::ReadColours(encoding.reading->colours);
    QVERIFY(back.reading);
    // The request and the bands may hold the value in different figures, 47 × 100 against 470 × 10
    // in the 1 % row; they have to compare equal all the same.
    QCOMPARE(back.reading->value, request.value);
    // Colours with brown at both ends can read either way, so what is encoded must read in the
    // order it was given.
    QVERIFY(!back.reading->reversed);
  }

  void cannotEncode_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("bands");
    QTest::addColumn<int>("tolerance");
    QTest::addColumn<ColourEncodingError::Kind>("kind");
    using Kind = ColourEncodingError::Kind;
    // Even five or six bands hold three figures, so the automatic count finds no place for 4753.
    QTest::newRow("four figures") << "4.753k" << 0 << -1 << Kind::TooManyFigures;
    QTest::newRow("three figures on four bands") << "47.5" << 4 << -1 << Kind::TooManyFigures;
    // 470 GΩ is 47 × 10^10, one power past white's 10^9.
    QTest::newRow("above white") << "470G" << 4 << -1 << Kind::TooLarge;
    // 0.0047 Ω is 47 × 10^-4, one power below pink's 10^-3.
    QTest::newRow("below pink") << "0.0047" << 4 << -1 << Kind::TooSmall;
    // Zero has no first figure other than zero, and a reading may not start with one.
    QTest::newRow("zero") << "0" << 0 << -1 << Kind::Zero;
    // There is no band to show 5 % with, and three bands without one read as 20 %, so the request
    // is refused instead of losing its tolerance.
    QTest::newRow("three bands at 5 %") << "100" << 3 << 500 << Kind::ToleranceOnThreeBands;
  }
  void cannotEncode() {
    QFETCH(QString, value);
    QFETCH(int, bands);
    QFETCH(int, tolerance);
    QFETCH(ColourEncodingError::Kind, kind);
    marking::ColourRequest request;
    request.value = Ohms(value);
    request.bands = bands;
    if (tolerance >= 0)
      request.tolerance = tolerance;
    const marking::ColourEncoding encoding = marking::EncodeColours(request);
    QVERIFY(!encoding.reading);
    QCOMPARE(encoding.error.kind, kind);
  }

  // Not rounded silently: the nearest values of the series that the bands
  // and the tolerance go with.
  void tooManyFiguresNamesTheSeries_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("bands");
    QTest::addColumn<int>("tolerance");
    QTest::addColumn<QString>("series");
    // The neighbours on both sides, not the nearer one alone: 47.5 lies between 47 and 51 of E24.
    QTest::addColumn<QString>("below");
    QTest::addColumn<QString>("above");
    // clang-format off
    QTest::newRow("four bands, 5 %") << "47.5" << 4 << 500 << "E24" << "47" << "51";
    // 1 % by itself would go with E96, but its values need three figures, which four bands cannot
    // show.
    QTest::newRow("four bands, 1 %: still two figures") << "47.5" << 4 << 100 << "E24" << "47" << "51";
    QTest::newRow("four bands, 10 %") << "47.5" << 4 << 1000 << "E12" << "47" << "56";
    // The finer the tolerance, the closer the neighbours: around 4753, 2 % gives 4640 and 4870, 1
    // % gives 4750 and 4870, and 0.1 % gives 4750 and 4810.
    QTest::newRow("five bands, 1 %") << "4753" << 5 << 100 << "E96" << "4750" << "4870";
    QTest::newRow("five bands, 0.1 %") << "4753" << 5 << 10 << "E192" << "4750" << "4810";
    QTest::newRow("five bands, 2 %") << "4753" << 5 << 200 << "E48" << "4640" << "4870";
    // clang-format on
  }
  void tooManyFiguresNamesTheSeries() {
    QFETCH(QString, value);
    QFETCH(int, bands);
    QFETCH(int, tolerance);
    QFETCH(QString, series);
    QFETCH(QString, below);
    QFETCH(QString, above);
    marking::ColourRequest request;
    request.value = Ohms(value);
    request.bands = bands;
    request.tolerance = tolerance;
    const marking::ColourEncoding encoding = marking::EncodeColours(request);
    QVERIFY(!encoding.reading);
    // The error carries the series as a key, which EntryOf turns into its entry, and the place
    // holds the two neighbours as decimals.
    QCOMPARE(marking::EntryOf(encoding.error.series).name, series);
    QCOMPARE(marking::DecimalText(encoding.error.place.below), below);
    QCOMPARE(marking::DecimalText(encoding.error.place.above), above);
  }
};

// Supplies a main without a GUI application, so no display is needed. The .moc include after it is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestColourCode)
#include "tst_colourcode.moc"
