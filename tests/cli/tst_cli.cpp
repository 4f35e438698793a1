/*
 * Runs the built command line program as a separate process and judges it from outside, by its
 * exit status and what it leaves on each stream. Most tests are tables: a data function names an
 * argument list and the expected result, and the function beside it runs the program once per row
 * through RunCli and compares. Rows range from loose (a phrase occurs somewhere) through JSON
 * fields and CSV line starts to the whole text output byte for byte. Two tests drive QProcess
 * directly, because they choose the working folder or the target of standard output themselves. No
 * state passes from one test to the next.
 */
#include "CliProcess.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using testing::RunCli;

// Qt Test runs each private slot as a test and first calls the slot of the same name plus _data,
// if there is one, to fill its table. The pairing rests on the names alone, so rename both
// together.
class TestCli : public QObject {
  Q_OBJECT

private slots:
  // Through the built program: the exit status, what each stream holds.
  void endToEnd_data() {
    // QFETCH looks columns up by name and type, so these must agree with the test function below,
    // and each row has to stream its values in the order the columns are added.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("saying"); // on standard output, or on standard error
    // Splits at the ASCII space only and drops empty parts. An empty string therefore gives no
    // arguments at all, while full-width spaces stay inside a single argument and are left for the
    // program to split. An argument that itself holds a space cannot be written with this helper.
    auto row = [](const char *name, const QString &arguments, int exitCode,
                  const QStringList &saying) {
      QTest::newRow(name) << arguments.split(u' ', Qt::SkipEmptyParts) << exitCode << saying;
    };
    // Without --lang the expected text is Japanese; rows that look for English words pass --lang
    // en.
    row("bands", "bands 4k7", 0, {"抵抗値", "4.7 kΩ", "黄 紫 赤 金", "±5%"});
    row("bands, English", "bands 4.7kΩ --lang en", 0, {"yellow violet red gold"});
    row("lang before the command", "--lang en bands 4ＫΩ", 0, {"yellow black red gold"});
    row("bands, five", "bands 4.75k", 0, {"黄 紫 緑 茶 茶", "±1%"});
    // The fifth band is the tolerance (brown, ±1%) and the sixth the temperature coefficient (red,
    // 50 ppm/K).
    row("bands, six", "bands 1k --tcr 50 --lang en", 0,
        {"brown black black brown brown red", "50 ppm/K"});
    row("bands, grey names both", "bands 1k --tolerance 0.01% --lang en", 0,
        {"±0.01% (older charts: ±0.05%)"});
    // Four bands carry two significant figures and 47.5 has three, so the refusal has to offer the
    // E24 neighbours on either side, 47 Ω and 51 Ω.
    row("too many figures", "bands 47.5 --bands 4 --lang en", 1,
        {"3 significant figures", "E24", "47 Ω", "51 Ω"});
    row("not a value", "bands 4x7", 1, {"4x7"});
    // The limits follow from gold, ±5%: 4.7 kΩ × 0.95 = 4.465 kΩ and 4.7 kΩ × 1.05 = 4.935 kΩ.
    row("value", "value 黄 紫 赤 金", 0, {"4.7 kΩ", "4.465 kΩ", "4.935 kΩ"});
    row("value, pink alias", "value ピンク", 1, {});
    // Gold cannot be a first digit, so the bands are read from the other end, and the answer must
    // say so.
    row("value, turned", "value gold red violet yellow --lang en", 0,
        {"yellow violet red gold", "other end"});
    row("value, commas", "value Yellow,Violet,Red,Gold --lang en", 0, {"4.7 kΩ"});
    row("value, full-width spaces", "value 黄　紫　赤　金", 0, {"4.7 kΩ"});
    row("value, full-width commas", "value 黄，紫，赤，金", 0, {"4.7 kΩ"});
    row("value, ideographic commas", "value 黄、紫、赤、金", 0, {"4.7 kΩ"});
    row("value, impossible", "value white black red white --lang en", 1, {"Band 4", "white"});
    row("value, unknown colour", "value mauve black red", 1, {"mauve"});
    row("code", "code 4K7J --lang en", 0, {"letter and digit code", "4.7 kΩ", "±5%"});
    row("code, EIA-96", "code 01C", 0, {"EIA-96", "10 kΩ"});
    // 10R reads as 10 Ω with R as the decimal point, and in EIA-96 as code 10 (124) times 0.01,
    // which is 1.24 Ω. Both have to appear.
    row("code, two readings", "code 10R --lang en", 0, {"1.24 Ω", "10 Ω"});
    row("code, not a code", "code 4Q7", 1, {"4Q7"});
    // One value in four markings: 103 is 10 × 10^3, 1002 is 100 × 10^2, 01C is 100 × 100 in
    // EIA-96, and 10K is the letter code.
    row("code --encode", "code --encode 10k", 0, {"103", "1002", "01C", "10K"});
    row("series list", "series E24", 0, {"2.7 3.0", "3.3 3.6 3.9 4.3 4.7", "9.1"});
    row("series value", "series E192 919 --lang en", 0, {"no", "920 Ω"});
    // Exit status 2 stands for a command line that is wrong in itself, such as an unknown series,
    // option or option value; 1 stands for a well-formed request whose value is refused, as in the
    // next row.
    row("unknown series", "series E5", 2, {"E5"});
    row("zero in a series", "series E24 0 --lang en", 1, {"0 Ω is in no E-series"});
    row("series of zero", "series 0 --lang en", 1, {"0 Ω is in no E-series"});
    row("series of a negative value", "series -4.7k --lang en", 1, {"'-4.7k' is negative"});
    row("version", "--version", 0, {"ohmira-cli 1.2.0"});
    row("help", "--help", 0, {"bands", "value", "code", "series", "convert", "parts"});
    row("command help", "bands --help --lang en", 0, {"Usage: ohmira-cli bands", "--tolerance"});
    row("no command", "", 2, {"bands"});
    row("unknown command", "frob", 2, {"frob"});
    row("unknown option", "bands 4k7 --frob", 2, {"frob"});
    row("missing argument", "bands", 2, {});
    row("extra argument", "code 472 103", 2, {"103"});
    // Unlike code in the row above, bands takes further words as part of a parts-list entry, so a
    // stray word is a refused value (1) and not a usage error (2).
    row("a word after the value", "bands 4k7 5k", 1, {"5k"});
    row("bad --bands", "bands 4k7 --bands 7", 2, {"7"});
    row("bad --tolerance", "bands 4k7 --tolerance 3%", 2, {"3%"});
    row("bad --tcr", "bands 4k7 --tcr 30", 2, {"30"});
    row("tolerance on three bands", "bands 4k7 --bands 3 --tolerance 5%", 2, {});
    row("bad --lang", "bands 4k7 --lang fr", 2, {"fr"});
    row("json and csv", "bands 4k7 --json --csv", 2, {});
    // The letter code before EIA-96, as the encoder prints it.
    row("33R is 33 Ω", "code 33R --lang en", 0, {"33 Ω", "EIA-96", "2.15 Ω"});
    row("the encoder's 33R", "code --encode 33", 0, {"33R"});
    // The zero-ohm part both ways.
    row("value black", "value black", 0, {"0 Ω", "黒"});
    row("bands 0", "bands 0 --lang en", 0, {"black", "zero-ohm"});
    // A leading minus is a negative value, not options.
    row("negative value", "bands -4.7k", 1, {"「-4.7k」は負の値です。"});
    row("negative, options after it", "bands -4.7k --lang en", 1, {"'-4.7k' is negative"});
    row("negative in a series", "series E24 -1", 1, {"-1"});
    // The full-width minus sign has to count as a minus too.
    row("negative, full width", "bands －4.7k", 1, {"負の値"});
    // Exponents, and a number too large for any marking.
    row("exponent", "bands 4.7e3", 0, {"4.7 kΩ", "黄 紫 赤 金"});
    row("exponent, integer", "bands 1e3", 0, {"1 kΩ"});
    row("exponent, capital", "code --encode 4.7E3", 0, {"472"});
    row("too large", "bands 99999999999999999999999999999 --lang en", 1, {"too large"});
    // A value without a series: the series that hold it, the nearest in each.
    row("series of a value", "series 4.75k", 0,
        {"E96, E192", "E6            含まれません (近い値 4.7 kΩ と 6.8 kΩ)",
         "E96           含まれます (前後の値 4.64 kΩ と 4.87 kΩ)"});
    // With a value in place of a series name there is nothing left for a second argument to mean,
    // so it is a usage error.
    row("series of a value, extra", "series 4.75k 5k", 2, {"5k"});
    row("series, neither", "series abc", 2, {"abc"});
    // Values as parts lists write them.
    row("parts, size and tolerance", "bands 4k7 0603 1%", 0, {"黄 紫 黒 茶 茶", "0603", "±1%"});
    row("parts, power", "bands 1k 0805 5% 125mW --lang en", 0,
        {"brown black red gold", "0805", "125mW"});
    row("parts, fraction of a watt", "bands 10K 1/4W ±1%", 0, {"茶 黒 黒 赤 茶", "1/4W"});
    row("parts, unit apart", "bands 2.2 MΩ", 0, {"2.2 MΩ", "赤 赤 緑 金"});
    // The option wins over the 1% word: the bands are the four of ±5%, ending in gold.
    row("parts, --tolerance first", "bands 4k7 1% --tolerance 5%", 0, {"黄 紫 赤 金"});
    row("parts, unknown word", "bands 4k7 0603 blue", 1, {"blue"});
    row("parts, unknown word named in its text", "bands 4k7 blue --lang en", 1,
        {"'blue' in '4k7 blue' is neither"});
    row("parts, no value", "bands abc 0603 --lang en", 1, {"'abc' is not a resistance value"});
  }
  void endToEnd() {
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QStringList, saying);
    const testing::CliRun run = RunCli(arguments);
    QCOMPARE(run.exitCode, exitCode);
    // An error goes to standard error alone.
    const QString said = QString::fromUtf8(exitCode == 0 ? run.out : run.err);
    // Some rows expect no particular phrase; this still makes them prove that something was said.
    QVERIFY(!said.isEmpty());
    // The stream that should stay silent is checked too. The run without arguments is exempt on
    // the failure side: its standard output may hold text.
    if (exitCode == 0)
      QVERIFY2(run.err.isEmpty(), run.err.constData());
    else if (!arguments.isEmpty())
      QVERIFY2(run.out.isEmpty(), run.out.constData());
    for (const QString &part : saying)
      QVERIFY2(said.contains(part), qPrintable(said + " lacks " + part));
  }

  // A file name that starts like a negative number stays a file name.
  void dashedFileName() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QProcess process;
    // The output name is relative, so the working folder decides where -5.csv lands; the temporary
    // folder takes it away again at the end of the test.
    process.setWorkingDirectory(folder.path());
    process.start(QStringLiteral(OHMIRA_CLI_PATH),
                  {"convert", "--encoding", "utf-8", "-o", "-5.csv", "--lang", "en"});
    QVERIFY(process.waitForStarted());
    process.write("470\n");
    // Ends standard input. A program that reads to the end would otherwise wait until the timeout
    // below.
    process.closeWriteChannel();
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitCode(), 0);
    QVERIFY2(QFile::exists(folder.filePath(QStringLiteral("-5.csv"))),
             process.readAllStandardError().constData());
  }

  // A full disk is an error, not an answer: exit status 1 and the reason.
  void fullDisk_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input");
    // Each row asks for English, because the test looks for the words "standard output" in the
    // error message.
    QTest::newRow("bands") << QStringList{"bands", "4k7", "--lang", "en"} << QByteArray();
    QTest::newRow("--json") << QStringList{"code", "01C", "--json", "--lang", "en"} << QByteArray();
    QTest::newRow("--help") << QStringList{"--lang", "en", "--help"} << QByteArray();
    QTest::newRow("convert") << QStringList{"convert", "--lang", "en"} << QByteArray("470\r\n");
    // A lone - makes the program answer each line of standard input, so these rows cover output
    // written in several pieces.
    QTest::newRow("each line") << QStringList{"bands", "-", "--lang", "en"}
                               << QByteArray("4k7\n1k\n");
    QTest::newRow("each line, --json")
        << QStringList{"code", "-", "--json", "--lang", "en"} << QByteArray("472\n");
  }
  void fullDisk() {
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QProcess process;
    // On Linux every write to /dev/full fails with "no space left on device", which stands in for
    // a full disk. The redirection has to be set before the start.
    process.setStandardOutputFile(QStringLiteral("/dev/full"));
    process.start(QStringLiteral(OHMIRA_CLI_PATH), arguments);
    QVERIFY(process.waitForStarted());
    process.write(input);
    process.closeWriteChannel();
    QVERIFY(process.waitForFinished(60000));
    // Comes before the exit code, which means nothing after a crash.
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    const QByteArray err = process.readAllStandardError();
    QCOMPARE(process.exitCode(), 1);
    QVERIFY2(err.contains("standard output"), err.constData());
  }

  // --json parses back, with the same answer as the text.
  void json_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("expected"); // a JSON object the answer's fields include
    // clang-format off
    QTest::newRow("bands") << QStringList{"bands", "4k7", "--json"} << R"({"ohms":4700,"bands":4,"colours":["yellow","violet","red","gold"], "tolerance":5,"tcr":null})";
    QTest::newRow("bands, six") << QStringList{"bands", "470", "--bands", "6", "--json"} << R"({"colours":["yellow","violet","black","black","brown","brown"], "tolerance":1,"tcr":100})";
    // Grey is ±0.01%, so 1000 Ω spans 999.9 to 1000.1.
    QTest::newRow("value, grey") << QStringList{"value", "brown", "black", "black", "brown", "grey",  "--json"} << R"({"ohms":1000,"tolerance":0.01,"older_tolerance":0.05, "min":999.9,"max":1000.1})";
    QTest::newRow("value, turned") << QStringList{"value", "gold", "red", "violet", "yellow", "--json"} << R"({"reversed":true, "colours":["yellow","violet","red","gold"]})";
    QTest::newRow("code") << QStringList{"code", "R010", "--json"} << R"({"form":"decimal_r","ohms":0.01,"tolerance":null})";
    QTest::newRow("code, alternatives") << QStringList{"code", "10R", "--json"} << R"({"form":"decimal_r","ohms":10,"alternatives":[{"form":"eia96","ohms":1.24}]})";
    // 4.75k has three significant figures, too many for a three digit code, hence null. The others
    // are 475 × 10^1 (4751), EIA-96 code 66 (475) times 10 (66B), and 4K75 with F for ±1%.
    QTest::newRow("encode") << QStringList{"code",        "--encode", "4.75k", "--tolerance", "1%",       "--json"} << R"({"three_digits":null,"four_digits":"4751","eia96":"66B", "letter_code":"4K75F"})";
    // For a member, below and above are the neighbours on either side and nearest is the value
    // itself.
    QTest::newRow("series, 920") << QStringList{"series", "E192", "920", "--json"} << R"({"member":true,"below":909,"above":931,"nearest":920})";
    QTest::newRow("series list") << QStringList{"series", "E3", "--json"} << R"({"series":"E3","count":3,"values":[1,2.2,4.7]})";
    QTest::newRow("33R") << QStringList{"code", "33R", "--json"} << R"({"form":"decimal_r","ohms":33,"alternatives":[{"form":"eia96","ohms":2.15}]})";
    QTest::newRow("value black") << QStringList{"value", "black", "--json"} << R"({"ohms":0,"colours":["black"],"tolerance":null,"min":null})";
    QTest::newRow("bands 0") << QStringList{"bands", "0", "--json"} << R"({"ohms":0,"colours":["black"],"bands":1,"tolerance":null})";
    // Nearest goes by distance: in E48, 4750 lies 110 above 4640 and 120 below 4870, so 4640 is
    // chosen.
    QTest::newRow("series of a value") << QStringList{"series", "4.75k", "--json"} << R"({"ohms":4750,"member_of":["E96","E192"],"series":[{"series":"E6","member":false,"below":4700,"above":6800,"nearest":4700},{"series":"E12","member":false,"below":4700,"above":5600,"nearest":4700},{"series":"E24","member":false,"below":4700,"above":5100,"nearest":4700},{"series":"E48","member":false,"below":4640,"above":4870,"nearest":4640},{"series":"E96","member":true,"below":4640,"above":4870,"nearest":4750},{"series":"E192","member":true,"below":4700,"above":4810,"nearest":4750}]})";
    QTest::newRow("parts") << QStringList{"bands", "4k7 0603 1%", "--json"} << R"({"ohms":4700,"tolerance":1,"bands":5,"package":"0603","power":null})";
    QTest::newRow("--json before the command") << QStringList{"--json", "bands", "4k7"} << R"({"ohms":4700,"bands":4})";
    QTest::newRow("every option before it") << QStringList{"--lang=en", "--json", "--lang", "en", "value", "red", "red", "red", "gold"} << R"({"ohms":2200})";
    // Four bands would need 10 × 10^10, but the largest multiplier, white, is 10^9. A third digit
    // makes it 100 × 10^9, so five bands are chosen although the tolerance stays at 5%.
    QTest::newRow("100 GΩ, bands chosen") << QStringList{"bands", "100G", "--json"} << R"({"bands":5,"colours":["brown","black","black","white","gold"],"tolerance":5})";
    QTest::newRow("990 GΩ, bands chosen") << QStringList{"bands", "990G", "--json"} << R"({"bands":5,"colours":["white","white","black","white","gold"]})";
    QTest::newRow("encode 0.1") << QStringList{"code", "--encode", "0.1", "--json"} << R"({"three_digits":"R10","four_digits":"R100","letter_code":"R10"})";
    QTest::newRow("encode 0.01") << QStringList{"code", "--encode", "0.01", "--json"} << R"({"three_digits":"R01","four_digits":"R010"})";
    // Two digits and a power give 47 × 10^9 (479), three give 470 × 10^8 (4708).
    QTest::newRow("encode 47 GΩ") << QStringList{"code", "--encode", "47G", "--json"} << R"({"three_digits":"479","four_digits":"4708"})";
    QTest::newRow("parts, power") << QStringList{"bands", "1k", "0805", "5%", "125mW", "--json"} << R"({"ohms":1000,"tolerance":5,"bands":4,"package":"0805","power":"125mW"})";
    QTest::newRow("parts, zero ohms") << QStringList{"bands", "0", "0603", "--json"} << R"({"ohms":0,"bands":1,"package":"0603","power":null})";
    // The blanks belong to the argument itself; the code comes back without them.
    QTest::newRow("code, blanks around") << QStringList{"code", " 472 ", "--json"} << R"({"code":"472","ohms":4700})";
    // clang-format on
  }
  void json() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, expected);
    const testing::CliRun run = RunCli(arguments);
    QCOMPARE(run.exitCode, 0);
    QJsonParseError error;
    const QJsonDocument answer = QJsonDocument::fromJson(run.out, &error);
    QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(error.errorString()));
    const QJsonObject object = answer.object();
    const QJsonObject want = QJsonDocument::fromJson(expected.toUtf8()).object();
    // A mistyped expectation parses to an empty object, and the loop below would then pass without
    // comparing anything.
    QVERIFY(!want.isEmpty());
    // Only the listed keys are compared, but each value as a whole, nested arrays included. A null
    // must be there as null, since a missing key gives an undefined value, which is not equal to
    // it.
    for (auto it = want.begin(); it != want.end(); ++it)
      QVERIFY2(object.value(it.key()) == it.value(),
               qPrintable(it.key() + ": " + QString::fromUtf8(run.out)));
  }

  // Text: the lines exactly, labels in a column and a value of several lines
  // under its first; a note only where it has something to say.
  void text_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("out");
    // The command line doubles as the row's name. The split keeps empty parts, so write single
    // spaces only.
    const auto row = [](const char *arguments, const char *out) {
      QTest::newRow(arguments) << QString::fromUtf8(arguments).split(u' ') << QByteArray(out);
    };
    row("bands 4k7 --bands 3 --lang en", "Resistance  4.7 kΩ\n"
                                         "Bands       yellow violet red\n"
                                         "Count       3\n"
                                         "Tolerance   ±20%\n");
    // The missing fourth band is listed as "none" and counted, unlike the three band form above,
    // which has the same tolerance.
    row("bands 4k7 --tolerance 20% --lang en",
        "Resistance  4.7 kΩ\n"
        "Bands       yellow violet red none\n"
        "Count       4\n"
        "Tolerance   ±20%\n"
        "* The ±20% band is no band at all (the plain body).\n");
    row("bands 0 0603 --lang en", "Resistance  0 Ω\n"
                                  "Bands       black\n"
                                  "Count       1\n"
                                  "Size        0603\n"
                                  "* A zero-ohm resistor (a jumper) has a single black band.\n");
    row("series E3 --lang en", "Series  E3\n"
                               "Values  3\n"
                               "Decade  1.0 2.2 4.7\n");
    // The list breaks after twelve values, and the second line is indented to the column of the
    // first.
    row("series E24 --lang en", "Series  E24\n"
                                "Values  24\n"
                                "Decade  1.0 1.1 1.2 1.3 1.5 1.6 1.8 2.0 2.2 2.4 2.7 3.0\n"
                                "        3.3 3.6 3.9 4.3 4.7 5.1 5.6 6.2 6.8 7.5 8.2 9.1\n");
    // The longest label sets the column: "In the series" has 13 characters, so the values start
    // after 15. 4.7 kΩ belongs to E192 but to neither E48 nor E96.
    row("series 4.7k --lang en", "Resistance     4.7 kΩ\n"
                                 "In the series  E3, E6, E12, E24, E192\n"
                                 "E6             in the series (neighbours 3.3 kΩ and 6.8 kΩ)\n"
                                 "E12            in the series (neighbours 3.9 kΩ and 5.6 kΩ)\n"
                                 "E24            in the series (neighbours 4.3 kΩ and 5.1 kΩ)\n"
                                 "E48            not in the series (between 4.64 kΩ and 4.87 kΩ)\n"
                                 "E96            not in the series (between 4.64 kΩ and 4.75 kΩ)\n"
                                 "E192           in the series (neighbours 4.64 kΩ and 4.75 kΩ)\n");
  }
  void text() {
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, out);
    const testing::CliRun run = RunCli(arguments);
    QCOMPARE(run.out, out);
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.exitCode, 0);
  }

  // --csv: one header line of the JSON keys, one row; numbers as --json has them.
  void csv_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("header");
    QTest::addColumn<QByteArray>("row");
    // clang-format off
    QTest::newRow("value") << QStringList{"value", "yellow", "violet", "red", "gold", "--csv"} << QByteArray("colours,ohms,tolerance,min,max") << QByteArray("yellow violet red gold,4700,5,4465,4935");
    // Black after brown makes 10 and silver multiplies by 0.01, giving 0.1 Ω; ±0.01% of that is
    // 0.00001, written out in full without an exponent.
    QTest::newRow("fractions") << QStringList{"value", "brown", "black", "silver", "grey", "--csv"} << QByteArray("colours,ohms,tolerance,min,max,older_tolerance") << QByteArray("brown black silver grey,0.1,0.01,0.09999,0.10001,0.05,");
    QTest::newRow("code") << QStringList{"code", "01Z", "--csv"} << QByteArray("code,form,ohms,tolerance") << QByteArray("01Z,eia96,0.1,,");
    // A nested JSON object is flattened into one field, as key=value pairs joined by semicolons.
    QTest::newRow("alternatives") << QStringList{"code", "10R", "--csv"} << QByteArray("code,form,ohms,tolerance,alternatives") << QByteArray("10R,decimal_r,10,,form=eia96;ohms=1.24,");
    QTest::newRow("megohms in full") << QStringList{"bands", "4.7M", "--csv"} << QByteArray("ohms,colours,bands") << QByteArray("4700000,yellow violet green gold,4,");
    // clang-format on
  }
  void csv() {
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, header);
    QFETCH(QByteArray, row);
    const testing::CliRun run = RunCli(arguments);
    QCOMPARE(run.exitCode, 0);
    const QList<QByteArray> lines = run.out.split('\n');
    QCOMPARE(lines.size(), 3); // and the empty rest after the last line end
    // Only the start is compared, so columns further right may be added without touching the rows
    // here.
    QVERIFY2(lines[0].startsWith(header), lines[0].constData());
    QVERIFY2(lines[1].startsWith(row), lines[1].constData());
  }
};

// Supplies a main function with a QCoreApplication, so no display is needed. The moc file has to
// be included below because the Q_OBJECT class is defined in this source and not in a header.
QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
