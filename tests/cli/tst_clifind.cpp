/*
 * Runs the companion's find command and checks its answers against an exhaustive search done here.
 * The arguments of each case go through findJson, which returns the parsed JSON. For the main
 * test, stock lists the series values in the range and bruteForce tries every choice of them,
 * leaving one smallest relative error per shape in a Closest. The combinations in the answer are
 * folded into a second Closest and the two are compared shape by shape. The remaining tests check
 * the order and text of an exact answer, the options that limit the values, and the exit codes of
 * refused requests.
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

using testing::RunCli;

namespace {

// Adds conductances and inverts the sum: 10000 with 10000 gives 1 / 0.0002 = 5000. Nesting two
// calls gives three values in parallel.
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
      // The decade is the power of ten of the leading digit, so the figures after the first are
      // taken off the exponent: a two-figure 47 at decade 3 is 47 * 10^2 = 4700.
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
  // Relative errors as magnitudes. Infinity means that no choice of that shape was tried or
  // reported; std::min replaces it with the first real error.
  double single = INFINITY, series = INFINITY, parallel = INFINITY, three = INFINITY;
};
// The loops run over ordered choices with repetition, so a value may pair with itself, and a +
// parallel(b, c) covers whichever of the three stands alone. The triple loop is cubic: E24 over
// 1..10M holds 169 values, about 4.8 million triples, so a wider range or denser series slows the
// test quickly.
Closest bruteForce(const std::vector<double> &v, double target, bool three) {
  Closest best;
  // Relative to the target, which must not be zero: 4700 for 5000 gives |0.94 - 1| = 0.06.
  const auto err = [&](double ohms) { return std::abs(ohms / target - 1); };
  for (double a : v) {
    best.single = std::min(best.single, err(a));
    for (double b : v) {
      best.series = std::min(best.series, err(a + b));
      best.parallel = std::min(best.parallel, err(parallel(a, b)));
      if (three)
        for (double c : v)
          best.three = std::min({best.three, err(a + b + c), err(parallel(parallel(a, b), c)),
                                 err(a + parallel(b, c)), err(parallel(a, b + c))});
    }
  }
  return best;
}

QJsonObject findJson(const QStringList &arguments) {
  const testing::CliRun run = RunCli(QStringList{"find"} + arguments + QStringList{"--json"});
  // QVERIFY returns without a value, so it cannot be used in a function that returns an object.
  // qFatal ends the whole test program instead, with the command's own message.
  if (run.exitCode != 0)
    qFatal("find failed: %s", run.err.constData());
  return QJsonDocument::fromJson(run.out).object();
}

} // namespace

// QTest stores column values by metatype, so the enum is declared as one at global scope, ahead of
// its use in addColumn and QFETCH.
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
    // Passed as --max, and also the largest number of values that a combination in the answer may
    // hold.
    QTest::addColumn<int>("most");
    using marking::ESeries;
    // clang-format off
    QTest::newRow("5k, E12") << "5k" << ESeries::E12 << "1..1M" << 3;
    QTest::newRow("1234, E24") << "1234" << ESeries::E24 << "1..10M" << 3;
    QTest::newRow("1234, E24, two") << "1234" << ESeries::E24 << "1..10M" << 2;
    // The target lies above the range: the nearest reach is three 1M in series, 3M, about 9.1%
    // low.
    QTest::newRow("3.3M, E6") << "3.3M" << ESeries::E6 << "10..1M" << 3;
    // The target lies below the range: even 1 ∥ 1 is 0.5, 35% too high, so three values are needed
    // to come near.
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
        findJson({target, "--series", name, "--range", range, "--max", QString::number(most)});
    // Dereferenced unchecked, here and for the range ends below, so every target and range in the
    // rows must be one that ParseResistance accepts.
    const double t = marking::ToDouble(*marking::ParseResistance(target));
    QCOMPARE(answer.value(QStringLiteral("target")).toDouble(), t);
    const QStringList ends = range.split(QStringLiteral(".."));
    // With --max 2 the triples are not searched, best.three stays infinite and the comparison
    // below skips that shape.
    const Closest best =
        bruteForce(stock(series, marking::ToDouble(*marking::ParseResistance(ends[0])),
                         marking::ToDouble(*marking::ParseResistance(ends[1]))),
                   t, most == 3);
    Closest found;
    bool exactSeen = false;
    bool inexactSeen = false;
    double previous = 0;
    for (const QJsonValue &item : answer.value(QStringLiteral("combinations")).toArray()) {
      const QJsonObject combination = item.toObject();
      const QJsonArray values = combination.value(QStringLiteral("values")).toArray();
      const QString shape = combination.value(QStringLiteral("shape")).toString();
      // The JSON error is signed and in per cent: 4.7k for 5k is -6, here -0.06, which must equal
      // ohms / t - 1.
      const double error = combination.value(QStringLiteral("error_percent")).toDouble() / 100;
      const double ohms = combination.value(QStringLiteral("ohms")).toDouble();
      QVERIFY(std::abs(ohms / t - 1 - error) < 1e-9);
      QCOMPARE(combination.value(QStringLiteral("colours")).toArray().size(), values.size());
      // Exact answers first, then the others closest first.
      const bool exact = combination.value(QStringLiteral("exact")).toBool();
      QVERIFY(!exact || !inexactSeen);
      if (exact)
        exactSeen = true;
      else {
        // The slack lets two combinations of equal error differ by rounding without counting as
        // out of order.
        QVERIFY(std::abs(error) >= previous - 1e-12);
        previous = std::abs(error);
        inexactSeen = true;
      }
      // The number of values decides first, so the shape name matters only for pairs; a triple of
      // any wiring goes to the same slot.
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
    // A shape whose best is inexact must be reported to within 1e-9. Only where the brute force
    // itself reaches zero may the shape be absent or worse, provided some exact answer was given:
    // 5k from E12 is both 10k ∥ 10k and 1k + 1.8k + 2.2k, and either will do.
    for (auto [own, brute] :
         {std::pair{found.single, best.single}, std::pair{found.series, best.series},
          std::pair{found.parallel, best.parallel}, std::pair{found.three, best.three}})
      if (!std::isinf(brute))
        QVERIFY2(std::abs(own - brute) < 1e-9 || (brute < 1e-12 && exactBest == 0),
                 qPrintable(QStringLiteral("%1 against %2").arg(own).arg(brute)));
    // Checked both ways: an exact answer must be flagged when one exists, and none may be claimed
    // otherwise.
    const bool anyExact = std::min({best.single, best.series, best.parallel, best.three}) < 1e-12;
    QCOMPARE(exactSeen, anyExact);
  }

  // 5 kΩ of E12 is 10 kΩ ∥ 10 kΩ exactly, with the colours of each.
  void exactFirst() {
    const QJsonObject answer = findJson({"5k", "--series", "E12"});
    // The exact triple 1k + 1.8k + 2.2k also exists in E12, so this also requires the pair to come
    // ahead of it.
    const QJsonObject first = answer.value(QStringLiteral("combinations")).toArray()[0].toObject();
    QCOMPARE(first.value(QStringLiteral("shape")).toString(), QStringLiteral("parallel"));
    QCOMPARE(first.value(QStringLiteral("values")).toArray(), (QJsonArray{10000, 10000}));
    QCOMPARE(first.value(QStringLiteral("error_percent")).toDouble(), 0.0);
    const QJsonArray brownBlackOrangeGold{"brown", "black", "orange", "gold"};
    QCOMPARE(first.value(QStringLiteral("colours")).toArray(),
             (QJsonArray{brownBlackOrangeGold, brownBlackOrangeGold}));
    const testing::CliRun text = RunCli({"find", "5k", "--series", "E12"});
    QVERIFY2(text.out.contains("10 kΩ ∥ 10 kΩ = 5 kΩ  誤差 0%"), text.out.constData());
  }

  // --exclude takes values out; a tolerance picks its series and the bands.
  void options_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("series");
    QTest::addColumn<double>("absent"); // a value no combination may use; 0: none
    QTest::addColumn<int>("bands");     // of the first value
    // Removes the value that the exact pair for 5k is made of.
    QTest::newRow("exclude") << QStringList{"5k", "--series", "E12", "--exclude", "10k"} << "E12"
                             << 10000.0 << 4;
    // A list and a repeated option together; the value looked for, 2.2k, comes from the second
    // --exclude, which must add to the first.
    QTest::newRow("exclude, list")
        << QStringList{"5k", "--series", "E12", "--exclude", "10k,100", "--exclude", "2.2k"}
        << "E12" << 2200.0 << 4;
    QTest::newRow("tolerance") << QStringList{"12345", "--tolerance", "1%"} << "E96" << 0.0 << 5;
    QTest::newRow("parts text") << QStringList{"4k", "0.5%"} << "E192" << 0.0 << 5;
    // No series is given and E24 is expected. Its 5.1k would be a close single value but lies
    // below the range.
    QTest::newRow("range") << QStringList{"5k", "--range", "6k..1M"} << "E24" << 5100.0 << 4;
  }
  void options() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, series);
    QFETCH(double, absent);
    QFETCH(int, bands);
    const QJsonObject answer = findJson(arguments);
    QCOMPARE(answer.value(QStringLiteral("series")).toString(), series);
    const QJsonArray combinations = answer.value(QStringLiteral("combinations")).toArray();
    // An empty list would let the loop below pass without checking anything, and leave no first
    // combination to count bands on.
    QVERIFY(!combinations.isEmpty());
    for (const QJsonValue &item : combinations)
      for (const QJsonValue &value : item.toObject().value(QStringLiteral("values")).toArray())
        QVERIFY(value.toDouble() != absent);
    const QJsonArray colours =
        combinations[0].toObject().value(QStringLiteral("colours")).toArray()[0].toArray();
    QCOMPARE(colours.size(), bands);
  }

  // Exit code 2 is expected where the arguments themselves are malformed, 1 where they can be read
  // but the request has no answer.
  void refused_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::newRow("--max 4") << QStringList{"find", "5k", "--max", "4"} << 2;
    QTest::newRow("range upside down") << QStringList{"find", "5k", "--range", "1M..1k"} << 2;
    QTest::newRow("range without ..") << QStringList{"find", "5k", "--range", "1k"} << 2;
    QTest::newRow("unknown series") << QStringList{"find", "5k", "--series", "E7"} << 2;
    QTest::newRow("exclude, no value") << QStringList{"find", "5k", "--exclude", "abc"} << 2;
    // The range holds the single value 1k, and excluding it leaves nothing to combine.
    QTest::newRow("nothing left") << QStringList{"find",   "5k",        "--range",
                                                 "1k..1k", "--exclude", "1k"}
                                  << 1;
    QTest::newRow("zero") << QStringList{"find", "0"} << 1;
    // The leading dash must be read as a sign, not as an option, hence 1 and not 2.
    QTest::newRow("negative") << QStringList{"find", "-5k"} << 1;
    QTest::newRow("no target") << QStringList{"find"} << 2;
  }
  void refused() {
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    const testing::CliRun run = RunCli(arguments);
    QCOMPARE(run.exitCode, exitCode);
    // A refusal writes to standard error alone, so a caller reading standard output gets no
    // partial answer.
    QVERIFY(run.out.isEmpty());
    QVERIFY(!run.err.isEmpty());
  }
};

QTEST_GUILESS_MAIN(TestCliFind)
#include "tst_clifind.moc"
