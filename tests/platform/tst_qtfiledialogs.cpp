/*
 * Drives the widget file dialog that QtPlatform::chooseFile opens and checks both how the dialog
 * was set up and the name it hands back. chooseFile blocks until the dialog closes, so a case
 * first arms a whileModal callback, then makes the call, and compares results once it returns. The
 * callback answers the dialog and copies what it needs into locals, since the dialog is gone
 * afterwards; it returns true to be called again and false when it is done. Files are made in a
 * QTemporaryDir of the case's own, while window_ is shared as the parent.
 */
#include "ModalWindows.h"
#include "platform/widgets/QtPlatform.h"
#include "support/ShownTexts.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using platform::FileDialogMode;
using platform::FileDialogOptions;
using platform::QtPlatform;
using testing::whileModal;

// QVariant must know the enum before addColumn and QFETCH can carry it. The macro has to stand at
// global scope, outside any namespace.
Q_DECLARE_METATYPE(FileDialogMode)

namespace {

// Types a name into the dialog and presses its accept button. selectFile()
// leaves a focused name box alone, so the box is filled directly.
void typeAndAccept(QFileDialog *dialog, const QString &name) {
  // The box is found by the object name Qt's widget dialog gives it; without such a child,
  // selectFile() is the fallback.
  if (auto *nameBox = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
    nameBox->setText(name);
  else
    dialog->selectFile(name);
  // QFileDialog::accept() is protected, but public in QDialog. The call is virtual, so the cast
  // only opens access and QFileDialog's version still runs.
  static_cast<QDialog *>(dialog)->accept(); // runs the dialog's own checks
}

} // namespace

// The seam's open and save dialogs: their filters, what they list and what
// they hand back.
class QtFileDialogTest : public QObject {
  Q_OBJECT

private slots:
  void initTestCase();
  void nameFilters_data();
  void nameFilters();
  void filterCaptions_data();
  void filterCaptions();
  void fileDialog_data();
  void fileDialog();
  void saveDialogWantsAnExistingFolder_data();
  void saveDialogWantsAnExistingFolder();
  void savedNameGetsTheTypesExtension_data();
  void savedNameGetsTheTypesExtension();

private:
  QWidget window_;
};

// Qt Test calls this once before the first case. The callbacks find combo box, list and name box
// by object name, which works only in the widget dialog; a native one has no such children.
void QtFileDialogTest::initTestCase() {
  // The widget dialog can be driven from the test on every desktop.
  QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
  window_.show();
}

// Each caption is shown as worded (the dialog hides Qt's own pattern
// suffix); "*.*" matches every name, also those without an extension.
void QtFileDialogTest::nameFilters_data() {
  QTest::addColumn<QString>("filter");
  // The filter is a flat run of caption|pattern pairs, so three pairs give three entries, each the
  // caption followed by its pattern in parentheses.
  QTest::addColumn<QStringList>("expected");
  // clang-format off
  QTest::newRow("save dialog") << QStringLiteral("csvﾌｧｲﾙ (*.csv)|*.csv|ﾃｷｽﾄﾌｧｲﾙ (*.txt)|*.txt|すべてのﾌｧｲﾙ (*.*)|*.*") << QStringList{QStringLiteral("csvﾌｧｲﾙ (*.csv) (*.csv)"), QStringLiteral("ﾃｷｽﾄﾌｧｲﾙ (*.txt) (*.txt)"), QStringLiteral("すべてのﾌｧｲﾙ (*.*) (*)")};
  QTest::newRow("open dialog") << QStringLiteral("すべてのﾌｧｲﾙ (*.*)|*.*") << QStringList{QStringLiteral("すべてのﾌｧｲﾙ (*.*) (*)")};
  QTest::newRow("name without its pattern") << QStringLiteral("Values|*.txt") << QStringList{QStringLiteral("Values (*.txt)")};
  // Semicolons in the pattern become spaces, the separator Qt expects, while those in the caption
  // stay: "*.csv;*.txt" ends as "(*.csv *.txt)".
  QTest::newRow("several patterns") << QStringLiteral("Tables (*.csv;*.txt)|*.csv;*.txt") << QStringList{QStringLiteral("Tables (*.csv;*.txt) (*.csv *.txt)")};
  // With an empty caption the pattern in parentheses takes its place, and Qt's suffix still
  // follows, hence "(*.txt)" twice.
  QTest::newRow("no name") << QStringLiteral("|*.txt") << QStringList{QStringLiteral("(*.txt) (*.txt)")};
  // No filter at all gives an empty list, not a list with one empty entry.
  QTest::newRow("no filter") << QString() << QStringList();
  // clang-format on
}

void QtFileDialogTest::nameFilters() {
  QFETCH(QString, filter);
  QFETCH(QStringList, expected);
  QCOMPARE(QtPlatform::nameFilters(filter), expected);
}

// What the user sees in the dialog: the captions as the program words them,
// and under the chosen one the files it lists.
void QtFileDialogTest::filterCaptions_data() {
  QTest::addColumn<FileDialogMode>("mode");
  QTest::addColumn<QString>("filter");
  // Zero-based index in the type box, and so the number of Down presses from the first entry.
  QTest::addColumn<int>("chosen");
  QTest::addColumn<QStringList>("captions");
  QTest::addColumn<QStringList>("listed");
  const QString saveFilter =
      QStringLiteral("csvﾌｧｲﾙ (*.csv)|*.csv|ﾃｷｽﾄﾌｧｲﾙ (*.txt)|*.txt|すべてのﾌｧｲﾙ (*.*)|*.*");
  const QStringList saveCaptions{QStringLiteral("csvﾌｧｲﾙ (*.csv)"),
                                 QStringLiteral("ﾃｷｽﾄﾌｧｲﾙ (*.txt)"),
                                 QStringLiteral("すべてのﾌｧｲﾙ (*.*)")};
  // Kept in sorted order because the listing is sorted before the two are compared.
  const QStringList everything{"a.csv", "b.txt", "values"};
  // clang-format off
  QTest::newRow("save, csv") << FileDialogMode::Save << saveFilter << 0 << saveCaptions << QStringList{"a.csv"};
  QTest::newRow("save, text") << FileDialogMode::Save << saveFilter << 1 << saveCaptions << QStringList{"b.txt"};
  // Two Down presses reach the last type. "values" has no extension, so its presence shows that
  // "*.*" is not taken literally.
  QTest::newRow("save, all files") << FileDialogMode::Save << saveFilter << 2 << saveCaptions << everything;
  QTest::newRow("open, all files") << FileDialogMode::Open << QStringLiteral("すべてのﾌｧｲﾙ (*.*)|*.*") << 0 << QStringList{QStringLiteral("すべてのﾌｧｲﾙ (*.*)")} << everything;
  // clang-format on
}

// Picks a type in the live dialog, waits until the list shows the expected files, then cancels.
// The result is therefore nullopt in each row, and the real checks are on the copied captions and
// names.
void QtFileDialogTest::filterCaptions() {
  QFETCH(FileDialogMode, mode);
  QFETCH(QString, filter);
  QFETCH(int, chosen);
  QFETCH(QStringList, captions);
  QFETCH(QStringList, listed);
  const QTemporaryDir folder;
  // The files stay empty, as only their names matter to the filters.
  for (const char *name : {"a.csv", "b.txt", "values"}) {
    QFile file(folder.filePath(QLatin1String(name)));
    QVERIFY(file.open(QIODevice::WriteOnly));
  }

  QStringList shownCaptions;
  QStringList shownFiles;
  int looks = 0;
  // Declared after the locals that the callback captures by reference, so it is destroyed, and the
  // watcher with it, before they are.
  QObject scope;
  whileModal<QFileDialog>(&scope, [&](QFileDialog *dialog) {
    auto *types = dialog->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
    auto *view = dialog->findChild<QListView *>(QStringLiteral("listView"));
    // Without both children there is nothing to read yet; true asks for another call.
    if (!types || !view)
      return true;
    // The callback may run many times for one dialog, so both lists are rebuilt on each pass
    // instead of growing.
    shownCaptions.clear();
    for (int i = 0; i < types->count(); ++i)
      shownCaptions << types->itemText(i);
    // On later passes the index already matches and no key is sent. chosen must be a valid index:
    // Down on the last entry does not move, and the loop would not end.
    while (types->currentIndex() < chosen)
      QTest::keyClick(types, Qt::Key_Down); // as the user picks it; the listing follows
    // The folder is read in the background: look again until it is listed.
    shownFiles.clear();
    // The view's root index is the folder being shown, so its child rows are the files left by the
    // filter. Column 0 holds the name.
    for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row)
      shownFiles << view->model()->index(row, 0, view->rootIndex()).data().toString();
    shownFiles.sort();
    // Gives up at the 300th look that differs and cancels anyway, so that a wrong listing fails in
    // the comparison below, with both lists printed, instead of hanging the test.
    if (shownFiles != listed && ++looks < 300)
      return true;
    dialog->reject();
    return false;
  });

  QtPlatform platform(&window_);
  // The suggested path makes the dialog start in the temporary folder. new.csv itself is never
  // created, so it cannot turn up in the listing.
  QCOMPARE(platform.chooseFile(mode, filter, folder.filePath(QStringLiteral("new.csv"))),
           std::nullopt);
  QCOMPARE(shownCaptions, captions);
  QCOMPARE(shownFiles, listed);
}

void QtFileDialogTest::fileDialog_data() {
  QTest::addColumn<FileDialogMode>("mode");
  // Compared for the save rows only; opening a file overwrites nothing.
  QTest::addColumn<bool>("askBeforeOverwrite");
  QTest::addColumn<bool>("accept");
  QTest::newRow("save") << FileDialogMode::Save << true << true;
  QTest::newRow("save without asking") << FileDialogMode::Save << false << true;
  QTest::newRow("save cancelled") << FileDialogMode::Save << true << false;
  QTest::newRow("open") << FileDialogMode::Open << false << true;
  QTest::newRow("open cancelled") << FileDialogMode::Open << false << false;
}

// Records how the dialog was set up, then answers it with another name or cancels, and checks that
// the options and the parent reached it.
void QtFileDialogTest::fileDialog() {
  QFETCH(FileDialogMode, mode);
  QFETCH(bool, askBeforeOverwrite);
  QFETCH(bool, accept);
  const QTemporaryDir folder;
  const QString initial = folder.filePath(QStringLiteral("values.txt"));
  // Differs from the initial name, so a result that merely echoes the suggestion would fail. In
  // the save rows it does not exist, so no overwrite question gets in the way.
  const QString chosen = folder.filePath(QStringLiteral("result.csv"));
  // An open dialog accepts only a file that exists, so the answer has to be on disk first.
  if (mode == FileDialogMode::Open) {
    QFile file(chosen);
    QVERIFY(file.open(QIODevice::WriteOnly));
  }
  const QString filter = QStringLiteral("csvﾌｧｲﾙ (*.csv)|*.csv|すべてのﾌｧｲﾙ (*.*)|*.*");

  struct Seen {
    QFileDialog::AcceptMode acceptMode = QFileDialog::AcceptOpen;
    // Directory is expected in no row, so a Seen that was never filled in cannot pass.
    QFileDialog::FileMode fileMode = QFileDialog::Directory;
    QStringList nameFilters;
    QStringList selected;
    bool confirmsOverwrite = false;
    QWidget *parent = nullptr;
  };
  Seen seen;
  whileModal<QFileDialog>(this, [&](QFileDialog *dialog) {
    // Taken before the answer is typed, because typing changes selectedFiles().
    seen = {dialog->acceptMode(),
            dialog->fileMode(),
            dialog->nameFilters(),
            dialog->selectedFiles(),
            !dialog->testOption(QFileDialog::DontConfirmOverwrite),
            dialog->parentWidget()};
    if (accept) {
      typeAndAccept(dialog, chosen);
    } else {
      dialog->reject();
    }
    return false;
  });

  QtPlatform platform(&window_);
  // The first option asks before overwriting, the second requires an existing folder, which the
  // temporary one satisfies.
  platform.setFileDialogOptions({askBeforeOverwrite, true});
  const std::optional<QString> result = platform.chooseFile(mode, filter, initial);
  QCOMPARE(result, accept ? std::optional<QString>(chosen) : std::nullopt);
  const bool saving = mode == FileDialogMode::Save;
  QCOMPARE(seen.acceptMode, saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  QCOMPARE(seen.fileMode, saving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  QCOMPARE(seen.nameFilters, QtPlatform::nameFilters(filter));
  // The suggestion is preselected even though values.txt does not exist, in the open dialog too.
  QCOMPARE(seen.selected, QStringList{initial});
  if (saving)
    QCOMPARE(seen.confirmsOverwrite, askBeforeOverwrite);
  QCOMPARE(seen.parent, &window_);
}

// A name in a folder that does not exist is refused with a message over the
// dialog, which stays up; only a save dialog that requires the folder checks.
void QtFileDialogTest::saveDialogWantsAnExistingFolder_data() {
  QTest::addColumn<FileDialogMode>("mode");
  QTest::addColumn<bool>("requireExistingFolder");
  QTest::addColumn<bool>("refused");
  // clang-format off
  QTest::newRow("save") << FileDialogMode::Save << true << true;
  QTest::newRow("save without the option") << FileDialogMode::Save << false << false;
  // clang-format on
}

// Offers a name in a missing folder, then one in an existing folder. If the first is refused, the
// dialog stays visible and the callback is called again for the second; if it is accepted, the
// second answer is left unused.
void QtFileDialogTest::saveDialogWantsAnExistingFolder() {
  QFETCH(FileDialogMode, mode);
  QFETCH(bool, requireExistingFolder);
  QFETCH(bool, refused);
  const QTemporaryDir folder;
  const QString missingFolder = folder.filePath(QStringLiteral("missing"));
  const QString inMissingFolder = missingFolder + QStringLiteral("/<b>result.csv");
  const QString inExistingFolder = folder.filePath(QStringLiteral("result.csv"));
  QStringList answers{inMissingFolder, inExistingFolder};
  QObject scope;                     // the watchers end with the case
  QList<QFileDialog *> dialogsShown; // compared, never used: gone once the call returns
  QString dialogTitle;
  whileModal<QFileDialog>(&scope, [&](QFileDialog *dialog) {
    dialogsShown << dialog;
    dialogTitle = dialog->windowTitle();
    typeAndAccept(dialog, answers.takeFirst());
    // True only while a name is left and the dialog is still up. This also keeps takeFirst() from
    // being called on an empty list.
    return !answers.isEmpty() && dialog->isVisible();
  });
  struct Seen {
    QString title;
    QString text;
    Qt::TextFormat format = Qt::AutoText;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QWidget *parent = nullptr;
    bool dialogStillUp = false;
  };
  QList<Seen> messages;
  whileModal<QMessageBox>(&scope, [&](QMessageBox *box) {
    // Null if the box has another parent, in which case dialogStillUp is recorded as false.
    auto *dialog = qobject_cast<QFileDialog *>(box->parentWidget());
    messages << Seen{box->windowTitle(), box->text(),         box->textFormat(),
                     box->icon(),        box->parentWidget(), dialog && dialog->isVisible()};
    box->button(QMessageBox::Ok)->click();
    // Goes on watching, so a second message would be counted and fail the size check.
    return true;
  });

  QtPlatform platform(&window_);
  // The overwrite question is switched off, leaving the folder message as the one box expected
  // here.
  platform.setFileDialogOptions({false, requireExistingFolder});
  // No initial name is needed, as both answers are absolute paths.
  const std::optional<QString> chosen =
      platform.chooseFile(mode, QStringLiteral("csvﾌｧｲﾙ (*.csv)|*.csv"), QString());
  QCOMPARE(chosen, std::optional<QString>(refused ? inExistingFolder : inMissingFolder));
  QCOMPARE(messages.size(), refused ? 1 : 0);
  if (refused) {
    // front() needs a non-empty list. The size check above ensures that, because a failed QCOMPARE
    // leaves the function.
    const Seen &seen = messages.front();
    QCOMPARE(seen.text, texts::MissingFolder(missingFolder));
    QCOMPARE(seen.format, Qt::PlainText);
    QCOMPARE(seen.icon, QMessageBox::Warning);
    QCOMPARE(seen.title, dialogTitle);
    QVERIFY(seen.parent == dialogsShown.front());
    QVERIFY(seen.dialogStillUp);
    // The same dialog, still open, took the second name.
    QCOMPARE(dialogsShown.size(), 2);
    QCOMPARE(dialogsShown.back(), dialogsShown.front());
  }
  // Neither the refusal nor the accepted name may create the folder; choosing a name writes
  // nothing.
  QVERIFY(!QFileInfo::exists(missingFolder));
}

// A name typed without an extension gets the chosen type's (its first of
// several); a name with an extension of its own, or saved as any file, is
// kept as typed. The open dialog hands back the name as it is.
void QtFileDialogTest::savedNameGetsTheTypesExtension_data() {
  QTest::addColumn<QString>("filter");
  QTest::addColumn<FileDialogMode>("mode");
  QTest::addColumn<int>("chosen");
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("expected");
  QTest::addColumn<bool>("exists"); // the expected file, so the overwrite is asked about
  const QString types =
      QStringLiteral("csvﾌｧｲﾙ (*.csv)|*.csv|ﾃｷｽﾄﾌｧｲﾙ (*.txt)|*.txt|すべてのﾌｧｲﾙ (*.*)|*.*");
  // clang-format off
  QTest::newRow("csv") << types << FileDialogMode::Save << 0 << "result" << "result.csv" << false;
  QTest::newRow("text") << types << FileDialogMode::Save << 1 << "result" << "result.txt" << false;
  QTest::newRow("all files") << types << FileDialogMode::Save << 2 << "result" << "result" << false;
  QTest::newRow("own extension") << types << FileDialogMode::Save << 0 << "result.dat" << "result.dat" << false;
  QTest::newRow("other type's extension") << types << FileDialogMode::Save << 1 << "result.csv" << "result.csv" << false;
  // Anything after a dot counts as an extension of its own, so .csv is not added to
  // "result.tar.gz".
  QTest::newRow("two extensions") << types << FileDialogMode::Save << 0 << "result.tar.gz" << "result.tar.gz" << false;
  // Only result.csv is on disk, not "result". The question can come up only if the extension is
  // added before the overwrite check.
  QTest::newRow("completed name exists") << types << FileDialogMode::Save << 0 << "result" << "result.csv" << true;
  QTest::newRow("name without its pattern") << QStringLiteral("Values|*.txt") << FileDialogMode::Save << 0 << "result" << "result.txt" << false;
  QTest::newRow("several patterns") << QStringLiteral("Tables (*.csv;*.txt)|*.csv;*.txt") << FileDialogMode::Save << 0 << "result" << "result.csv" << false;
  // The csv type is selected, yet "values" comes back without an extension, and no question is
  // asked although the file exists.
  QTest::newRow("open") << types << FileDialogMode::Open << 0 << "values" << "values" << true;
  // clang-format on
}

// Two watchers share the case: one picks the type and types the name, the other answers Qt's
// overwrite question with Yes so that the save goes through.
void QtFileDialogTest::savedNameGetsTheTypesExtension() {
  QFETCH(QString, filter);
  QFETCH(FileDialogMode, mode);
  QFETCH(int, chosen);
  QFETCH(QString, typed);
  QFETCH(QString, expected);
  QFETCH(bool, exists);
  const QTemporaryDir folder;
  if (exists) {
    QFile file(folder.filePath(expected));
    QVERIFY(file.open(QIODevice::WriteOnly));
  }
  QObject scope;
  QStringList questions; // Qt's, before a file is overwritten
  whileModal<QMessageBox>(&scope, [&](QMessageBox *box) {
    questions << box->text();
    box->button(QMessageBox::Yes)->click();
    // Stays armed so that a question asked twice would show in the count.
    return true;
  });
  whileModal<QFileDialog>(&scope, [&](QFileDialog *dialog) {
    auto *types = dialog->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
    if (!types)
      return true;
    // The type has to be picked before the name is accepted, since the added extension comes from
    // the type selected at that moment.
    while (types->currentIndex() < chosen)
      QTest::keyClick(types, Qt::Key_Down);
    typeAndAccept(dialog, folder.filePath(typed));
    return dialog->isVisible();
  });

  QtPlatform platform(&window_);
  platform.setFileDialogOptions({true, true});
  QCOMPARE(platform.chooseFile(mode, filter, QString()),
           std::optional<QString>(folder.filePath(expected)));
  const bool asked = exists && mode == FileDialogMode::Save;
  QCOMPARE(questions.size(), asked ? 1 : 0);
  // The question must name the completed file, result.csv, rather than the typed "result". On
  // failure its full text is printed.
  if (asked)
    QVERIFY2(questions.front().contains(expected), qPrintable(questions.front()));
}

// Creates the QApplication that widgets need. The .moc include below is required because the
// Q_OBJECT class is defined in this source file.
QTEST_MAIN(QtFileDialogTest)
#include "tst_qtfiledialogs.moc"
