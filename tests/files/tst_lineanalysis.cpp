#include "FileTestHelpers.h"

#include "files/LineAnalysis.h"
#include "files/LineConverter.h"
#include "support/ShownTexts.h"

#include <QTest>

#include <array>
#include <optional>
#include <utility>

using namespace files;
using testing::Cp932;
using testing::FromCp932;

class TestLineAnalysis : public QObject {
  Q_OBJECT

private slots:
  // Every line is checked twice: as text, and as the file analysis reads it,
  // from CP932 bytes (plain ASCII lines take a byte-level shortcut there).
  void analyseLine_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("row");
    const auto row = [](const char *name, const QString &line, const QString &expected) {
      QTest::newRow(name) << line << expected;
    };
    // The cut is what must be left of the line once everything from the first point on is gone,
    // and the expected row is that cut with the remark behind it. So "abc.def" expects "abc" and
    // the remark, and an empty line expects the remark alone.
    const auto notRecognised = [](const char *name, const QString &line, const QString &cut) {
      QTest::newRow(name) << line << cut + texts::NotRecognisedRemark;
    };
    // The first two digits give two bands and the number of characters before the point gives the
    // multiplier, ten to the power of that number less two. A single digit is read as 5 and 0 with
    // gold, a tenth: 50 × 0.1 = 5Ω.
    row("one digit", "5", "5Ω,緑,黒,金,金,±5％,");
    row("zero", "0", "0Ω,黒,黒,金,金,±5％,");
    row("2 chars", "47", "47Ω,黄,紫,黒,金,±5％,");
    row("3 chars", "470", "470Ω,黄,紫,茶,金,±5％,");
    row("4 chars", "4700", "4.7ＫΩ,黄,紫,赤,金,±5％,");
    row("5 chars", "47000", "47ＫΩ,黄,紫,橙,金,±5％,");
    row("6 chars", "470000", "470ＫΩ,黄,紫,黄,金,±5％,");
    row("7 chars", "4700000", "4.7ＭΩ,黄,紫,緑,金,±5％,");
    row("8 chars", "47000000", "47ＭΩ,黄,紫,青,金,±5％,");
    row("9 chars", "470000000", "470ＭΩ,黄,紫,紫,金,±5％,");
    row("10 chars", "4700000000", "4.7ＧΩ,黄,紫,灰,金,±5％,");
    // Eleven characters are the longest value: 12 with white, the colour of 9, is 12 × 10^9. The
    // nine digits after the 12 are dropped, so the row says 12ＧΩ and not 12.3ＧΩ.
    row("11 chars", "12345678901", "12ＧΩ,茶,赤,白,金,±5％,");
    row("1000000", "1000000", "1.0ＭΩ,茶,黒,緑,金,±5％,");
    row("fraction cut, not rounded", "330.5", "330Ω,橙,橙,茶,金,±5％,");
    row("0.47 cut to 0", "0.47", "0Ω,黒,黒,金,金,±5％,");
    row("cut at the first point", "4.7.1", "4Ω,黄,黒,金,金,±5％,");
    // Nothing past the second character is read for its meaning. 47K has three characters, so it
    // becomes 47 × 10 = 470Ω and not 47 thousand.
    row("later characters only count", "47K", "470Ω,黄,紫,茶,金,±5％,");
    row("non-ASCII characters count too", "47ＫΩ", "4.7ＫΩ,黄,紫,赤,金,±5％,");
    notRecognised("letters", "abc", "abc");
    notRecognised("empty line", "", "");
    notRecognised("nothing before the point", ".5", "");
    notRecognised("second character not a digit", "4a", "4a");
    notRecognised("first character not a digit", "a4", "a4");
    row("leading blank", " 47", "47Ω,黄,紫,黒,金,±5％,");
    notRecognised("sign", "-5", "-5");
    notRecognised("full-width digits", "４７００", "４７００");
    notRecognised("text after the cut", "abc.def", "abc");
    notRecognised("12 digits", "123456789012", "123456789012");
    notRecognised("13 digits", "1234567890123", "1234567890123");
    notRecognised("12 digits then a fraction", "123456789012.5", "123456789012");
    notRecognised("result header", testing::Header, testing::Header);
    // The row begins with 47 like a value, but it has 17 characters before any point, more than
    // the eleven allowed. Analysing a finished table again therefore gives remarks, not new
    // values.
    notRecognised("an earlier row", "470Ω,黄,紫,茶,金,±5％,", "470Ω,黄,紫,茶,金,±5％,");
  }
  void analyseLine() {
    QFETCH(QString, line);
    QFETCH(QString, row);
    QCOMPARE(AnalyseLine(line), row);

    LineConverter converter;
    const QByteArray bytes = Cp932(line);
    QVERIFY(converter.isText(bytes));
    const std::optional<QByteArrayView> converted = converter.convert(bytes);
    // No value means that the bytes were refused as text. A line that is merely not recognised
    // still has one, its cut with the remark, so this must hold for "abc" and for the empty line
    // too.
    QVERIFY(converted);
    QCOMPARE(FromCp932(converted->toByteArray()), row);
  }

  // Spaces, tabs and full-width spaces at either end of a line are dropped
  // before it is read, by the text path and by every byte path alike, also
  // when the line comes in pieces split anywhere; inside it they count.
  void blanksAtTheEnds_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("row");
    const auto row = [](const char *name, const QString &line, const QString &expected) {
      QTest::newRow(name) << line << expected;
    };
    const auto notRecognised = [](const char *name, const QString &line, const QString &cut) {
      QTest::newRow(name) << line << cut + texts::NotRecognisedRemark;
    };
    row("trailing space", "2200 ", "2.2ＫΩ,赤,赤,赤,金,±5％,");
    row("two trailing spaces", "330  ", "330Ω,橙,橙,茶,金,±5％,");
    row("leading spaces", "  330", "330Ω,橙,橙,茶,金,±5％,");
    row("tabs at both ends", "\t4700\t", "4.7ＫΩ,黄,紫,赤,金,±5％,");
    row("full-width spaces at both ends", "\u30004700\u3000\u3000", "4.7ＫΩ,黄,紫,赤,金,±5％,");
    row("mixed blanks at both ends", " \t\u300047\u3000 \t", "47Ω,黄,紫,黒,金,±5％,");
    row("blanks around a fraction", " 330.5 ", "330Ω,橙,橙,茶,金,±5％,");
    row("trailing blanks after eleven digits", "12345678901  ", "12ＧΩ,茶,赤,白,金,±5％,");
    // Blanks are dropped from the ends of the whole line, before the cut at the point. The one in
    // "2200 .5" is inside the line, so the cut is five characters long and gives 22 × 10^3.
    row("blank before the point counts", "2200 .5", "22ＫΩ,赤,赤,橙,金,±5％,");
    row("Japanese after the digits then blanks", "47Ｋ\u3000", "470Ω,黄,紫,茶,金,±5％,");
    // The second character is the blank, which is not a digit, so the line is refused although 4
    // and 7 are both there. The blank also stays in the text that the remark follows.
    notRecognised("blank inside", "4 7", "4 7");
    notRecognised("twelve digits between blanks", " 123456789012 ", "123456789012");
    notRecognised("only blanks", " \t\u3000 ", "");
    notRecognised("blanks before the point", "  .5", "");
    notRecognised("text between blanks", "\u3000抵抗 値\u3000", "抵抗 値");
    notRecognised("other spaces are not blanks", "\v47\f", "\v47\f");
  }
  void blanksAtTheEnds() {
    QFETCH(QString, line);
    QFETCH(QString, row);
    QCOMPARE(AnalyseLine(line), row);

    using Input = LineConverter::Input;
    using Output = LineConverter::Output;
    // Input and output encodings are chosen apart from each other, so each of the four
    // combinations is run. The expected row is encoded for the output alone, whatever the line
    // came in.
    const std::array<std::pair<Input, Output>, 4> kinds{{{Input::Cp932, Output::Cp932},
                                                         {Input::Utf8, Output::Cp932},
                                                         {Input::Utf8, Output::Utf8},
                                                         {Input::Cp932, Output::Utf8}}};
    for (const auto &[input, output] : kinds) {
      const QByteArray bytes = input == Input::Cp932 ? Cp932(line) : line.toUtf8();
      const QByteArray expected = output == Output::Cp932 ? Cp932(row) : row.toUtf8();
      // The sizes run from single bytes to the whole line in one piece, so a full-width space, two
      // bytes in CP932 and three in UTF-8, is also cut in its middle. Each size gets a new
      // converter and cannot profit from the one before.
      for (qsizetype size = 1; size <= bytes.size(); ++size) {
        LineConverter converter(input, output);
        QByteArray converted;
        for (qsizetype at = 0; at < bytes.size(); at += size) {
          // Blanks can be told to be trailing only when the line ends, so the converter has to be
          // told which piece is the last. "2200 " in pieces of two starts at 0, 2 and 4, and at 4
          // the sum 6 reaches the size of 5.
          const bool last = at + size >= bytes.size();
          const std::optional<QByteArrayView> part = converter.convert(
              QByteArrayView(bytes).sliced(at, std::min(size, bytes.size() - at)), last);
          QVERIFY2(part, qPrintable(QStringLiteral("pieces of %1 bytes").arg(size)));
          converted.append(*part);
        }
        // Only the joined parts are compared. How much of the row comes out with which piece is
        // left to the converter.
        QCOMPARE(converted, expected);
      }
    }
  }

  void bandNameList_data() {
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::addColumn<int>("multiplier");
    QTest::addColumn<int>("tolerance");
    QTest::addColumn<QString>("names");
    // The arguments are numbers of colours: 4, 7 and 2 mean 47 × 10^2 = 4.7 k. From 10 on come
    // gold, silver and, for the tolerance alone, no colour at all.
    QTest::newRow("4.7 k") << 4 << 7 << 2 << 10 << "黄,紫,赤,金";
    QTest::newRow("highest colours") << 9 << 9 << 11 << 12 << "白,白,銀,無地";
    QTest::newRow("brown tolerance") << 0 << 0 << 0 << 1 << "黒,黒,黒,茶";
    QTest::newRow("red tolerance") << 1 << 2 << 3 << 2 << "茶,赤,橙,赤";
    QTest::newRow("silver tolerance") << 5 << 6 << 10 << 11 << "緑,青,金,銀";
    // An invalid number gives a name with the position of its band, not with the number: 10 and 11
    // in the digit bands become Error1 and Error2, while the valid bands beside them keep their
    // colours.
    QTest::newRow("digit bands beyond 9") << 10 << 11 << 0 << 10 << "Error1,Error2,黒,金";
    QTest::newRow("negative") << -1 << -1 << -1 << -1 << "Error1,Error2,Error3,Error4";
    QTest::newRow("multiplier beyond silver") << 1 << 0 << 12 << 10 << "茶,黒,Error3,金";
    // A number can be a good colour and still no tolerance. 0, 3 and 9 name digits elsewhere, but
    // in the fourth band they give Error4.
    QTest::newRow("black tolerance") << 1 << 0 << 0 << 0 << "茶,黒,黒,Error4";
    QTest::newRow("orange tolerance") << 1 << 0 << 0 << 3 << "茶,黒,黒,Error4";
    QTest::newRow("white tolerance") << 1 << 0 << 0 << 9 << "茶,黒,黒,Error4";
  }
  void bandNameList() {
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(int, multiplier);
    QFETCH(int, tolerance);
    QFETCH(QString, names);
    QCOMPARE(BandNameList(first, second, multiplier, tolerance), names);
  }

  // Control characters keep their bytes, also in the lines that go through
  // the converters, whose own code points for three of them differ; so do
  // CP932 lines, and UTF-8 look-alikes take the code page's own characters.
  void controlCharactersKeepTheirBytes_data() {
    QTest::addColumn<int>("input");
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QByteArray>("row");
    const QByteArray controls("\x1a\x1c\x7f");
    const int cp932 = int(LineConverter::Input::Cp932);
    const int utf8 = int(LineConverter::Input::Utf8);
    // clang-format off
    QTest::newRow("CP932 Japanese line") << cp932 << "\x82\xa0" + controls << "\x82\xa0" + controls;
    QTest::newRow("CP932 plain line") << cp932 << controls << controls;
    // E3 81 82 and 82 A0 are the same hiragana in the two encodings. It makes the line more than
    // plain ASCII, while the control bytes behind it must come out as they went in.
    QTest::newRow("UTF-8 Japanese line") << utf8 << "\xe3\x81\x82" + controls << "\x82\xa0" + controls;
    QTest::newRow("UTF-8 plain line") << utf8 << controls << controls;
    // The code page has two codes for some characters; a line keeps its own.
    QTest::newRow("CP932 second code of ￢") << cp932 << QByteArray("\xfa\x54") << QByteArray("\xfa\x54");
    // ED A1 and FA BD are both 悅; the encoder would write FA BD.
    QTest::newRow("CP932 NEC code of 悅") << cp932 << QByteArray("\xed\xa1") << QByteArray("\xed\xa1");
    QTest::newRow("UTF-8 look-alikes") << utf8 << QStringLiteral("〜−—‖¢£¬").toUtf8() << Cp932(QStringLiteral("～－―∥￠￡￢"));
    // clang-format on
  }
  void controlCharactersKeepTheirBytes() {
    QFETCH(int, input);
    QFETCH(QByteArray, line);
    QFETCH(QByteArray, row);
    LineConverter converter(static_cast<LineConverter::Input>(input));
    QVERIFY(converter.isText(line));
    const std::optional<QByteArrayView> converted = converter.convert(line);
    QVERIFY(converted);
    // None of the lines starts with a digit or holds a point, so the row is the whole line
    // followed by the remark.
    QCOMPARE(converted->toByteArray(), row + Cp932(NotRecognisedRemark.toString()));
  }

  // Blanks at the end of a line's last piece are dropped however many runs
  // of them it holds, as when the line comes whole.
  void manyRunsOfBlanksEndTheLastPiece_data() {
    QTest::addColumn<int>("input");
    QTest::addColumn<int>("output");
    const int cp932 = int(LineConverter::Input::Cp932);
    const int utf8 = int(LineConverter::Input::Utf8);
    QTest::newRow("CP932") << cp932 << cp932;
    QTest::newRow("UTF-8 to CP932") << utf8 << cp932;
    QTest::newRow("UTF-8") << utf8 << utf8;
    QTest::newRow("CP932 to UTF-8") << cp932 << utf8;
  }
  void manyRunsOfBlanksEndTheLastPiece() {
    QFETCH(int, input);
    QFETCH(int, output);
    const QString head = QStringLiteral("抵抗");
    const QString line = head + QStringLiteral(" \t\u3000").repeated(3000);
    const auto encoded = [](const QString &text, int encoding) {
      return encoding == int(LineConverter::Input::Utf8) ? text.toUtf8() : Cp932(text);
    };
    const QByteArray bytes = encoded(line, input);
    const qsizetype headBytes = encoded(head, input).size();
    LineConverter converter(static_cast<LineConverter::Input>(input),
                            static_cast<LineConverter::Output>(output));
    const std::optional<QByteArrayView> first = converter.convert(bytes.first(headBytes), false);
    QVERIFY(first);
    QByteArray row = first->toByteArray();
    const std::optional<QByteArrayView> last = converter.convert(bytes.sliced(headBytes), true);
    QVERIFY(last);
    row += *last;
    QCOMPARE(row, encoded(AnalyseLine(line), output));
  }

  // A long line comes in pieces; split anywhere, even inside a character,
  // and ended by its last piece or by an empty one as at the end of a file,
  // it gives the row and the refusal of the whole line.
  void piecesGiveTheRowOfTheWholeLine_data() {
    QTest::addColumn<int>("input");
    QTest::addColumn<int>("output");
    QTest::addColumn<QByteArray>("line");
    const int cp932 = int(LineConverter::Input::Cp932);
    const int utf8 = int(LineConverter::Input::Utf8);
    const auto cp932Row = [cp932](const char *name, const QString &line) {
      QTest::newRow(name) << cp932 << cp932 << Cp932(line);
    };
    cp932Row("value", "4700");
    cp932Row("value with a fraction", "4700.25");
    cp932Row("value with Japanese", "47ＫΩ");
    // Eleven characters but 13 bytes, as Ｋ and Ω take two bytes each. The next row has one
    // character more, so the two lie on both sides of the longest value and show a count of bytes
    // in place of characters.
    cp932Row("eleven characters", "47ＫΩ4567890");
    cp932Row("twelve characters", "47ＫΩ45678901");
    cp932Row("Japanese before the point", "抵抗値.ＫΩ");
    cp932Row("result header", testing::Header);
    cp932Row("empty", "");
    cp932Row("full-width blanks", "\u30004700\u3000\u3000");
    cp932Row("text between blanks", " \u3000抵抗 値\u3000\t");
    QTest::newRow("UTF-8 text between blanks")
        << utf8 << cp932 << QStringLiteral("\u3000抵抗\u3000値\u3000 ").toUtf8();
    QTest::newRow("UTF-8 rows of blanks")
        << utf8 << utf8 << QStringLiteral("\u3000 抵\u3000抗\u3000").toUtf8();
    // clang-format off
    QTest::newRow("CP932 second code kept") << cp932 << cp932 << QByteArray("ab\xfa\x54.5");
    // Only the end of the line shows that the second byte is missing. Until then the converter has
    // to hold the 82 back, as the next piece could complete it.
    QTest::newRow("lead byte at the end") << cp932 << cp932 << QByteArray("abc\x82");
    QTest::newRow("lead byte before the point") << cp932 << cp932 << QByteArray("47\x82.5");
    // The length is given because the constructor would otherwise stop at the NUL: 13 digits and
    // the NUL are 14 bytes. By then the line is already too long for a value.
    QTest::newRow("NUL late in the line") << cp932 << cp932 << QByteArray("1234567890123\0", 14);
    QTest::newRow("UTF-8 value") << utf8 << cp932 << QStringLiteral("47ＫΩ").toUtf8();
    QTest::newRow("UTF-8 text") << utf8 << cp932 << QStringLiteral("抵抗値〜.5").toUtf8();
    QTest::newRow("UTF-8 emoji in a value's place") << utf8 << cp932 << QStringLiteral("47😀").toUtf8();
    QTest::newRow("UTF-8 emoji in the text") << utf8 << cp932 << QStringLiteral("a😀b").toUtf8();
    // The last character has four bytes, so pieces of one, two or three bytes end inside it, just
    // where the line outgrows the eleven characters of a value.
    QTest::newRow("UTF-8 emoji as the twelfth character") << utf8 << cp932 << QStringLiteral("12345678901😀").toUtf8();
    QTest::newRow("UTF-8 broken sequence") << utf8 << cp932 << QByteArray("47\xe3\x81");
    QTest::newRow("UTF-8 rows of UTF-8 text") << utf8 << utf8 << QStringLiteral("抵抗😀.5").toUtf8();
    QTest::newRow("UTF-8 rows of CP932 text") << cp932 << utf8 << Cp932(QStringLiteral("抵抗\x1a.5"));
    // clang-format on
  }
  void piecesGiveTheRowOfTheWholeLine() {
    QFETCH(int, input);
    QFETCH(int, output);
    QFETCH(QByteArray, line);
    const auto kind = static_cast<LineConverter::Input>(input);
    const auto rows = static_cast<LineConverter::Output>(output);
    LineConverter whole(kind, rows);
    const std::optional<QByteArrayView> wholeRow = whole.convert(line);
    const std::optional<QByteArray> expected =
        wholeRow ? std::optional(wholeRow->toByteArray()) : std::nullopt;
    // The row of the whole line is the measure here and is not checked itself; the tests above do
    // that. What is checked is that isText and convert agree on it.
    QCOMPARE(whole.isText(line), expected.has_value());

    // Checking and converting each follow the line on their own.
    LineConverter checker(kind, rows);
    LineConverter converter(kind, rows);
    // The lower bound of 1 lets the empty line run through the loop once. The same checker and
    // converter serve all the sizes, so each round also shows that the one before left nothing
    // behind.
    for (qsizetype size = 1; size <= std::max<qsizetype>(line.size(), 1); ++size) {
      for (const bool emptyLastPiece : {false, true}) {
        std::optional<QByteArray> row = QByteArray();
        bool text = true;
        // The second condition gives an empty line its one empty piece; without it nothing would
        // be converted and no remark would come out.
        for (qsizetype at = 0; at < line.size() || at == 0; at += size) {
          const QByteArrayView piece =
              QByteArrayView(line).sliced(at).first(std::min(size, line.size() - at));
          const bool last = at + size >= line.size() && !emptyLastPiece;
          // After a refusal the checker is not asked again for this line, and its next call is the
          // start of a new one. The refusal itself must therefore end the line, as it must for the
          // converter, which is left by the break below.
          text = text && checker.isText(piece, last);
          if (const std::optional<QByteArrayView> part = converter.convert(piece, last)) {
            row->append(*part);
          } else {
            row.reset();
            break;
          }
        }
        if (row && emptyLastPiece) {
          text = text && checker.isText({}, true);
          if (const std::optional<QByteArrayView> part = converter.convert({}, true))
            row->append(*part);
          else
            row.reset();
        }
        QCOMPARE(row, expected);
        QCOMPARE(text, expected.has_value());
      }
    }
    // A line refused half-way does not spoil the next one.
    const std::optional<QByteArrayView> next = converter.convert("470");
    QVERIFY(next);
    LineConverter fresh(kind, rows);
    // Compared with a new converter and not with a fixed row, as the bytes of the row depend on
    // the output encoding of the case.
    QCOMPARE(next->toByteArray(), fresh.convert("470")->toByteArray());
  }

  // Bytes that would not come back unchanged from a rewrite.
  void notText_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("text");
    // clang-format off
    QTest::newRow("NUL in an ASCII line") << QByteArray("47\0" "00", 5) << false;
    QTest::newRow("NUL in a Japanese line") << QByteArray("\x82\xa0\0", 3) << false;
    QTest::newRow("lone trail byte") << QByteArray("47\x80") << false;
    QTest::newRow("0xFF") << QByteArray("\xff") << false;
    // The literal is split because a hexadecimal escape takes all the digits that follow it; in
    // one piece the 47 would belong to the escape.
    QTest::newRow("lead byte, bad trail byte") << QByteArray("\x81\x20" "47") << false;
    QTest::newRow("lead byte at the line end") << QByteArray("47\x82") << false;
    // What follows the point never reaches the row, yet it decides whether the line is text. The
    // value 4 before it does not save the line.
    QTest::newRow("NUL after the point") << QByteArray("4.7\0", 4) << false;
    QTest::newRow("lead byte after the point") << QByteArray("4.\x82") << false;
    QTest::newRow("hiragana after the point") << QByteArray("4.\x82\xa0") << true;
    QTest::newRow("UTF-8") << QByteArray("4.7\xef\xbc\xab\xce\xa9") << false;
    QTest::newRow("circled digit") << QByteArray("\x87\x40") << true;
    QTest::newRow("half-width katakana") << QByteArray("\xb1\xb2") << true;
    QTest::newRow("hiragana") << QByteArray("\x82\xa0") << true;
    // clang-format on
  }
  void notText() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, text);
    LineConverter converter;
    QCOMPARE(converter.isText(bytes), text);
    QCOMPARE(converter.convert(bytes).has_value(), text);
    // A rejected line does not spoil the next one.
    const std::optional<QByteArrayView> next = converter.convert(Cp932(QStringLiteral("47Ｋ")));
    QVERIFY(next);
    QCOMPARE(FromCp932(next->toByteArray()), QStringLiteral("470Ω,黄,紫,茶,金,±5％,"));
    QVERIFY(converter.isText(Cp932(QStringLiteral("抵抗値"))));
  }
};

// Runs the tests without a GUI. The include below is needed because the class with Q_OBJECT is
// declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestLineAnalysis)
#include "tst_lineanalysis.moc"
