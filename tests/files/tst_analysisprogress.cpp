#include "FileTestHelpers.h"

#include "files/FileCommands.h"
#include "support/RecordingPlatform.h"
#include "support/ShownTexts.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QWidget>

#include <memory>

using platform::MessageButtons;
using platform::RecordingPlatform;
using testing::ReadBytes;
using testing::WriteBytes;

namespace {

const QString CountingLabel = QStringLiteral("ファイルを読み込んでいます…");

QByteArray ValueLines(int count) {
  return testing::Cp932(QStringLiteral("４７００\r\n4700\r\n")).repeated(count / 2);
}

// A report that takes longer than the interval between reports, like a
// window busy repainting: the next report is due at the next look at the
// clock, however fast the machine analyses.
bool SlowReport() {
  QThread::msleep(15);
  return false;
}

} // namespace

// The file analysis shows its progress through the platform, and a cancel
// stops it with the file as it was, no message and nothing opened.
class TestAnalysisProgress : public QObject {
  Q_OBJECT

  std::unique_ptr<QTemporaryDir> dir;
  std::unique_ptr<QWidget> window;
  std::unique_ptr<RecordingPlatform> platform;
  model::BandState state;
  std::unique_ptr<files::FileCommands> commands;

  QStringList folderEntries() const { return testing::FolderEntries(dir->path()); }
  void verifyUntouched(const QString &path, const QByteArray &content) {
    QCOMPARE(ReadBytes(path), content);
    QCOMPARE(folderEntries(), QStringList{QFileInfo(path).fileName()});
    QVERIFY(platform->opened.empty());
    QCOMPARE(commands->CurrentFilePath(), path);
    QVERIFY(!commands->isBusy());
  }

private slots:
  void init() {
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    window = std::make_unique<QWidget>();
    platform = std::make_unique<RecordingPlatform>();
    model::InitialiseBands(state);
    commands = std::make_unique<files::FileCommands>(*platform, state);
    commands->setOwnerWindow(window.get());
  }

  void progressOfACompleteRun() {
    constexpr int LineCount = 200000;
    const QString path = dir->filePath("values.txt");
    QVERIFY(WriteBytes(path, ValueLines(LineCount)));
    // Only the first report of each stage is slow.
    platform->cancelProgress = [](const RecordingPlatform::ProgressShown &shown) {
      return shown.values.size() == 1 && SlowReport();
    };

    commands->AnalyseFile(path);

    QCOMPARE(platform->opened.size(), 1u);
    QCOMPARE(platform->progress.size(), 2u);
    const RecordingPlatform::ProgressShown &counting = platform->progress[0];
    const RecordingPlatform::ProgressShown &analysing = platform->progress[1];
    QCOMPARE(counting.label, CountingLabel);
    QCOMPARE(analysing.label, texts::Analysing);
    for (const RecordingPlatform::ProgressShown *shown : {&counting, &analysing}) {
      QCOMPARE(shown->owner, window.get());
      QVERIFY(shown->finished);
      QVERIFY(!shown->cancelled);
      QVERIFY(!shown->values.empty());
      QCOMPARE(shown->values.front().done, 0);
      QVERIFY(shown->values.size() >= 2);
      // Now and then, never for every line.
      QVERIFY2(shown->values.size() < LineCount / 1000,
               qPrintable(QString::number(shown->values.size())));
      for (std::size_t i = 1; i < shown->values.size(); ++i)
        QVERIFY(shown->values[i].done > shown->values[i - 1].done);
    }
    // The count does not know the total yet; the rewrite knows it from the count.
    for (const RecordingPlatform::ProgressValue &value : counting.values)
      QCOMPARE(value.total, 0);
    for (const RecordingPlatform::ProgressValue &value : analysing.values) {
      QCOMPARE(value.total, LineCount);
      QVERIFY(value.done <= LineCount);
    }
  }

  // Cancel at the first report of the count or of the rewrite, or in the
  // middle of the rewrite, when part of the rows have been written.
  void cancel_data() {
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("report");
    QTest::addColumn<int>("messages");
    QTest::newRow("while counting") << CountingLabel << 1 << 0;
    QTest::newRow("at the start of the rewrite") << texts::Analysing << 1 << 1;
    QTest::newRow("in the middle of the rewrite") << texts::Analysing << 2 << 1;
  }
  void cancel() {
    QFETCH(QString, label);
    QFETCH(int, report);
    QFETCH(int, messages);
    const QString path = dir->filePath("values.txt");
    const QByteArray content = ValueLines(20000);
    QVERIFY(WriteBytes(path, content));
    platform->cancelProgress = [&](const RecordingPlatform::ProgressShown &shown) {
      return shown.label == label && (int(shown.values.size()) == report || SlowReport());
    };

    commands->AnalyseFile(path);

    verifyUntouched(path, content);
    // Only the confirmation, once the count is done: a cancel needs no message.
    QCOMPARE(int(platform->messages.size()), messages);
    if (messages == 1)
      QCOMPARE(platform->messages.front().buttons, MessageButtons::OkCancel);
    QVERIFY(platform->progress.back().cancelled);
    QCOMPARE(platform->progress.back().label, label);
    QVERIFY(platform->progress.back().finished);
    if (report > 1)
      QVERIFY(platform->progress.back().values.back().done > 0);

    // Nothing is left over: the next run goes through.
    platform->cancelProgress = nullptr;
    commands->AnalyseFile(path);
    QCOMPARE(platform->opened.size(), 1u);
  }

  // Closing the window while the count lets events run ends the analysis
  // before the question: nothing asked, nothing written, nothing opened.
  void cancelRequestedDuringTheCount_data() {
    QTest::addColumn<int>("lines");
    QTest::newRow("short file") << 2;
    QTest::newRow("long file") << 400000;
  }
  void cancelRequestedDuringTheCount() {
    QFETCH(int, lines);
    const QString path = dir->filePath("values.txt");
    const QByteArray content = ValueLines(lines);
    QVERIFY(WriteBytes(path, content));
    platform->onProcessEvents = [this] { commands->cancelAnalysis(); };
    commands->AnalyseFile(path);
    QVERIFY(platform->messages.empty());
    verifyUntouched(path, content);

    // The next analysis is not cancelled by the earlier request.
    platform->onProcessEvents = nullptr;
    platform->messageAnswers.push_back(platform::MessageAnswer::Ok);
    commands->AnalyseFile(path);
    QCOMPARE(platform->opened.size(), std::size_t{1});
  }

  void cancelRequestWhileIdleIsForgotten() {
    const QString path = dir->filePath("values.txt");
    QVERIFY(WriteBytes(path, ValueLines(2)));
    commands->cancelAnalysis();
    platform->messageAnswers.push_back(platform::MessageAnswer::Ok);
    commands->AnalyseFile(path);
    QCOMPARE(platform->opened.size(), std::size_t{1});
  }
};

QTEST_MAIN(TestAnalysisProgress)
#include "tst_analysisprogress.moc"
