#include "FileTestHelpers.h"

#include "files/FileCommands.h"
#include "support/MessageChecks.h"
#include "support/RecordingPlatform.h"
#include "support/ShownTexts.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>

using testing::FileOf;
using testing::Header;
using testing::ReadBytes;
using testing::WriteBytes;

using texts::NotRecognised;

using texts::CannotAnalyse;

namespace {

const QByteArray ByteOrderMark = "\xEF\xBB\xBF";

} // namespace

// A value file that begins with the UTF-8 byte-order mark is read as UTF-8,
// and so is one that is UTF-8 text but not CP932 text; the result is CP932
// like any other.
class TestUtf8Input : public QObject {
  Q_OBJECT

  std::unique_ptr<QTemporaryDir> dir;
  std::unique_ptr<platform::RecordingPlatform> platform;
  model::BandState state;
  std::unique_ptr<files::FileCommands> commands;

private slots:
  void init() {
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    platform = std::make_unique<platform::RecordingPlatform>();
    model::InitialiseBands(state);
    commands = std::make_unique<files::FileCommands>(*platform, state);
  }

  void analysed_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("rows");
    // clang-format off
    QTest::newRow("UTF-8 with the mark") << ByteOrderMark + QStringLiteral("470\r\n４７\r\n4.7\r\n").toUtf8() << QStringList{QStringLiteral("470Ω,黄,紫,茶,金,±5％,"), NotRecognised("４７"), QStringLiteral("4Ω,黄,黒,金,金,±5％,")};
    QTest::newRow("only the mark") << ByteOrderMark << QStringList{};
    QTest::newRow("the mark, then an empty line") << ByteOrderMark + "\n" << QStringList{NotRecognised("")};
    // Only the file's first bytes make it UTF-8; in CP932 the same bytes
    // elsewhere are text of their own.
    QTest::newRow("CP932 without the mark") << testing::Cp932(QStringLiteral("４７\r\n")) << QStringList{NotRecognised("４７")};
    QTest::newRow("text after the mark") << ByteOrderMark + QStringLiteral("抵抗\r\n").toUtf8() << QStringList{NotRecognised("抵抗")};
    // A mark after the first bytes is a character of the line; here only one that counts.
    QTest::newRow("the mark inside a line") << ByteOrderMark + QByteArray("47") + ByteOrderMark << QStringList{QStringLiteral("470Ω,黄,紫,茶,金,±5％,")};
    // Without the mark: a file that is not CP932 text but is UTF-8 text is
    // UTF-8, decided for the whole file, so «47Ω» is read as UTF-8 here.
    QTest::newRow("UTF-8 without the mark") << QStringLiteral("47Ω\r\n抵抗\r\n４７\r\n").toUtf8() << QStringList{QStringLiteral("470Ω,黄,紫,茶,金,±5％,"), NotRecognised("抵抗"), NotRecognised("４７")};
    QTest::newRow("UTF-8 only in the last line") << QStringLiteral("470\r\n47Ω\r\n抵抗").toUtf8() << QStringList{QStringLiteral("470Ω,黄,紫,茶,金,±5％,"), QStringLiteral("470Ω,黄,紫,茶,金,±5％,"), NotRecognised("抵抗")};
    QTest::newRow("UTF-8 in a long line") << QByteArray(100000, '4') + QStringLiteral("抵抗").toUtf8() << QStringList{NotRecognised(QString(100000, u'4') + QStringLiteral("抵抗"))};
    // Bytes that are text in both stay CP932: «47Ω» in UTF-8 is «47ﾎｩ».
    QTest::newRow("text in both stays CP932") << QStringLiteral("47Ω\r\n").toUtf8() << QStringList{QStringLiteral("4.7ＫΩ,黄,紫,赤,金,±5％,")};
    QTest::newRow("CP932 that is not UTF-8") << testing::Cp932(QStringLiteral("47Ω\r\n抵抗\r\n")) << QStringList{QStringLiteral("470Ω,黄,紫,茶,金,±5％,"), NotRecognised("抵抗")};
    // What input methods type for ～ and －: the code page's own characters.
    QTest::newRow("look-alikes") << ByteOrderMark + QStringLiteral("〜47−\r\n").toUtf8() << QStringList{NotRecognised(QStringLiteral("～47－"))};
    // clang-format on
  }
  void analysed() {
    QFETCH(QByteArray, content);
    QFETCH(QStringList, rows);
    const QString path = dir->filePath("values.txt");
    QVERIFY(WriteBytes(path, content));

    commands->AnalyseFile(path);

    QCOMPARE(platform->messages.size(), 1u); // the confirmation alone
    QCOMPARE(ReadBytes(path), FileOf(QStringList{Header} + rows));
    QCOMPARE(platform->opened.size(), 1u);
  }

  // Found while counting, before the confirmation: nothing is written.
  void refused_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("reason");
    // clang-format off
    QTest::newRow("bytes that are not UTF-8") << ByteOrderMark + "470\r\n\x82\xA0\r\n" << texts::NotUtf8Text;
    QTest::newRow("a NUL byte") << ByteOrderMark + QByteArray("4\0\xC3\xA9", 4) << texts::NotUtf8Text;
    QTest::newRow("a character that CP932 cannot hold") << ByteOrderMark + QStringLiteral("470\r\ncafé\r\n").toUtf8() << texts::NotWritable;
    QTest::newRow("neither CP932 nor UTF-8") << QByteArray("470\r\n\xe6\x8a\xb5\r\n\x82\r\n") << texts::NotCp932Text;
    QTest::newRow("UTF-8 without the mark that CP932 cannot hold") << QStringLiteral("470\r\n抵抗😀\r\n").toUtf8() << texts::NotWritable;
    // Cut at the ".", so the character never reaches the row.
    QTest::newRow("such a character after the point") << ByteOrderMark + QByteArray("abc.é") << QString();
    // clang-format on
  }
  void refused() {
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);
    const QString path = dir->filePath("values.txt");
    QVERIFY(WriteBytes(path, content));

    commands->AnalyseFile(path);

    if (reason.isEmpty()) {
      QCOMPARE(ReadBytes(path), FileOf({Header, NotRecognised("abc")}));
      return;
    }
    QCOMPARE(testing::ShownMessages(*platform), testing::OnlyMessage(CannotAnalyse(path, reason)));
    QCOMPARE(ReadBytes(path), content);
    QVERIFY(platform->opened.empty());
  }
};

QTEST_MAIN(TestUtf8Input)
#include "tst_utf8input.moc"
