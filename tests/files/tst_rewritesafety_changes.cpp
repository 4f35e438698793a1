#include "tst_rewritesafety.h"

#include "RewriteSafetyHelpers.h"
#include "support/ShownTexts.h"

#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// What another program does to the file meanwhile: swap it, change it,
// rewrite it too.

using namespace files;
using namespace testing;
using Command = TestRewriteSafety::Command;
using Swap = TestRewriteSafety::Swap;

void TestRewriteSafety::fileSwappedDuringConfirmation_data() {
  QTest::addColumn<Swap>("swap");
  QTest::addColumn<QString>("reason");
  QTest::newRow("link to another file") << Swap::LinkToOtherFile << texts::Replaced;
  QTest::newRow("another file") << Swap::OtherFile << texts::Replaced;
  QTest::newRow("pipe") << Swap::Pipe << texts::NotRegularFile;
}

// The file counted is the only file that may be written.
void TestRewriteSafety::fileSwappedDuringConfirmation() {
  QFETCH(Swap, swap);
  QFETCH(QString, reason);
  const QString path = pathOf("values.txt");
  const QString other = pathOf("other.txt");
  const QByteArray otherText = "1k\r\n2k2\r\n";
  QVERIFY(WriteBytes(path, Values));
  QVERIFY(WriteBytes(other, otherText));
  platform->onMessage = [&](const platform::RecordingPlatform::Message &) {
    QFile::remove(path);
    const QByteArray name = Encoded(path);
    if (swap == Swap::LinkToOtherFile)
      QCOMPARE(::symlink("other.txt", name.constData()), 0);
    else if (swap == Swap::OtherFile)
      QVERIFY(WriteBytes(path, Values)); // a new file, where the old one was
    else
      QCOMPARE(::mkfifo(name.constData(), 0644), 0);
  };

  runCommand(Command::Analyse, path);

  QCOMPARE(platform->messages.size(), 2u);
  QCOMPARE(platform->messages.back().text, texts::CannotAnalyse(path, reason));
  QCOMPARE(ReadBytes(other), otherText);
  if (swap == Swap::OtherFile)
    QCOMPARE(ReadBytes(path), Values);
  QCOMPARE(QFileInfo(path).isSymLink(), swap == Swap::LinkToOtherFile);
  QVERIFY(platform->opened.empty());
  QVERIFY(!commands->isBusy());
  QCOMPARE(FolderEntries(dir->path()), (QStringList{"other.txt", "values.txt"}));
}

void TestRewriteSafety::changedDuringRewrite_data() {
  QTest::addColumn<bool>("hardLinked"); // rewritten in place
  QTest::addColumn<Change>("change");
  QTest::newRow("lines appended, by rename") << false << Change::LinesAppended;
  QTest::newRow("lines appended, in place") << true << Change::LinesAppended;
  QTest::newRow("hard link made, by rename") << false << Change::LinkMade;
  QTest::newRow("hard link made, in place") << true << Change::LinkMade;
}

// Another program, which takes no lock, changes the file while its table is
// written: nothing is written, the file keeps what the other program did,
// and the user is told.
void TestRewriteSafety::changedDuringRewrite() {
  QFETCH(bool, hardLinked);
  QFETCH(Change, change);
  const QString path = pathOf("values.txt");
  QVERIFY(WriteBytes(path, Values));
  if (hardLinked)
    QCOMPARE(::link(Encoded(path).constData(), Encoded(pathOf("second.txt")).constData()), 0);
  // The other program opened the file before the analysis began.
  const int writer = ::open(Encoded(path).constData(), O_WRONLY | O_APPEND | O_CLOEXEC);
  QVERIFY(writer >= 0);
  const auto closeWriter = qScopeGuard([writer] { ::close(writer); });
  bool changed = false;
  platform->cancelProgress = [&](const platform::RecordingPlatform::ProgressShown &shown) {
    // Once the table holds every line the file had.
    if (shown.label != texts::Analysing || shown.values.back().done != 3 ||
        std::exchange(changed, true))
      return false;
    if (change == Change::LinesAppended)
      changed = ::write(writer, "4700\r\nxyz\r\n", 11) == 11;
    else
      changed = ::link(Encoded(path).constData(), Encoded(pathOf("third.txt")).constData()) == 0;
    return false;
  };

  runCommand(Command::Analyse, path);

  QVERIFY(changed);
  const QByteArray expected = change == Change::LinesAppended ? Values + "4700\r\nxyz\r\n" : Values;
  QCOMPARE(ReadBytes(path), expected);
  QCOMPARE(ReadBytes(pathOf(hardLinked ? "second.txt" : "values.txt")), expected);
  QCOMPARE(TextsOf(*platform),
           (QStringList{texts::Confirmation, texts::CannotAnalyse(path, texts::Changed)}));
  QVERIFY(platform->opened.empty());
  QStringList entries{"values.txt"};
  if (hardLinked)
    entries.prepend("second.txt");
  if (change == Change::LinkMade)
    entries.insert(entries.size() - 1, "third.txt");
  QCOMPARE(FolderEntries(dir->path()), entries);
  QCOMPARE(FolderEntries(temporaryFolder->path()), QStringList());
}

void TestRewriteSafety::oneRewriterAtATime_data() {
  QTest::addColumn<First>("first");
  QTest::addColumn<Second>("second");
  QTest::addColumn<bool>("throughLink"); // the second writer names the file's other name
  QTest::newRow("window, then ohmira-cli") << First::Window << Second::CliInPlace << false;
  QTest::newRow("window, then ohmira-cli on a hard link")
      << First::Window << Second::CliInPlace << true;
  QTest::newRow("window, then a second window on a hard link")
      << First::Window << Second::Window << true;
  QTest::newRow("window, then append") << First::Window << Second::Append << false;
  QTest::newRow("window program, then ohmira-cli on a hard link")
      << First::WindowProgram << Second::CliInPlace << true;
  QTest::newRow("window program, then a window") << First::WindowProgram << Second::Window << false;
  QTest::newRow("ohmira-cli, then ohmira-cli on a hard link")
      << First::CliProgram << Second::CliInPlace << true;
  QTest::newRow("ohmira-cli, then a window") << First::CliProgram << Second::Window << false;
  QTest::newRow("ohmira-cli, then save-as on a hard link")
      << First::CliProgram << Second::SaveAs << true;
}

// While one command rewrites a file, from its count to its last byte, a
// second one refuses at once, through any name, and writes nothing; the
// first one then ends as if alone.
void TestRewriteSafety::oneRewriterAtATime() {
  QFETCH(First, first);
  QFETCH(Second, second);
  QFETCH(bool, throughLink);
  const QString path = pathOf("values.txt");
  const QString link = pathOf("second.txt");
  QVERIFY(WriteBytes(path, Values));
  QCOMPARE(::link(Encoded(path).constData(), Encoded(link).constData()), 0);
  const QString target = throughLink ? link : path;

  bool secondRan = false;
  const auto runSecond = [&] {
    secondRan = true;
    QVERIFY(LockedByOther(path));
    platform::RecordingPlatform otherPlatform;
    model::BandState otherState = testing::StateOf4k7();
    FileCommands other(otherPlatform, otherState);
    QString refusal;
    switch (second) {
    case Second::Window:
      other.AnalyseFile(target);
      refusal = texts::CannotAnalyse(target, texts::Locked);
      break;
    case Second::CliInPlace: {
      const ProgramRun run = RunCli({"--lang", "en", "convert", "--in-place", target});
      QCOMPARE(run.exitCode, 1);
      QVERIFY2(run.err.contains("another program is writing to it"), run.err.constData());
      break;
    }
    case Second::SaveAs:
      otherPlatform.dialogAnswers.push_back(target);
      other.SaveResultAs();
      refusal = QStringLiteral("File_Save Error-%1").arg(EWOULDBLOCK);
      break;
    case Second::Append:
      otherPlatform.dialogAnswers.push_back(target);
      other.AppendResult();
      refusal = QStringLiteral("File_SaveAdd Error-%1").arg(EWOULDBLOCK);
      break;
    }
    if (!refusal.isEmpty())
      QCOMPARE(TextsOf(otherPlatform), QStringList{refusal});
    QVERIFY(otherPlatform.opened.empty());
    QCOMPARE(ReadBytes(path), Values);
  };

  switch (first) {
  case First::Window:
    platform->onMessage = [&](const platform::RecordingPlatform::Message &) {
      if (!secondRan)
        runSecond();
    };
    commands->AnalyseFile(path);
    QCOMPARE(TextsOf(*platform), QStringList{texts::Confirmation});
    break;
  case First::WindowProgram: {
    QProcess child;
    child.start(QStringLiteral(OHMIRA_REWRITE_CHILD), {path, "rewrite"});
    QVERIFY(child.waitForReadyRead(ProgramTimeoutMs));
    QCOMPARE(child.read(1), QByteArray("R"));
    runSecond();
    child.write("G");
    QVERIFY(child.waitForFinished(ProgramTimeoutMs));
    QCOMPARE(child.exitCode(), 4); // it opened the table
    break;
  }
  case First::CliProgram: {
    // Its table of standard input replaces the file once standard input
    // ends; it takes the file once the first lines came.
    QProcess cli;
    cli.start(QStringLiteral(OHMIRA_CLI_PATH), {"convert", "-", "-o", path});
    QVERIFY(cli.waitForStarted(ProgramTimeoutMs));
    cli.write(Values);
    QTRY_VERIFY_WITH_TIMEOUT(LockedByOther(path), ProgramTimeoutMs);
    runSecond();
    cli.closeWriteChannel();
    QVERIFY(cli.waitForFinished(ProgramTimeoutMs));
    QCOMPARE(cli.exitCode(), 0);
    break;
  }
  }
  QVERIFY(secondRan);
  QCOMPARE(ReadBytes(path), FileOf(ValueRows));
  // A replace by ohmira-cli -o splits hard links, as a new file does.
  if (first != First::CliProgram)
    QCOMPARE(ReadBytes(link), FileOf(ValueRows));
  QCOMPARE(FolderEntries(dir->path()), (QStringList{"second.txt", "values.txt"}));
  QCOMPARE(FolderEntries(temporaryFolder->path()), QStringList());
}
