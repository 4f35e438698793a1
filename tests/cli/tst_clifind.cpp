/*
 * Runs the companion's find command and checks which resistors it offers for a target resistance,
 * and in what order. One test rebuilds the stock from the series' table, tries the combinations
 * itself and compares its closest errors with those in the JSON answer; the rest pin formulas,
 * colour bands, messages and exit codes. A function ending in _data fills the rows, and the slot
 * of the same name then runs once per row. Nothing is carried from one test to the next.
 */
#include "CliProcess.h"

#include "marking/ESeries.h"
#include "marking/ResistanceText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <cmath>
#include <limits>
#include <tuple>

using testing::RunCli;
using testing::RunCliJson;

namespace {

// Resistances in parallel add as reciprocals: 10k and 10k give 1 / (0.0001 + 0.0001) = 5k. Both
// must be above zero, as the values from stock() are.
double parallel(double a, double b) {
  return 1 / (1 / a + 1 / b);
}

// The values of a series between two resistances, from the series' own
// table: what a user's drawer of parts holds.
std::vector<double> stock(marking::ESeries series, double lowest, double highest) {
  std::vector<double> values;
  const marking::ESeriesEntry &entry = marking::EntryOf(series);
  for (int decade = -3; decade <= 12; ++decade)
    for (int value : entry.values) {
      // The exponent drops by figures - 1 because the table holds whole numbers: in a two-figure
      // series, 47 at decade 3 is 47 × 10^2 = 4700.
      const double ohms = value * std::pow(10.0, decade - (entry.figures - 1));
      // Compared at a relative nudge: 10^k in doubles is not always exact.
      if (ohms >= lowest * (1 - 1e-12) && ohms <= highest * (1 + 1e-12))
        values.push_back(ohms);
    }
  return values;
}

// The closest that every choice of one, two and three values gives, by
// shape: single, two in series, two in parallel, any three.
struct Closest {
  // Errors here are relative and unsigned. Infinity means that no combination of that shape was
  // tried, so the first real error replaces it and an untried shape can be skipped later.
  double single = INFINITY, series = INFINITY, parallel = INFINITY, three = INFINITY;
};
// Tries ordered choices with repetition, so a value can be used twice (10k ∥ 10k). With three set,
// the work grows with the cube of the stock: E24 over 1..10M has 169 values, about 4.8 million
// triples. An empty stock leaves the result at infinity.
Closest bruteForce(const std::vector<double> &v, double target, bool three) {
  Closest best;
  const auto err = [&](double ohms) { return std::abs(ohms / target - 1); };
  for (double a : v) {
    best.single = std::min(best.single, err(a));
    for (double b : v) {
      best.series = std::min(best.series, err(a + b));
      best.parallel = std::min(best.parallel, err(parallel(a, b)));
      // Three values can be wired in four ways: all in series, all in parallel, one in series with
      // a parallel pair, or one in parallel with a series pair. The loops visit the values in
      // every order, so one expression per way is enough.
      if (three)
        for (double c : v)
          best.three = std::min({best.three, err(a + b + c), err(parallel(parallel(a, b), c)),
                                 err(a + parallel(b, c)), err(parallel(a, b + c))});
    }
  }
  return best;
}

} // namespace

// Lets the series travel in a QVariant, which is how addColumn and QFETCH hand it to the test. The
// macro has to stand outside any namespace.
Q_DECLARE_METATYPE(marking::ESeries)

class TestCliFind : public QObject {
  Q_OBJECT

private slots:
  // The best of each shape is as close as a search over every choice finds;
  // exact answers come first and only when there are some; each error is
  // what the values give.
  void agreesWithBruteForce_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<marking::ESeries>("series");
    QTest::addColumn<QString>("range");
    QTest::addColumn<int>("most");
    using marking::ESeries;
    // clang-format off
    QTest::newRow("5k, E12") << "5k" << ESeries::E12 << "1..1M" << 3;
    QTest::newRow("1234, E24") << "1234" << ESeries::E24 << "1..10M" << 3;
    QTest::newRow("1234, E24, two") << "1234" << ESeries::E24 << "1..10M" << 2;
    // Three of the largest value give 3 MΩ, so even the closest answer misses by about 9.1 %.
    QTest::newRow("3.3M, E6") << "3.3M" << ESeries::E6 << "10..1M" << 3;
    // The target lies below the smallest value: one value gets no closer than 1 Ω (+170 %), while
    // 1 ∥ 1 ∥ 1.5 gives 0.375 Ω (+1.35 %).
    QTest::newRow("0.37, E12") << "0.37" << ESeries::E12 << "1..10k" << 3;
    QTest::newRow("77.7k, E48") << "77.7k" << ESeries::E48 << "1k..1M" << 3;
    QTest::newRow("4.7k in stock") << "4.7k" << ESeries::E24 << "100..100k" << 3;
    // clang-format on
  }
  void agreesWithBruteForce() {
    QFETCH(QString, target);
    QFETCH(marking::ESeries, series);
    QFETCH(QString, range);
    QFETCH(int, most);
    const QString name = marking::EntryOf(series).name.toString();
    const QJsonObject answer =
        RunCliJson(QStringLiteral("find"),
                   {target, "--series", name, "--range", range, "--max", QString::number(most)});
    // The result is dereferenced unchecked, so a new row needs a target and range ends that parse.
    const double t = marking::ToDouble(*marking::ParseResistance(target));
    QCOMPARE(answer.value(QStringLiteral("target")).toDouble(), t);
    const QStringList ends = range.split(QStringLiteral(".."));
    const Closest best =
        bruteForce(stock(series, marking::ToDouble(*marking::ParseResistance(ends[0])),
                         marking::ToDouble(*marking::ParseResistance(ends[1]))),
                   t, most == 3);
    const double tolerance = answer.value(QStringLiteral("tolerance")).toDouble() / 100;
    Closest found;
    bool exactSeen = false;
    // Within the parts' tolerance fewest values first, then closest; the
    // others after them, closest first.
    std::tuple<bool, qsizetype, double> previous{false, 0, 0.0};
    // A missing or empty array skips this loop and leaves found at infinity, which the comparison
    // after it then reports.
    for (const QJsonValue &item : answer.value(QStringLiteral("combinations")).toArray()) {
      const QJsonObject combination = item.toObject();
      const QJsonArray values = combination.value(QStringLiteral("values")).toArray();
      const QString shape = combination.value(QStringLiteral("shape")).toString();
      const double error = combination.value(QStringLiteral("error_percent")).toDouble() / 100;
      const double ohms = combination.value(QStringLiteral("ohms")).toDouble();
      // The error keeps its sign: 4.7k for 5k is -0.06. This ties it to the reported ohms.
      QVERIFY(std::abs(ohms / t - 1 - error) < 1e-9);
      QCOMPARE(combination.value(QStringLiteral("colours")).toArray().size(), values.size());
      const bool within = std::abs(error) <= tolerance * (1 + 1e-9);
      QCOMPARE(combination.value(QStringLiteral("within_tolerance")).toBool(), within);
      // Tuples compare from left to right and false sorts before true, so combinations within the
      // tolerance come first. For 1234 at ±5 %, 1.2k has the key (false, 1, 0.0276) and precedes
      // 1.3k ∥ 24k with (false, 2, 0.00065). Outside the tolerance the count is set to 0, which
      // leaves the error alone to decide.
      const std::tuple<bool, qsizetype, double> key{!within, within ? values.size() : 0,
                                                    std::abs(error)};
      QVERIFY2(previous <= key,
               qPrintable(combination.value(QStringLiteral("formula")).toString()));
      previous = key;
      std::get<2>(previous) -= 1e-12; // equal errors in either order
      const bool exact = combination.value(QStringLiteral("exact")).toBool();
      if (exact)
        exactSeen = true;
      // The shape text matters for two values alone; with three, all wirings share one slot, as in
      // bruteForce().
      double *slot = values.size() == 3   ? &found.three
                     : values.size() == 1 ? &found.single
                     : shape == u"series" ? &found.series
                                          : &found.parallel;
      QVERIFY(values.size() <= most);
      *slot = std::min(*slot, std::abs(error));
    }
    // Each shape is present, as close as the brute force gets (an exact
    // answer of any shape stands in for a worse one of its own).
    const double exactBest = exactSeen ? 0.0 : std::numeric_limits<double>::infinity();
    for (auto [own, brute] :
         {std::pair{found.single, best.single}, std::pair{found.series, best.series},
          std::pair{found.parallel, best.parallel}, std::pair{found.three, best.three}})
      if (!std::isinf(brute))
        QVERIFY2(std::abs(own - brute) < 1e-9 || (brute < 1e-12 && exactBest == 0),
                 qPrintable(QStringLiteral("%1 against %2").arg(own).arg(brute)));
    // Rounding can keep a computed hit from being exactly zero, hence the 1e-12. The comparison
    // works both ways: a hit must be flagged, and nothing may be flagged when the search finds
    // none.
    const bool anyExact = std::min({best.single, best.series, best.parallel, best.three}) < 1e-12;
    QCOMPARE(exactSeen, anyExact);
  }

  // What a builder takes first, and the bands of the parts' tolerance: the
  // formulas in order, the first one's colours, and the note of a miss.
  void ranking_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("formulas"); // the first ones, in order
    QTest::addColumn<QString>("colours");      // of the first value
    QTest::addColumn<bool>("note");
    // clang-format off
    // At ±5 % one value of −2.8 % and two of −0.065 % come before three that hit.
    QTest::newRow("1234, E24") << QStringList{"1234", "--series", "E24"} << QStringList{"1.2 kΩ", "1.3 kΩ ∥ 24 kΩ", "33 Ω + 1.2 kΩ", "1 Ω + 33 Ω + 1.2 kΩ"} << "brown red red gold" << false;
    // At ±1 % the same parts miss with one and two; an exact answer leads.
    QTest::newRow("1234 at 1 %") << QStringList{"1234", "--series", "E24", "--tolerance", "1%"} << QStringList{"1.3 kΩ ∥ 24 kΩ", "33 Ω + 1.2 kΩ", "1 Ω + 33 Ω + 1.2 kΩ"} << "brown orange black brown brown" << false;
    // 4.7 kΩ alone misses by 6 % and falls outside ±1 %, so the pairs lead: the exact one, then
    // 4970 Ω at -0.6 %.
    QTest::newRow("E12 at 1 %") << QStringList{"5k", "--series", "E12", "--tolerance", "1%"} << QStringList{"10 kΩ ∥ 10 kΩ", "270 Ω + 4.7 kΩ"} << "brown black black red brown" << false;
    QTest::newRow("E96 bands") << QStringList{"1.1k", "--series", "E96", "--max", "2"} << QStringList{"1.1 kΩ"} << "brown brown black brown brown" << false;
    QTest::newRow("E192 bands") << QStringList{"1234", "--series", "E192"} << QStringList{"1.23 kΩ"} << "brown red orange brown green" << false;
    QTest::newRow("E6 is ±20 %") << QStringList{"50", "--series", "E6", "--max", "2"} << QStringList{"47 Ω"} << "yellow violet black none" << false;
    // Below three of the smallest in parallel: a note, still an answer.
    QTest::newRow("0.238, E192") << QStringList{"0.238", "--series", "E192"} << QStringList{"1 Ω ∥ 1 Ω ∥ 1 Ω"} << "brown black black silver green" << true;
    // Two of the largest value reach 20 MΩ, 60 % below the target, hence the note.
    QTest::newRow("above the stock") << QStringList{"50M", "--max", "2"} << QStringList{"10 MΩ + 10 MΩ"} << "brown black blue gold" << true;
    QTest::newRow("two values not enough") << QStringList{"1234.5", "--series", "E3", "--max", "2", "--tolerance", "0.01%"} << QStringList{"220 Ω + 1 kΩ"} << "red red black black grey" << true;
    // clang-format on
  }
  void ranking() {
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, formulas);
    QFETCH(QString, colours);
    QFETCH(bool, note);
    const QJsonObject answer = RunCliJson(QStringLiteral("find"), arguments);
    const QJsonArray combinations = answer.value(QStringLiteral("combinations")).toArray();
    QStringList own;
    for (const QJsonValue &item : combinations)
      own.append(item.toObject().value(QStringLiteral("formula")).toString());
    QCOMPARE(own.mid(0, formulas.size()), formulas);
    QStringList first;
    for (const QJsonValue &name :
         combinations[0].toObject().value(QStringLiteral("colours")).toArray()[0].toArray())
      first.append(name.toString());
    QCOMPARE(first.join(u' '), colours);
    QCOMPARE(answer.value(QStringLiteral("notes")).toArray().size(), note ? 1 : 0);
    // The same arguments as plain text: the note must appear in the same cases as in the JSON. A
    // note is no failure, so the exit code stays 0.
    const testing::CliRun text = RunCli(QStringList{"find"} + arguments);
    QCOMPARE(text.exitCode, 0);
    QCOMPARE(text.out.contains("\n* 最も近い組み合わせでも目標との差が "), note);
  }

  // The texts of an answer: the deviation, a hit, the note's next step.
  void text_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("saying");
    // clang-format off
    QTest::newRow("hit") << QStringList{"5k", "--series", "E12", "--tolerance", "1%"} << "10 kΩ ∥ 10 kΩ = 5 kΩ  目標との差 0% (一致)\n  10 kΩ      茶 黒 黒 赤 茶\n";
    QTest::newRow("miss") << QStringList{"5k", "--series", "E12"} << "4.7 kΩ = 4.7 kΩ  目標との差 -6.00%\n";
    QTest::newRow("heading") << QStringList{"5k", "--series", "E12"} << "目標: 5 kΩ (E12、許容差 ±10%、1 Ω～10 MΩ、3 本まで)\n";
    QTest::newRow("below") << QStringList{"0.238", "--series", "E192"} << "* 最も近い組み合わせでも目標との差が +40.1% あり、許容差 ±0.5% を超えています。目標が、使える最小の値 1 Ω を 3 本並列にした値より小さいためです。--range の下限を下げて下さい。\n";
    QTest::newRow("English") << QStringList{"0.238", "--series", "E192", "--lang", "en"} << "* The closest combination is off target by +40.1%, more than the tolerance ±0.5%. The target is below 3 of the smallest value, 1 Ω, in parallel; lower the --range.\n";
    QTest::newRow("English hit") << QStringList{"5k", "--series", "E12", "--lang", "en"} << "10 kΩ ∥ 10 kΩ = 5 kΩ  off target 0% (exact)\n";
    // clang-format on
  }
  void text() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, saying);
    const testing::CliRun run = RunCli(QStringList{"find"} + arguments);
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(QString::fromUtf8(run.out).contains(saying), run.out.constData());
  }

  // Without --range the values run from 1 Ω to 10 MΩ, both ends included.
  void defaultStock() {
    // 1 Ω ∥ 1 Ω leads only if 1 Ω is in the stock and nothing smaller is: 0.47 Ω would be within
    // ±10 % as one value and come first.
    const QJsonObject low = RunCliJson(QStringLiteral("find"), {"0.5", "--series", "E12"});
    QCOMPARE(low.value(QStringLiteral("combinations"))
                 .toArray()[0]
                 .toObject()
                 .value("formula")
                 .toString(),
             QStringLiteral("1 Ω ∥ 1 Ω"));
    // If the stock went higher, 15 MΩ + 15 MΩ would hit with two values and take the lead from the
    // three.
    const QJsonObject high =
        RunCliJson(QStringLiteral("find"), {"30M", "--series", "E12", "--tolerance", "1%"});
    QCOMPARE(high.value(QStringLiteral("combinations"))
                 .toArray()[0]
                 .toObject()
                 .value("formula")
                 .toString(),
             QStringLiteral("10 MΩ + 10 MΩ + 10 MΩ"));
    QVERIFY(RunCli({"find", "5k"})
                .out.startsWith("目標: 5 kΩ (E24、許容差 ±5%、1 Ω～10 MΩ、3 本まで)\n"));
  }

  // «-»: a target per line, blank lines skipped, a refused line named.
  void batch() {
    // Four input lines, one of them blank, give three JSON objects, one per output line. The
    // refused line turns the exit code to 1 but does not stop the line after it.
    const testing::CliRun json =
        RunCli({"find", "-", "--series", "E12", "--json"}, "5k\n\nabc\n4k7 1%\n");
    QCOMPARE(json.exitCode, 1);
    const QList<QByteArray> lines = json.out.trimmed().split('\n');
    QCOMPARE(lines.size(), 3);
    const QJsonObject first = QJsonDocument::fromJson(lines[0]).object();
    QCOMPARE(first.value("input").toString(), QStringLiteral("5k"));
    QCOMPARE(first.value("target").toDouble(), 5000.0);
    QCOMPARE(QJsonDocument::fromJson(lines[1]).object().value("input").toString(),
             QStringLiteral("abc"));
    QVERIFY(QJsonDocument::fromJson(lines[1]).object().contains("error"));
    // The tolerance of the line's text is the parts': ±1 % with --series E12.
    QCOMPARE(QJsonDocument::fromJson(lines[2]).object().value("tolerance").toDouble(), 1.0);
    QVERIFY2(json.err.endsWith("3 行のうち 1 行を処理できませんでした。\n"), json.err.constData());

    const testing::CliRun text = RunCli({"find", "-", "--max", "2"}, "5k\n1k\n");
    QCOMPARE(text.exitCode, 0);
    QVERIFY2(text.out.startsWith("入力: 5k\n目標: 5 kΩ"), text.out.constData());
    QVERIFY2(text.out.contains("\n\n入力: 1k\n目標: 1 kΩ"), text.out.constData());

    // There is a row per combination, so the refused line's row is found as the last one, not by a
    // fixed index.
    const testing::CliRun csv = RunCli({"find", "-", "--max", "2", "--csv"}, "5k\nabc\n");
    const QList<QByteArray> rows = csv.out.trimmed().split('\n');
    QCOMPARE(rows[0], QByteArray("input,shape,formula,ohms,error_percent,exact,colours,error"));
    QVERIFY2(rows[1].startsWith("5k,single,5.1 kΩ,5100,2,false,green brown red gold,"),
             rows[1].constData());
    QVERIFY2(rows.last().startsWith("abc,,,,,,,"), rows.last().constData());
  }

  // --exclude takes values out; a tolerance picks its series and the bands.
  void options_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("series");
    QTest::addColumn<double>("absent"); // a value no combination may use; 0: none
    QTest::addColumn<int>("bands");     // of the first value
    QTest::newRow("exclude") << QStringList{"5k", "--series", "E12", "--exclude", "10k"} << "E12"
                             << 10000.0 << 4;
    // A comma list and a repeated option add up; the value checked comes from the second
    // --exclude.
    QTest::newRow("exclude, list")
        << QStringList{"5k", "--series", "E12", "--exclude", "10k,100", "--exclude", "2.2k"}
        << "E12" << 2200.0 << 4;
    // ±1 % leads to E96, whose three-figure values need five bands. In the next row ±0.5 %, given
    // as a plain argument, leads to E192.
    QTest::newRow("tolerance") << QStringList{"12345", "--tolerance", "1%"} << "E96" << 0.0 << 5;
    QTest::newRow("parts text") << QStringList{"4k", "0.5%"} << "E192" << 0.0 << 5;
    QTest::newRow("range") << QStringList{"5k", "--range", "6k..1M"} << "E24" << 5100.0 << 4;
  }
  void options() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, series);
    QFETCH(double, absent);
    QFETCH(int, bands);
    const QJsonObject answer = RunCliJson(QStringLiteral("find"), arguments);
    QCOMPARE(answer.value(QStringLiteral("series")).toString(), series);
    const QJsonArray combinations = answer.value(QStringLiteral("combinations")).toArray();
    // With an empty list the loop below would pass without checking anything, and there would be
    // no first combination to read.
    QVERIFY(!combinations.isEmpty());
    for (const QJsonValue &item : combinations)
      for (const QJsonValue &value : item.toObject().value(QStringLiteral("values")).toArray())
        QVERIFY(value.toDouble() != absent);
    const QJsonArray colours =
        combinations[0].toObject().value(QStringLiteral("colours")).toArray()[0].toArray();
    QCOMPARE(colours.size(), bands);
  }

  // Exit code 2 marks a command line that is wrong in itself, 1 a request that is well formed but
  // has no answer.
  void refused_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::newRow("--max 4") << QStringList{"find", "5k", "--max", "4"} << 2;
    QTest::newRow("range upside down") << QStringList{"find", "5k", "--range", "1M..1k"} << 2;
    QTest::newRow("range without ..") << QStringList{"find", "5k", "--range", "1k"} << 2;
    QTest::newRow("unknown series") << QStringList{"find", "5k", "--series", "E7"} << 2;
    QTest::newRow("exclude, no value") << QStringList{"find", "5k", "--exclude", "abc"} << 2;
    // Both ends belong to the range, so 1k..1k is valid and holds one value, which --exclude then
    // removes.
    QTest::newRow("nothing left") << QStringList{"find",   "5k",        "--range",
                                                 "1k..1k", "--exclude", "1k"}
                                  << 1;
    QTest::newRow("zero") << QStringList{"find", "0"} << 1;
    // Taken as a negative value, not as an unknown option, which would end with 2.
    QTest::newRow("negative") << QStringList{"find", "-5k"} << 1;
    QTest::newRow("no target") << QStringList{"find"} << 2;
  }
  void refused() {
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    const testing::CliRun run = RunCli(arguments);
    QCOMPARE(run.exitCode, exitCode);
    QVERIFY(run.out.isEmpty());
    QVERIFY(!run.err.isEmpty());
  }
};

QTEST_GUILESS_MAIN(TestCliFind)
#include "tst_clifind.moc"
