// The window while a file analysis runs: everything but the file commands
// goes on working, and what the user does meanwhile never reaches the file,
// whose rows come from its own lines.

// Mouse events through the window system, which applies modality as a
// real click meets it; keys are sent to the window for the same reason.
#define QTEST_QPA_MOUSE_HANDLING

#include "../UiTestHelpers.h"

#include "platform/widgets/QtProgress.h"
#include "support/ShownTexts.h"
#include "ui/about/AboutWindow.h"
#include "ui/common/ColourButton.h"

#include <QAction>
#include <QComboBox>
#include <QDropEvent>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QProgressDialog>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QThread>

using platform::Progress;
using platform::RecordingPlatform;

namespace {

// The recorded progress, shown also as the desktop's dialog from its first
// report on.
class ShownProgress : public Progress {
public:
  // Takes over the recorded progress and builds the desktop's one beside it for the same owner and
  // label, so both live and end together.
  ShownProgress(std::unique_ptr<Progress> recorded, QWidget *owner, const QString &label)
      : recorded_(std::move(recorded)), shown_(owner, label, 0) {}
  // The dialog gets the report before the recorder does, so it is already up to date when the
  // recorder learns of it.
  void setValue(qint64 done, qint64 total) override {
    shown_.setValue(done, total);
    recorded_->setValue(done, total);
  }
  // Either side can cancel. The recorder is asked first, and the dialog only if the recorder has
  // not cancelled.
  bool wasCancelled() const override { return recorded_->wasCancelled() || shown_.wasCancelled(); }

private:
  std::unique_ptr<Progress> recorded_;
  platform::QtProgress shown_;
};

// Records everything as its base does and adds the real dialog on request. The flag is read when a
// progress starts, so a test must set it before it triggers the analysis.
class ShowingPlatform : public RecordingPlatform {
public:
  bool showDialog = false;
  std::unique_ptr<Progress> startProgress(QWidget *owner, const QString &label) override {
    // The base is called in both cases, so the recorded labels and values are there whether or not
    // a dialog is shown.
    std::unique_ptr<Progress> recorded = RecordingPlatform::startProgress(owner, label);
    if (!showDialog)
      return recorded;
    return std::make_unique<ShownProgress>(std::move(recorded), owner, label);
  }
};

using Fixture = testing::BasicMainWindowFixture<ShowingPlatform>;

// Visibility counts as well as type, since a progress dialog can exist before it is shown.
bool ProgressDialogShown() {
  for (QWidget *top : QApplication::topLevelWidgets())
    if (qobject_cast<QProgressDialog *>(top) && top->isVisible())
      return true;
  return false;
}

// The keys go to the native window, which passes them to the widget with the focus; the focus must
// therefore be set first, and the window must have been shown to have a handle.
void TypeIntoWindow(QWidget *target, std::initializer_list<Qt::Key> keys) {
  target->setFocus();
  for (Qt::Key key : keys)
    QTest::keyClick(target->window()->windowHandle(), key);
}

// Large enough for the analysis to report more than once per stage with lines still to do; the
// test requires the action to fall strictly between 0 and this count.
constexpr int LineCount = 20000;

// Encodes the line once and repeats the bytes with their CR LF. It builds the input files and the
// expected results alike.
QByteArray Cp932Lines(const QString &line, int count) {
  QStringEncoder encoder("CP932");
  return (encoder.encode(line) + "\r\n").repeated(count);
}

// The marker keeps a file that cannot be opened from looking like an empty one in a comparison.
QByteArray ReadAll(const QString &path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

} // namespace

// The user's actions run from inside the progress callback, in the middle of the analysis. The
// checks come after the triggering call has returned, when the file is already rewritten.
class TestWindowDuringAnalysis : public QObject {
  Q_OBJECT

  std::unique_ptr<Fixture> fixture;
  // Unlike the fixture it lasts for the whole test class, so the cases write the same values.txt
  // again and again.
  QTemporaryDir folder;

  // A chosen cell is the one that is not sunk.
  bool released(int band, int colour) const { return !fixture->cell(band, colour)->isSunk(); }
  QAction *item(const QString &name) const {
    return fixture->window.fileMenu()->findChild<QAction *>(name);
  }

  // What the user does in the middle of the analysis, as the window gets it.
  // Returns whether the file items of the menu were enabled, for "menu".
  bool act(const QString &action) {
    // The texts must match those in the data rows exactly, since an unmatched one does nothing and
    // returns false.
    if (action == u"click a cell") {
      QTest::mouseClick(fixture->find(QStringLiteral("Check1_4")), Qt::LeftButton);
    } else if (action == u"type a value and Enter") {
      auto *box = fixture->find<QLineEdit>(QStringLiteral("Text1_0"));
      // Selecting the old value makes the first digit replace it instead of adding to it.
      box->selectAll();
      TypeIntoWindow(box, {Qt::Key_4, Qt::Key_Period, Qt::Key_7, Qt::Key_Return});
    } else if (action == u"key command on a cell") {
      TypeIntoWindow(fixture->find(QStringLiteral("Check2_0")), {Qt::Key_F4});
    } else if (action == u"About from the menu") {
      QWidget *label = fixture->find(QStringLiteral("Label1_4"));
      // The press alone opens the menu. The release is sent last, so that no button stays down for
      // the next case.
      QTest::mousePress(label, Qt::RightButton);
      QMenu *menu = fixture->window.fileMenu();
      const bool fileItemsEnabled =
          menu->isVisible() && (item("mnuOpen")->isEnabled() || item("mnuSave")->isEnabled() ||
                                item("mnuSaveAdd")->isEnabled());
      QTest::keyClick(menu, Qt::Key_V);
      QTest::mouseRelease(label, Qt::RightButton);
      return fileItemsEnabled;
    }
    return false;
  }

private slots:
  void init() { fixture = std::make_unique<Fixture>(); }
  void cleanup() { fixture.reset(); }

  void windowWorksWhileTheFileIsAnalysed_data() {
    QTest::addColumn<QString>("stage");
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("dialog"); // the desktop's progress dialog is up
    // Two stages with four actions each, and two of the actions again with the dialog up, give 12
    // rows.
    for (const QString &stage : {texts::Counting, texts::Analysing}) {
      const char *stageName = stage == texts::Counting ? "counting" : "rewriting";
      for (const char *action : {"click a cell", "type a value and Enter", "key command on a cell",
                                 "About from the menu"})
        QTest::addRow("%s while %s", action, stageName)
            << stage << QString::fromLatin1(action) << false;
      for (const char *action : {"click a cell", "type a value and Enter"})
        QTest::addRow("%s while %s, dialog shown", action, stageName)
            << stage << QString::fromLatin1(action) << true;
    }
  }

  void windowWorksWhileTheFileIsAnalysed() {
    QFETCH(QString, stage);
    QFETCH(QString, action);
    QFETCH(bool, dialog);
    fixture->platform.showDialog = dialog;
    const QString path = folder.filePath(QStringLiteral("values.txt"));
    QFile::remove(path);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(Cp932Lines(QStringLiteral("470"), LineCount));
    file.close();
    fixture->platform.dialogAnswers.push_back(path);

    // The progress holds the analysis mid-way: its first report takes long,
    // so the next is due at once, and there the user acts.
    qint64 linesDoneWhenActing = -1;
    // These start at the values that fail the checks below, so a callback that never gets to act
    // cannot pass unnoticed.
    bool fileItemsEnabled = true;
    bool busyWhenActing = false;
    bool dialogWhenActing = false;
    fixture->platform.cancelProgress = [&](const RecordingPlatform::ProgressShown &shown) {
      // Waits for the wanted stage, and acts only once: a count of 0 or more marks the action as
      // done.
      if (shown.label != stage || linesDoneWhenActing >= 0)
        return false;
      if (shown.values.size() == 1) {
        QThread::msleep(20);
        return false;
      }
      // Stored before the action, so a report that arrives while the action is handled does not
      // start it again.
      linesDoneWhenActing = shown.values.back().done;
      busyWhenActing = fixture->window.fileCommands().isBusy();
      dialogWhenActing = ProgressDialogShown();
      fileItemsEnabled = act(action);
      return false;
    };

    // Returns only when the analysis is over; the callback runs inside this call, while the locals
    // it captures are alive.
    item(QStringLiteral("mnuOpen"))->trigger();

    QVERIFY(busyWhenActing);
    QCOMPARE(dialogWhenActing, dialog);
    QVERIFY(linesDoneWhenActing > 0);
    QVERIFY(linesDoneWhenActing < LineCount);
    const model::BandState &state = fixture->window.bandState();
    if (action == u"click a cell") {
      QVERIFY(released(1, 4));
    } else if (action == u"type a value and Enter") {
      // 4.7 Ω is 47 × 0.1: yellow for 4, violet for 7, and gold, index 10, as the multiplier.
      QVERIFY(released(1, 4));
      QVERIFY(released(2, 7));
      QVERIFY(released(3, 10));
      QCOMPARE(state.ValueText, QStringLiteral("4.7"));
    } else if (action == u"key command on a cell") {
      // One step on in the list from the ±5％ shown at start.
      QCOMPARE(state.ToleranceText, QStringLiteral("±10％"));
    } else {
      QVERIFY(!fileItemsEnabled);
      QVERIFY(fixture->windows.aboutWindow());
      QVERIFY(fixture->windows.aboutWindow()->isVisible());
    }
    // Only the confirmation was asked, and the rows are those of the file's
    // lines, whatever the bands show now.
    QCOMPARE(fixture->platform.messages.size(), std::size_t{1});
    QCOMPARE(fixture->platform.messages.front().text, texts::Confirmation);
    QCOMPARE(fixture->platform.opened.size(), std::size_t{1});
    // 470 is 47 × 10, so yellow, violet and brown, with gold for ±5％. In the key command rows the
    // window shows ±10％ by now, yet the file keeps the tolerance from the start.
    QCOMPARE(ReadAll(path), Cp932Lines(texts::ResultHeader, 1) +
                                Cp932Lines(QStringLiteral("470Ω,黄,紫,茶,金,±5％,"), LineCount));
    QVERIFY(!fixture->window.fileCommands().isBusy());
  }

  // A menu opened during the analysis and still open at its end offers the
  // file commands again, as one opened afterwards does.
  void menuOpenAtTheEndOffersTheFileItemsAgain_data() {
    QTest::addColumn<bool>("dropped");
    QTest::newRow("chosen in the open dialog") << false;
    QTest::newRow("dropped onto the window") << true;
  }

  void menuOpenAtTheEndOffersTheFileItemsAgain() {
    QFETCH(bool, dropped);
    const QString path = folder.filePath(QStringLiteral("values.txt"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(Cp932Lines(QStringLiteral("470"), LineCount));
    file.close();
    fixture->platform.dialogAnswers.push_back(path);
    QWidget *label = fixture->find(QStringLiteral("Label1_4"));
    QMenu *menu = fixture->window.fileMenu();
    bool enabledWhileBusy = true;
    fixture->platform.cancelProgress = [&](const RecordingPlatform::ProgressShown &shown) {
      // Opens the menu during the counting stage and leaves the button down; the visibility test
      // keeps later reports from pressing again.
      if (shown.label == texts::Counting && !menu->isVisible()) {
        QTest::mousePress(label, Qt::RightButton);
        enabledWhileBusy = item(QStringLiteral("mnuOpen"))->isEnabled();
      }
      return false;
    };

    if (dropped) {
      QMimeData data;
      data.setUrls({QUrl::fromLocalFile(path)});
      const QPoint at(5, 5);
      QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
      // A drop has to be preceded by a drag entering the window, so both events are sent in that
      // order with the same data.
      QApplication::sendEvent(&fixture->window, &enter);
      QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(&fixture->window, &drop);
      QCoreApplication::processEvents(); // the analysis, queued after the drop
    } else {
      item(QStringLiteral("mnuOpen"))->trigger();
    }

    QVERIFY(!fixture->window.fileCommands().isBusy());
    QCOMPARE(fixture->platform.opened.size(), std::size_t{1});
    QVERIFY(!enabledWhileBusy);
    QVERIFY(menu->isVisible());
    for (const char *name : {"mnuOpen", "mnuSave", "mnuSaveAdd"})
      QVERIFY2(item(QString::fromLatin1(name))->isEnabled(), name);
    // Closed and released only after the checks, which need the menu still open.
    menu->close();
    QTest::mouseRelease(label, Qt::RightButton);
  }
};

QTEST_MAIN(TestWindowDuringAnalysis)
#include "tst_windowduringanalysis.moc"
