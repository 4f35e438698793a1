// What the next start makes of a journal whose rewrite in place was ended at
// any byte: the file is the old text overwritten in part by the new one, or
// all of the new one, cut or not yet, perhaps with lines another program
// appended; anything else is no file of the journal's.

#include "support/StateFolder.h"
#include "textfiles/JournalRecovery.h"
#include "textfiles/RewriteJournal.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <unistd.h>

using textfiles::RecoveryOutcome;

namespace {

constexpr qint64 KiB = 1024;

// Lines of one kind, `size` bytes of them: old and new texts that differ
// from their first byte.
QByteArray TextOf(char kind, qint64 size) {
  return QByteArray(QByteArray(1, kind) + "0123456789\r\n").repeated(size / 13 + 1).left(size);
}

bool WriteAt(int fd, const QByteArray &bytes, qint64 offset) {
  return ::pwrite(fd, bytes.constData(), size_t(bytes.size()), offset) == bytes.size();
}

} // namespace

class TestJournalRecovery : public QObject {
  Q_OBJECT

private slots:
  void recovery_data() {
    QTest::addColumn<qint64>("oldSize");
    QTest::addColumn<qint64>("newSize");
    QTest::addColumn<qint64>("written");  // bytes of the new text written over the old
    QTest::addColumn<bool>("cut");        // the file cut to the new text's size
    QTest::addColumn<qint64>("appended"); // bytes another program appended then
    QTest::addColumn<qint64>("spoiled");  // an offset changed by someone else, or -1
    QTest::addColumn<bool>("restored");
    const qint64 small = 600 * KiB;
    const qint64 large = 1000 * KiB;
    // clang-format off
    QTest::newRow("longer new text, nothing written yet") << small << large << 0LL << false << 0LL << -1LL << true;
    QTest::newRow("longer new text, half written") << small << large << 300 * KiB << false << 0LL << -1LL << true;
    QTest::newRow("longer new text, half written, lines appended") << small << large << 300 * KiB << false << 5000LL << -1LL << true;
    QTest::newRow("longer new text, past the old end") << small << large << 700 * KiB << false << 0LL << -1LL << true;
    QTest::newRow("longer new text, all written") << small << large << large << false << 0LL << -1LL << true;
    QTest::newRow("shorter new text, half written") << large << small << 300 * KiB << false << 0LL << -1LL << true;
    QTest::newRow("shorter new text, half written, lines appended") << large << small << 300 * KiB << false << 5000LL << -1LL << true;
    QTest::newRow("shorter new text, all written, not cut") << large << small << small << false << 0LL << -1LL << true;
    QTest::newRow("shorter new text, all written and cut") << large << small << small << true << 0LL << -1LL << true;
    QTest::newRow("shorter new text, cut, lines appended") << large << small << small << true << 5000LL << -1LL << true;
    QTest::newRow("shorter new text, cut, more appended than it was cut by") << large << small << small << true << 500 * KiB << -1LL << true;
    QTest::newRow("a byte of the old part changed") << large << small << 300 * KiB << false << 0LL << 800 * KiB << false;
    QTest::newRow("a byte of the new part changed") << large << small << 600 * KiB << false << 0LL << 10 * KiB << false;
    QTest::newRow("cut, but not all written") << large << small << 300 * KiB << true << 0LL << -1LL << false;
    // clang-format on
  }

  void recovery() {
    QFETCH(qint64, oldSize);
    QFETCH(qint64, newSize);
    QFETCH(qint64, written);
    QFETCH(bool, cut);
    QFETCH(qint64, appended);
    QFETCH(qint64, spoiled);
    QFETCH(bool, restored);
    const testing::PrivateStateFolder stateFolder;
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("values.txt"));
    const QByteArray oldText = TextOf('o', oldSize);
    const QByteArray newText = TextOf('n', newSize);
    const QByteArray appendedText = TextOf('a', appended);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite) && file.write(oldText) == oldSize && file.flush());
    const int target = file.handle();
    QFile newFile(folder.filePath(QStringLiteral("new.txt")));
    QVERIFY(newFile.open(QIODevice::ReadWrite) && newFile.write(newText) == newSize &&
            newFile.flush());
    {
      // Left behind, unlocked, as by a killed program.
      textfiles::RewriteJournal journal;
      QCOMPARE(journal.create(target, QFile::encodeName(path), newFile.handle()), 0);
    }
    QVERIFY(WriteAt(target, newText.left(written), 0));
    if (cut)
      QCOMPARE(::ftruncate(target, newSize), 0);
    QVERIFY(WriteAt(target, appendedText, file.size()));
    if (spoiled >= 0)
      QVERIFY(WriteAt(target, "!", spoiled));
    file.close();
    QFile reading(path);
    QVERIFY(reading.open(QIODevice::ReadOnly));
    const QByteArray left = reading.readAll();
    reading.close();

    const QList<RecoveryOutcome> outcomes = textfiles::RecoverInterruptedRewrites();

    QCOMPARE(outcomes.size(), 1);
    QVERIFY(reading.open(QIODevice::ReadOnly));
    if (restored) {
      QCOMPARE(outcomes.front().kind, RecoveryOutcome::Kind::Restored);
      QCOMPARE(outcomes.front().appendedKept, appended);
      QVERIFY(reading.readAll() == oldText + appendedText);
      QCOMPARE(stateFolder.journalNames(), QStringList());
    } else {
      QCOMPARE(outcomes.front().kind, RecoveryOutcome::Kind::NotItsFile);
      QVERIFY(reading.readAll() == left);
      QCOMPARE(stateFolder.journalNames().size(), 1);
    }
  }
};

QTEST_GUILESS_MAIN(TestJournalRecovery)
#include "tst_journalrecovery.moc"
