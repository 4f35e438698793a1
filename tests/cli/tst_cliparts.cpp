// ohmira-cli parts through the built program, as a user's shell runs it.

#include "CliProcess.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

using testing::RunCli;

namespace {

// The folder is a macro holding a string literal set by the build, so the preprocessor can join it
// to the slash. The name is not checked, which lets a test ask for a file that does not exist.
QString fixture(const QString &name) {
  return QStringLiteral(OHMIRA_PARTS_FIXTURES "/") + name;
}

// Columns a terminal gives the text: CJK characters take two.
qsizetype columns(const QString &line) {
  // This counts UTF-16 units, and every unit from U+1100 up weighs two. "10 kΩ" gives 5, but
  // "R1–R4" gives 6 because the dash is U+2013, and a surrogate pair gives 4. The sum can
  // therefore exceed what a terminal uses, which makes the 80-column checks stricter.
  qsizetype width = 0;
  for (QChar c : line)
    width += c.unicode() >= 0x1100 ? 2 : 1;
  return width;
}

} // namespace

// Each test starts the program through RunCli and judges its exit code, standard output and
// standard error. Qt Test finds the tests because they are private slots, and runs a test once for
// each row its _data twin adds.
class TestCliParts : public QObject {
  Q_OBJECT

private slots:
  void exitStatus_data();
  void exitStatus();
  void jsonHasItsMembers();
  void textFitsEightyColumns_data();
  void textFitsEightyColumns();
  void csvAndStandardInput();
  void tableKeepsItsColumns();
  void aLargeQuantityIsNotCut();
  void controlCharactersAreShownNotObeyed_data();
  void controlCharactersAreShownNotObeyed();
};

// Exit code 0 means the list was read. 1 means that a value or designator was unread, with the
// list still printed, or that the file was refused, with nothing printed. 2 means the command line
// itself was wrong. The rows without --lang that name a message expect it in Japanese.
void TestCliParts::exitStatus_data() {
  QTest::addColumn<QStringList>("arguments");
  QTest::addColumn<int>("exitCode");
  QTest::addColumn<bool>("printed");
  QTest::addColumn<QString>("error");
  // An empty error text is contained in any output, so such a row leaves standard error unchecked.
  QTest::newRow("read") << QStringList{"parts", fixture("jlcpcb.csv")} << 0 << true << "";
  QTest::newRow("a value unread, still printed")
      << QStringList{"parts", fixture("handmade_tab.txt"), "--lang", "en"} << 1 << true
      << "no readable value";
  QTest::newRow("designators unread, still printed")
      << QStringList{"parts", fixture("unread_designators.csv"), "--lang", "en"} << 1 << true
      << "designators that cannot be read";
  QTest::newRow("a program") << QStringList{"parts", "/bin/sh", "--lang", "en"} << 1 << false
                             << "not a text file";
  // Error number 2 is the system's ENOENT, no such file.
  QTest::newRow("missing file") << QStringList{"parts", fixture("none.csv")} << 1 << false
                                << "エラー番号 2";
  QTest::newRow("a folder") << QStringList{"parts", QDir::tempPath()} << 1 << false
                            << "通常のファイルではありません";
  QTest::newRow("no file") << QStringList{"parts"} << 2 << false << "部品表のファイルを指定";
  QTest::newRow("two files") << QStringList{"parts", fixture("jlcpcb.csv"), fixture("eagle.csv")}
                             << 2 << false << "";
  QTest::newRow("unknown option") << QStringList{"parts", fixture("jlcpcb.csv"), "--frob"} << 2
                                  << false << "frob";
  QTest::newRow("json and csv") << QStringList{"parts", fixture("jlcpcb.csv"), "--json", "--csv"}
                                << 2 << false << "";
}

void TestCliParts::exitStatus() {
  QFETCH(QStringList, arguments);
  QFETCH(int, exitCode);
  QFETCH(bool, printed);
  QFETCH(QString, error);
  const testing::CliRun run = RunCli(arguments);
  QCOMPARE(run.exitCode, exitCode);
  // A refusal must leave standard output empty, so a pipe receives no half answer.
  QCOMPARE(!run.out.isEmpty(), printed);
  QVERIFY2(QString::fromUtf8(run.err).contains(error), run.err.constData());
}

void TestCliParts::jsonHasItsMembers() {
  const testing::CliRun run =
      RunCli({"parts", fixture("kicad7_schematic.csv"), "--json", "--lang", "en"});
  QCOMPARE(run.exitCode, 0);
  QJsonParseError error;
  const QJsonObject document = QJsonDocument::fromJson(run.out, &error).object();
  QCOMPARE(error.error, QJsonParseError::NoError);
  // QJsonObject returns its keys sorted, so the expected names stand in alphabetical order.
  // Comparing the whole list makes an added member fail as well as a lost one.
  QCOMPARE(document.keys(), (QStringList{"encoding", "file", "format", "resistors", "skipped"}));
  QCOMPARE(document["format"].toString(), QStringLiteral("kicad"));
  QCOMPARE(document["encoding"].toString(), QStringLiteral("UTF-8"));
  const QJsonArray resistors = document["resistors"].toArray();
  QCOMPARE(resistors.size(), 4);
  const QJsonObject first = resistors[0].toObject();
  QCOMPARE(first.keys(),
           (QStringList{"code", "colours", "dnp", "line", "network", "note", "ohms", "package",
                        "quantity", "refs", "series", "tolerance_percent", "value"}));
  QCOMPARE(first["refs"].toArray(), (QJsonArray{"R1", "R2", "R3", "R5"}));
  QCOMPARE(first["quantity"].toInt(), 4);
  QCOMPARE(first["value"].toString(), QStringLiteral("4k7"));
  QCOMPARE(first["ohms"].toDouble(), 4700.0);
  // A member without a value is written as JSON null. One left out would be undefined, for which
  // isNull() is false.
  QVERIFY(first["tolerance_percent"].isNull());
  QCOMPARE(first["package"].toString(), QStringLiteral("0603"));
  QCOMPARE(first["line"].toInt(), 4);
  // 4700 Ω is 4, 7 and ×100: yellow, violet, red. The gold band is there although the tolerance
  // above is null. The code 472 likewise reads 47 × 10².
  QCOMPARE(first["colours"].toArray(), (QJsonArray{"yellow", "violet", "red", "gold"}));
  QCOMPARE(first["code"].toString(), QStringLiteral("472"));
  QVERIFY(first["series"].toArray().contains(QStringLiteral("E24")));
  QVERIFY(first["note"].isNull());
  const QJsonObject precise = resistors[1].toObject();
  QCOMPARE(precise["tolerance_percent"].toDouble(), 1.0);
  QCOMPARE(precise["note"].toString(), QStringLiteral("not in E96"));
  const QJsonObject dnp = resistors[3].toObject();
  // A part marked dnp stays among the resistors and is not moved to the skipped rows.
  QVERIFY(dnp["dnp"].toBool());
  QCOMPARE(dnp["package"].toString(), QStringLiteral("THT"));
  QVERIFY(dnp["code"].isNull());
  const QJsonArray skipped = document["skipped"].toArray();
  QCOMPARE(skipped.size(), 4);
  QCOMPARE(skipped[0].toObject(),
           (QJsonObject{{"line", 2}, {"refs", QJsonArray{"C1", "C2"}}, {"reason", "capacitor"}}));
  QCOMPARE(skipped[2].toObject()["reason"].toString(), QStringLiteral("potentiometer"));
}

void TestCliParts::textFitsEightyColumns_data() {
  QTest::addColumn<QString>("file");
  QTest::addColumn<QString>("language");
  // The rows come from the folder's contents, so a fixture added later is measured in both
  // languages without a change here.
  for (const QString &file : QDir(QStringLiteral(OHMIRA_PARTS_FIXTURES)).entryList(QDir::Files))
    for (const QString &language : {QStringLiteral("ja"), QStringLiteral("en")})
      QTest::newRow(qPrintable(file + u' ' + language)) << file << language;
}

void TestCliParts::textFitsEightyColumns() {
  QFETCH(QString, file);
  QFETCH(QString, language);
  const testing::CliRun run = RunCli({"parts", fixture(file), "--lang", language});
  // Some fixtures hold unread values or are refused, so 1 is as good as 0 here; a usage error is
  // not.
  QVERIFY(run.exitCode == 0 || run.exitCode == 1);
  for (const QString &line : QString::fromUtf8(run.out).split(u'\n'))
    QVERIFY2(columns(line) <= 80, qPrintable(line));
}

void TestCliParts::csvAndStandardInput() {
  QFile file(fixture(QStringLiteral("eagle.csv")));
  QVERIFY(file.open(QIODevice::ReadOnly));
  // The file name "-" makes the program read the list from standard input.
  const testing::CliRun run = RunCli({"parts", "-", "--csv"}, file.readAll());
  QCOMPARE(run.exitCode, 0);
  const QStringList lines = QString::fromUtf8(run.out).split(u'\n', Qt::SkipEmptyParts);
  QCOMPARE(lines.value(0), QStringLiteral("refs,quantity,value,ohms,tolerance_percent,package,dnp,"
                                          "network,line,colours,code,series,note"));
  // The value keeps its decimal comma and is therefore quoted, while ohms is a plain number.
  // Designators, colours and series are joined by spaces within their fields. The unstated
  // tolerance and the missing note stay empty, hence the comma at the end.
  QCOMPARE(lines.value(1), QStringLiteral("R1 R2,2,\"4,7k\",4700,,0603,false,false,3,"
                                          "yellow violet red gold,472,E3 E6 E12 E24 E192,"));
  QCOMPARE(lines.size(), 3);
}

void TestCliParts::tableKeepsItsColumns() {
  const testing::CliRun run = RunCli({"parts", fixture("jlcpcb.csv"), "--lang", "en"});
  const QStringList lines = QString::fromUtf8(run.out).split(u'\n');
  const qsizetype header = lines.indexOf(QRegularExpression(QStringLiteral("^  Qty  Value.*")));
  QVERIFY(header > 0);
  // One part takes three lines: its values, its designators and its series. An unstated tolerance
  // leaves blanks, so the later columns stay in place.
  QCOMPARE(lines.mid(header, 4),
           (QStringList{"  Qty  Value        Tol.    Size  Code   Bands",
                        "    4  10 kΩ                0603  103    brown black orange gold",
                        "       R1–R4", "       E3 E6 E12 E24 E48 E96 E192"}));
  // At ±1% the code has four digits, 470 × 10¹ as 4701, and there are five bands: 4, 7, 0, ×10 and
  // brown for the tolerance.
  QCOMPARE(
      lines.at(header + 4),
      QStringLiteral("    2  4.7 kΩ       ±1%     0603  4701   yellow violet black brown brown"));
}

void TestCliParts::aLargeQuantityIsNotCut() {
  const testing::CliRun run =
      RunCli({"parts", "-", "--lang", "en"}, "Ref,Value,Package,Qty\nR1,10k,0603,1250000\n");
  const QStringList lines = QString::fromUtf8(run.out).split(u'\n');
  const auto row = std::find_if(lines.begin(), lines.end(),
                                [](const QString &line) { return line.contains(u"10 kΩ"); });
  QVERIFY(row != lines.end());
  // Seven digits overflow the five-column quantity field. The number must still be whole, with two
  // spaces before the value.
  QVERIFY2(row->startsWith(u"1250000  10 kΩ"), qPrintable(*row));
  QVERIFY2(columns(*row) <= 80, qPrintable(*row));
}

void TestCliParts::controlCharactersAreShownNotObeyed_data() {
  QTest::addColumn<QString>("format");
  QTest::newRow("text") << "";
  QTest::newRow("csv") << "--csv";
  QTest::newRow("json") << "--json";
}

void TestCliParts::controlCharactersAreShownNotObeyed() {
  QFETCH(QString, format);
  // Few enough control characters among plain lines that the file is text.
  QByteArray list = "Ref,Value,Package\n";
  // Forty plain rows, R10 to R49.
  for (int i = 10; i < 50; ++i)
    list += "R" + QByteArray::number(i) + ",1k,0603\n";
  list += "R4,\"ab\ncd\",0603\n";
  // ESC [2J clears a terminal's screen, and C2 9B is UTF-8 for U+009B, the one-character form of
  // ESC [. The literal is split after \x9b because the digit 2 would otherwise be taken into the
  // hex escape. R3 carries BEL and DEL.
  list += "R1,10k\x1b[2J,0603\nR2,1k\xc2\x9b"
          "2J,0603\nR3,1k\x07\x7f,0603\n";
  QStringList arguments{"parts", "-", "--lang", "en"};
  if (!format.isEmpty())
    arguments.append(format);
  const testing::CliRun run = RunCli(arguments, list);
  QCOMPARE(run.exitCode, 1); // the three values are unread
  for (qsizetype i = 0; i < run.out.size(); ++i) {
    const auto byte = static_cast<unsigned char>(run.out[i]);
    const auto next = static_cast<unsigned char>(i + 1 < run.out.size() ? run.out[i + 1] : 0);
    // Of the bytes below 0x20 just the line feed may pass, so even a tab fails. C2 followed by 80
    // to 9F is a control character from U+0080 to U+009F, whereas ± is C2 B1 and passes.
    QVERIFY2((byte >= 0x20 || byte == '\n') && byte != 0x7F &&
                 !(byte == 0xC2 && next >= 0x80 && next <= 0x9F),
             qPrintable(QStringLiteral("byte %1 at %2").arg(byte).arg(i)));
  }
  if (format == u"--json") {
    QJsonParseError error;
    const QJsonArray rows =
        QJsonDocument::fromJson(run.out, &error).object()["resistors"].toArray();
    QCOMPARE(error.error, QJsonParseError::NoError);
    // The escapes in the JSON must decode to the original characters, BEL and DEL included. R3 was
    // added last, so its row is the last one.
    QCOMPARE(rows.last().toObject()["value"].toString(), QStringLiteral("1k\a\x7f"));
  } else {
    // ESC is shown as a backslash and the letter e, leaving the rest of the value legible.
    QVERIFY(run.out.contains("10k\\e[2J"));
  }
  if (format.isEmpty()) { // a quoted line break stays within its row
    QVERIFY2(run.out.contains("ab\\ncd") && !run.out.contains("\ncd"), run.out.constData());
  }
}

// This main makes a QCoreApplication, so the tests need no display. The moc file has to be
// included below because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestCliParts)
#include "tst_cliparts.moc"
