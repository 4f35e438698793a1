// Whole lines that are not plain are read by the byte structure of CP932 or
// UTF-8 with the converters' answers remembered (WholeLines, DecoderCache):
// every character the decoder knows, read so inside a line, gives the row of
// the decoder's and encoder's own reading.
#include "FileTestHelpers.h"

#include "files/LineAnalysis.h"
#include "files/LineConverter.h"
#include "textfiles/Cp932Encoding.h"

#include <QStringDecoder>
#include <QTest>

#include <initializer_list>
#include <optional>
#include <vector>

using namespace files;
using testing::Cp932;

class TestWholeLines : public QObject {
  Q_OBJECT

private slots:
  // In CP932 the full-width space is the two bytes 81 40 and no others, so
  // its bytes are found from the decoded text.
  void fullWidthSpaceHasOneCode() {
    QStringDecoder decoder("CP932");
    for (int lead = 0x81; lead <= 0xfc; ++lead) {
      for (int trail = 0x40; trail <= 0xfc; ++trail) {
        const char pair[] = {char(lead), char(trail)};
        const QString decoded = decoder.decode(QByteArrayView(pair, 2));
        decoder.resetState();
        if (decoded == u"\u3000")
          QCOMPARE(QByteArray(pair, 2), QByteArray("\x81\x40"));
      }
    }
  }

  // Whole lines are read by the byte structure with the converter's answers
  // remembered: every single byte and every pair of CP932, and every
  // sequence of two and three bytes of UTF-8 (overlong and surrogate forms
  // among them), gives the row of the decoder's and encoder's own reading,
  // or the refusal. One converter meets them all, so a remembered answer
  // given for the wrong bytes shows. A UTF-8 line is also given with a
  // character after the "." that CP932 lacks, which leaves its cut's CP932
  // bytes to the encoder's remembered answers instead of the sequences'.
  void everyCharacterAsTheConverterReadsIt_data() {
    QTest::addColumn<int>("input");
    QTest::newRow("CP932") << int(LineConverter::Input::Cp932);
    QTest::newRow("UTF-8") << int(LineConverter::Input::Utf8);
  }
  void everyCharacterAsTheConverterReadsIt() {
    QFETCH(int, input);
    const auto kind = static_cast<LineConverter::Input>(input);
    const bool utf8 = kind == LineConverter::Input::Utf8;
    std::vector<QByteArray> characters;
    const auto add = [&](std::initializer_list<int> bytes) {
      QByteArray character;
      for (const int byte : bytes)
        character.append(char(byte));
      characters.push_back(character);
    };
    for (int lead = 0x80; lead <= 0xff; ++lead) {
      add({lead});
      for (int trail = 0x20; trail <= 0xff; ++trail)
        add({lead, trail});
    }
    if (utf8)
      for (int lead = 0xe0; lead <= 0xef; ++lead)
        for (int second = 0x7f; second <= 0xc0; ++second)
          for (int third = 0x7f; third <= 0xc0; ++third)
            add({lead, second, third});
    LineConverter converter(kind);
    LineConverter checker(kind);
    const QByteArray remark = Cp932(NotRecognisedRemark.toString());
    const std::vector<QByteArray> tails =
        utf8 ? std::vector<QByteArray>{"", QStringLiteral(".\u0100").toUtf8()}
             : std::vector<QByteArray>{""};
    for (const QByteArray &character : characters) {
      for (const QByteArray &tail : tails) {
        const QByteArray line = "a" + character + "b" + tail;
        QStringDecoder decoder =
            utf8 ? QStringDecoder(QStringDecoder::Utf8) : QStringDecoder("CP932");
        QString text = decoder.decode(line + '\n');
        std::optional<QByteArray> expected;
        if (!decoder.hasError()) {
          text.chop(1);
          // The row copies the text before the first ".", a byte of its own.
          const qsizetype point = text.indexOf(u'.');
          if (utf8) {
            if (const auto encoded = textfiles::EncodeCp932(point < 0 ? text : text.first(point)))
              expected = *encoded + remark;
          } else {
            expected = line.first(line.indexOf('.') < 0 ? line.size() : line.indexOf('.')) + remark;
          }
        }
        const std::optional<QByteArrayView> row = converter.convert(line);
        QCOMPARE(row ? std::optional(row->toByteArray()) : std::nullopt, expected);
        QCOMPARE(checker.isText(line), expected.has_value());
      }
    }
  }
};

QTEST_GUILESS_MAIN(TestWholeLines)
#include "tst_wholelines.moc"
