// What the parts-list window reads from a loose part and says of a row,
// without a widget: colours, codes and values to the values looked for, and
// the reading of a chip code.

#include "marking/ResistanceText.h"
#include "partslist/PartsList.h"
#include "ui/parts/PartsOutput.h"
#include "ui/parts/PartsSearch.h"
#include "ui/parts/PartsTableModel.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using marking::MakeDecimal;

namespace {

// Keeps the order of the readings, so the comparisons below check which reading comes first as
// well as the values, and a mismatch prints as readable text.
QStringList ValueTexts(const std::vector<marking::Decimal> &values) {
  QStringList texts;
  for (marking::Decimal value : values)
    texts << marking::OhmsText(value);
  return texts;
}

// The tolerance is in hundredths of a percent: 500 divided by 100.0 gives " 5%", so 4k7 becomes
// the line "R1,4k7 5%,0603". With std::nullopt the value stands alone, as in a list that names no
// tolerance. The texts go in unquoted, so none of them may hold a comma, a quote or a line break.
partslist::ResistorRow RowOf(const QString &value, std::optional<int> tolerance,
                             const QString &package = QStringLiteral("0603")) {
  // The library's own reading of one line, so that the row is as the window
  // gets it.
  const QByteArray line =
      QStringLiteral("Reference,Value,Footprint\nR1,%1%2,%3\n")
          .arg(value, tolerance ? QStringLiteral(" %1%").arg(*tolerance / 100.0) : QString(),
               package)
          .toUtf8();
  partslist::PartsList list = partslist::ReadPartsBytes(line);
  // A line that yields no resistor gives a default row, because front() on an empty vector is
  // undefined. The test then fails in its own comparison.
  return list.resistors.empty() ? partslist::ResistorRow{} : list.resistors.front();
}

} // namespace

class TestPartsAnswers : public QObject {
  Q_OBJECT

private slots:
  // Qt Test runs the function of the same name once for each row added here. The expected values
  // are in the order the readings are returned.
  void readsWhatIsOnThePart_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("values");
    // Yellow 4, violet 7 and red for two zeros: 47 × 10² = 4700 Ω. Gold is the tolerance.
    QTest::newRow("colours in Japanese") << "黄 紫 赤 金" << QStringList{"4.7 kΩ"};
    // Gold stands for no digit, so only the far end can begin the reading, and one value comes
    // out.
    QTest::newRow("colours held the other way round") << "金 赤 紫 黄" << QStringList{"4.7 kΩ"};
    QTest::newRow("colours in English") << "yellow violet red gold" << QStringList{"4.7 kΩ"};
    // Read both ways: brown black black red brown is 10 kΩ ±1 %, and from
    // the other end brown red black black brown, 120 Ω.
    QTest::newRow("five bands, both ends read")
        << "茶 黒 黒 赤 茶" << QStringList{"10 kΩ", "120 Ω"};
    // As a code 47 × 10² = 4.7 kΩ, as a plain number 472 Ω; the code reading comes first.
    QTest::newRow("a code that is also a value") << "472" << QStringList{"4.7 kΩ", "472 Ω"};
    // Three digits and a power: 220 × 10² = 22 kΩ. Read as a plain number it is 2202 Ω.
    QTest::newRow("four-digit code") << "2202" << QStringList{"22 kΩ", "2.202 kΩ"};
    // In EIA-96, 01 stands for 100 and C for × 100, which makes 10 kΩ.
    QTest::newRow("EIA-96") << "01C" << QStringList{"10 kΩ"};
    QTest::newRow("R as the point") << "4R7" << QStringList{"4.7 Ω"};
    QTest::newRow("value as written") << "4k7" << QStringList{"4.7 kΩ"};
    QTest::newRow("full-width value") << "４．７ｋ" << QStringList{"4.7 kΩ"};
    QTest::newRow("nothing") << "とても長い" << QStringList{};
    // Two colours give digits without a multiplier; three are enough, as the search for 黄・紫・赤
    // below shows.
    QTest::newRow("two colours are no part") << "黄 紫" << QStringList{};
    QTest::newRow("empty") << "" << QStringList{};
  }
  void readsWhatIsOnThePart() {
    QFETCH(QString, text);
    QFETCH(QStringList, values);
    QCOMPARE(ValueTexts(ui::parts::ReadSearchText(text).values), values);
  }

  // Rows match by value, however they are written and whatever their tolerance, and their indices
  // come back in list order.
  void findsTheRowsOfEveryReading() {
    const std::vector<partslist::ResistorRow> rows{
        RowOf(QStringLiteral("4k7"), std::nullopt), RowOf(QStringLiteral("472"), std::nullopt),
        RowOf(QStringLiteral("4.7k"), 100), RowOf(QStringLiteral("47k"), std::nullopt)};
    // 4.7 kΩ finds rows 0 and 2, and 472 Ω finds row 1, so both readings of the text count.
    QCOMPARE(ui::parts::MatchingRows(rows, ui::parts::ReadSearchText(u"472")),
             (std::vector<int>{0, 1, 2}));
    // 47 × 10³ = 47 kΩ. The gold band does not shut out row 3, which names no tolerance.
    QCOMPARE(ui::parts::MatchingRows(rows, ui::parts::ReadSearchText(u"黄 紫 橙 金")),
             (std::vector<int>{3}));
    // As the hint writes them.
    QCOMPARE(ui::parts::MatchingRows(rows, ui::parts::ReadSearchText(u"黄・紫・赤")),
             (std::vector<int>{0, 2}));
    // A value that was read but is absent from the list is named in the answer; a text that cannot
    // be read gets the hint instead.
    const ui::parts::SearchValues missing = ui::parts::ReadSearchText(u"56k");
    QVERIFY(ui::parts::MatchingRows(rows, missing).empty());
    QCOMPARE(ui::parts::NoMatchText(missing),
             QStringLiteral("この部品表に 56 kΩ の行はありません。"));
    QCOMPARE(ui::parts::NoMatchText(ui::parts::ReadSearchText(u"xyz")),
             QStringLiteral("色、表示コード、抵抗値のどれとしても読めません。"
                            "「黄・紫・赤」「472」「4.7k」のように入力して下さい。"));
  }

  // A list that cannot be read says why and what to do, in the shape of
  // the file commands' messages.
  void saysWhyAListIsNotRead_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("bytes"); // written to the file; null: no file
    QTest::addColumn<QString>("message");
    QTest::newRow("no such file")
        << "nosuch.csv" << QByteArray()
        << "nosuch.csv を読み込めませんでした。ファイルまたはフォルダーが見つかりません "
           "(エラー番号 2)。ファイル名を確認して下さい。";
    // QByteArray("") is empty but not null, so the file is created with no bytes, unlike in the
    // row above.
    QTest::newRow("empty") << "empty.csv" << QByteArray("")
                           << "empty.csv を読み込めませんでした。ファイルが空です。";
  }
  void saysWhyAListIsNotRead() {
    QFETCH(QString, file);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(file);
    if (!bytes.isNull()) {
      // The file is closed at the end of this block, so its bytes are on disk before ReadPartsFile
      // opens it.
      QFile out(path);
      QVERIFY(out.open(QIODevice::WriteOnly));
      out.write(bytes);
    }
    QCOMPARE(ui::parts::ProblemMessage(partslist::ReadPartsFile(path)), message);
  }

  // Tolerances are in hundredths of a percent. They decide the form of the code: 500 (5 %) gives
  // three characters, 100 (1 %) gives four digits or EIA-96.
  void saysHowTheChipCodeReads_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("tolerance");
    QTest::addColumn<QString>("reading");
    QTest::newRow("three digits") << "4k7" << 500 << "472 = 47 × 10² = 4.7 kΩ";
    QTest::newRow("four digits, misread as three") << "22k" << 100 << "2202 = 220 × 10² = 22 kΩ";
    // 102 is an E96 value, with the number 02, and C stands for × 100. 22k above is not in E96 and
    // so keeps its four digits.
    QTest::newRow("EIA-96 for a 1 % E96 value")
        << "10.2k" << 100 << "02C = 102 × 10² = 10.2 kΩ (EIA-96)";
    // 4.7 cannot be two whole digits times a power of ten from 0 up, so R marks the point.
    QTest::newRow("below ten ohms") << "4.7" << 500 << "4R7 = 4.7 Ω";
    QTest::newRow("zero ohms, a jumper") << "0R" << 500 << "000 = 0 Ω";
  }
  void saysHowTheChipCodeReads() {
    QFETCH(QString, value);
    QFETCH(int, tolerance);
    QFETCH(QString, reading);
    const partslist::ResistorRow row = RowOf(value, tolerance);
    QCOMPARE(ui::parts::CodeReading(row), reading);
  }

  void namesTheBandsInWords() {
    const partslist::ResistorRow row = RowOf(QStringLiteral("4k7"), 500);
    QCOMPARE(ui::parts::ColourWords(row.colours), QStringLiteral("黄 紫 赤 金"));
    // No bands give a dash rather than an empty text.
    QCOMPARE(ui::parts::ColourWords({}), QStringLiteral("—"));
  }
};

// The guiless main starts no GUI application, so the tests here run without a display and must not
// create widgets.
QTEST_GUILESS_MAIN(TestPartsAnswers)
#include "tst_partsanswers.moc"
