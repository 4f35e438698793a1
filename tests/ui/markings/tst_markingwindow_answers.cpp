// The band-and-code window's answers through its widgets: values and chip
// codes to bands, bands to the result text, and refusals, after which
// nothing of an earlier answer stays.

#include "MarkingWindowFixture.h"

#include <QClipboard>
#include <QGuiApplication>

class TestMarkingWindowAnswers : public testing::MarkingWindowTest {
  Q_OBJECT

private slots:
  void init() { makeFixture(); }
  void cleanup() { dropFixture(); }

  // A value typed into the box and Enter: the bands for the chosen count.
  void valueToBands_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("choice"); // 自動, 3 本, 4 本, 5 本, 6 本
    QTest::addColumn<QString>("colours");
    QTest::addColumn<QString>("shownValue");
    // clang-format off
    QTest::newRow("4700, auto") << "4700" << 0 << "黄 紫 赤 金" << "4.7 kΩ";
    QTest::newRow("4.7k, auto") << "4.7k" << 0 << "黄 紫 赤 金" << "4.7 kΩ";
    QTest::newRow("4k7, four") << "4k7" << 2 << "黄 紫 赤 金" << "4.7 kΩ";
    QTest::newRow("4.7 kΩ, three") << "4.7 kΩ" << 1 << "黄 紫 赤" << "4.7 kΩ";
    QTest::newRow("4.7ＫΩ, five") << "4.7ＫΩ" << 3 << "黄 紫 黒 茶 茶" << "4.7 kΩ";
    QTest::newRow("４．７ｋ, six") << "４．７ｋ" << 4 << "黄 紫 黒 茶 茶 茶" << "4.7 kΩ";
    QTest::newRow("R47, auto") << "R47" << 0 << "黄 紫 銀 金" << "0.47 Ω";
    QTest::newRow("2M2, auto") << "2M2" << 0 << "赤 赤 緑 金" << "2.2 MΩ";
    QTest::newRow("three figures, auto: five") << "4.75k" << 0 << "黄 紫 緑 茶 茶" << "4.75 kΩ";
    QTest::newRow("0.01 Ω: pink multiplier") << "0.01" << 0 << "茶 黒 桃 金" << "0.01 Ω";
    QTest::newRow("99 GΩ, four") << "99G" << 2 << "白 白 白 金" << "99 GΩ";
    // clang-format on
  }
  void valueToBands() {
    QFETCH(QString, value);
    QFETCH(int, choice);
    QFETCH(QString, colours);
    QFETCH(QString, shownValue);
    open();
    chooseBands(choice);
    enter(valueBox(), value);
    QCOMPARE(message(), QString());
    QCOMPARE(shownColours(), colours);
    QCOMPARE(valueBox()->text(), shownValue);
    QVERIFY(markings->isVisible()); // Enter takes the value, it closes nothing
  }

  // Colours picked in the grid, and what the result says of them.
  void coloursToResult_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("choice");
    QTest::addColumn<QStringList>("picks"); // band:colour
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("notLines");
    const QStringList none;
    // clang-format off
    QTest::newRow("4.7 kΩ ±5 %") << "4.7k" << 0 << none
        << QStringList{"抵抗値: 4.7 kΩ ±5%", "許容範囲: 4.465 kΩ～4.935 kΩ",
                       "E6: 含まれます (前後の値 3.3 kΩ と 6.8 kΩ)",
                       "E24: 含まれます (前後の値 4.3 kΩ と 5.1 kΩ)",
                       "3 桁表示: 472", "4 桁表示: 4701", "EIA-96: (なし)",
                       "文字と数字のコード: 4K7J"}
        << QStringList{"温度係数: 100 ppm/K"};
    QTest::newRow("picked to 5.6 kΩ ±1 %") << "4.7k" << 2 << QStringList{"1:緑", "2:青", "4:茶"}
        << QStringList{"抵抗値: 5.6 kΩ ±1%", "許容範囲: 5.544 kΩ～5.656 kΩ", "文字と数字のコード: 5K6F"}
        << none;
    QTest::newRow("4.75 kΩ: E96, EIA-96") << "4.75k" << 0 << none
        << QStringList{"抵抗値: 4.75 kΩ ±1%", "E24: 含まれません (近い値 4.7 kΩ と 5.1 kΩ)",
                       "E96: 含まれます (前後の値 4.64 kΩ と 4.87 kΩ)",
                       "3 桁表示: (なし)", "4 桁表示: 4751", "EIA-96: 66B",
                       "文字と数字のコード: 4K75F"}
        << none;
    QTest::newRow("six bands, red TCR") << "4.75k" << 4 << QStringList{"6:赤"}
        << QStringList{"温度係数: 50 ppm/K"} << none;
    QTest::newRow("grey tolerance, older meaning") << "4.75k" << 3 << QStringList{"5:灰"}
        << QStringList{"抵抗値: 4.75 kΩ ±0.01% (旧規格では ±0.05%)"} << none;
    QTest::newRow("no tolerance band on four") << "4.7k" << 2 << QStringList{"4:無地"}
        << QStringList{"抵抗値: 4.7 kΩ ±20%", "±20% には許容差の色帯がありません (無地)。"} << none;
    QTest::newRow("three bands are ±20 %") << "4.7k" << 1 << none
        << QStringList{"抵抗値: 4.7 kΩ ±20%", "許容範囲: 3.76 kΩ～5.64 kΩ"}
        << QStringList{"±20% には許容差の色帯がありません (無地)。"};
    QTest::newRow("black first: read from the other end") << "1.22k" << 4 << QStringList{"1:黒"}
        << QStringList{"抵抗値: 11.1 kΩ ±2%", "温度係数: 250 ppm/K",
                       "この順では読めないため、反対側の端から読みました (茶 茶 茶 赤 赤 黒)。"}
        << none;
    // clang-format on
  }
  void coloursToResult() {
    QFETCH(QString, value);
    QFETCH(int, choice);
    QFETCH(QStringList, picks);
    QFETCH(QStringList, lines);
    QFETCH(QStringList, notLines);
    open();
    chooseBands(choice);
    enter(valueBox(), value);
    pickAll(picks);
    // The bands stay as picked, also when they read from the other end.
    for (const QString &pick : picks)
      QCOMPARE(shownColours().split(u' ').value(pick.section(u':', 0, 0).toInt() - 1),
               pick.section(u':', 1));
    const QStringList result = resultLines();
    for (const QString &line : lines)
      QVERIFY2(result.contains(line), qPrintable(line + u'\n' + result.join(u'\n')));
    for (const QString &line : notLines)
      QVERIFY2(!result.contains(line), qPrintable(line));
  }

  // A printed code and Enter: the bands of its value; a code with two
  // readings names both and offers the other.
  void chipCodeToBands_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("colours");
    QTest::addColumn<QString>("note");
    QTest::addColumn<QStringList>("offers");
    const QStringList none;
    // clang-format off
    QTest::newRow("472") << "472" << "黄 紫 赤 金" << "" << none;
    QTest::newRow("4702: ±1 %, the four-digit code's") << "4702" << "黄 紫 黒 赤 茶" << "" << none;
    QTest::newRow("4751: three figures") << "4751" << "黄 紫 緑 茶 茶" << "" << none;
    QTest::newRow("4R7") << "4R7" << "黄 紫 金 金" << "" << none;
    QTest::newRow("R010: four-digit, ±1 %") << "R010" << "茶 黒 桃 茶" << "" << none;
    QTest::newRow("01C: ±1 %, EIA-96's") << "01C" << "茶 黒 黒 赤 茶" << "" << none;
    QTest::newRow("R01: three-digit") << "R01" << "茶 黒 桃 金" << "" << none;
    QTest::newRow("4K7J: its tolerance") << "4K7J" << "黄 紫 赤 金" << "" << none;
    QTest::newRow("4K7F: ±1 %, five bands") << "4K7F" << "黄 紫 黒 茶 茶" << "" << none;
    QTest::newRow("full-width ４７２") << "４７２" << "黄 紫 赤 金" << "" << none;
    QTest::newRow("10R: two readings") << "10R" << "茶 黒 黒 金"
        << "「10R」は 10 Ω (R を小数点とするコード) とも 1.24 Ω (EIA-96) とも読めます。色帯は 10 Ω で表示しています。"
        << QStringList{"1.24 Ω にする"};
    QTest::newRow("not a code") << "12345" << "—"
        << "「12345」を表示コードとして解釈できません (例: 472, 4702, 4R7, 01C, 4K7J)。" << none;
    // clang-format on
  }
  void chipCodeToBands() {
    QFETCH(QString, code);
    QFETCH(QString, colours);
    QFETCH(QString, note);
    QFETCH(QStringList, offers);
    open();
    enter(codeBox(), code);
    QCOMPARE(shownColours(), colours);
    QCOMPARE(message(), note);
    QCOMPARE(this->offers(), offers);
    QCOMPARE(codeBox()->text(), code);
    if (!offers.isEmpty()) {
      QTest::mouseClick(find<QPushButton>(QStringLiteral("cmdOffer_0")), Qt::LeftButton);
      // The other reading, EIA-96's 1.24 Ω, at its series' ±1%.
      QCOMPARE(shownColours(), QStringLiteral("茶 赤 黄 銀 茶"));
      QCOMPARE(resultLines().value(0), QStringLiteral("抵抗値: 1.24 Ω ±1%"));
    }
  }

  // More figures than the digit bands hold: said so, the bands stay, and
  // the series' nearest values are offered.
  void tooManyFiguresAreRefused_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("choice");
    QTest::addColumn<int>("thenChoice"); // -1: none
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("offers");
    QTest::addColumn<QString>("taken");
    // clang-format off
    QTest::newRow("4.75k on four") << "4.75k" << 2 << -1
        << "4.75 kΩ は有効数字が 3 桁のため、4 本帯 (2 桁) では表せません。E24 で近い値は 4.7 kΩ と 5.1 kΩ です。そのまま表すには 5 本帯を選んで下さい。"
        << QStringList{"4.7 kΩ にする", "5.1 kΩ にする"} << "緑 茶 赤 金";
    QTest::newRow("4.753k, auto") << "4.753k" << 0 << -1
        << "4.753 kΩ は有効数字が 4 桁のため、5 本帯 (3 桁) では表せません。E96 で近い値は 4.75 kΩ と 4.87 kΩ です。"
        << QStringList{"4.75 kΩ にする", "4.87 kΩ にする"} << "黄 灰 紫 茶 茶";
    QTest::newRow("4.75k, then three bands") << "4.75k" << 0 << 1
        << "4.75 kΩ は有効数字が 3 桁のため、3 本帯 (2 桁) では表せません。E6 で近い値は 4.7 kΩ と 6.8 kΩ です。そのまま表すには 5 本帯を選んで下さい。"
        << QStringList{"4.7 kΩ にする", "6.8 kΩ にする"} << "青 灰 赤";
    // clang-format on
  }
  void tooManyFiguresAreRefused() {
    QFETCH(QString, value);
    QFETCH(int, choice);
    QFETCH(int, thenChoice);
    QFETCH(QString, text);
    QFETCH(QStringList, offers);
    QFETCH(QString, taken);
    open();
    enter(valueBox(), QStringLiteral("3.3k"));
    chooseBands(choice);
    const QString before = shownColours();
    enter(valueBox(), value);
    if (thenChoice >= 0) {
      QCOMPARE(message(), QString());
      chooseBands(thenChoice);
    } else {
      QCOMPARE(valueBox()->text(), value); // left to be mended
    }
    QVERIFY(before != QStringLiteral("—"));
    // Nothing of the bands before stays: the result and the drawing wait.
    QCOMPARE(shownColours(), QStringLiteral("—"));
    QCOMPARE(resultLines(), QStringList{QStringLiteral("—")});
    QVERIFY(!find<QPushButton>(QStringLiteral("cmdCopy"))->isEnabled());
    QCOMPARE(message(), text);
    QCOMPARE(this->offers(), offers);
    QTest::mouseClick(find<QPushButton>(QStringLiteral("cmdOffer_1")), Qt::LeftButton);
    QCOMPARE(shownColours(), taken);
    QCOMPARE(message(), QString());
    QCOMPARE(this->offers(), QStringList());
  }

  void otherRefusals_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("choice");
    QTest::addColumn<int>("tolerance"); // index in the list, -1: none chosen
    QTest::addColumn<int>("tcr");
    QTest::addColumn<QString>("text");
    // clang-format off
    QTest::newRow("not a value") << "4.7x" << 0 << -1 << -1 << "「4.7x」を抵抗値として解釈できません (例: 4700, 4.7k, 4K7)。";
    QTest::newRow("empty") << "" << 0 << -1 << -1 << "抵抗値を入力して下さい (例: 4700, 4.7k, 4K7)。";
    QTest::newRow("zero") << "0" << 0 << -1 << -1 << "0 Ω の抵抗 (ジャンパー) は黒の色帯 1 本で表します。";
    QTest::newRow("too large") << "990G" << 2 << -1 << -1 << "990 GΩ は大きすぎて色帯では表せません。4 本帯で表せるのは 99 GΩ までです。5 本帯を選んで下さい。";
    QTest::newRow("too small") << "0.001" << 2 << -1 << -1 << "0.001 Ω は小さすぎて色帯では表せません。色帯で表せるのは 0.01 Ω からです。";
    QTest::newRow("±1 % on three") << "4.7k" << 1 << 6 << -1 << "3 本帯の許容差は ±20% のみです。許容差に ±20% を選ぶか、色帯の本数に 4 本以上を選んで下さい。";
    QTest::newRow("TCR on five") << "4.7k" << 3 << -1 << 2 << "温度係数は 6 本帯でのみ使えます。温度係数に「なし」を選ぶか、色帯の本数に 6 本か自動を選んで下さい。";
    // clang-format on
  }
  void otherRefusals() {
    QFETCH(QString, value);
    QFETCH(int, choice);
    QFETCH(int, tolerance);
    QFETCH(int, tcr);
    QFETCH(QString, text);
    open();
    enter(valueBox(), QStringLiteral("3.3k"));
    chooseBands(choice);
    const QString before = shownColours();
    for (auto [name, index] :
         {std::pair{QStringLiteral("cboTolerance"), tolerance}, {QStringLiteral("cboTcr"), tcr}})
      if (index >= 0) {
        auto *box = find<QComboBox>(name);
        box->setCurrentIndex(index);
        emit box->activated(index);
      }
    enter(valueBox(), value);
    QCOMPARE(message(), text);
    QVERIFY(before != QStringLiteral("—"));
    QCOMPARE(shownColours(), QStringLiteral("—"));
    QCOMPARE(resultLines(), QStringList{QStringLiteral("—")});
    QCOMPARE(offers(), QStringList());
  }

  // A code's reading is drawn at the tolerance it carries, and the result
  // says where that came from.
  void codesCarryTheirTolerance_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("chosen"); // in the tolerance list before, "" for none
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("source");
    // clang-format off
    QTest::newRow("EIA-96") << "01C" << ""
        << "抵抗値: 10 kΩ ±1%" << "EIA-96 のコードは ±1% の部品に使われるため、許容差は ±1% です。";
    QTest::newRow("four digits") << "4702" << ""
        << "抵抗値: 47 kΩ ±1%" << "4 桁表示は ±1% の部品に使われるため、許容差は ±1% です。";
    QTest::newRow("four digits, ±0.5 % chosen") << "4702" << "±0.5%"
        << "抵抗値: 47 kΩ ±0.5%" << "許容差 ±0.5% は選んだ値です。";
    QTest::newRow("three digits") << "472" << ""
        << "抵抗値: 4.7 kΩ ±5%" << "表示コードに許容差がないため、±5% としています。";
    QTest::newRow("a letter over the choice") << "4K7J" << "±1%"
        << "抵抗値: 4.7 kΩ ±5%" << "許容差 ±5% は表示コードの文字によります。";
    // clang-format on
  }
  void codesCarryTheirTolerance() {
    QFETCH(QString, code);
    QFETCH(QString, chosen);
    QFETCH(QString, first);
    QFETCH(QString, source);
    open();
    if (!chosen.isEmpty())
      choose(QStringLiteral("cboTolerance"),
             find<QComboBox>(QStringLiteral("cboTolerance"))->findText(chosen));
    enter(codeBox(), code);
    QCOMPARE(resultLines().value(0), first);
    QCOMPARE(resultLines().value(1), source);
    // Another band count keeps the code's tolerance.
    chooseBands(2);
    QCOMPARE(resultLines().value(0), first);
    QCOMPARE(resultLines().value(1), source);
  }

  // A refused input leaves nothing of the answer before it: the result,
  // the drawing, its words and コピー show 「—」 until an input reads.
  void aRefusalClearsTheAnswer_data() {
    QTest::addColumn<QString>("box"); // value or code
    QTest::addColumn<int>("choice");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    // clang-format off
    QTest::newRow("three figures on four") << "value" << 2 << "4.75k"
        << "4.75 kΩ は有効数字が 3 桁のため、4 本帯 (2 桁) では表せません。E24 で近い値は 4.7 kΩ と 5.1 kΩ です。そのまま表すには 5 本帯を選んで下さい。";
    QTest::newRow("zero") << "value" << 0 << "0" << "0 Ω の抵抗 (ジャンパー) は黒の色帯 1 本で表します。";
    QTest::newRow("not a value") << "value" << 0 << "4.7x" << "「4.7x」を抵抗値として解釈できません (例: 4700, 4.7k, 4K7)。";
    QTest::newRow("not a code") << "code" << 0 << "4R7R" << "「4R7R」を表示コードとして解釈できません (例: 472, 4702, 4R7, 01C, 4K7J)。";
    // clang-format on
  }
  void aRefusalClearsTheAnswer() {
    QFETCH(QString, box);
    QFETCH(int, choice);
    QFETCH(QString, typed);
    QFETCH(QString, text);
    open();
    chooseBands(choice);
    enter(valueBox(), QStringLiteral("3.3k"));
    QVERIFY(shownColours() != QStringLiteral("—"));
    enter(box == u"code" ? codeBox() : valueBox(), typed);
    QCOMPARE(message(), text);
    QCOMPARE(shownColours(), QStringLiteral("—"));
    QCOMPARE(resultLines(), QStringList{QStringLiteral("—")});
    QCOMPARE(drawing()->bodyColour(), QColor(255, 224, 192));
    auto *copy = find<QPushButton>(QStringLiteral("cmdCopy"));
    QVERIFY(!copy->isEnabled());
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    QTest::keyClick(find(QStringLiteral("cboBands")), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
    // Tab still reaches the grid, at each row's first cell.
    QCOMPARE(cell(1, QStringLiteral("黒"))->focusPolicy(), Qt::TabFocus);
    enter(valueBox(), QStringLiteral("4.7k"));
    QCOMPARE(message(), QString());
    QVERIFY(shownColours().startsWith(QStringLiteral("黄 紫")));
  }

  // Opened on the main window's black bands, which no part has: refused,
  // not 0 Ω. A band picked from there reads, and a band count chosen then
  // is taken.
  void fromTheBlackBandsOfTheMainWindow() {
    open();
    QCOMPARE(shownColours(), QStringLiteral("—"));
    QCOMPARE(
        message(),
        QStringLiteral(
            "第１色帯が黒の抵抗はありません。0 Ω の抵抗 (ジャンパー) は黒の色帯 1 本で表します。"));
    QTest::mouseClick(cell(1, QStringLiteral("黄")), Qt::LeftButton);
    QCOMPARE(message(), QString());
    QCOMPARE(shownColours().section(u' ', 0, 0), QStringLiteral("黄"));
    const QString four = shownColours();
    chooseBands(3);
    QCOMPARE(shownColours().split(u' ').size(), 5);
    QCOMPARE(resultLines().value(0).section(u' ', 0, 2),
             QStringLiteral("抵抗値: %1").arg(valueBox()->text()));
    QVERIFY(four != shownColours());
  }

  // Opened on the black bands, a band count chosen at once is taken: the
  // grid and the drawing have its bands, blank until a pick reads.
  void aCountChosenWhileNothingReadsIsTaken() {
    open();
    QCOMPARE(shownColours(), QStringLiteral("—"));
    chooseBands(3);
    QCOMPARE(drawing()->bandCount(), 5);
    QCOMPARE(find<ui::ColourGrid>(QStringLiteral("grdColours"))->bandCount(), 5);
    QCOMPARE(shownColours(), QStringLiteral("—"));
    QTest::mouseClick(cell(1, QStringLiteral("黄")), Qt::LeftButton);
    QCOMPARE(message(), QString());
    QCOMPARE(shownColours().split(u' ').size(), 5);
    QCOMPARE(shownColours().section(u' ', 0, 0), QStringLiteral("黄"));
  }

  // A value refused at one band count is asked again when another is
  // chosen.
  void aCountChosenAfterARefusalAsksAgain() {
    open();
    chooseBands(2);
    enter(valueBox(), QStringLiteral("4.75k"));
    QCOMPARE(shownColours(), QStringLiteral("—"));
    chooseBands(3);
    QCOMPARE(message(), QString());
    QCOMPARE(shownColours(), QStringLiteral("黄 紫 緑 茶 茶"));
  }
};

QTEST_MAIN(TestMarkingWindowAnswers)
#include "tst_markingwindow_answers.moc"
