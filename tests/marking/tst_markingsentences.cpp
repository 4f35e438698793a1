/*
 * Checks the sentences about colour bands and SMD codes word for word, and holds the figures in
 * them against the encoder itself. In refusal a request goes through EncodeColours, its error
 * feeds both ValueRefusalSentence and BandsThatFit, and the request is encoded again with the
 * count offered. A change of wording or spacing therefore has to be made here as well.
 */
#include "marking/MarkingSentences.h"
#include "marking/ResistanceText.h"
#include "marking/SmdCode.h"

#include <QTest>

using marking::SentenceLanguage;
using marking::Surface;

// The sentences the window and the companion share: the limits they name are
// the colour code's own, and the band count they offer does hold the value.
class TestMarkingSentences : public QObject {
  Q_OBJECT

private slots:
  // Each limit encodes, and one step beyond it is refused.
  void limits_data() {
    QTest::addColumn<int>("bands");
    QTest::addColumn<QString>("smallest");
    QTest::addColumn<QString>("largest");
    // Two figures: the smallest is 10 × 0.001 with pink, the largest 99 × 10^9 with white.
    for (int bands : {3, 4})
      QTest::addRow("%d bands", bands) << bands << "0.01 Ω"
                                       << "99 GΩ";
    // A third figure moves both ends up: 100 × 0.001 = 0.1 Ω and 999 × 10^9.
    for (int bands : {5, 6})
      QTest::addRow("%d bands", bands) << bands << "0.1 Ω"
                                       << "999 GΩ";
  }
  void limits() {
    QFETCH(int, bands);
    QFETCH(QString, smallest);
    QFETCH(QString, largest);
    const marking::Decimal low = marking::SmallestBandValue(bands);
    const marking::Decimal high = marking::LargestBandValue(bands);
    QCOMPARE(marking::OhmsText(low), smallest);
    QCOMPARE(marking::OhmsText(high), largest);
    const auto encodes = [bands](marking::Decimal value) {
      // The braces fill the request by position, value, bands, tolerance, TCR; the last two stay
      // at their defaults so that only the value can be refused.
      return marking::EncodeColours({value, bands, std::nullopt, std::nullopt}).reading.has_value();
    };
    QVERIFY(encodes(low));
    QVERIFY(encodes(high));
    // Nine tenths of the limit, 0.009 Ω after 0.01 Ω: a single figure, so it is refused for its
    // size and not for its figures.
    QVERIFY(!encodes(marking::MakeDecimal(low.significand * 9, low.exponent - 1)));
    // One more in the last figure: 99 GΩ becomes 100 GΩ, which two figures would need a multiplier
    // of 10^10 for.
    QVERIFY(!encodes(marking::MakeDecimal(high.significand + 1, high.exponent)));
  }

  // The refusal, and the count offered instead, which then encodes.
  void refusal_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("bands");
    QTest::addColumn<bool>("tcr");
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<int>("fits"); // 0: none
    QTest::newRow("too large for four")
        << "990G" << 4 << false
        << "990 GΩ は大きすぎて色帯では表せません。4 本帯で表せるのは 99 GΩ までです。" << 5;
    QTest::newRow("too large for any")
        << "1T" << 5 << false
        << "1 TΩ は大きすぎて色帯では表せません。色帯で表せるのは 999 GΩ までです。" << 0;
    // 0.015 is 15 × 0.001 on four bands, but 150 × 0.0001 on five, below pink.
    QTest::newRow("too small for five")
        << "0.015" << 5 << false
        << "0.015 Ω は小さすぎて色帯では表せません。5 本帯で表せるのは 0.1 Ω からです。" << 4;
    // The TCR needs six bands, so four cannot be offered although they would hold the value.
    QTest::newRow("too small with a TCR")
        << "0.015" << 6 << true
        << "0.015 Ω は小さすぎて色帯では表せません。色帯で表せるのは 0.1 Ω からです。" << 0;
    QTest::newRow("three figures on four") << "4.75k" << 4 << false
                                           << "4.75 kΩ は有効数字が 3 桁のため、4 本帯 (2 桁) "
                                              "では表せません。E24 で近い値は 4.7 kΩ と "
                                              "5.1 kΩ です。"
                                           << 5;
    // No count holds four figures, so the sentence can only name the neighbours in the series.
    QTest::newRow("four figures")
        << "4.751k" << 5 << false
        << "4.751 kΩ は有効数字が 4 桁のため、5 本帯 (3 桁) では表せません。E96 で近い値は 4.75 kΩ "
           "と 4.87 kΩ です。"
        << 0;
    QTest::newRow("zero") << "0" << 4 << false
                          << "0 Ω の抵抗 (ジャンパー) は黒の色帯 1 本で表します。" << 0;
  }
  void refusal() {
    QFETCH(QString, value);
    QFETCH(int, bands);
    QFETCH(bool, tcr);
    QFETCH(QString, sentence);
    QFETCH(int, fits);
    // The text is dereferenced unchecked, so each row must hold a value that ParseResistance
    // accepts.
    marking::ColourRequest request{*marking::ParseResistance(value), bands, std::nullopt,
                                   tcr ? std::optional<int>(50) : std::nullopt};
    const marking::ColourEncoding encoding = marking::EncodeColours(request);
    QVERIFY(!encoding.reading);
    QCOMPARE(marking::ValueRefusalSentence(request, encoding.error, SentenceLanguage::Japanese),
             sentence);
    const std::optional<int> other = marking::BandsThatFit(request, encoding.error);
    QCOMPARE(other.value_or(0), fits);
    if (other) {
      // Only the count changes; the value and the TCR stay, so the offer is tested for the request
      // as the user made it.
      request.bands = *other;
      QVERIFY(marking::EncodeColours(request).reading);
    }
  }

  // The advice depends on where it is shown: the window speaks of choosing five bands, the command
  // line names its option.
  void nextSteps() {
    QCOMPARE(marking::ChooseBandsSentence(5, false, Surface::Window, SentenceLanguage::Japanese),
             QStringLiteral("5 本帯を選んで下さい。"));
    QCOMPARE(
        marking::ChooseBandsSentence(5, true, Surface::CommandLine, SentenceLanguage::Japanese),
        QStringLiteral("そのまま表すには --bands 5 を指定して下さい。"));
  }

  void readings() {
    // The code is ambiguous: R as a point gives 33 Ω, while in EIA-96 33 stands for 215 and R for
    // × 0.01, which is 2.15 Ω.
    const std::vector<marking::SmdReading> both = marking::ReadSmdCode(u"33R");
    QCOMPARE(both.size(), std::size_t(2));
    QCOMPARE(marking::ReadingsSentence(u"33R", both, SentenceLanguage::Japanese),
             QStringLiteral(
                 "「33R」は 33 Ω (R を小数点とするコード) とも 2.15 Ω (EIA-96) とも読めます。"));
    QCOMPARE(marking::ReadingsSentence(u"33R", both, SentenceLanguage::English),
             QStringLiteral("'33R' reads as 33 Ω (R as the decimal point) or as 2.15 Ω (EIA-96)."));
  }
};

QTEST_GUILESS_MAIN(TestMarkingSentences)
#include "tst_markingsentences.moc"
