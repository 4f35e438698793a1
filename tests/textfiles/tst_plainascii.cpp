// Plain ASCII, decided sixteen bytes, eight or four at a time: a byte that is
// not plain is found at any place of a piece of any size up to some words,
// and one at either side of the piece never counts.
#include "textfiles/PlainAscii.h"

#include <QByteArray>
#include <QTest>

#include <algorithm>

using namespace textfiles;

class TestPlainAscii : public QObject {
  Q_OBJECT

private slots:
  void everySizeAndPlace_data() {
    QTest::addColumn<char>("byte");
    QTest::addColumn<bool>("plain");
    QTest::newRow("NUL") << '\0' << false;
    QTest::newRow("0x80") << '\x80' << false;
    QTest::newRow("0xFF") << '\xff' << false;
    QTest::newRow("0x81, a CP932 lead byte") << '\x81' << false;
    QTest::newRow("0x01") << '\x01' << true;
    QTest::newRow("0x7F") << '\x7f' << true;
  }
  void everySizeAndPlace() {
    QFETCH(char, byte);
    QFETCH(bool, plain);
    // The piece sits between bytes that are not plain.
    for (qsizetype size = 0; size <= 48; ++size) {
      QByteArray bytes = '\x80' + QByteArray(size, 'a') + '\0';
      const QByteArrayView piece = QByteArrayView(bytes).sliced(1, size);
      QVERIFY2(IsPlainAscii(piece), qPrintable(QStringLiteral("size %1").arg(size)));
      for (qsizetype at = 0; at < size; ++at) {
        bytes[1 + at] = byte;
        QVERIFY2(IsPlainAscii(QByteArrayView(bytes).sliced(1, size)) == plain,
                 qPrintable(QStringLiteral("size %1, at %2").arg(size).arg(at)));
        bytes[1 + at] = 'a';
      }
    }
  }
};

QTEST_APPLESS_MAIN(TestPlainAscii)
#include "tst_plainascii.moc"
