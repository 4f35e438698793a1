// Parts lists read as a careful person reads them: each format, encoding and
// trap in a fixture of its own, and the rows that person would write down.

#include "partslist/CheckedList.h"
#include "partslist/PartsFilter.h"
#include "partslist/PartsList.h"

#include "marking/Decimal.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

using namespace partslist;

namespace {

// The macro must expand to a string literal, because it is joined with the slash at compile time.
QString fixture(const QString &name) {
  return QStringLiteral(OHMIRA_PARTS_FIXTURES "/") + name;
}

// «R1–R3;3;4700;5%;0603;dnp»: a row as the tables below write it.
QString summary(const ResistorRow &row) {
  // An unread value is written as a question mark and its reason, such as «?empty». A row without
  // ohms must carry a reason, since it is dereferenced unchecked. Empty tolerance and package keep
  // their place, so «R1;1;10000;;» has both blank.
  QStringList fields{row.refs.compactText(), QString::number(row.quantity),
                     row.ohms ? marking::DecimalText(*row.ohms)
                              : u'?' + NameOf(*row.unread).key.toString(),
                     ToleranceText(row), row.package};
  if (row.dnp)
    fields.append(QStringLiteral("dnp"));
  if (row.network)
    fields.append(QStringLiteral("network"));
  return fields.join(u';');
}

QStringList summaries(const PartsList &list) {
  QStringList rows;
  for (const ResistorRow &row : list.resistors)
    rows.append(summary(row));
  return rows;
}

// Gives each skipped line as «line:reason». Lines count from 1 and include the header, so the
// first data line under a header is 2.
QStringList skippedReasons(const PartsList &list) {
  QStringList reasons;
  for (const SkippedLine &line : list.skipped)
    reasons.append(QString::number(line.line) + u':' + NameOf(line.reason).key.toString());
  return reasons;
}

} // namespace

class TestPartsList : public QObject {
  Q_OBJECT

private slots:
  void readsEachFormat_data();
  void readsEachFormat();
  void groupedAndPerPartReadAlike();
  void linesAlikeButTheirDesignators();
  void quotesHoldSeparatorsAndLineBreaks();
  void badInputIsRefusedPlainly_data();
  void badInputIsRefusedPlainly();
  void aLongLineIsSkippedAndTheRestRead();
  void lineEndsAcrossPiecesCountOnce();
  void aMillionDesignatorsStayPacked();
  void designatorsPastTheirBoundAreCountedNotListed();
  void progressReportsAndCancels();
  void checksSurviveSavingAndReading_data();
  void checksSurviveSavingAndReading();
  void cp932RefusesWhatItCannotHold();
  void savedCellsKeepSeparatorsQuotesAndLineBreaks();
  void aSaveKeepsTheFileItsNameLeadsTo();
  void filterFindsValuesAndDesignatorsExactly();
  void rowsSortByRealValue();
  void marksOfEachRow();
  void unreadDesignatorsAreReported();
  void headingsOfAListWithoutHeader();
  void aShortWindows1252List();
  void aShortCp932List();
  void columnsNamedInEachLanguage_data();
  void columnsNamedInEachLanguage();
  void aNoteSaysLeftOff_data();
  void aNoteSaysLeftOff();
  void neverWritesTheList();
  void toldFromAPlainValueList_data();
  void toldFromAPlainValueList();
};

// Each data row names a fixture with the format, encoding, resistor rows and skipped lines
// expected from it. A resistor whose value cannot be read stays among the rows with a question
// mark, while a line that is not a resistor belongs in the skipped list.
void TestPartsList::readsEachFormat_data() {
  QTest::addColumn<QString>("file");
  QTest::addColumn<QString>("format");
  QTest::addColumn<QString>("encoding");
  QTest::addColumn<QStringList>("rows");
  QTest::addColumn<QStringList>("skipped");

  // R4 and R6 are both 12 kΩ but differ in tolerance, so they stay two rows. R7 is marked as not
  // fitted and is still listed.
  QTest::newRow("KiCad schematic")
      << "kicad7_schematic.csv"
      << "kicad"
      << "UTF-8"
      << QStringList{"R1–R3, R5;4;4700;;0603", "R4;1;12000;±1%;0603", "R6;1;12000;±5%;0603",
                     "R7;1;10000;;THT;dnp"}
      << QStringList{"2:capacitor", "3:ferrite_bead", "9:potentiometer", "10:other_part"};
  QTest::newRow("KiCad 5 grouped, title block")
      << "kicad5_grouped.csv"
      << "kicad_grouped"
      << "UTF-8" << QStringList{"R1–R3;3;10000;;0805", "R4;1;1000000;;0805", "R5;1;2.2;;1206"}
      << QStringList{"7:capacitor", "11:thermistor", "12:fuse"};
  // RN1 is kept as a resistor row with the network mark, and is not merged with single resistors.
  QTest::newRow("KiCad Pcbnew") << "kicad_pcbnew.csv"
                                << "kicad_pcbnew"
                                << "UTF-8"
                                << QStringList{"R1, R2;2;100;;0402", "R3;1;0.47;;0402",
                                               "RN1;1;10000;;0603;network"}
                                << QStringList{"4:capacitor"};
  QTest::newRow("JLCPCB") << "jlcpcb.csv"
                          << "jlcpcb"
                          << "UTF-8"
                          << QStringList{"R1–R4;4;10000;;0603", "R5, R6;2;4700;±1%;0603",
                                         "R7;1;0;;0805", "R8;1;1000;;0603"}
                          << QStringList{"4:capacitor"};
  // R3 has no value in the list. It must appear as unread, not vanish or be taken for 0 Ω.
  QTest::newRow("Eagle partlist, fixed width, empty value")
      << "eagle_partlist.txt"
      << "eagle_partlist"
      << "UTF-8"
      << QStringList{"R1;1;10000;;THT", "R2;1;220;;THT", "R3;1;?empty;;0805", "R4;1;1500;;0805"}
      << QStringList{"9:capacitor", "10:other_part"};
  QTest::newRow("Eagle bom.ulp") << "eagle_bom_ulp.txt"
                                 << "eagle_bom_ulp"
                                 << "UTF-8"
                                 << QStringList{"R1–R3;3;10000;;0603", "R4, R5;2;330;;0603"}
                                 << QStringList{"3:capacitor"};
  QTest::newRow("Eagle CSV with ;")
      << "eagle.csv"
      << "eagle_csv"
      << "UTF-8" << QStringList{"R1, R2;2;4700;;0603", "R3;1;2200000;;0603"}
      << QStringList{"2:capacitor"};
  QTest::newRow("EasyEDA, UTF-16 with tabs")
      << "easyeda_utf16.tsv"
      << "easyeda"
      << "UTF-16LE" << QStringList{"R1, R2;2;10000;±1%;0603", "R3;1;47000;±5%;0603"}
      << QStringList{"3:capacitor"};
  // R12 has quantity 0 and is still kept, marked dnp. Alternatives and ranges are reported as
  // unread instead of one of their values being picked, and no line is skipped.
  QTest::newRow("hand-made, tabs, value forms")
      << "handmade_tab.txt"
      << "table"
      << "UTF-8"
      << QStringList{"R1, R2;2;4700;;0603", "R3;1;1100000;;0805",       "R4;1;0.001;;2512",
                     "R5;1;1000000;;1206",  "R6;1;1000;±5%;0805",       "R7;1;0;;0201",
                     "R8;1;?empty;;0603",   "R9;1;?alternatives;;0603", "R10;1;?range;;0603",
                     "R11;1;?empty;;0603",  "R12;0;2.7;;0603;dnp"}
      << QStringList{};
  // The closing total line must not be read as a part, and it is reported as skipped.
  QTest::newRow("Markdown, total row")
      << "markdown.md"
      << "markdown"
      << "UTF-8" << QStringList{"R1–R4;4;10000;±1%;THT", "R5;1;3300;;THT"}
      << QStringList{"7:capacitor", "8:total"};
  // The quantities here agree with the ranges counted inclusively: R24–R31 is 31 − 24 + 1 = 8
  // parts.
  QTest::newRow("fixed width, sections, ranges")
      << "fixed_sections.txt"
      << "table"
      << "UTF-8"
      << QStringList{"R24–R31;8;4700;;0603", "R59–R66;8;10000;;0603", "R5–R7;3;5600000;;0805"}
      << QStringList{"2:section", "6:section", "7:capacitor", "8:total"};
  QTest::newRow("no header") << "no_header.txt"
                             << "no_header"
                             << "UTF-8"
                             << QStringList{"R1–R3;3;4700;;0603", "R4;1;100;;0402",
                                            "R5;1;402000;±1%;0603"}
                             << QStringList{"6:capacitor"};
  // The dnp on R2 comes from a column that says whether a part is fitted, so its meaning is the
  // reverse of a dnp column.
  QTest::newRow("German, Windows-1252, fitted column")
      << "german_cp1252.csv"
      << "table"
      << "windows-1252" << QStringList{"R1;1;4700;;0603", "R2;1;10000;;0603;dnp"}
      << QStringList{"4:capacitor"};
  QTest::newRow("Japanese, CP932, full width, part numbers")
      << "japanese_cp932.csv"
      << "table"
      << "CP932"
      << QStringList{"R1;1;4700;;THT", "R2;1;10000;;0603", "R3;1;10000;±1%;0603",
                     "R4;1;10000;±1%;0603", "R5;1;?empty;;"}
      << QStringList{"4:capacitor"};
}

void TestPartsList::readsEachFormat() {
  QFETCH(QString, file);
  QFETCH(QString, format);
  QFETCH(QString, encoding);
  QFETCH(QStringList, rows);
  QFETCH(QStringList, skipped);
  // ok() is checked before anything else, so that a fixture which cannot be read fails with its
  // problem text and not with a confusing difference in rows.
  const PartsList list = ReadPartsFile(fixture(file));
  QVERIFY2(list.ok(), qPrintable(ProblemText(list, Language::English)));
  QCOMPARE(NameOf(list.format).key.toString(), format);
  QCOMPARE(list.encoding.name, encoding);
  QCOMPARE(summaries(list), rows);
  QCOMPARE(skippedReasons(list), skipped);
  // The count is a field of its own beside the list, so the two are checked against each other.
  QCOMPARE(list.skippedCount, qint64(skipped.size()));
}

// The same parts are written once with one line per group and once with one line per part. Both
// sides are sorted because the rows must agree, not their order.
void TestPartsList::groupedAndPerPartReadAlike() {
  const PartsList grouped = ReadPartsFile(fixture(QStringLiteral("grouped.csv")));
  const PartsList perPart = ReadPartsFile(fixture(QStringLiteral("per_part.csv")));
  QStringList a = summaries(grouped);
  QStringList b = summaries(perPart);
  std::sort(a.begin(), a.end());
  std::sort(b.begin(), b.end());
  QCOMPARE(a, b);
  QCOMPARE(a.size(), 5); // 4k7, 12k 1%, 12k, 100 Ω by part number, the network
  // 4k7, 4.7K and 4700 are one row; 12k ±1% and 12k without a tolerance two.
  QVERIFY(a.contains(QStringLiteral("R1–R3;3;4700;;0603")));
  // Shares its resistance and package with the next row. The stated tolerance alone keeps the two
  // apart.
  QVERIFY(a.contains(QStringLiteral("R10–R12;3;12000;±1%;0603")));
  QVERIFY(a.contains(QStringLiteral("R4, R5;2;12000;;0603")));
  QVERIFY(a.contains(QStringLiteral("R6;1;100;±5%;0805")));
}

void TestPartsList::linesAlikeButTheirDesignators() {
  // The same cells under other designators are other parts.
  const PartsList list = ReadPartsBytes(QByteArray(
      "Ref,Value,Footprint\nR1,10k,0603\nRN1,10k,0603\nFB1,10k,0603\nR2,10k,0603\nRN2,10k,0603\n"
      "FB2,10k,0603\n"));
  // The lines are interleaved on purpose: R, RN and FB alternate with identical cells, so a result
  // remembered from the cells alone would give a line the wrong kind. Each kind must still gather
  // its own designators.
  QCOMPARE(summaries(list),
           (QStringList{"R1, R2;2;10000;;0603", "RN1, RN2;2;10000;;0603;network"}));
  QCOMPARE(skippedReasons(list), (QStringList{"4:ferrite_bead", "7:ferrite_bead"}));
}

void TestPartsList::quotesHoldSeparatorsAndLineBreaks() {
  const PartsList list = ReadPartsFile(fixture(QStringLiteral("quotes_crlf.csv")));
  QCOMPARE(summaries(list), (QStringList{"R1;1;10000;;", "R2;1;47000;;"}));
  QCOMPARE(list.resistors[0].lines, (std::vector<qint64>{2}));
  // The record that spans two lines ends where its quote does.
  QCOMPARE(list.resistors[1].lines, (std::vector<qint64>{4}));
  // The value keeps the quote marks that belong to the cell's text, and still reads as 47000.
  QCOMPARE(list.resistors[1].value, QStringLiteral("\"47k\""));
}

// The problem travels as an int, so the enum needs no registration as a test data type.
void TestPartsList::badInputIsRefusedPlainly_data() {
  QTest::addColumn<QByteArray>("bytes");
  QTest::addColumn<int>("problem");
  // The literal is split after \x7f because the E that follows is a hex digit and would be read as
  // part of the escape. The length of 7 counts that byte, three letters and three more bytes.
  QByteArray program("\x7f"
                     "ELF\x02\x01\x01",
                     7);
  program += QByteArray(4000, '\0');
  QTest::newRow("program") << program << int(ReadProblem::Binary);
  QTest::newRow("empty") << QByteArray() << int(ReadProblem::Empty);
  QTest::newRow("blank lines") << QByteArray("\n\r\n  \n") << int(ReadProblem::Empty);
  // The length is given because the text holds a NUL, at which a plain C string would end: 10 + 7
  // + 8 = 25 bytes.
  QTest::newRow("NUL bytes") << QByteArray("Ref,Value\nR1,10k\nR2,4\0k7\n", 25)
                             << int(ReadProblem::Binary);
  // Puts 2 MiB of plain letters before the NUL, so looking at the beginning of the input is not
  // enough to find it.
  QByteArray lateNul = "Ref,Value\n" + QByteArray(2 * 1024 * 1024, 'x') + '\n';
  lateNul += QByteArray("R1,1\0k\n", 7);
  QTest::newRow("NUL past the sample") << lateNul << int(ReadProblem::Binary);
  QByteArray controls;
  // Cycles through the bytes 1 to 8. That leaves out NUL, tab and line feed, so the input has to
  // be refused for its control characters alone.
  for (int i = 0; i < 3000; ++i)
    controls += char(1 + i % 8);
  QTest::newRow("control characters") << controls << int(ReadProblem::Binary);
}

void TestPartsList::badInputIsRefusedPlainly() {
  QFETCH(QByteArray, bytes);
  QFETCH(int, problem);
  const PartsList list = ReadPartsBytes(bytes, QStringLiteral("input"));
  QCOMPARE(int(list.problem), problem);
  // A refused input hands back no rows, and a message must exist in both languages.
  QVERIFY(list.resistors.empty());
  QVERIFY(!ProblemText(list, Language::Japanese).isEmpty());
  QVERIFY(!ProblemText(list, Language::English).isEmpty());
}

void TestPartsList::aLongLineIsSkippedAndTheRestRead() {
  // A 10 MB line, one with an open quote that never closes, and lines after.
  QByteArray bytes = "Ref,Value\nR1,10k\n" + QByteArray(10 * 1024 * 1024, 'y') + "\nR2,4k7\n";
  // The open quote would take in the rest of the input if nothing stopped it. R4 on the next line
  // shows that reading picks up again right after the line that is too long.
  bytes += "R3,\"" + QByteArray(200 * 1024, 'z') + "\nR4,1k\n";
  const PartsList list = ReadPartsBytes(bytes);
  QVERIFY(list.ok());
  // The rows on either side of the 10 MB line must both be there, so it neither ends the reading
  // nor swallows its neighbour.
  QCOMPARE(summaries(list).mid(0, 2), (QStringList{"R1;1;10000;;", "R2;1;4700;;"}));
  QCOMPARE(list.skipped.size(), std::size_t(2));
  QCOMPARE(list.skipped[0].reason, SkipReason::LineTooLong);
  QCOMPARE(list.skipped[0].line, qint64(3));
  QCOMPARE(list.skipped[1].reason, SkipReason::LineTooLong);
  QCOMPARE(list.skipped[1].line, qint64(5));
  QVERIFY(summaries(list).contains(QStringLiteral("R4;1;1000;;")));
}

void TestPartsList::lineEndsAcrossPiecesCountOnce() {
  // CR LF lines, padded so that a CR ends each 64 KiB piece of the text and
  // its LF begins the next; past the first mebibyte too.
  QByteArray bytes = "Ref,Value,Note\r\n";
  int number = 0;
  while (bytes.size() < 3 * 1024 * 1024) {
    // The bytes left in the current piece. With 536 left and a 10-byte line, 525 padding bytes
    // make it 535, so the CR is the 536th and last byte and the LF opens the next piece.
    const qsizetype toBoundary = 64 * 1024 - bytes.size() % (64 * 1024);
    QByteArray line = 'R' + QByteArray::number(++number) + ",10k,";
    // The first condition keeps the padding length above zero. The second pads only a line close
    // to a boundary, so no line grows much beyond 2000 bytes.
    if (toBoundary > line.size() + 1 && toBoundary < line.size() + 2000)
      line += QByteArray(toBoundary - line.size() - 1, 'n');
    bytes += line + "\r\n";
  }
  bytes += "R999999,4k7,\r\n";
  const PartsList list = ReadPartsBytes(bytes);
  QVERIFY(list.ok());
  // The header, the numbered lines and the last one. A CR and LF counted separately at a boundary
  // would make this larger.
  QCOMPARE(list.lineCount, qint64(number + 2));
  QCOMPARE(list.skippedCount, qint64(0));
  QCOMPARE(list.resistors.size(), std::size_t(2));
  QCOMPARE(list.resistors[0].quantity, qint64(number));
  // The last line's own number shows that the count has not drifted anywhere before it.
  QCOMPARE(list.resistors[1].lines, (std::vector<qint64>{number + 2}));
}

void TestPartsList::aMillionDesignatorsStayPacked() {
  // Every other designator in one row: runs of one, packed a few bytes each.
  QByteArray bytes = "Ref,Value\n";
  bytes.reserve(20 * 1000 * 1000);
  // Even numbers all get 10k and odd ones alternate between 4k7 and 22k. No two neighbours share a
  // row, so the designators cannot be joined into ranges.
  for (int i = 1; i <= 400000; ++i) {
    bytes += 'R' + QByteArray::number(2 * i) + ",10k\n";
    bytes += 'R' + QByteArray::number(2 * i + 1) + (i % 2 ? ",4k7\n" : ",22k\n");
  }
  const PartsList list = ReadPartsBytes(bytes);
  QCOMPARE(list.resistors.size(), std::size_t(3));
  QCOMPARE(list.resistors[0].quantity, qint64(400000));
  QCOMPARE(list.resistors[0].refs.count(), qint64(400000));
  // 800000 is the last even number and belongs to the 10k row. 800001 is the last odd one and must
  // not be found there, although it lies right beside it.
  QVERIFY(list.resistors[0].refs.contains(u"R800000"));
  QVERIFY(!list.resistors[0].refs.contains(u"R800001"));
  QCOMPARE(list.resistors[1].refs.count() + list.resistors[2].refs.count(), qint64(400000));
  QVERIFY(list.resistors[0].refs.compactText().startsWith(QStringLiteral("R2, R4, R6")));
}

void TestPartsList::designatorsPastTheirBoundAreCountedNotListed() {
  // Designators far apart and out of order take the most bytes each.
  QByteArray bytes = "Ref,Value\n";
  quint64 number = 1;
  constexpr int Lines = 1200000;
  for (int i = 0; i < Lines; ++i) {
    // A fixed pseudo-random sequence, the same on every run. Unsigned overflow wraps by
    // definition, so the multiplication may exceed 64 bits. The high bits are then brought into
    // the range 1 to 900000000.
    number = (number * 6364136223846793005ULL + 1442695040888963407ULL);
    bytes += 'R' + QByteArray::number((number >> 33) % 900000000 + 1) + ",10k\n";
  }
  const PartsList list = ReadPartsBytes(bytes);
  QVERIFY(list.ok());
  QCOMPARE(list.resistors.size(), std::size_t(1));
  const ResistorRow &row = list.resistors[0];
  // The quantity goes on counting after the designators stop being stored, so it stays exact while
  // refs holds fewer.
  QCOMPARE(row.quantity, qint64(Lines));
  // Both the list and the row must say that designators were left out, since a caller may look at
  // only one of them.
  QVERIFY(list.designatorsCut);
  QVERIFY(row.designatorsCut);
  QVERIFY(row.refs.count() < Lines);
  // The limit is on packed bytes, not on the number of designators, and the 64 leave a little room
  // for going over it.
  QVERIFY(row.refs.packedSize() <= MaxDesignatorBytes + 64);
  QVERIFY(NoteText(row, Language::English).contains(QStringLiteral("not every designator")));
}

void TestPartsList::progressReportsAndCancels() {
  QByteArray bytes = "Ref,Value\n";
  for (int i = 1; i <= 200000; ++i)
    bytes += 'R' + QByteArray::number(i) + ",10k\n";
  qint64 calls = 0;
  qint64 lastDone = 0;
  ReadOptions options;
  options.progress = [&](qint64 done, qint64 total) {
    ++calls;
    lastDone = done;
    // Returning false cancels the read, so a wrong total would make the ok() check below fail.
    return total == bytes.size();
  };
  const PartsList read = ReadPartsBytes(bytes, {}, options);
  QVERIFY(read.ok());
  QVERIFY(calls >= 2);
  QVERIFY(lastDone <= bytes.size());
  // Cancels once 1 MiB is done. The input is about 2.3 million bytes, so that point is reached
  // well before the end.
  options.progress = [](qint64 done, qint64) { return done < 1024 * 1024; };
  const PartsList cancelled = ReadPartsBytes(bytes, {}, options);
  QCOMPARE(cancelled.problem, ReadProblem::Cancelled);
  // Rows read before the cancellation are not handed back, so a partial list cannot be mistaken
  // for the whole.
  QVERIFY(cancelled.resistors.empty());
}

void TestPartsList::checksSurviveSavingAndReading_data() {
  QTest::addColumn<int>("encoding");
  QTest::newRow("UTF-8 with its mark") << int(SaveEncoding::Utf8WithBom);
  QTest::newRow("CP932") << int(SaveEncoding::Cp932);
}

void TestPartsList::checksSurviveSavingAndReading() {
  QFETCH(int, encoding);
  PartsList list = ReadPartsFile(fixture(QStringLiteral("kicad7_schematic.csv")));
  // Checked first because rows 0 and 3 are used by index below.
  QCOMPARE(list.resistors.size(), std::size_t(4));
  // Ticks as a window keeps them, by name and in any order.
  list.resistors[0].checked = DesignatorsOf({"r5", "R2", "not one"});
  // ParseDesignator returns an optional, which is dereferenced directly because R7 is a
  // well-formed designator.
  list.resistors[3].checked.add(*ParseDesignator(u"R7"));
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("checked.csv"));
  const SaveResult saved = SaveCheckedList(path, list.resistors, SaveEncoding(encoding));
  QVERIFY(saved.ok);
  const PartsList again = ReadPartsFile(path);
  QVERIFY(again.ok());
  QCOMPARE(again.format, Format::Checked);
  QVERIFY(again.hasCheckColumn);
  // The saved mark is not part of the encoding's name: a file with it is reported as plain UTF-8.
  QCOMPARE(again.encoding.name, encoding == int(SaveEncoding::Cp932) ? "CP932" : "UTF-8");
  // Everything a summary shows has to survive, including ranges, tolerance and the dnp mark, not
  // only the ticks.
  QCOMPARE(summaries(again), summaries(list));
  // The ticks come back in designator order and in capitals, and the text that was no designator
  // is gone.
  QCOMPARE(again.resistors[0].checked.list(), (QStringList{"R2", "R5"}));
  QVERIFY(again.resistors[1].checked.isEmpty());
  QCOMPARE(again.resistors[3].checked.list(), QStringList{"R7"});
}

void TestPartsList::cp932RefusesWhatItCannotHold() {
  // The emoji has no code in CP932. The value before it must still be read, or there would be no
  // row to save.
  PartsList list = ReadPartsBytes(QByteArray("Ref,Value\nR1,10k 😀\n"));
  QCOMPARE(list.resistors.size(), std::size_t(1));
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("checked.csv"));
  // A file already at the path shows whether a failed save leaves it alone. Its old text is read
  // back at the end.
  QFile old(path);
  QVERIFY(old.open(QIODevice::WriteOnly));
  old.write("old text");
  old.close();
  const SaveResult saved = SaveCheckedList(path, list.resistors, SaveEncoding::Cp932);
  QVERIFY(!saved.ok);
  // The result names the characters that could not be written, so that a user can be told which
  // ones they are.
  QVERIFY(saved.unencodable.contains(u"😀"));
  QVERIFY(old.open(QIODevice::ReadOnly));
  QCOMPARE(old.readAll(), QByteArray("old text"));
}

void TestPartsList::savedCellsKeepSeparatorsQuotesAndLineBreaks() {
  // The part numbers hold a comma, a doubled quote and a line break, the three things that force a
  // CSV cell into quotes.
  const PartsList list = ReadPartsBytes(
      QByteArray("Ref,Value,MPN\nR1,10k,\"A,1\"\nR2,22k,\"B \"\"x\"\"\"\nR3,47k,\"C\nD\"\n"));
  QCOMPARE(list.resistors.size(), std::size_t(3));
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("checked.csv"));
  QVERIFY(SaveCheckedList(path, list.resistors, SaveEncoding::Utf8WithBom).ok);
  const PartsList again = ReadPartsFile(path);
  QCOMPARE(again.resistors.size(), std::size_t(3));
  for (std::size_t i = 0; i < 3; ++i)
    QCOMPARE(again.resistors[i].partNumber, list.resistors[i].partNumber);
  // Compared with a literal too, because the loop above would also pass if both reads damaged the
  // cell in the same way.
  QCOMPARE(again.resistors[2].partNumber, QStringLiteral("C\nD"));
}

// The name the user picks may be one of several hard links, or a link to a
// list kept elsewhere: the save rewrites that file, not a new one beside it.
void TestPartsList::aSaveKeepsTheFileItsNameLeadsTo() {
  const PartsList list = ReadPartsFile(fixture(QStringLiteral("kicad7_schematic.csv")));
  QTemporaryDir folder;
  const QString kept = folder.filePath(QStringLiteral("kept.csv"));
  const QString linked = folder.filePath(QStringLiteral("linked.csv"));
  const QString hardLinked = folder.filePath(QStringLiteral("second-name.csv"));
  QFile old(kept);
  QVERIFY(old.open(QIODevice::WriteOnly));
  old.write("old text");
  old.close();
  QVERIFY(QFile::link(kept, linked));
  // QFile::link makes a symbolic link, so the hard link needs the system call, which takes the
  // path in the file system's encoding.
  QVERIFY(::link(QFile::encodeName(kept).constData(), QFile::encodeName(hardLinked).constData()) ==
          0);
  const SaveResult saved = SaveCheckedList(linked, list.resistors, SaveEncoding::Utf8WithBom);
  QVERIFY(saved.ok);
  // The symbolic link must still be a link. A save that replaced it with an ordinary file would
  // leave kept.csv as it was.
  QCOMPARE(QFileInfo(linked).symLinkTarget(), kept);
  QCOMPARE(ReadPartsFile(kept).format, Format::Checked);
  // The second hard link shows the new list only if the existing file was rewritten. Moving a new
  // file onto the name kept.csv would leave «old text» under this one.
  QCOMPARE(ReadPartsFile(hardLinked).format, Format::Checked);
}

void TestPartsList::filterFindsValuesAndDesignatorsExactly() {
  const PartsList list = ReadPartsBytes(
      QByteArray("Ref,Value,Footprint\nR1,120,R_1206_3216Metric\nR2,1k2,R_0603_1608Metric\n"
                 "R12,4k7,R_1206_3216Metric\nR3,120R 1%,R_0603_1608Metric\n"));
  const auto matching = [&](QStringView filter) {
    QStringList refs;
    for (const ResistorRow &row : list.resistors)
      if (MatchesFilter(row, filter))
        refs.append(row.refs.compactText());
    return refs;
  };
  // 120R 1% matches by its value, whereas 1k2 does not, although it has the same digits.
  QCOMPARE(matching(u"120"), (QStringList{"R1", "R3"}));
  QCOMPARE(matching(u"120 Ω"), (QStringList{"R1", "R3"}));
  // The text stands in two footprints, but it is taken as a value, and no row has 1206 Ω.
  QCOMPARE(matching(u"1206"), QStringList{});
  QCOMPARE(matching(u"4.7k"), QStringList{"R12"});
  // A designator has to match whole, so R1 does not bring up R12. The next line shows that case
  // does not matter.
  QCOMPARE(matching(u"R1"), QStringList{"R1"});
  QCOMPARE(matching(u"r12"), QStringList{"R12"});
  QCOMPARE(matching(u"R9"), QStringList{});
  QCOMPARE(matching(u""), (QStringList{"R1", "R2", "R12", "R3"}));
  // The same rule through an object that is made once and then asked about several rows.
  const RowFilter filter(u"120");
  QVERIFY(filter.matches(list.resistors[0]));
  QVERIFY(!filter.matches(list.resistors[2]));
}

void TestPartsList::rowsSortByRealValue() {
  PartsList list = ReadPartsBytes(
      QByteArray("Ref,Value\nR1,100k\nR2,1k\nR3,330/1k\nR4,R47\nR5,10k 1%\nR6,10k\n"));
  // CompareRows returns a signed number, negative when the first row comes before, so it is turned
  // into the yes or no that std::sort expects.
  std::sort(list.resistors.begin(), list.resistors.end(),
            [](const ResistorRow &a, const ResistorRow &b) { return CompareRows(a, b) < 0; });
  QStringList order;
  for (const ResistorRow &row : list.resistors)
    order.append(row.refs.compactText());
  // By resistance: 0.47, 1000, 10000, 10000 and 100000 Ω. Of the two 10k rows the one with a
  // tolerance comes first, and the row with alternatives goes last.
  QCOMPARE(order, (QStringList{"R4", "R2", "R5", "R6", "R1", "R3"}));
  QVERIFY(ValueSortKey(list.resistors[1]) < ValueSortKey(list.resistors[4]));
  // A value that cannot be read sorts as infinity, which places it after every real resistance.
  QVERIFY(qIsInf(ValueSortKey(list.resistors[5])));
}

void TestPartsList::marksOfEachRow() {
  const PartsList list = ReadPartsBytes(
      QByteArray("Ref,Value,Tolerance,Footprint\nR1,4k7,5%,0603\nR2,10k,1%,0603\nR3,4k75,1%,0805\n"
                 "R4,22k,2%,0805\nR5,0R,,0402\nR6,12k5,5%,Axial\nR7,1k,10%,Axial\n"));
  QCOMPARE(list.resistors.size(), std::size_t(7));
  const auto colours = [](const ResistorRow &row) {
    QStringList names;
    // The colour's number is its index in the table, so the enum and the table must keep the same
    // order.
    for (marking::MarkingColour colour : row.colours)
      names.append(marking::MarkingColourTable[std::size_t(colour)].english.toString());
    return names.join(u' ');
  };
  const auto &rows = list.resistors;
  QCOMPARE(colours(rows[0]), QStringLiteral("yellow violet red gold"));
  QCOMPARE(rows[0].code, QStringLiteral("472"));
  // ±1 % takes three figures: 100 × 100 Ω with red as multiplier, and brown last for the
  // tolerance.
  QCOMPARE(colours(rows[1]), QStringLiteral("brown black black red brown"));
  QCOMPARE(rows[1].code, QStringLiteral("01C")); // ±1 %, an E96 value
  QCOMPARE(rows[1].codeForm, marking::SmdForm::Eia96);
  // In EIA-96 the number 66 stands for 475 and B for ×10, which gives 4750 Ω.
  QCOMPARE(rows[2].code, QStringLiteral("66B"));
  QCOMPARE(colours(rows[3]), QStringLiteral("red red orange red")); // ±2 % keeps four
  // A zero-ohm link has a single black band and no tolerance band.
  QCOMPARE(colours(rows[4]), QStringLiteral("black"));
  // 12.5 kΩ does not fit two figures, so it takes five bands even at ±5 %: 125 × 100 Ω and gold.
  QCOMPARE(colours(rows[5]), QStringLiteral("brown red green red gold")); // three figures
  QVERIFY(rows[5].code.isEmpty());                                        // through-hole
  QCOMPARE(rows[5].notInSeries, marking::ESeries::E24);
  QCOMPARE(colours(rows[6]), QStringLiteral("brown black red silver"));
  // 4.7 is in E3 to E24, and 470 is also an E192 value. E48 and E96 go past it, with 464 followed
  // by 487 and by 475, so they must not appear.
  QVERIFY(rows[0].series == (std::vector<marking::ESeries>{
                                marking::ESeries::E3, marking::ESeries::E6, marking::ESeries::E12,
                                marking::ESeries::E24, marking::ESeries::E192}));
  QVERIFY(!rows[0].notInSeries);
  QCOMPARE(NoteText(rows[5], Language::Japanese), QStringLiteral("E24 にない値"));
  QCOMPARE(NoteText(rows[5], Language::English), QStringLiteral("not in E24"));
}

void TestPartsList::columnsNamedInEachLanguage_data() {
  QTest::addColumn<QString>("list");
  QTest::addColumn<QString>("row");
  // With semicolons between the cells, the comma in «4,7 k» is a decimal comma and must give 4700.
  QTest::newRow("French tolerance") << "Repère;Valeur;Boîtier;Tolérance\nR1;4,7 k;0805;1 %\n"
                                    << "R1;1;4700;±1%;0805";
  // In a column about fitting, «n.b.» says that the part is left off. The same letters in a notes
  // column do not, as a later test shows.
  QTest::newRow("German not fitted") << "Bauteil;Wert;Gehäuse;Bestückt\nR1;10k;0603;n.b.\n"
                                     << "R1;1;10000;;0603;dnp";
  QTest::newRow("German fitted") << "Bauteil;Wert;Gehäuse;Bestückt\nR1;10k;0603;ja\n"
                                 << "R1;1;10000;;0603";
  // The metric size 1608 comes out as 0603, the imperial name used for all packages here.
  QTest::newRow("Japanese not fitted") << "部品番号,定数,形状,実装\nR1,10k,1608,未実装\n"
                                       << "R1;1;10000;;0603;dnp";
}

void TestPartsList::columnsNamedInEachLanguage() {
  QFETCH(QString, list);
  QFETCH(QString, row);
  QCOMPARE(summaries(ReadPartsBytes(list.toUtf8())), QStringList{row});
}

// The literal is split after \xb1 because the digit 1 would otherwise be read as part of the
// escape. On its own that byte is not valid UTF-8, so the list must be recognised as Windows-1252.
void TestPartsList::aShortWindows1252List() {
  // One byte above ASCII, «±», after a line of ASCII words.
  const PartsList list = ReadPartsBytes(QByteArray("Ref,Value,Tol\nR1,4.7k,\xb1"
                                                   "1%\n"));
  QCOMPARE(list.encoding.name, QStringLiteral("windows-1252"));
  QCOMPARE(summaries(list), QStringList{"R1;1;4700;±1%;"});
}

void TestPartsList::aShortCp932List() {
  // A hand-made list from a Japanese Windows: few bytes above ASCII, which
  // the detector ranks Windows-1252 before Shift_JIS; only under CP932 does
  // it have a header, and its 4.7kΩ is 4.7 kΩ, never 4 Ω.
  QStringEncoder cp932("CP932");
  // Encoded here from readable text, so that the test needs no fixture and the bytes are certain
  // to be CP932.
  const QByteArray bytes = cp932.encode(
      QStringLiteral("部品番号,定数,形状,数量,備考\r\nR1-R4,4.7kΩ,1608,4,\r\nR5,10k 1%,1005,1,\r\n"
                     "R6,0Ω,1608,1,未実装\r\nC1,0.1uF,1608,1,\r\nVR1,10k,3362,1,\r\n"
                     "R7,330/1k,1608,1,選択\r\n"));
  const PartsList list = ReadPartsBytes(bytes);
  QCOMPARE(list.encoding.name, QStringLiteral("CP932"));
  QCOMPARE(list.format, Format::Delimited);
  // The capacitor C1 and the VR1 line give no resistor row. The metric sizes 1608 and 1005 become
  // 0603 and 0402, and the note on R6 marks it dnp.
  QCOMPARE(summaries(list), (QStringList{"R1–R4;4;4700;;0603", "R5;1;10000;±1%;0402",
                                         "R6;1;0;;0603;dnp", "R7;1;?alternatives;;0603"}));
}

void TestPartsList::headingsOfAListWithoutHeader() {
  const PartsList list = ReadPartsBytes(QByteArray(
      "Resistors\nR1-R4   4.7k   0603\n抵抗器\nR5   1k   0603\nCapacitors\nC1   10u   0805\n"));
  // The headings are in two languages and lie between the parts. They must not be joined to a row
  // or end the list.
  QCOMPARE(summaries(list), (QStringList{"R1–R4;4;4700;;0603", "R5;1;1000;;0603"}));
  QCOMPARE(skippedReasons(list),
           (QStringList{"1:section", "3:section", "5:section", "6:capacitor"}));
}

void TestPartsList::unreadDesignatorsAreReported() {
  const PartsList list = ReadPartsFile(fixture(QStringLiteral("unread_designators.csv")));
  QCOMPARE(summaries(list), QStringList{"R5;1;1000;;0603"});
  QCOMPARE(skippedReasons(list),
           (QStringList{"2:designators_unread", "3:designators_unread", "5:not_a_part"}));
  QCOMPARE(list.skipped[0].refs, QStringLiteral("R80-R79"));
  QCOMPARE(list.unreadDesignatorLines, qint64(2));
}

// Covers free text in notes and description columns, where a phrase can mean that the part is left
// off but ordinary words must not.
void TestPartsList::aNoteSaysLeftOff_data() {
  QTest::addColumn<QString>("header");
  QTest::addColumn<QString>("note");
  QTest::addColumn<bool>("dnp");
  QTest::newRow("DNP") << "Notes"
                       << "DNP" << true;
  QTest::newRow("do not populate") << "Description"
                                   << "Do not populate" << true;
  QTest::newRow("Japanese") << "備考"
                            << "未実装" << true;
  QTest::newRow("DNP in a sentence") << "Notes"
                                     << "DNP for the 5 V version" << true;
  QTest::newRow("NC alone") << "Notes"
                            << "NC" << true;
  // Here the letters open a remark about the part, so it stays fitted.
  QTest::newRow("nota bene") << "Notes"
                             << "N.B. 1% part" << false;
  QTest::newRow("a description") << "Description"
                                 << "Resistor, thick film" << false;
}

void TestPartsList::aNoteSaysLeftOff() {
  QFETCH(QString, header);
  QFETCH(QString, note);
  QFETCH(bool, dnp);
  const PartsList list =
      ReadPartsBytes(QStringLiteral("Ref,Value,Package,%1\nR1,10k,0603,%2\nR2,1k,0603,\n")
                         .arg(header, note)
                         .toUtf8());
  // R2 has an empty note and must never be marked, which shows that the mark belongs to one row
  // and not to the whole column.
  QCOMPARE(summaries(list),
           (QStringList{dnp ? "R1;1;10000;;0603;dnp" : "R1;1;10000;;0603", "R2;1;1000;;0603"}));
}

void TestPartsList::neverWritesTheList() {
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("bom.csv"));
  QVERIFY(QFile::copy(fixture(QStringLiteral("kicad7_schematic.csv")), path));
  // Taking away write permission makes an attempt to open the list for writing fail for an
  // ordinary user.
  QFile::setPermissions(path, QFileDevice::ReadOwner);
  // The file object lives inside the lambda, so the file is closed again before the list is read.
  const QByteArray before = [&] {
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
  }();
  const QDateTime modified = QFileInfo(path).lastModified();
  const PartsList list = ReadPartsFile(path);
  QVERIFY(list.ok());
  QFile file(path);
  QVERIFY(file.open(QIODevice::ReadOnly));
  QCOMPARE(file.readAll(), before);
  QCOMPARE(QFileInfo(path).lastModified(), modified);
  // Reading must not leave a second file beside the list, such as a copy or a lock.
  QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{"bom.csv"});
  // A folder and a missing file are refused, never waited on.
  QCOMPARE(ReadPartsFile(folder.path()).problem, ReadProblem::NotRegularFile);
  const PartsList missing = ReadPartsFile(folder.filePath(QStringLiteral("none.csv")));
  QCOMPARE(missing.problem, ReadProblem::CannotOpen);
  // The system's error number is kept with the problem, so the caller can tell a file that does
  // not exist from one it may not open.
  QCOMPARE(missing.errorNumber, ENOENT);
}

// Designators or a recognised header make a parts list; values alone do not, however many there
// are. A header with no parts under it is enough, and so are capacitors without a single resistor.
void TestPartsList::toldFromAPlainValueList_data() {
  QTest::addColumn<QByteArray>("bytes");
  QTest::addColumn<bool>("partsList");
  QTest::newRow("values") << QByteArray("4700\r\n10000\r\n47\r\n") << false;
  QTest::newRow("values with units") << QByteArray("4k7\n10 kΩ\n") << false;
  QTest::newRow("values with a word") << QByteArray("抵抗 4700\n抵抗 10k\n") << false;
  QTest::newRow("many values") << QByteArray("4700\n").repeated(5000) << false;
  QTest::newRow("a header") << QByteArray("Ref,Value\n") << true;
  QTest::newRow("designators, no header") << QByteArray("R1 4k7\nR2 10k\n") << true;
  QTest::newRow("capacitors only") << QByteArray("C1 100n\nC2 10u\n") << true;
  QTest::newRow("empty") << QByteArray() << false;
}

void TestPartsList::toldFromAPlainValueList() {
  QFETCH(QByteArray, bytes);
  QFETCH(bool, partsList);
  // The question is asked of the result whether or not the read succeeded: the empty input is a
  // failed read and must simply answer false.
  QCOMPARE(LooksLikePartsList(ReadPartsBytes(bytes)), partsList);
}

// Creates a QCoreApplication but no GUI application, so the tests need no display.
QTEST_GUILESS_MAIN(TestPartsList)
#include "tst_partslist.moc"
