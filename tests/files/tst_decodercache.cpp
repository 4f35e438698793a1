// The remembered answers of the converters, each against the converter's own
// answer: every CP932 byte and pair, every UTF-8 sequence of two and three
// bytes and the CP932 bytes of every character below U+10000. Each cache is
// asked twice, first when the answer is judged and then when it is
// remembered, so that an answer kept in the wrong place or packed wrong
// shows on the second round if not on the first.
#include "files/DecoderCache.h"
#include "textfiles/Cp932Encoding.h"
#include "textfiles/PlainAscii.h"

#include <QByteArray>
#include <QStringDecoder>
#include <QTest>

#include <optional>
#include <vector>

using namespace files;

namespace {

// The decoder's one character for the bytes, or NotText.
char16_t Decoded(QStringDecoder decoder, QByteArray bytes) {
  const QString text = decoder.decode(bytes + '\n');
  return !decoder.hasError() && text.size() == 2 && text[1] == u'\n' ? text[0].unicode()
                                                                     : DecoderCache::NotText;
}

char16_t Cp932Decoded(QByteArray bytes) {
  return Decoded(QStringDecoder("CP932"), bytes);
}

char16_t Utf8Decoded(QByteArray bytes) {
  return Decoded(QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom),
                 bytes);
}

QByteArray Bytes(std::initializer_list<int> values) {
  QByteArray bytes;
  for (const int value : values)
    bytes.append(char(value));
  return bytes;
}

// What the bytes of 0x80 and above are on their own: a character, a lead
// byte, which the decoder holds for its trail, or neither.
struct ExpectedByte {
  DecoderCache::ByteKind kind;
  char16_t character;
};
ExpectedByte ExpectedCp932Byte(int byte) {
  const char16_t single = Cp932Decoded(Bytes({byte}));
  if (single != DecoderCache::NotText)
    return {DecoderCache::ByteKind::Single, single};
  QStringDecoder decoder("CP932");
  const QString decoded = decoder.decode(Bytes({byte}));
  const bool held = decoded.isEmpty() && !decoder.hasError();
  return {held ? DecoderCache::ByteKind::Lead : DecoderCache::ByteKind::Invalid, 0};
}

// The CP932 bytes that EncodeCp932 gives one character, if one or two.
QByteArray ExpectedCp932Code(char16_t unit) {
  const QChar character(unit);
  const std::optional<QByteArray> encoded = textfiles::EncodeCp932(QStringView(&character, 1));
  return encoded && encoded->size() <= 2 ? *encoded : QByteArray();
}

// The cache's CP932 bytes of a sequence's character: one byte or a pair
// beyond ASCII whose trail is not ".", else none.
char16_t ExpectedUtf8Cp932(char16_t unit) {
  if (unit == DecoderCache::NotText)
    return 0;
  const QByteArray code = ExpectedCp932Code(unit);
  if (code.isEmpty() || textfiles::IsPlainAsciiByte(code[0]))
    return 0;
  const auto lead = static_cast<unsigned char>(code[0]);
  if (code.size() == 1)
    return lead;
  return code[1] == '.' ? 0 : char16_t(lead << 8 | static_cast<unsigned char>(code[1]));
}

} // namespace

class TestDecoderCache : public QObject {
  Q_OBJECT

private slots:
  void cp932Bytes() {
    std::vector<ExpectedByte> expected;
    for (int byte = 0x80; byte <= 0xff; ++byte)
      expected.push_back(ExpectedCp932Byte(byte));
    DecoderCache cache;
    for (int round = 0; round < 2; ++round) {
      for (int byte = 0x80; byte <= 0xff; ++byte) {
        const ExpectedByte &want = expected[std::size_t(byte - 0x80)];
        QCOMPARE(cache.cp932ByteKind(static_cast<unsigned char>(byte)), want.kind);
        if (want.kind == DecoderCache::ByteKind::Single)
          QCOMPARE(cache.cp932Single(static_cast<unsigned char>(byte)), want.character);
      }
    }
  }

  // Every trail after every lead byte, the ASCII bytes and line ends among
  // them.
  void cp932Pairs() {
    std::vector<int> leads;
    for (int byte = 0x80; byte <= 0xff; ++byte)
      if (ExpectedCp932Byte(byte).kind == DecoderCache::ByteKind::Lead)
        leads.push_back(byte);
    QCOMPARE(leads.size(), std::size_t(60)); // 81–9F and E0–FC
    std::vector<char16_t> expected;
    for (const int lead : leads)
      for (int trail = 0; trail <= 0xff; ++trail)
        expected.push_back(Cp932Decoded(Bytes({lead, trail})));
    DecoderCache cache;
    for (int round = 0; round < 2; ++round) {
      std::size_t at = 0;
      for (const int lead : leads)
        for (int trail = 0; trail <= 0xff; ++trail)
          QCOMPARE(
              cache.cp932Pair(static_cast<unsigned char>(lead), static_cast<unsigned char>(trail)),
              expected[at++]);
    }
  }

  // Every lead byte of two and three bytes with continuation bytes after
  // it: overlong forms, surrogates and the byte-order mark among them.
  void utf8Sequences() {
    std::vector<QByteArray> sequences;
    for (int lead = 0xc0; lead <= 0xdf; ++lead)
      for (int second = 0x80; second <= 0xbf; ++second)
        sequences.push_back(Bytes({lead, second}));
    for (int lead = 0xe0; lead <= 0xef; ++lead)
      for (int second = 0x80; second <= 0xbf; ++second)
        for (int third = 0x80; third <= 0xbf; ++third)
          sequences.push_back(Bytes({lead, second, third}));
    std::vector<DecoderCache::Utf8Character> expected;
    for (const QByteArray &sequence : sequences) {
      const char16_t unit = Utf8Decoded(sequence);
      expected.push_back({unit, ExpectedUtf8Cp932(unit)});
    }
    const auto keyOf = [](const QByteArray &bytes) {
      const auto byte = [&](qsizetype at) { return static_cast<unsigned char>(bytes[at]); };
      return bytes.size() == 2 ? DecoderCache::Utf8Key(byte(0), byte(1))
                               : DecoderCache::Utf8Key(byte(0), byte(1), byte(2));
    };
    DecoderCache cache;
    const DecoderCache::Utf8Character *const answers = cache.utf8Answers();
    for (int round = 0; round < 2; ++round) {
      for (std::size_t i = 0; i < sequences.size(); ++i) {
        const DecoderCache::Utf8Character character =
            cache.utf8Character(answers, keyOf(sequences[i]), sequences[i]);
        if (character.unit != expected[i].unit || character.cp932 != expected[i].cp932)
          QFAIL(qPrintable(QStringLiteral("%1: U+%2 CP932 %3, expected U+%4 CP932 %5")
                               .arg(QString::fromLatin1(sequences[i].toHex(' ')))
                               .arg(character.unit, 4, 16, QChar(u'0'))
                               .arg(character.cp932, 4, 16, QChar(u'0'))
                               .arg(expected[i].unit, 4, 16, QChar(u'0'))
                               .arg(expected[i].cp932, 4, 16, QChar(u'0'))));
      }
    }
  }

  // Every character beyond ASCII below U+10000, lone surrogates and
  // look-alikes among them.
  void cp932Codes() {
    std::vector<QByteArray> expected;
    for (char32_t unit = 0x80; unit <= 0xffff; ++unit)
      expected.push_back(ExpectedCp932Code(char16_t(unit)));
    DecoderCache cache;
    for (int round = 0; round < 2; ++round) {
      for (char32_t unit = 0x80; unit <= 0xffff; ++unit) {
        const DecoderCache::Cp932Code code = cache.cp932Code(char16_t(unit));
        const QByteArray bytes(code.bytes.data(), code.length);
        if (bytes != expected[unit - 0x80])
          QFAIL(qPrintable(QStringLiteral("U+%1: %2, expected %3")
                               .arg(unit, 4, 16, QChar(u'0'))
                               .arg(QString::fromLatin1(bytes.toHex(' ')))
                               .arg(QString::fromLatin1(expected[unit - 0x80].toHex(' ')))));
      }
    }
  }
};

QTEST_APPLESS_MAIN(TestDecoderCache)
#include "tst_decodercache.moc"
