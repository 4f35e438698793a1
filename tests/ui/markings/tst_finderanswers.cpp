// What the 組み合わせ and 分圧 pages answer, as plain functions: the rows of
// a search with their parts' bands at the series' tolerance, the refusals of
// what was typed, and the note of a best that misses.

#include "marking/MarkingColours.h"
#include "marking/ResistorFinder.h"
#include "ui/markings/FinderAnswers.h"

#include <QTest>

namespace {

using ui::markings::FoundAnswer;

// Stops at count or at the answer's last row, whichever comes first. An answer with too few rows
// gives a shorter list, which the comparison then reports.
QStringList Rows(const FoundAnswer &answer, int count) {
  QStringList rows;
  for (std::size_t i = 0; i < answer.rows.size() && int(i) < count; ++i)
    rows << answer.rows[i].text();
  return rows;
}

// The result of the lookup is dereferenced unchecked, so the name has to be one that FindESeries
// knows, such as E24.
marking::ESeries SeriesNamed(const QString &name) {
  return *marking::FindESeries(name);
}

} // namespace

// A slot with a _data twin runs once per row of that table. The expected texts are whole
// sentences, so a change to an answer's wording or number format has to be made here too.
class TestFinderAnswers : public QObject {
  Q_OBJECT

private slots:
  void finder_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("series");
    QTest::addColumn<int>("most");
    QTest::addColumn<QString>("excluded");
    QTest::addColumn<QString>("range");
    QTest::addColumn<QStringList>("rows"); // the first ones, in order
    QTest::addColumn<QString>("message");
    // clang-format off
    QTest::newRow("exact, one part") << "1k" << "E24" << 3 << "" << ""
        << QStringList{"1 kΩ = 1 kΩ、目標との差 0% (一致)、1 kΩ 茶 黒 赤 金"} << "";
    // (1200 - 1234) / 1234 is -2.76 %, inside E24's ±5 %, so the single part leads although the
    // pair comes closer: 1300 · 24000 / 25300 = 1233.2, or -0.0647 %.
    QTest::newRow("one part within ±5 % first, then two") << "1234" << "E24" << 2 << "" << ""
        << QStringList{"1.2 kΩ = 1.2 kΩ、目標との差 -2.76%、1.2 kΩ 茶 赤 赤 金",
                       "1.3 kΩ ∥ 24 kΩ = 1.2332 kΩ、目標との差 -0.0647%、1.3 kΩ 茶 橙 赤 金、24 kΩ 赤 黄 橙 金"} << "";
    QTest::newRow("E96 parts drawn at ±1 %") << "1.1k" << "E96" << 1 << "" << ""
        << QStringList{"1.1 kΩ = 1.1 kΩ、目標との差 0% (一致)、1.1 kΩ 茶 茶 黒 茶 茶"} << "";
    // Without 1 kΩ the neighbours are 910 Ω at -9 % and 1.1 kΩ at +10 %. The nearer one is still
    // shown, with a message that it misses ±5 %.
    QTest::newRow("an excluded value is not used") << "1k" << "E24" << 1 << "1k, 2.2k" << ""
        << QStringList{"910 Ω = 910 Ω、目標との差 -9.00%、910 Ω 白 茶 茶 金"}
        << "最も近い組み合わせでも目標との差が -9.00% あり、許容差 ±5% を超えています。";
    // The lower bound itself may be used: 1 kΩ is ten times the 100 Ω asked for, hence (1000 -
    // 100) / 100 = +900 %.
    QTest::newRow("the range bounds the values") << "100" << "E12" << 1 << "" << "1k..10k"
        << QStringList{"1 kΩ = 1 kΩ、目標との差 +900%、1 kΩ 茶 黒 赤 銀"}
        << "最も近い組み合わせでも目標との差が +900% あり、許容差 ±10% を超えています。";
    QTest::newRow("empty") << " " << "E24" << 3 << "" << "" << QStringList{}
        << "目標の抵抗値を入力して下さい (例: 1234, 4.75k)。";
    QTest::newRow("not a value") << "1k2x" << "E24" << 3 << "" << "" << QStringList{}
        << "「1k2x」を抵抗値として解釈できません (例: 1234, 4.75k)。";
    QTest::newRow("zero") << "0" << "E24" << 3 << "" << "" << QStringList{}
        << "0 Ω は組み合わせでは作れません。0 Ω の抵抗 (ジャンパー) は黒の色帯 1 本で表します。";
    QTest::newRow("a range upside down") << "1k" << "E24" << 3 << "" << "10k..1k" << QStringList{}
        << "範囲には「下限..上限」の形で抵抗値を入力して下さい (例: 10..1M)。";
    // Equal bounds are a valid range of one value; excluding that value leaves nothing to combine.
    QTest::newRow("no values left") << "1k" << "E24" << 3 << "4.7k" << "4.7k..4.7k" << QStringList{}
        << "使える値がありません。範囲を広げるか、除外する値を減らして下さい。";
    QTest::newRow("an exclusion that is no value") << "1k" << "E24" << 3 << "4.7q" << "" << QStringList{}
        << "除外する値「4.7q」を抵抗値として解釈できません。";
    // clang-format on
  }
  void finder() {
    QFETCH(QString, target);
    QFETCH(QString, series);
    QFETCH(int, most);
    QFETCH(QString, excluded);
    QFETCH(QString, range);
    QFETCH(QStringList, rows);
    QFETCH(QString, message);
    ui::markings::FinderAsk ask;
    ask.target = target;
    ask.series = SeriesNamed(series);
    ask.most = most;
    ask.excluded = excluded;
    ask.range = range;
    const FoundAnswer answer = ui::markings::AnswerFinder(ask);
    // As many rows are read as the case lists, so further rows are allowed. A refusal lists none
    // and is decided by its message.
    QCOMPARE(Rows(answer, int(rows.size())), rows);
    QCOMPARE(answer.message, message);
    // The formula names each part and then the result, one Ω apiece: «1.3 kΩ ∥ 24 kΩ = 1.2332 kΩ»
    // has three, so two parts. Rows beyond the listed ones are checked too.
    if (!rows.isEmpty())
      for (const ui::markings::FoundRow &row : answer.rows)
        QCOMPARE(row.parts.size(), std::size_t(row.formula.count(QStringLiteral("Ω")) - 1));
  }

  // The target comes from Vout or from the ratio. In the first case equal parts hit one half
  // exactly, so the total decides: 5.1 kΩ twice is 10.2 kΩ, nearer to 10 kΩ than the 9.4 kΩ of two
  // 4.7 kΩ parts.
  void divider_data() {
    QTest::addColumn<QString>("vin");
    QTest::addColumn<QString>("vout");
    QTest::addColumn<QString>("ratio");
    QTest::addColumn<int>("parts");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("message");
    // clang-format off
    QTest::newRow("a half: equal parts nearest 10 kΩ in all") << "10" << "5" << "" << 2 << ""
        << "R1 = 5.1 kΩ、R2 = 5.1 kΩ、出力 5 V (比 0.5)、目標との差 0% (一致)、5.1 kΩ 緑 茶 赤 金、5.1 kΩ 緑 茶 赤 金" << "";
    QTest::newRow("a ratio, with a total range") << "12" << "" << "0.25" << 2 << "1k..10k"
        << "R1 = 3 kΩ、R2 = 1 kΩ、出力 3 V (比 0.25)、目標との差 0% (一致)、3 kΩ 橙 黒 赤 金、1 kΩ 茶 黒 赤 金" << "";
    QTest::newRow("no Vin") << "" << "3.3" << "" << 2 << "" << ""
        << "入力電圧を 0 より大きい数で入力して下さい (例: 5, 12 V)。";
    QTest::newRow("Vout above Vin") << "5" << "6" << "" << 2 << "" << ""
        << "出力は入力より小さく 0 より大きくして下さい (比は 0 と 1 の間)。";
    QTest::newRow("neither Vout nor ratio") << "5" << "" << "" << 2 << "" << ""
        << "出力電圧か比 (出力 / 入力、例: 0.66) を入力して下さい。";
    QTest::newRow("a total range that is none") << "5" << "2.5" << "" << 2 << "10k" << ""
        << "総抵抗の範囲には「下限..上限」の形で抵抗値を入力して下さい (例: 10k..100k)。";
    // clang-format on
  }
  void divider() {
    QFETCH(QString, vin);
    QFETCH(QString, vout);
    QFETCH(QString, ratio);
    QFETCH(int, parts);
    QFETCH(QString, total);
    QFETCH(QString, first);
    QFETCH(QString, message);
    ui::markings::DividerAsk ask;
    ask.vin = vin;
    ask.vout = vout;
    ask.ratio = ratio;
    ask.parts = parts;
    ask.range = total;
    const FoundAnswer answer = ui::markings::AnswerDivider(ask);
    // value(0) gives an empty string when there is no row, which is what the refusals expect in
    // first.
    QCOMPARE(Rows(answer, 1).value(0), first);
    QCOMPARE(answer.message, message);
  }

  // Every row of a divider search says what its parts make: the ratio
  // R2 / (R1 + R2) of the values drawn, within the tolerance for 3.3 V of 5.
  void dividerRowsAreTheirParts() {
    ui::markings::DividerAsk ask;
    ask.vin = QStringLiteral("5");
    ask.vout = QStringLiteral("3.3");
    ask.parts = 3;
    const FoundAnswer answer = ui::markings::AnswerDivider(ask);
    QVERIFY(answer.rows.size() >= 3);
    QVERIFY(answer.rows.front().withinTolerance);
    QCOMPARE(answer.message, QString());
    // The two values below are R1 and R2 themselves just when neither is made up of several parts.
    // Three parts were allowed, so this is settled before they are read.
    QVERIFY2(answer.rows.front().parts.size() == 2, qPrintable(answer.rows.front().text()));
    const double r1 = marking::ToDouble(answer.rows.front().parts[0].value);
    const double r2 = marking::ToDouble(answer.rows.front().parts[1].value);
    // The error is relative to the target: 3.3 / 5 = 0.66, so ±5 % admits ratios from 0.627 to
    // 0.693.
    QVERIFY(std::abs(r2 / (r1 + r2) / 0.66 - 1) <= 0.05);
    QVERIFY(answer.rows.front().formula.contains(QString::number(r2 / (r1 + r2), 'g', 5)));
  }

  // Three significant figures with their trailing zeros, and a sign except for zero: -0.00065 is
  // -0.065 %, written -0.0650%, and 9.0 is +900%.
  void signedPercent_data() {
    QTest::addColumn<double>("error");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0.0 << "0%";
    QTest::newRow("small") << -0.00065 << "-0.0650%";
    QTest::newRow("two") << 0.02 << "+2.00%";
    QTest::newRow("large") << 9.0 << "+900%";
  }
  void signedPercent() {
    QFETCH(double, error);
    QFETCH(QString, text);
    QCOMPARE(marking::SignedPercentText(error), text);
  }
};

QTEST_MAIN(TestFinderAnswers)
#include "tst_finderanswers.moc"
