#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

QString inodeOf(const QString &path) {
  struct stat status;
  if (::stat(QFile::encodeName(path).constData(), &status) != 0)
    return QStringLiteral("<none>");
  return QString::number(status.st_ino);
}

} // namespace

// What a power cut would find: a rewritten file's new contents reach the disk
// before its name points at them, and the folder's new entry after, so that
// the name leads to the old contents or to the whole new ones.
class TestCliSync : public QObject {
  Q_OBJECT

private slots:
  void replaceSyncsBeforeTheNameMoves_data() {
    QTest::addColumn<QStringList>("arguments"); // FILE stands for the target
    QTest::newRow("convert --in-place") << QStringList{"convert", "--in-place", "FILE"};
    QTest::newRow("convert -o over a file")
        << QStringList{"convert", "--encoding", "utf-8", "-o", "FILE", "INPUT"};
  }
  void replaceSyncsBeforeTheNameMoves() {
    QFETCH(QStringList, arguments);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString target = folder.filePath(QStringLiteral("values.txt"));
    const QString input = folder.filePath(QStringLiteral("input.txt"));
    const QString log = folder.filePath(QStringLiteral("sync.log"));
    for (const QString &path : {target, input}) {
      QFile file(path);
      QVERIFY(file.open(QIODevice::WriteOnly));
      QCOMPARE(file.write("470\r\n4700\r\n"), 11);
    }
    arguments.replaceInStrings(QStringLiteral("INPUT"), input);
    arguments.replaceInStrings(QStringLiteral("FILE"), target);
    const QString before = inodeOf(target);

    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(OHMIRA_SYNC_RECORDER_PATH));
    environment.insert(QStringLiteral("OHMIRA_SYNC_LOG"), log);
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(OHMIRA_CLI_PATH), arguments);
    QVERIFY(process.waitForFinished(60000));
    QVERIFY2(process.exitCode() == 0, process.readAllStandardError().constData());

    const QString after = inodeOf(target);
    QVERIFY(after != before); // a new file took the name
    QFile file(log);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    const qsizetype moved = lines.indexOf(QStringLiteral("rename ") + target);
    QVERIFY2(moved >= 0, qPrintable(lines.join(u'\n')));
    QVERIFY2(lines.first(moved).contains(QStringLiteral("fsync ") + after),
             qPrintable(lines.join(u'\n')));
    QVERIFY2(lines.sliced(moved).contains(QStringLiteral("fsync ") + inodeOf(folder.path())),
             qPrintable(lines.join(u'\n')));
  }
};

QTEST_GUILESS_MAIN(TestCliSync)
#include "tst_clisync.moc"
