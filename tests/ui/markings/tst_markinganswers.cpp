// What the band-and-code window answers, as plain functions, against the
// values a colour-code chart and a datasheet give: the bands of a value, the
// reading and the tolerance of a printed code, the refusals, the result text
// and the line that is copied.

#include "marking/MarkingColours.h"
#include "ui/markings/MarkingAnswers.h"

#include <QTest>

namespace {

using ui::markings::Answer;
using ui::markings::Request;

// A dash stands for no reading, so that a table can expect a refusal in the same column as the
// colours.
QString Names(const std::optional<marking::ColourReading> &reading) {
  if (!reading)
    return QStringLiteral("—");
  QStringList names;
  for (marking::MarkingColour colour : reading->colours)
    names << marking::FactsOf(colour).japanese.toString();
  return names.join(u' ');
}

// The reverse of Names for a list of colours. It needs one space between names and names that are
// known, since the lookup is dereferenced unchecked.
std::vector<marking::MarkingColour> Colours(const QString &names) {
  std::vector<marking::MarkingColour> colours;
  for (const QString &name : names.split(u' '))
    colours.push_back(*marking::FindMarkingColour(name));
  return colours;
}

// Six significant figures without trailing zeros, such as 4700 and 1.24. From 1e6 on the 'g'
// format turns to an exponent, so an offer of 1 MΩ would have to be expected as 1e+06.
QStringList OffersOf(const Answer &answer) {
  QStringList offers;
  for (const marking::Decimal &value : answer.offers)
    offers << QString::number(marking::ToDouble(value), 'g', 6);
  return offers;
}

// «4.7k 4 ±1% 50ppm»: the value, then a band count, tolerance and TCR if
// chosen.
Request RequestOf(const QStringList &choices) {
  // What no choice names keeps its default, so an empty list leaves count, tolerance and TCR
  // unchosen.
  Request request;
  for (const QString &choice : choices) {
    // Tolerances are kept in hundredths of a percent: «±0.5%» loses its first and last character
    // and becomes 0.5 · 100 = 50. qRound takes up the error of the binary fraction. A choice that
    // ends in neither % nor ppm is read as a band count.
    if (choice.endsWith(u'%'))
      request.tolerance = qRound(choice.mid(1, choice.size() - 2).toDouble() * 100);
    else if (choice.endsWith(QStringLiteral("ppm")))
      request.tcr = choice.chopped(3).toInt();
    else
      request.bands = choice.toInt();
  }
  return request;
}

} // namespace

// Values, codes and colours have a function each, and all three give an Answer. A refusal has a
// message and no reading, and perhaps offers; a reading together with a message is possible too,
// as for 10R.
class TestMarkingAnswers : public QObject {
  Q_OBJECT

private slots:
  void valueToBands_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<QStringList>("choices");
    QTest::addColumn<QString>("colours");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("offers");
    const QStringList none;
    // clang-format off
    QTest::newRow("4.7k, auto: four") << "4.7k" << none << "黄 紫 赤 金" << "" << none;
    QTest::newRow("three figures, auto: five at ±1 %") << "4.75k" << none << "黄 紫 緑 茶 茶" << "" << none;
    // A chosen ±1 % moves even a two-figure value to five bands, the third digit being 0: 470 ·
    // 10.
    QTest::newRow("±1 % chosen: five") << "4.7k" << QStringList{"±1%"} << "黄 紫 黒 茶 茶" << "" << none;
    // The sixth band is the one for the TCR, so choosing a TCR settles the count.
    QTest::newRow("a TCR: six") << "4.7k" << QStringList{"25ppm"} << "黄 紫 黒 茶 茶 黄" << "" << none;
    QTest::newRow("six, its default TCR") << "4.7k" << QStringList{"6"} << "黄 紫 黒 茶 茶 茶" << "" << none;
    QTest::newRow("three bands") << "4.7k" << QStringList{"3"} << "黄 紫 赤" << "" << none;
    // Pink is ×0.001. Four bands give 10 · 0.001 = 0.01, but five start at 100 · 0.001 = 0.1, so
    // here ±1 % has to stay on four.
    QTest::newRow("0.01 at ±1 %: four, five cannot") << "0.01" << QStringList{"±1%"} << "茶 黒 桃 茶" << "" << none;
    QTest::newRow("±10 % on five") << "4.7k" << QStringList{"5", "±10%"} << "黄 紫 黒 茶 銀" << "" << none;
    QTest::newRow("R47: silver multiplier") << "R47" << none << "黄 紫 銀 金" << "" << none;
    QTest::newRow("0.01: pink multiplier") << "0.01" << none << "茶 黒 桃 金" << "" << none;
    QTest::newRow("2M2") << "2M2" << none << "赤 赤 緑 金" << "" << none;
    QTest::newRow("99 GΩ: white multiplier") << "99G" << none << "白 白 白 金" << "" << none;
    QTest::newRow("full width") << "４．７ｋ" << none << "黄 紫 赤 金" << "" << none;
    // The offers are the neighbours below and above in a series that suits the count: E24 for four
    // bands, then E96 for five and E6 for three in the next two cases.
    QTest::newRow("three figures on four") << "4.75k" << QStringList{"4"} << "—"
        << "4.75 kΩ は有効数字が 3 桁のため、4 本帯 (2 桁) では表せません。E24 で近い値は 4.7 kΩ と 5.1 kΩ です。そのまま表すには 5 本帯を選んで下さい。"
        << QStringList{"4700", "5100"};
    // No count has more than three digit bands, so unlike the case above no larger one is
    // suggested.
    QTest::newRow("four figures, auto") << "4.753k" << none << "—"
        << "4.753 kΩ は有効数字が 4 桁のため、5 本帯 (3 桁) では表せません。E96 で近い値は 4.75 kΩ と 4.87 kΩ です。"
        << QStringList{"4750", "4870"};
    QTest::newRow("three figures on three: E6") << "4.75k" << QStringList{"3"} << "—"
        << "4.75 kΩ は有効数字が 3 桁のため、3 本帯 (2 桁) では表せません。E6 で近い値は 4.7 kΩ と 6.8 kΩ です。そのまま表すには 5 本帯を選んで下さい。"
        << QStringList{"4700", "6800"};
    QTest::newRow("zero") << "0" << none << "—" << "0 Ω の抵抗 (ジャンパー) は黒の色帯 1 本で表します。" << none;
    // Four bands end at 99 · 10^9. 990 GΩ would need a multiplier of 10^10, which has no colour,
    // while five bands write it as 990 · 10^9.
    QTest::newRow("too large") << "990G" << QStringList{"4"} << "—" << "990 GΩ は大きすぎて色帯では表せません。4 本帯で表せるのは 99 GΩ までです。5 本帯を選んで下さい。" << none;
    QTest::newRow("too large for any count") << "1T" << none << "—" << "1 TΩ は大きすぎて色帯では表せません。色帯で表せるのは 999 GΩ までです。" << none;
    QTest::newRow("too large for six") << "1T" << QStringList{"6"} << "—" << "1 TΩ は大きすぎて色帯では表せません。色帯で表せるのは 999 GΩ までです。" << none;
    // Three digits set the lower limit at 100 · 0.001 = 0.1, whereas four bands can write 50 ·
    // 0.001 = 0.05.
    QTest::newRow("too small for five") << "0.05" << QStringList{"5"} << "—" << "0.05 Ω は小さすぎて色帯では表せません。5 本帯で表せるのは 0.1 Ω からです。4 本帯を選んで下さい。" << none;
    QTest::newRow("too small") << "0.001" << QStringList{"4"} << "—" << "0.001 Ω は小さすぎて色帯では表せません。色帯で表せるのは 0.01 Ω からです。" << none;
    // Two choices that contradict each other are refused and neither is overridden; the message
    // names both ways out.
    QTest::newRow("±1 % on three") << "4.7k" << QStringList{"3", "±1%"} << "—"
        << "3 本帯の許容差は ±20% のみです。許容差に ±20% を選ぶか、色帯の本数に 4 本以上を選んで下さい。" << none;
    QTest::newRow("TCR on five") << "4.7k" << QStringList{"5", "50ppm"} << "—"
        << "温度係数は 6 本帯でのみ使えます。温度係数に「なし」を選ぶか、色帯の本数に 6 本か自動を選んで下さい。" << none;
    QTest::newRow("no colour for ±3 %") << "4.7k" << QStringList{"±3%"} << "—" << "この許容差を表す色はありません。" << none;
    QTest::newRow("no colour for 7 ppm/K") << "4.7k" << QStringList{"7ppm"} << "—" << "この温度係数を表す色はありません。" << none;
    QTest::newRow("not a value") << "4.7x" << none << "—" << "「4.7x」を抵抗値として解釈できません (例: 4700, 4.7k, 4K7)。" << none;
    QTest::newRow("empty") << "  " << none << "—" << "抵抗値を入力して下さい (例: 4700, 4.7k, 4K7)。" << none;
    // clang-format on
  }
  void valueToBands() {
    QFETCH(QString, value);
    QFETCH(QStringList, choices);
    QFETCH(QString, colours);
    QFETCH(QString, message);
    QFETCH(QStringList, offers);
    const Answer answer = ui::markings::AnswerValueText(value, RequestOf(choices));
    QCOMPARE(Names(answer.reading), colours);
    QCOMPARE(answer.message, message);
    QCOMPARE(OffersOf(answer), offers);
  }

  void codeToBands_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("choices");
    QTest::addColumn<QString>("colours");
    // Compared as an int on both sides, so a failure prints the number of the enumerator.
    QTest::addColumn<int>("source"); // ToleranceSource
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("offers");
    using Source = ui::markings::ToleranceSource;
    const QStringList none;
    // clang-format off
    QTest::newRow("472: ±5 %, nothing said") << "472" << none << "黄 紫 赤 金" << int(Source::Default) << "" << none;
    QTest::newRow("472, ±1 % chosen") << "472" << QStringList{"±1%"} << "黄 紫 黒 茶 茶" << int(Source::Chosen) << "" << none;
    // 470 · 10^2 = 47 kΩ. Four digits alone imply ±1 %, which a chosen tolerance replaces two
    // cases further on.
    QTest::newRow("4702: ±1 %") << "4702" << none << "黄 紫 黒 赤 茶" << int(Source::FourDigits) << "" << none;
    QTest::newRow("4702 on four: ±1 %") << "4702" << QStringList{"4"} << "黄 紫 橙 茶" << int(Source::FourDigits) << "" << none;
    QTest::newRow("4702, ±0.5 % chosen") << "4702" << QStringList{"±0.5%"} << "黄 紫 黒 赤 緑" << int(Source::Chosen) << "" << none;
    // EIA-96 numbers the E96 values: 01 is 100 and C is ×100, so 10 kΩ. In the next case 68 is 499
    // and X is ×0.1, so 49.9 Ω.
    QTest::newRow("01C: EIA-96, ±1 %") << "01C" << none << "茶 黒 黒 赤 茶" << int(Source::Eia96) << "" << none;
    QTest::newRow("68X: EIA-96, ±1 %") << "68X" << none << "黄 白 白 金 茶" << int(Source::Eia96) << "" << none;
    // J is ±5 %. A letter in the code outranks the chosen ±1 %, whereas a choice outranks the ±1 %
    // that four digits imply.
    QTest::newRow("4K7J: the letter") << "4K7J" << QStringList{"±1%"} << "黄 紫 赤 金" << int(Source::Letter) << "" << none;
    QTest::newRow("4K7F: the letter, five") << "4K7F" << none << "黄 紫 黒 茶 茶" << int(Source::Letter) << "" << none;
    QTest::newRow("R01: 0.01 Ω") << "R01" << none << "茶 黒 桃 金" << int(Source::Default) << "" << none;
    // The same value as R01, but four characters long and so taken as a four-digit code with ±1 %.
    // It stays on four bands because five cannot go below 0.1 Ω.
    QTest::newRow("R010: 0.01 Ω, ±1 %") << "R010" << none << "茶 黒 桃 茶" << int(Source::FourDigits) << "" << none;
    // The code is read and gets its tolerance source before the value proves too small for bands.
    // Text that is no code has the source Bands, as in the last two cases.
    QTest::newRow("4m7: below every band") << "4m7" << none << "—" << int(Source::Default)
        << "0.0047 Ω は小さすぎて色帯では表せません。色帯で表せるのは 0.01 Ω からです。" << none;
    // With R as the decimal point this is 10 Ω; in EIA-96 the 10 is 124 and R is ×0.01, which
    // gives 1.24 Ω. The answer carries a reading, a message and an offer together.
    QTest::newRow("10R: two readings") << "10R" << none << "茶 黒 黒 金" << int(Source::Default)
        << "「10R」は 10 Ω (R を小数点とするコード) とも 1.24 Ω (EIA-96) とも読めます。色帯は 10 Ω で表示しています。"
        << QStringList{"1.24"};
    QTest::newRow("not a code") << "12345" << none << "—" << int(Source::Bands)
        << "「12345」を表示コードとして解釈できません (例: 472, 4702, 4R7, 01C, 4K7J)。" << none;
    QTest::newRow("empty") << "" << none << "—" << int(Source::Bands)
        << "表示コードを入力して下さい (例: 472, 4702, 4R7, 01C, 4K7J)。" << none;
    // clang-format on
  }
  void codeToBands() {
    QFETCH(QString, code);
    QFETCH(QStringList, choices);
    QFETCH(QString, colours);
    QFETCH(int, source);
    QFETCH(QString, message);
    QFETCH(QStringList, offers);
    const Answer answer = ui::markings::AnswerCode(code, RequestOf(choices));
    QCOMPARE(Names(answer.reading), colours);
    QCOMPARE(int(answer.toleranceSource), source);
    QCOMPARE(answer.message, message);
    QCOMPARE(OffersOf(answer), offers);
  }

  // Colours to a reading, and the whole result text and copied line.
  void coloursToResult_data() {
    // The result is given whole, so the order of its lines counts as well. For 4.7 kΩ, 5 % is 235
    // Ω, hence 4.465 to 4.935 kΩ; EIA-96 has no code because 470 is not in E96.
    QTest::addColumn<QString>("colours");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("copied");
    // clang-format off
    QTest::newRow("four bands") << "黄 紫 赤 金"
        << "抵抗値: 4.7 kΩ ±5%\n許容範囲: 4.465 kΩ～4.935 kΩ\n"
           "E6: 含まれます (前後の値 3.3 kΩ と 6.8 kΩ)\nE12: 含まれます (前後の値 3.9 kΩ と 5.6 kΩ)\n"
           "E24: 含まれます (前後の値 4.3 kΩ と 5.1 kΩ)\nE48: 含まれません (近い値 4.64 kΩ と 4.87 kΩ)\n"
           "E96: 含まれません (近い値 4.64 kΩ と 4.75 kΩ)\nE192: 含まれます (前後の値 4.64 kΩ と 4.75 kΩ)\n"
           "3 桁表示: 472\n4 桁表示: 4701\nEIA-96: (なし)\n文字と数字のコード: 4K7J"
        << "4.7 kΩ ±5% 黄 紫 赤 金";
    // 100 · 10^2 = 10 kΩ. The sixth band adds a line after the range and a figure to the copied
    // line; B is the letter for ±0.1 %.
    QTest::newRow("six bands: the TCR, copied too") << "茶 黒 黒 赤 紫 赤"
        << "抵抗値: 10 kΩ ±0.1%\n許容範囲: 9.99 kΩ～10.01 kΩ\n温度係数: 50 ppm/K\n"
           "E6: 含まれます (前後の値 6.8 kΩ と 15 kΩ)\nE12: 含まれます (前後の値 8.2 kΩ と 12 kΩ)\n"
           "E24: 含まれます (前後の値 9.1 kΩ と 11 kΩ)\nE48: 含まれます (前後の値 9.53 kΩ と 10.5 kΩ)\n"
           "E96: 含まれます (前後の値 9.76 kΩ と 10.2 kΩ)\nE192: 含まれます (前後の値 9.88 kΩ と 10.1 kΩ)\n"
           "3 桁表示: 103\n4 桁表示: 1002\nEIA-96: 01C\n文字と数字のコード: 10KB"
        << "10 kΩ ±0.1% 50 ppm/K 茶 黒 黒 赤 紫 赤";
    QTest::newRow("0.01 Ω: R01 and R010 in their rows") << "茶 黒 桃 金"
        << "抵抗値: 0.01 Ω ±5%\n許容範囲: 0.0095 Ω～0.0105 Ω\n"
           "E6: 含まれます (前後の値 0.0068 Ω と 0.015 Ω)\nE12: 含まれます (前後の値 0.0082 Ω と 0.012 Ω)\n"
           "E24: 含まれます (前後の値 0.0091 Ω と 0.011 Ω)\nE48: 含まれます (前後の値 0.00953 Ω と 0.0105 Ω)\n"
           "E96: 含まれます (前後の値 0.00976 Ω と 0.0102 Ω)\nE192: 含まれます (前後の値 0.00988 Ω と 0.0101 Ω)\n"
           "3 桁表示: R01\n4 桁表示: R010\nEIA-96: (なし)\n文字と数字のコード: R01J"
        << "0.01 Ω ±5% 茶 黒 桃 金";
    // clang-format on
  }
  void coloursToResult() {
    QFETCH(QString, colours);
    QFETCH(QString, result);
    QFETCH(QString, copied);
    const Answer answer = ui::markings::AnswerColours(Colours(colours));
    QVERIFY(answer.reading);
    QCOMPARE(answer.message, QString());
    // Line by line, so that a failure names the line.
    QCOMPARE(ui::markings::ResultText(*answer.reading).split(u'\n'), result.split(u'\n'));
    QCOMPARE(ui::markings::CopyLine(*answer.reading), copied);
  }

  // The lines the result adds to the value's for some readings.
  void resultNotes_data() {
    QTest::addColumn<QString>("colours");
    QTest::addColumn<int>("source");
    // Index of the expected line, counted from 0; -1 is the last line, where a closing note would
    // stand.
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("text");
    using Source = ui::markings::ToleranceSource;
    // clang-format off
    QTest::newRow("grey tolerance, older meaning") << "黄 紫 緑 茶 灰" << int(Source::Bands) << 0 << "抵抗値: 4.75 kΩ ±0.01% (旧規格では ±0.05%)";
    QTest::newRow("no tolerance band") << "黄 紫 赤 無地" << int(Source::Bands) << -1 << "±20% には許容差の色帯がありません (無地)。";
    // Three bands have no place for a tolerance, so ±20 % needs no remark and the last line is
    // still the code, M being ±20 %.
    QTest::newRow("three bands: no such note") << "黄 紫 赤" << int(Source::Bands) << -1 << "文字と数字のコード: 4K7M";
    // Gold cannot be a digit, so the order is turned round; the note gives the order that was
    // used.
    QTest::newRow("read from the other end") << "金 赤 紫 黄" << int(Source::Bands) << -1 << "この順では読めないため、反対側の端から読みました (黄 紫 赤 金)。";
    // A source other than Bands puts its line straight after the value, ahead of the range. The
    // last case finds the range at that index instead.
    QTest::newRow("from EIA-96") << "茶 黒 黒 赤 茶" << int(Source::Eia96) << 1 << "EIA-96 のコードは ±1% の部品に使われるため、許容差は ±1% です。";
    QTest::newRow("from a four-digit code") << "茶 黒 黒 赤 茶" << int(Source::FourDigits) << 1 << "4 桁表示は ±1% の部品に使われるため、許容差は ±1% です。";
    QTest::newRow("from a letter") << "黄 紫 赤 金" << int(Source::Letter) << 1 << "許容差 ±5% は表示コードの文字によります。";
    QTest::newRow("chosen") << "黄 紫 赤 金" << int(Source::Chosen) << 1 << "許容差 ±5% は選んだ値です。";
    QTest::newRow("default") << "黄 紫 赤 金" << int(Source::Default) << 1 << "表示コードに許容差がないため、±5% としています。";
    QTest::newRow("from bands: no such line") << "黄 紫 赤 金" << int(Source::Bands) << 1 << "許容範囲: 4.465 kΩ～4.935 kΩ";
    // clang-format on
  }
  void resultNotes() {
    QFETCH(QString, colours);
    QFETCH(int, source);
    QFETCH(int, line);
    QFETCH(QString, text);
    const Answer answer = ui::markings::AnswerColours(Colours(colours));
    QVERIFY(answer.reading);
    // Colours say nothing of where a tolerance came from, so the source is handed in.
    const QStringList lines =
        ui::markings::ResultText(*answer.reading, ui::markings::ToleranceSource(source))
            .split(u'\n');
    QCOMPARE(lines.value(line < 0 ? lines.size() - 1 : line), text);
  }

  void unreadableColours_data() {
    QTest::addColumn<QString>("colours");
    QTest::addColumn<QString>("message");
    // clang-format off
    QTest::newRow("black first digit: no part, not 0 Ω") << "黒 黒 黒 金"
        << "第１色帯が黒の抵抗はありません。0 Ω の抵抗 (ジャンパー) は黒の色帯 1 本で表します。";
    // From the other end gold would be the first digit, which fails too, so the message about
    // black stands.
    QTest::newRow("black first, the other end no better") << "黒 赤 赤 金"
        << "第１色帯が黒の抵抗はありません。0 Ω の抵抗 (ジャンパー) は黒の色帯 1 本で表します。";
    QTest::newRow("too few") << "黄 紫" << "この色の組み合わせは読めません。";
    // clang-format on
  }
  void unreadableColours() {
    QFETCH(QString, colours);
    QFETCH(QString, message);
    const Answer answer = ui::markings::AnswerColours(Colours(colours));
    QCOMPARE(Names(answer.reading), QStringLiteral("—"));
    QCOMPARE(answer.message, message);
  }

  // The roles of the bands and the colours each can have, in the order both
  // windows show them.
  void rolesAndColours() {
    using Role = ui::markings::BandRole;
    QCOMPARE(ui::markings::RolesOf(3),
             (std::vector<Role>{Role::FirstDigit, Role::SecondDigit, Role::Multiplier}));
    QCOMPARE(ui::markings::RolesOf(5),
             (std::vector<Role>{Role::FirstDigit, Role::SecondDigit, Role::ThirdDigit,
                                Role::Multiplier, Role::Tolerance}));
    QCOMPARE(ui::markings::RolesOf(6).back(), Role::Tcr);
    // Walks ShownColourOrder, so the strings below check the order of the colours as well as which
    // ones a role has.
    const auto allowed = [](Role role) {
      QStringList names;
      for (marking::MarkingColour colour : ui::markings::ShownColourOrder)
        if (ui::markings::CanHave(role, colour))
          names << marking::FactsOf(colour).japanese.toString();
      return names.join(u' ');
    };
    QCOMPARE(allowed(Role::FirstDigit), QStringLiteral("黒 茶 赤 橙 黄 緑 青 紫 灰 白"));
    QCOMPARE(allowed(Role::Multiplier), QStringLiteral("黒 茶 赤 橙 黄 緑 青 紫 灰 白 金 銀 桃"));
    // Black, white and pink have no tolerance; 無地, no band at all, counts as a colour here and
    // means ±20 %.
    QCOMPARE(allowed(Role::Tolerance), QStringLiteral("茶 赤 橙 黄 緑 青 紫 灰 金 銀 無地"));
    QCOMPARE(allowed(Role::Tcr), QStringLiteral("黒 茶 赤 橙 黄 緑 青 紫 灰"));
    QCOMPARE(ui::markings::RoleCaption(Role::Tolerance), QStringView(u"許容差"));
    // Counted from 0 in the shown order: ten digit colours, gold, silver, then pink.
    QCOMPARE(ui::markings::ShownColumn(marking::MarkingColour::Pink), 12);
    QCOMPARE(ui::markings::BandCaption(5), QStringLiteral("第５色帯"));
    QCOMPARE(ui::markings::ToleranceText(25), QStringLiteral("±0.25%"));
    QCOMPARE(ui::markings::TcrText(100), QStringLiteral("100 ppm/K"));
    const std::vector<int> tolerances = ui::markings::BandTolerances();
    // The ends of both lists: tolerances go from ±0.01 % to ±20 %, in hundredths of a percent, and
    // TCRs from 250 ppm/K to 1.
    QCOMPARE(tolerances.front(), 1);
    QCOMPARE(tolerances.back(), 2000);
    QCOMPARE(ui::markings::BandTcrs().front(), 250);
    QCOMPARE(ui::markings::BandTcrs().back(), 1);
  }
};

QTEST_MAIN(TestMarkingAnswers)
#include "tst_markinganswers.moc"
