#include "tst_rewritesafety.h"

#include "ChildProcess.h"
#include "RewriteSafetyHelpers.h"
#include "support/ShownTexts.h"

#include <QFile>
#include <QTest>

#include <unistd.h>

// Files that are no files, and files that may not grow.

using namespace testing;

void TestRewriteSafety::pseudoFileRefused_data() {
  QTest::addColumn<bool>("window"); // else ohmira-cli --in-place
  QTest::addColumn<QString>("path");
  for (const bool window : {true, false})
    for (const char *path : {"/proc/self/status", "/proc/self/comm", "/sys/kernel/profiling"})
      QTest::addRow("%s, %s", window ? "window" : "ohmira-cli", path)
          << window << QString::fromLatin1(path);
}

// A file of the kernel's looks like a regular file, but is none: refused
// before anything is copied, with nothing kept anywhere, as root too.
void TestRewriteSafety::pseudoFileRefused() {
  QFETCH(bool, window);
  QFETCH(QString, path);
  if (!QFile::exists(path))
    QSKIP("no such file here");
  const QByteArray before = path.contains(u"comm") ? QByteArray() : ReadBytes(path);
  if (window) {
    commands->AnalyseFile(path);
    QCOMPARE(TextsOf(*platform), QStringList{texts::CannotAnalyse(path, texts::NotRegularFile)});
  } else {
    const ProgramRun run = RunCli({"--lang", "en", "convert", "--in-place", path});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains("it is not a regular file"), run.err.constData());
    QVERIFY2(!run.err.contains("kept"), run.err.constData());
  }
  if (!before.isEmpty() && !path.contains(u"self"))
    QCOMPARE(ReadBytes(path), before);
  QCOMPARE(FolderEntries(temporaryFolder->path()), QStringList());
  QVERIFY(!QFile::exists(stateFolder->journals()));
}

void TestRewriteSafety::fileSizeLimit_data() {
  QTest::addColumn<bool>("append"); // else: an analysis in place
  QTest::newRow("append stops mid-row") << true;
  QTest::newRow("analysis in place") << false;
}

// Past the limit a write fails as on a full disk, and the program lives.
void TestRewriteSafety::fileSizeLimit() {
  QFETCH(bool, append);
  const QString path = pathOf("values.txt");
  QByteArray content;
  for (int i = 0; i < 2000; ++i)
    content += "4700\r\n";
  QVERIFY(WriteBytes(path, append ? SavedResult() : content));
  if (!append)
    QCOMPARE(::link(Encoded(path).constData(), Encoded(pathOf("second.txt")).constData()), 0);
  const QByteArray before = ReadBytes(path);
  const QString failure =
      append
          ? QStringLiteral("File_SaveAdd Error-27")
          : texts::CannotAnalyse(path, QStringLiteral("ファイルが大きすぎます (エラー番号 27)。"));

  // Room for part of one more row, or for the table's first rows.
  const int result = testing::RunWithFileSizeLimit(rlim_t(before.size() + 10), [&] {
    if (append) {
      platform->dialogAnswers.push_back(path);
      commands->AppendResult();
    } else {
      commands->AnalyseFile(path);
    }
    if (platform->messages.empty() || platform->messages.back().text != failure)
      return 1;
    return platform->opened.empty() && statusTexts.isEmpty() ? 0 : 2;
  });

  QCOMPARE(result, 0);
  QCOMPARE(ReadBytes(path), before);
  if (!append)
    QCOMPARE(ReadBytes(pathOf("second.txt")), before);
  const QStringList entries =
      append ? QStringList{"values.txt"} : QStringList{"second.txt", "values.txt"};
  QCOMPARE(FolderEntries(dir->path()), entries);
  QCOMPARE(FolderEntries(temporaryFolder->path()), QStringList());
}
