/*
 * Runs the program's divider command and checks its JSON answer, text, CSV and refusals. The JSON
 * test does not rely on the program's own search: it builds the series' values with stock(), tries
 * every choice of them in bruteForce(), and asks that the smallest error found there equals the
 * smallest one listed. On the way it recomputes each listed combination from its resistor values
 * and checks its place in the ranking. The other tests compare output with fixed strings, so a
 * change of wording or number format shows up there. No state passes from one test to another.
 */
#include "CliProcess.h"

#include "marking/ESeries.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <cmath>

using testing::RunCli;
using testing::RunCliJson;

namespace {

// The values of a series from 1 Ω to 10 MΩ, from the series' own table.
std::vector<double> stock(marking::ESeries series) {
  std::vector<double> values;
  const marking::ESeriesEntry &entry = marking::EntryOf(series);
  // Scales each table value so that decade 0 starts at 1 Ω: with two figures, 47 in decade 3 gives
  // 47 × 10^(3-1) = 4700. Decade 7 is there for 10 MΩ alone; the limit below drops the rest of it,
  // and its slack of 1e-12 keeps 10 MΩ should pow() round up.
  for (int decade = 0; decade <= 7; ++decade)
    for (int value : entry.values) {
      const double ohms = value * std::pow(10.0, decade - (entry.figures - 1));
      if (ohms <= 10e6 * (1 + 1e-12))
        values.push_back(ohms);
    }
  return values;
}

double parallel(double a, double b) {
  return a * b / (a + b);
}

// The smallest |error| of the ratio over every choice of R1 and R2 of one
// value each, or with three parts one of them two in series or parallel.
double bruteForce(const std::vector<double> &v, double ratio, int parts, double lowest,
                  double highest) {
  // Stays infinite when no choice has a total within the limits.
  double best = INFINITY;
  // The error is relative to the wanted ratio: 2400 and 910 give 910 / 3310 = 0.274924, which
  // against 0.275 is -0.000275. Both limits are inclusive, with slack for rounding, and an
  // infinite upper limit lets every total through.
  const auto consider = [&](double r1, double r2) {
    if (r1 + r2 >= lowest * (1 - 1e-12) && r1 + r2 <= highest * (1 + 1e-12))
      best = std::min(best, std::abs(r2 / (r1 + r2) / ratio - 1));
  };
  // With three parts the work grows with the cube of the stock: E12 has 85 values here, so about
  // 614,000 triples with four calls each. Keep this in mind before adding a row with a finer
  // series and three parts.
  for (double a : v)
    for (double b : v) {
      consider(a, b);
      if (parts == 3)
        for (double c : v)
          for (double leg : {a + b, parallel(a, b)}) {
            // The leg of two may stand on either side of the divider, and the two places give
            // different ratios.
            consider(leg, c);
            consider(c, leg);
          }
    }
  return best;
}

} // namespace

// Lets a data column carry the series through QVariant. The macro has to stand outside any
// namespace.
Q_DECLARE_METATYPE(marking::ESeries)

class TestCliDivider : public QObject {
  Q_OBJECT

private slots:
  // The closest of all is as close as every choice of values gets; each
  // combination's numbers are what its values give; the ranking puts the
  // fewest parts within the tolerance first.
  void agreesWithBruteForce_data() {
    QTest::addColumn<QString>("vin");
    QTest::addColumn<QString>("vout");
    QTest::addColumn<marking::ESeries>("series");
    QTest::addColumn<int>("parts");
    // The test reads the range itself, as two numbers with a one-letter suffix taken as thousands,
    // so a row here must use k for both ends.
    QTest::addColumn<QString>("range"); // empty: none
    using marking::ESeries;
    // clang-format off
    QTest::newRow("12 V to 3.3 V, E24") << "12" << "3.3" << ESeries::E24 << 2 << "";
    QTest::newRow("5 V to 3.3 V, E96") << "5" << "3.3" << ESeries::E96 << 2 << "";
    QTest::newRow("24 V to 1.25 V, E12, three") << "24" << "1.25" << ESeries::E12 << 3 << "";
    QTest::newRow("3V3 to 0.6 V, E6, three, range") << "3V3" << "0.6V" << ESeries::E6 << 3 << "10k..47k";
    QTest::newRow("100 V to 99 V, E3, three") << "100" << "99" << ESeries::E3 << 3 << "";
    // clang-format on
  }
  void agreesWithBruteForce() {
    QFETCH(QString, vin);
    QFETCH(QString, vout);
    QFETCH(marking::ESeries, series);
    QFETCH(int, parts);
    QFETCH(QString, range);
    QStringList arguments{vin,        vout,
                          "--series", marking::EntryOf(series).name.toString(),
                          "--max",    QString::number(parts)};
    double lowest = 0, highest = INFINITY;
    if (!range.isEmpty()) {
      arguments << "--range" << range;
      // "10k..47k" gives 10000 and 47000: the part before or after the dots, less its last letter,
      // times 1000.
      lowest = range.section(QStringLiteral(".."), 0, 0).chopped(1).toDouble() * 1000;
      highest = range.section(QStringLiteral(".."), 1, 1).chopped(1).toDouble() * 1000;
    }
    const QJsonObject answer = RunCliJson(QStringLiteral("divider"), arguments);
    const double ratio = answer.value("vout").toDouble() / answer.value("vin").toDouble();
    QCOMPARE(answer.value("ratio").toDouble(), ratio);
    const double tolerance = answer.value("tolerance").toDouble() / 100;
    const QJsonArray combinations = answer.value("combinations").toArray();
    QVERIFY(!combinations.isEmpty());
    double closest = INFINITY;
    // No key sorts below this one, so the first combination passes the order check.
    std::tuple<bool, qsizetype, double> previous{false, 0, 0.0};
    for (const QJsonValue &item : combinations) {
      const QJsonObject combination = item.toObject();
      const double r1 = combination.value("r1").toDouble();
      const double r2 = combination.value("r2").toDouble();
      const double error = combination.value("error_percent").toDouble() / 100;
      const QJsonArray values = combination.value("values").toArray();
      QVERIFY(values.size() <= parts);
      QCOMPARE(combination.value("colours").toArray().size(), values.size());
      QVERIFY(std::abs(combination.value("ratio").toDouble() - r2 / (r1 + r2)) < 1e-12);
      QVERIFY(std::abs(r2 / (r1 + r2) / ratio - 1 - error) < 1e-9);
      QVERIFY(r1 + r2 >= lowest * (1 - 1e-12) && r1 + r2 <= highest * (1 + 1e-12));
      // The values make up r1 and r2 as the shape says.
      const QString shape = combination.value("shape").toString();
      std::vector<double> v;
      for (const QJsonValue &value : values)
        v.push_back(value.toDouble());
      // The values are listed R1 first, so the leg of two is at 0 and 1 when it is R1, and at 1
      // and 2 when it is R2. For 4420, 22100, 7150 with R1 in parallel, the leg is 4420 ∥ 22100 =
      // 3683.33 and R2 is the last value.
      const double legOfTwo =
          v.size() == 3
              ? (shape.endsWith(u"series")
                     ? v[shape.startsWith(u"r1") ? 0 : 1] + v[shape.startsWith(u"r1") ? 1 : 2]
                     : parallel(v[shape.startsWith(u"r1") ? 0 : 1],
                                v[shape.startsWith(u"r1") ? 1 : 2]))
              : 0;
      const double ownR1 = shape.startsWith(u"r1") ? legOfTwo : v[0];
      const double ownR2 = shape.startsWith(u"r2") ? legOfTwo : v.back();
      QVERIFY2(std::abs(ownR1 / r1 - 1) < 1e-12 && std::abs(ownR2 / r2 - 1) < 1e-12,
               qPrintable(shape));
      const bool within = std::abs(error) <= tolerance * (1 + 1e-9);
      QCOMPARE(combination.value("within_tolerance").toBool(), within);
      // False sorts before true, so combinations within the tolerance lead. Among them fewer parts
      // win: two at 3% come before three at 0.1%. Outside the tolerance the count is set to 0 and
      // the error alone decides: three at 6% come before two at 8%.
      const std::tuple<bool, qsizetype, double> key{!within, within ? values.size() : 0,
                                                    std::abs(error)};
      QVERIFY2(previous <= key, qPrintable(shape));
      previous = key;
      // Two errors that are equal but for rounding may come in either order.
      std::get<2>(previous) -= 1e-12;
      // Taken over the whole list, as the first entry may be a pair with a larger error than a
      // later three.
      closest = std::min(closest, std::abs(error));
    }
    const double expected = bruteForce(stock(series), ratio, parts, lowest, highest);
    QVERIFY2(std::abs(closest - expected) < 1e-9,
             qPrintable(QStringLiteral("%1 against %2").arg(closest).arg(expected)));
  }

  // The text: the circuit's ends, each resistor with its bands, and the
  // equal ratio with the total nearest 10 kΩ.
  void text_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("saying");
    // clang-format off
    QTest::newRow("heading") << QStringList{"12", "3.3"} << "分圧: 12 V → 3.3 V (比 0.275、E24、許容差 ±5%、2 本まで)\n";
    QTest::newRow("a pair") << QStringList{"12", "3.3"} << "\nR1 = 2.4 kΩ、R2 = 910 Ω\n  出力 3.2991 V (比 0.27492)  目標との差 -0.0275%\n  R1  2.4 kΩ     赤 黄 赤 金\n  R2  910 Ω      白 茶 茶 金\n";
    // 33 kΩ and 68 kΩ have the same ratio; 3.3 kΩ and 6.8 kΩ win with a total of 10.1 kΩ. The next
    // row's range shuts that total out, and the pair with 101 kΩ takes its place.
    QTest::newRow("a hit near 10 kΩ") << QStringList{"3", "2", "--series", "E6"} << "\nR1 = 3.3 kΩ、R2 = 6.8 kΩ\n";
    QTest::newRow("the range") << QStringList{"3", "2", "--series", "E6", "--range", "100k..1M"} << "総抵抗: 100 kΩ～1 MΩ\n\nR1 = 33 kΩ、R2 = 68 kΩ\n";
    QTest::newRow("three, a hit") << QStringList{"5", "3.3", "--series", "E96", "--max", "3"} << "R1 = 4.42 kΩ ∥ 22.1 kΩ = 3.6833 kΩ、R2 = 7.15 kΩ\n  出力 3.3 V (比 0.66)  目標との差 0% (一致)\n";
    // The smallest ratio within reach is 1 Ω under 10 MΩ, about 1e-7. The wanted one is 1e-8, a
    // tenth of that, hence +900%.
    QTest::newRow("beyond the stock") << QStringList{"1000", "0.00001"} << "\n* 最も近い組み合わせでも目標との差が +900% あり、許容差 ±5% を超えています。この比は、1 Ω～10 MΩ の値で作れる範囲の外にあります。\n";
    QTest::newRow("a ratio past all reach") << QStringList{"12", "1e-300"} << "  出力 1.2e-06 V (比 1e-07)  目標との差 +1.2e+296%\n";
    // 1 kΩ over 100 Ω totals exactly 1.1 kΩ, so this row also needs the upper limit to be
    // inclusive: 0.0909 against 0.12345 is -26.4%.
    QTest::newRow("two not enough") << QStringList{"10", "1.2345", "--series", "E12", "--range", "1k..1.1k"} << "\n* 最も近い組み合わせでも目標との差が -26.4% あり、許容差 ±10% を超えています。--max 3 を指定して下さい。\n";
    QTest::newRow("English") << QStringList{"12", "3.3", "--lang", "en"} << "\nR1 = 2.4 kΩ, R2 = 910 Ω\n  out 3.2991 V (ratio 0.27492)  off target -0.0275%\n  R1  2.4 kΩ     red yellow red gold\n";
    // clang-format on
  }
  void text() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, saying);
    const testing::CliRun run = RunCli(QStringList{"divider"} + arguments);
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(QString::fromUtf8(run.out).contains(saying), run.out.constData());
  }

  void refused_data() {
    QTest::addColumn<QStringList>("arguments");
    // 1 for voltages that cannot be used or a range nothing fits, 2 for a wrong number of
    // arguments or a bad option.
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");
    // clang-format off
    QTest::newRow("output above input") << QStringList{"3.3", "5"} << 1 << "出力電圧 5 V が入力電圧 3.3 V 以上です。分圧回路の出力は入力より低くなります。入力電圧より低い出力電圧を指定して下さい。";
    QTest::newRow("equal") << QStringList{"5", "5V"} << 1 << "出力電圧 5 V が入力電圧 5 V 以上です。";
    QTest::newRow("negative") << QStringList{"5", "-1"} << 1 << "「-1」を電圧として解釈できません。0 V より高い電圧を指定して下さい (例: 12, 3.3V, 3V3)。";
    QTest::newRow("zero") << QStringList{"5", "0"} << 1 << "「0」を電圧として解釈できません。";
    QTest::newRow("not a voltage") << QStringList{"5", "abc"} << 1 << "「abc」を電圧として";
    QTest::newRow("not a number") << QStringList{"nan", "1"} << 1 << "「nan」を";
    QTest::newRow("one voltage") << QStringList{"5"} << 2 << "入力電圧と出力電圧を指定して下さい。";
    QTest::newRow("three") << QStringList{"5", "3", "1"} << 2 << "「1」は余分な引数です。";
    QTest::newRow("--max 4") << QStringList{"5", "3", "--max", "4"} << 2 << "--max には 2 または 3 を指定して下さい (指定値: 4)。";
    QTest::newRow("bad series") << QStringList{"5", "3", "--series", "E7"} << 2 << "「E7」という E 系列はありません。";
    QTest::newRow("range upside down") << QStringList{"5", "3", "--range", "1M..1k"} << 2 << "--range の下限が上限より大きくなっています。";
    // Two parts of at most 10 MΩ reach 20 MΩ, short of the lower limit.
    QTest::newRow("range beyond the stock") << QStringList{"5", "3", "--range", "30M..40M"} << 1 << "--range の総抵抗になる組み合わせがありません。";
    // clang-format on
  }
  void refused() {
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    const testing::CliRun run = RunCli(QStringList{"divider"} + arguments);
    QCOMPARE(run.exitCode, exitCode);
    QVERIFY(run.out.isEmpty());
    // Only the start is compared, so a row may give just the beginning of a message.
    QVERIFY2(QString::fromUtf8(run.err).startsWith(QStringLiteral("ohmira-cli: ") + message),
             run.err.constData());
  }

  // CSV: a header and a row per combination.
  void csv() {
    const testing::CliRun run = RunCli({"divider", "12", "3.3", "--csv"});
    QCOMPARE(run.exitCode, 0);
    // The whole output is compared, so this also fixes that 12 V to 3.3 V yields a single
    // combination. The colours of one resistor are parted by blanks, the resistors by a slash.
    QCOMPARE(run.out, QByteArray("shape,r1,r2,r1_formula,r2_formula,ratio,error_percent,colours\n"
                                 "pair,2400,910,2.4 kΩ,910 Ω,0.27492447129909364,-0.02746498215,"
                                 "red yellow red gold/white brown brown gold\n"));
  }
};

QTEST_GUILESS_MAIN(TestCliDivider)
#include "tst_clidivider.moc"
