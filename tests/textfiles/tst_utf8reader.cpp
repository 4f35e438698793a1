/*
 * Checks how TextFileReader picks the encoding of a file from its first bytes and splits it into
 * lines, both decoded and raw. Each row writes a small file to a temporary folder, then reads it
 * twice with one reader, so that open must also rewind and reset what the previous file left
 * behind.
 */
#include "textfiles/TextFileReader.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using textfiles::TextFileReader;

namespace {

const QByteArray ByteOrderMark = "\xEF\xBB\xBF";

// The file is closed on return, so the bytes are on disk before a reader opens it.
bool WriteBytes(const QString &path, const QByteArray &bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

// A file that begins with the UTF-8 byte-order mark is read as UTF-8 without
// the mark; every other file as CP932.
class Utf8ReaderTest : public QObject {
  Q_OBJECT

  QTemporaryDir dir_;

private slots:
  void readsLines_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("utf8");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QList<QByteArray>>("rawLines");
    // clang-format off
    QTest::newRow("UTF-8") << ByteOrderMark + QStringLiteral("470\r\n４７\r\n").toUtf8() << true << QStringList{"470", QStringLiteral("４７")} << QList<QByteArray>{"470", QStringLiteral("４７").toUtf8()};
    QTest::newRow("only the mark") << ByteOrderMark << true << QStringList{} << QList<QByteArray>{};
    // Just the mark at the very start is dropped; a later one stays in the text as U+FEFF. The
    // last line counts without a line end.
    QTest::newRow("the mark again in a later line") << ByteOrderMark + "a\n" + ByteOrderMark + "b" << true << QStringList{"a", QStringLiteral("\uFEFFb")} << QList<QByteArray>{"a", ByteOrderMark + "b"};
    QTest::newRow("CP932") << QByteArray("\x82\x53\x82\x56\r\n") << false << QStringList{QStringLiteral("４７")} << QList<QByteArray>{"\x82\x53\x82\x56"};
    // Two of the three bytes are no mark, so they are read as CP932 and decode to one replacement
    // character, while the raw line keeps both.
    QTest::newRow("part of a mark") << QByteArray("\xEF\xBB") << false << QStringList{QStringLiteral("\uFFFD")} << QList<QByteArray>{"\xEF\xBB"};
    // clang-format on
  }
  void readsLines() {
    QFETCH(QByteArray, content);
    QFETCH(bool, utf8);
    QFETCH(QStringList, lines);
    QFETCH(QList<QByteArray>, rawLines);
    const QString path = dir_.filePath("lines.txt");
    QVERIFY(WriteBytes(path, content));

    TextFileReader reader;
    QCOMPARE(reader.open(path), 0);
    QCOMPARE(reader.isUtf8(), utf8);
    QStringList read;
    for (QString line; reader.readLine(line);)
      read << line;
    QCOMPARE(read, lines);

    QCOMPARE(reader.open(path), 0);
    QList<QByteArray> raw;
    for (QByteArray line; reader.readLineBytes(line);)
      raw << line;
    QCOMPARE(raw, rawLines);
    // readLineBytes returns false at the end and would do so on a failure too; error tells them
    // apart.
    QCOMPARE(reader.error(), 0);
  }

  void nextFileStartsAfresh() {
    const QString utf8 = dir_.filePath("utf8.txt");
    const QString cp932 = dir_.filePath("cp932.txt");
    QVERIFY(WriteBytes(utf8, ByteOrderMark + "1\n"));
    QVERIFY(WriteBytes(cp932, "1\n"));
    TextFileReader reader;
    QCOMPARE(reader.open(utf8), 0);
    QVERIFY(reader.isUtf8());
    // No close in between: open itself has to clear the UTF-8 state.
    QCOMPARE(reader.open(cp932), 0);
    QVERIFY(!reader.isUtf8());
  }
};

QTEST_GUILESS_MAIN(Utf8ReaderTest)
#include "tst_utf8reader.moc"
