/*
 * Checks the three file name functions against one table: a row's bytes are decoded and encoded
 * back, which must give the same bytes, and the decoded name's shown form is compared with the
 * second column.
 */
#include "textfiles/FileName.h"

#include <QTest>

using textfiles::DecodeFileName;
using textfiles::EncodeFileName;
using textfiles::ShownFileName;

// A file name's bytes survive the trip through a QString whatever they are,
// and a message shows what is no text as escapes.
class TestFileName : public QObject {
  Q_OBJECT

private slots:
  void bytesComeBackUnchanged_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("shown");
    // clang-format off
    QTest::newRow("ASCII") << QByteArray("values.txt") << QStringLiteral("values.txt");
    QTest::newRow("UTF-8 Japanese") << QStringLiteral("抵抗.txt").toUtf8() << QStringLiteral("抵抗.txt");
    QTest::newRow("UTF-8 beyond 16 bits") << QByteArray("\xF0\x9F\x94\x8C.txt") << QStringLiteral("\U0001F50C.txt");
    QTest::newRow("Latin-1") << QByteArray("caf\xE9.txt") << QStringLiteral("caf\\xE9.txt");
    // 0x83 cannot start a UTF-8 sequence and is escaped, while 0x5C is a plain ASCII backslash and
    // is shown as it is, not doubled.
    QTest::newRow("Shift_JIS") << QByteArray("\x83\x5C.txt") << QStringLiteral("\\x83\\.txt");
    // The literal is split because the hex escape would otherwise take the b as another digit.
    QTest::newRow("overlong slash") << QByteArray("a\xC0\xAF" "b") << QStringLiteral("a\\xC0\\xAFb");
    QTest::newRow("a surrogate's UTF-8 form") << QByteArray("\xED\xB2\x80") << QStringLiteral("\\xED\\xB2\\x80");
    QTest::newRow("cut short at the end") << QByteArray("ok\xE3\x81") << QStringLiteral("ok\\xE3\\x81");
    QTest::newRow("past U+10FFFF") << QByteArray("\xF4\x90\x80\x80") << QStringLiteral("\\xF4\\x90\\x80\\x80");
    // One bad byte must not spoil the valid UTF-8 after it.
    QTest::newRow("text after a bad byte") << QByteArray("\xFF抵抗") << QStringLiteral("\\xFF抵抗");
    // clang-format on
  }
  void bytesComeBackUnchanged() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, shown);
    const QString name = DecodeFileName(bytes);
    QCOMPARE(EncodeFileName(name), bytes);
    QCOMPARE(ShownFileName(name), shown);
  }
};

QTEST_GUILESS_MAIN(TestFileName)
#include "tst_filename.moc"
