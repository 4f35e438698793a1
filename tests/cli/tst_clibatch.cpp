#include "CliProcess.h"

#include "marking/ESeries.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using testing::RunCli;

namespace {

// Standard output as JSON Lines, each line parsed back.
QList<QJsonObject> parsedLines(const QByteArray &out) {
  QList<QJsonObject> objects;
  for (const QByteArray &line : out.split('\n'))
    if (!line.isEmpty()) {
      QJsonParseError error;
      const QJsonDocument document = QJsonDocument::fromJson(line, &error);
      if (error.error != QJsonParseError::NoError || !document.isObject())
        qFatal("not a JSON object: %s", line.constData());
      objects.append(document.object());
    }
  return objects;
}

// The fields of a CSV row, a quoted comma not counted.
int fieldCount(const QByteArray &row) {
  int fields = 1;
  bool quoted = false;
  for (char c : row) {
    if (c == '"')
      quoted = !quoted;
    else if (c == ',' && !quoted)
      ++fields;
  }
  return fields;
}

} // namespace

// «-» as the argument: one answer per line of standard input.
class TestCliBatch : public QObject {
  Q_OBJECT

private slots:
  // --json: one object per line, "error" on a refused one, exit 1 at the end.
  void jsonLines_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("key");        // a field of each answer
    QTest::addColumn<QStringList>("values"); // its value per line as JSON; "error" for a refusal
    QTest::addColumn<int>("exitCode");
    // clang-format off
    QTest::newRow("bands") << QStringList{"bands", "-", "--json"} << QByteArray("4k7\nabc\n\n1k 0603 1%\r\n0\n") << "ohms" << QStringList{"4700", "error", "1000", "0"} << 1;
    QTest::newRow("bands, all good") << QStringList{"bands", "-", "--json", "--bands", "5"} << QByteArray("4k7\n10k\n") << "bands" << QStringList{"5", "5"} << 0;
    QTest::newRow("value") << QStringList{"value", "-", "--json"} << QByteArray("yellow violet red gold\nblack\nmauve\n黄,紫,赤,金\n") << "ohms" << QStringList{"4700", "0", "error", "4700"} << 1;
    QTest::newRow("code") << QStringList{"code", "-", "--json"} << QByteArray("472\n33R\n4Q7\n") << "ohms" << QStringList{"4700", "33", "error"} << 1;
    QTest::newRow("code --encode") << QStringList{"code", "--encode", "-", "--json", "--tolerance", "1%"} << QByteArray("4.75k\n-1\n") << "letter_code" << QStringList{"\"4K75F\"", "error"} << 1;
    QTest::newRow("a line too long") << QStringList{"bands", "-", "--json"} << QByteArray(5000, '1') + "\n470\n" << "ohms" << QStringList{"error", "470"} << 1;
    // At most 1000 bytes before the line end, whichever line end it is.
    QTest::newRow("a line of 1000 bytes") << QStringList{"bands", "-", "--json"} << "4k7" + QByteArray(997, ' ') + "\n" << "ohms" << QStringList{"4700"} << 0;
    QTest::newRow("a line of 1001 bytes") << QStringList{"bands", "-", "--json"} << "4k7" + QByteArray(998, ' ') + "\n470\n" << "ohms" << QStringList{"error", "470"} << 1;
    QTest::newRow("1000 bytes and CR LF") << QStringList{"bands", "-", "--json"} << "4k7" + QByteArray(997, ' ') + "\r\n" << "ohms" << QStringList{"4700"} << 0;
    QTest::newRow("a long line of blanks") << QStringList{"bands", "-", "--json"} << QByteArray(2000, ' ') + "\n470\n" << "ohms" << QStringList{"error", "470"} << 1;
    QTest::newRow("1001 bytes and CR LF") << QStringList{"bands", "-", "--json"} << "4k7" + QByteArray(998, ' ') + "\r\n" << "ohms" << QStringList{"error"} << 1;
    QTest::newRow("a NUL byte stays in its line") << QStringList{"bands", "-", "--json"} << QByteArray("4k7\0x\n1k\n", 9) << "ohms" << QStringList{"error", "1000"} << 1;
    QTest::newRow("no line end at the end") << QStringList{"bands", "-", "--json"} << QByteArray("470\n2k2") << "ohms" << QStringList{"470", "2200"} << 0;
    // clang-format on
  }
  void jsonLines() {
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(QString, key);
    QFETCH(QStringList, values);
    QFETCH(int, exitCode);
    const testing::CliRun run = RunCli(arguments, input);
    QCOMPARE(run.exitCode, exitCode);
    const QList<QJsonObject> answers = parsedLines(run.out);
    QCOMPARE(answers.size(), values.size());
    for (qsizetype i = 0; i < answers.size(); ++i) {
      const QJsonObject &answer = answers[i];
      QVERIFY(answer.value(QStringLiteral("input")).isString());
      if (values[i] == u"error") {
        QVERIFY2(!answer.value(QStringLiteral("error")).toString().isEmpty(), qPrintable(key));
        QVERIFY(!answer.contains(key));
        continue;
      }
      QVERIFY(!answer.contains(QStringLiteral("error")));
      const QJsonValue want = QJsonDocument::fromJson("[" + values[i].toUtf8() + "]").array()[0];
      QCOMPARE(answer.value(key), want);
    }
    QCOMPARE(run.err.isEmpty(), exitCode == 0);
  }

  // --csv: one header, then a row per line with the same columns; text: a
  // block per answer, a refused line on standard error with its number.
  void csvAndText() {
    const QByteArray input("4k7\nabc\n1k\n");
    const testing::CliRun csv = RunCli({"bands", "-", "--csv"}, input);
    QCOMPARE(csv.exitCode, 1);
    const QList<QByteArray> rows = csv.out.split('\n');
    QCOMPARE(rows.size(), 5); // header, three rows, the empty rest
    QVERIFY2(rows[0].startsWith("input,ohms,colours,"), rows[0].constData());
    QCOMPARE(csv.out.count("input,"), 1);
    for (int i = 1; i <= 3; ++i)
      QCOMPARE(fieldCount(rows[i]), fieldCount(rows[0]));
    QVERIFY(rows[1].startsWith("4k7,4700,yellow violet red gold,4,"));
    QVERIFY(rows[2].startsWith("abc,,,"));
    QVERIFY(rows[2].contains("abc"));
    // A field with a quote or a comma is quoted, its quotes doubled.
    const testing::CliRun quoted = RunCli({"code", "-", "--csv"}, "x\"y\n");
    QVERIFY2(quoted.out.contains("\n\"x\"\"y\",,"), quoted.out.constData());
    // The header even when the first line is refused.
    const testing::CliRun refusedFirst = RunCli({"bands", "-", "--csv"}, "abc\n4k7\n");
    QVERIFY(refusedFirst.out.startsWith(rows[0] + "\nabc,"));

    const testing::CliRun text = RunCli({"bands", "-", "--lang", "en"}, input);
    QCOMPARE(text.exitCode, 1);
    QCOMPARE(text.out.count("Input "), 2);
    QVERIFY(text.out.contains("4.7 kΩ\n"));
    QVERIFY(text.out.contains("\n\nInput       1k\n"));
    QVERIFY2(text.err.contains("line 2: 'abc'"), text.err.constData());
    // The summary says how many lines could not be answered.
    const testing::CliRun japanese = RunCli({"bands", "-"}, input);
    QVERIFY2(japanese.err.endsWith("ohmira-cli: 3 行のうち 1 行を処理できませんでした。\n"),
             japanese.err.constData());
  }

  // The summary counts the lines that asked something, not the blank ones;
  // what a line holds reaches the terminal escaped, on either stream.
  void summaryAndEscapes_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("out"); // a part of standard output
    QTest::addColumn<QByteArray>("err"); // a part of standard error
    // clang-format off
    QTest::newRow("blank lines") << QStringList{"bands", "-"} << QByteArray("4k7\n\n  \n\r\nabc\n\n") << QByteArray("4.7 kΩ") << QByteArray("ohmira-cli: 5 行目: 「abc」を") ;
    QTest::newRow("escape sequence") << QStringList{"bands", "-", "--lang", "en"} << QByteArray("\x1b[2J4k7\n1k\n") << QByteArray("Input       1k\n") << QByteArray("line 1: '\\e[2J4k7' is not");
    QTest::newRow("an answer echoes") << QStringList{"bands", "-", "--csv"} << QByteArray("4k7 0603\x1b 1%\n1k\t0603\n") << QByteArray("\\e") << QByteArray("");
    QTest::newRow("JSON, C1 and DEL") << QStringList{"bands", "-", "--json"} << QByteArray("4k7\xc2\x9b" "2J\x7f\n1k\n") << QByteArray("4k7\\u009b2J\\u007f") << QByteArray("");
    // clang-format on
  }
  void summaryAndEscapes() {
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, out);
    QFETCH(QByteArray, err);
    const testing::CliRun run = RunCli(arguments, input);
    QVERIFY2(run.out.contains(out), run.out.constData());
    QVERIFY2(run.err.contains(err), run.err.constData());
    for (const QByteArray &stream : {run.out, run.err})
      for (qsizetype i = 0; i < stream.size(); ++i) {
        const auto byte = static_cast<unsigned char>(stream[i]);
        const auto next = static_cast<unsigned char>(i + 1 < stream.size() ? stream[i + 1] : 0);
        QVERIFY2((byte == '\n' || byte >= 0x20) && byte != 0x7F &&
                     !(byte == 0xC2 && next >= 0x80 && next <= 0x9F), // C1 controls
                 stream.constData());
      }
    if (run.exitCode != 0)
      QVERIFY2(run.err.endsWith(arguments.contains("en")
                                    ? QByteArray("1 of 2 lines were refused.\n")
                                    : QByteArray("2 行のうち 1 行を処理できませんでした。\n")),
               run.err.constData());
  }

  // Text: the blocks of the answered lines exactly, one empty line between
  // two and none before the first even when a refused line comes first; the
  // refusals on standard error with their line numbers, blank lines not counted among the lines
  // asked.
  void textLayout_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<QByteArray>("err");
    QTest::newRow("bands") << QStringList{"bands", "-", "--lang", "en"}
                           << QByteArray(" 4k7\t\nabc \n\n1k\n")
                           << QByteArray("Input       4k7\n"
                                         "Resistance  4.7 kΩ\n"
                                         "Bands       yellow violet red gold\n"
                                         "Count       4\n"
                                         "Tolerance   ±5%\n"
                                         "\n"
                                         "Input       1k\n"
                                         "Resistance  1 kΩ\n"
                                         "Bands       brown black red gold\n"
                                         "Count       4\n"
                                         "Tolerance   ±5%\n")
                           << QByteArray("ohmira-cli: line 2: 'abc' is not a resistance value (for "
                                         "example 4700, 4.7k, 4K7).\n"
                                         "ohmira-cli: 1 of 3 lines were refused.\n");
    QTest::newRow("code, Japanese") << QStringList{"code", "-"} << QByteArray("472\r\n1k\n")
                                    << QByteArray("入力    472\n"
                                                  "コード  472\n"
                                                  "形式    3 桁表示\n"
                                                  "抵抗値  4.7 kΩ\n"
                                                  "\n"
                                                  "入力    1k\n"
                                                  "コード  1k\n"
                                                  "形式    文字と数字のコード\n"
                                                  "抵抗値  1 kΩ\n")
                                    << QByteArray();
    QTest::newRow("value, a long line first")
        << QStringList{"value", "-", "--lang", "en"}
        << QByteArray(1001, '1') + "\nred red red gold\n"
        << QByteArray("Input       red red red gold\n"
                      "Bands       red red red gold\n"
                      "Resistance  2.2 kΩ\n"
                      "Tolerance   ±5%\n"
                      "Range       2.09 kΩ – 2.31 kΩ\n")
        << QByteArray("ohmira-cli: line 1: The line is too long (at most 1000 bytes).\n"
                      "ohmira-cli: 1 of 2 lines were refused.\n");
  }
  void textLayout() {
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, out);
    QFETCH(QByteArray, err);
    const testing::CliRun run = RunCli(arguments, input);
    QCOMPARE(run.out, out);
    QCOMPARE(run.err, err);
    QCOMPARE(run.exitCode, err.isEmpty() ? 0 : 1);
  }

  // Standard input that cannot be read (a folder) is a failure, not an
  // input without lines.
  void readError() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QProcess process;
    process.setStandardInputFile(folder.path());
    process.start(QStringLiteral(OHMIRA_CLI_PATH), {"bands", "-", "--lang", "en"});
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 1);
    QCOMPARE(process.readAllStandardOutput(), QByteArray());
    const QByteArray err = process.readAllStandardError();
    QVERIFY2(err.contains("cannot read standard input: "), err.constData());
  }

  // Every code the encoder prints, for every value of E3…E192 from 0.1 Ω to
  // 10 MΩ, reads back first as that value, through the program both ways.
  void encodeThenRead() {
    QByteArray values;
    for (const marking::ESeriesEntry &entry : marking::ESeriesTable)
      for (int decade = -1; decade <= 6; ++decade)
        for (std::size_t i = 0; i < entry.values.size(); ++i) {
          const marking::Decimal one = marking::DecadeValue(entry.series, i);
          values +=
              marking::DecimalText(marking::MakeDecimal(one.significand, one.exponent + decade))
                  .toUtf8() +
              '\n';
        }
    const testing::CliRun encoded = RunCli({"code", "--encode", "-", "--json"}, values);
    QCOMPARE(encoded.exitCode, 0);
    QByteArray codes;
    QList<double> expected;
    for (const QJsonObject &answer : parsedLines(encoded.out))
      for (const char *form : {"three_digits", "four_digits", "eia96", "letter_code"})
        if (const QJsonValue code = answer.value(QLatin1String(form)); code.isString()) {
          codes += code.toString().toUtf8() + '\n';
          expected.append(answer.value(QStringLiteral("ohms")).toDouble());
        }
    QVERIFY(expected.size() > 4000);
    const testing::CliRun read = RunCli({"code", "-", "--json"}, codes);
    QCOMPARE(read.exitCode, 0);
    const QList<QJsonObject> readings = parsedLines(read.out);
    QCOMPARE(readings.size(), expected.size());
    for (qsizetype i = 0; i < readings.size(); ++i)
      QVERIFY2(readings[i].value(QStringLiteral("ohms")).toDouble() == expected[i],
               qPrintable(readings[i].value(QStringLiteral("input")).toString()));
  }
};

QTEST_GUILESS_MAIN(TestCliBatch)
#include "tst_clibatch.moc"
