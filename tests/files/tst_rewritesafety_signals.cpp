#include "tst_rewritesafety.h"

#include "FileTestHelpers.h"
#include "RewriteSafetyHelpers.h"
#include "files/RewriteRecovery.h"
#include "support/ShownTexts.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

void TestRewriteSafety::endedMidway_data() {
  QTest::addColumn<QString>("stage");
  QTest::addColumn<int>("signalNumber");
  QTest::addColumn<bool>("hardLinked"); // rewritten in place
  QTest::newRow("SIGTERM while rewriting") << "rewrite" << SIGTERM << false;
  QTest::newRow("SIGHUP while rewriting") << "rewrite" << SIGHUP << false;
  QTest::newRow("SIGINT while rewriting") << "rewrite" << SIGINT << false;
  QTest::newRow("SIGTERM while rewriting in place") << "rewrite" << SIGTERM << true;
  QTest::newRow("SIGTERM while counting") << "count" << SIGTERM << false;
  QTest::newRow("SIGTERM at the confirmation") << "confirm" << SIGTERM << false;
  QTest::newRow("SIGKILL while rewriting") << "rewrite" << SIGKILL << false;
  QTest::newRow("SIGKILL while rewriting in place") << "rewrite" << SIGKILL << true;
}

// A program ended by the session ends as a cancel would: the file as it
// was, nothing beside it or in the temporary folder; a killed one leaves
// nothing either.
void TestRewriteSafety::endedMidway() {
  QFETCH(QString, stage);
  QFETCH(int, signalNumber);
  QFETCH(bool, hardLinked);
  const QString path = pathOf("values.txt");
  QByteArray content;
  for (int i = 0; i < 50000; ++i)
    content += "470\r\n4.7\r\nabc\r\n";
  QVERIFY(testing::WriteBytes(path, content));
  const QString second = pathOf("second.txt");
  if (hardLinked)
    QCOMPARE(::link(QFile::encodeName(path).constData(), QFile::encodeName(second).constData()), 0);
  const QStringList entriesBefore = FolderEntries(dir->path());

  QProcess child;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("TMPDIR"), temporaryFolder->path());
  child.setProcessEnvironment(environment);
  child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  child.start(QStringLiteral(OHMIRA_REWRITE_CHILD), {path, stage});
  QVERIFY(child.waitForStarted(ChildTimeoutMs));
  // The child says when it reached the stage and waits there.
  QVERIFY(child.waitForReadyRead(ChildTimeoutMs));
  QCOMPARE(child.read(1), QByteArray("R"));
  QCOMPARE(::kill(pid_t(child.processId()), signalNumber), 0);
  if (signalNumber != SIGKILL) {
    // The signal was handled before the child can read this.
    child.write("G");
    QVERIFY(child.waitForBytesWritten(ChildTimeoutMs));
  }
  QVERIFY(child.waitForFinished(ChildTimeoutMs));

  if (signalNumber == SIGKILL) {
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);
  } else {
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 128 + signalNumber);
  }
  QCOMPARE(testing::ReadBytes(path), content);
  if (hardLinked)
    QCOMPARE(testing::ReadBytes(second), content);
  QCOMPARE(FolderEntries(dir->path()), entriesBefore);
  QCOMPARE(FolderEntries(temporaryFolder->path()), QStringList());
}

void TestRewriteSafety::killedDuringOverwrite_data() {
  QTest::addColumn<QString>("stage");
  QTest::addColumn<bool>("restored"); // the old text was written back at the next start
  // Who starts next: the window's start-up step, the window itself, or ohmira-cli.
  QTest::addColumn<QString>("start");
  for (const char *start : {"window start-up", "window program", "ohmira-cli"}) {
    QTest::addRow("journal half written, %s", start) << "journal-writing" << false << start;
    QTest::addRow("journal complete, its folder not synced, %s", start)
        << "journal-written" << true << start;
    QTest::addRow("file half overwritten, %s", start) << "overwriting" << true << start;
    QTest::addRow("file overwritten, journal not removed, %s", start)
        << "overwritten" << true << start;
  }
}

// A rewrite in place killed at any moment of the overwrite: the next start
// puts the old text back from the journal, says so once, and removes the
// journal; a journal not yet complete is removed, its file never touched.
void TestRewriteSafety::killedDuringOverwrite() {
  QFETCH(QString, stage);
  QFETCH(bool, restored);
  QFETCH(QString, start);
  const bool byCli = start == u"ohmira-cli";
  const QString path = pathOf("values.txt");
  const QString second = pathOf("second.txt");
  const QByteArray content = testing::ManyValues();
  QProcess child;
  QVERIFY(startRewriteWaitingAt(child, stage));
  const QStringList entriesBefore = FolderEntries(dir->path());
  if (stage == u"overwriting")
    QVERIFY(testing::ReadBytes(path) != content); // a mix of old and new
  QCOMPARE(::kill(pid_t(child.processId()), SIGKILL), 0);
  QVERIFY(child.waitForFinished(ChildTimeoutMs));
  QCOMPARE(child.exitStatus(), QProcess::CrashExit);
  QCOMPARE(stateFolder->journalNames().size(), 1);

  QString told;
  if (byCli) {
    QProcess cli; // any command that writes a file looks first
    cli.start(QStringLiteral(OHMIRA_CLI_PATH), {"convert", "-", "-o", pathOf("other.csv")});
    cli.closeWriteChannel();
    QVERIFY(cli.waitForFinished(ChildTimeoutMs));
    QCOMPARE(cli.exitCode(), 0);
    told = QString::fromUtf8(cli.readAllStandardError());
    QVERIFY(QFile::remove(pathOf("other.csv")));
  } else if (start == u"window program") {
    // Its message waits over the window; the file is back before it shows.
    // Qt makes its runtime folder in a temporary folder: not in the one looked at.
    QProcess window;
    const QTemporaryDir scratch;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TMPDIR"), scratch.path());
    window.setProcessEnvironment(environment);
    window.start(QStringLiteral(OHMIRA_WINDOW_PATH), {});
    QVERIFY(window.waitForStarted(ChildTimeoutMs));
    QTRY_VERIFY_WITH_TIMEOUT(stateFolder->journalNames().isEmpty(), ChildTimeoutMs);
    window.terminate();
    QVERIFY(window.waitForFinished(ChildTimeoutMs));
  } else {
    told = files::RecoverInterruptedRewrites();
  }

  QCOMPARE(testing::ReadBytes(path), content);
  QCOMPARE(testing::ReadBytes(second), content);
  const QString message = texts::Restored(path);
  if (!restored || start == u"window program")
    QCOMPARE(told, QString());
  else if (byCli)
    QCOMPARE(told, QStringLiteral("ohmira-cli: ") +
                       QString(message)
                           .replace(QStringLiteral("。\r\n"), QStringLiteral("。"))
                           .replace(QStringLiteral("\r\n"), QStringLiteral(" ")) +
                       u'\n');
  else
    QCOMPARE(told, message);
  QCOMPARE(stateFolder->journalNames(), QStringList());
  QCOMPARE(FolderEntries(dir->path()), entriesBefore);
  QCOMPARE(FolderEntries(temporaryFolder->path()), QStringList());
  // Told once: the next start has nothing to say.
  QCOMPARE(files::RecoverInterruptedRewrites(), QString());
}

void TestRewriteSafety::startDuringRewriteLeavesItAlone_data() {
  QTest::addColumn<QString>("stage");
  QTest::newRow("journal being written") << "journal-writing";
  QTest::newRow("journal complete") << "journal-written";
  QTest::newRow("file half overwritten") << "overwriting";
  QTest::newRow("file overwritten, journal not yet removed") << "overwritten";
}

// A second start while a rewrite in place runs (its journal there, whole or
// not, its file perhaps half new) leaves both alone: the journal is the
// running rewrite's, which then ends as if alone.
void TestRewriteSafety::startDuringRewriteLeavesItAlone() {
  QFETCH(QString, stage);
  QProcess child;
  QVERIFY(startRewriteWaitingAt(child, stage));
  const QString path = pathOf("values.txt");
  const QByteArray now = testing::ReadBytes(path);
  const QStringList journals = FolderEntries(stateFolder->journals());

  QCOMPARE(files::RecoverInterruptedRewrites(), QString());
  QCOMPARE(testing::ReadBytes(path), now);
  QCOMPARE(FolderEntries(stateFolder->journals()), journals);

  child.write("G");
  QVERIFY(child.waitForFinished(ChildTimeoutMs));
  QCOMPARE(child.exitCode(), 4); // it opened its table
  QVERIFY(testing::ReadBytes(path).startsWith(testing::Cp932(texts::ResultHeader)));
  QCOMPARE(FolderEntries(stateFolder->journals()), QStringList());
}

void TestRewriteSafety::journalOfAFileSinceReplaced_data() {
  QTest::addColumn<bool>("sameFile"); // written over, else a new file under the name
  QTest::newRow("a new file under the name") << false;
  QTest::newRow("the same file, written over by another program") << true;
}

// A rewrite in place killed midway, whose name leads to another file by the
// next start (the user saved a new one there), or whose file holds what
// another program wrote since: the journal's old text would undo that, so
// the file is left alone, the journal stays, and the user is told of both.
void TestRewriteSafety::journalOfAFileSinceReplaced() {
  QFETCH(bool, sameFile);
  // The second name keeps the old file, so a new one cannot take its number.
  QVERIFY(killRewriteAt(QStringLiteral("overwriting")));
  const QString path = pathOf("values.txt");
  if (!sameFile)
    QVERIFY(QFile::remove(path));
  const QByteArray newer = "1000\r\n";
  QVERIFY(testing::WriteBytes(path, newer));
  if (sameFile)
    QCOMPARE(testing::ReadBytes(pathOf("second.txt")), newer);
  const QStringList journals = stateFolder->journalNames();
  QCOMPARE(journals.size(), 1);
  const QString journal = QDir(stateFolder->journals()).filePath(journals.first());

  QCOMPARE(files::RecoverInterruptedRewrites(), texts::NotItsFile(path, journal));
  QCOMPARE(testing::ReadBytes(path), newer);
  QCOMPARE(stateFolder->journalNames(), journals);
  QVERIFY(QFile::remove(journal));
}

bool TestRewriteSafety::startRewriteWaitingAt(QProcess &child, const QString &stage) {
  const QString path = pathOf("values.txt");
  if (!testing::WriteBytes(path, testing::ManyValues()) ||
      ::link(QFile::encodeName(path).constData(),
             QFile::encodeName(pathOf("second.txt")).constData()) != 0)
    return false;
  child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  child.start(QStringLiteral(OHMIRA_REWRITE_CHILD), {path, stage});
  return child.waitForReadyRead(ChildTimeoutMs) && child.read(1) == "R";
}

bool TestRewriteSafety::killRewriteAt(const QString &stage) {
  QProcess child;
  return startRewriteWaitingAt(child, stage) && ::kill(pid_t(child.processId()), SIGKILL) == 0 &&
         child.waitForFinished(ChildTimeoutMs);
}
