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
#include <QTimer>
#include <QUrl>

#include <functional>

using platform::FileDialogMode;
using platform::FileDialogOptions;
using platform::MessageAnswer;
using platform::MessageButtons;
using platform::MessageIcon;
using platform::QtPlatform;

Q_DECLARE_METATYPE(MessageButtons)
Q_DECLARE_METATYPE(MessageIcon)
Q_DECLARE_METATYPE(MessageAnswer)
Q_DECLARE_METATYPE(FileDialogMode)
Q_DECLARE_METATYPE(platform::KeyPositionSource)

namespace {

using texts::Confirmation;

// Calls `handle` with each modal window of type T that is up, until `handle`
// returns false; `handle` answers the window, which closes it. The modal loop of the code under
// test runs the timer, so the window can be inspected and answered from inside it.
template <typename T> void whileModal(QObject *context, std::function<bool(T *)> handle) {
  auto *timer = new QTimer(context);
  timer->setInterval(10);
  QObject::connect(timer, &QTimer::timeout, context, [timer, handle] {
    auto *window = qobject_cast<T *>(QApplication::activeModalWidget());
    if (!window || !window->isVisible())
      return;
    if (!handle(window))
      timer->deleteLater();
  });
  timer->start();
}

// Types a name into the dialog and presses its accept button. selectFile()
// leaves a focused name box alone, so the box is filled directly.
void typeAndAccept(QFileDialog *dialog, const QString &name) {
  if (auto *nameBox = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
    nameBox->setText(name);
  else
    dialog->selectFile(name);
  static_cast<QDialog *>(dialog)->accept(); // runs the dialog's own checks
}

} // namespace

class QtPlatformTest : public QObject {
  Q_OBJECT

private slots:
  void initTestCase();
  void nameFilters_data();
  void nameFilters();
  void keyPositionSource_data();
  void keyPositionSource();
  void targetUrl_data();
  void targetUrl();
  void messageBox_data();
  void messageBox();
  void messageTextIsPlain();
  void filterCaptions_data();
  void filterCaptions();
  void fileDialog_data();
  void fileDialog();
  void saveDialogWantsAnExistingFolder_data();
  void saveDialogWantsAnExistingFolder();

private:
  QWidget window_;
};

void QtPlatformTest::initTestCase() {
  // The widget dialog can be driven from the test on every desktop.
  QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
  window_.show();
}

// Each caption is shown as worded (the dialog hides Qt's own pattern
// suffix); "*.*" matches every name, also those without an extension.
void QtPlatformTest::nameFilters_data() {
  QTest::addColumn<QString>("filter");
  QTest::addColumn<QStringList>("expected");
  // clang-format off
  QTest::newRow("save dialog") << QStringLiteral("csvﾌｧｲﾙ (*.csv)|*.csv|ﾃｷｽﾄﾌｧｲﾙ (*.txt)|*.txt|すべてのﾌｧｲﾙ (*.*)|*.*") << QStringList{QStringLiteral("csvﾌｧｲﾙ (*.csv) (*.csv)"), QStringLiteral("ﾃｷｽﾄﾌｧｲﾙ (*.txt) (*.txt)"), QStringLiteral("すべてのﾌｧｲﾙ (*.*) (*)")};
  QTest::newRow("open dialog") << QStringLiteral("すべてのﾌｧｲﾙ (*.*)|*.*") << QStringList{QStringLiteral("すべてのﾌｧｲﾙ (*.*) (*)")};
  QTest::newRow("name without its pattern") << QStringLiteral("Values|*.txt") << QStringList{QStringLiteral("Values (*.txt)")};
  QTest::newRow("several patterns") << QStringLiteral("Tables (*.csv;*.txt)|*.csv;*.txt") << QStringList{QStringLiteral("Tables (*.csv;*.txt) (*.csv *.txt)")};
  QTest::newRow("no name") << QStringLiteral("|*.txt") << QStringList{QStringLiteral("(*.txt) (*.txt)")};
  QTest::newRow("no filter") << QString() << QStringList();
  // clang-format on
}

void QtPlatformTest::nameFilters() {
  QFETCH(QString, filter);
  QFETCH(QStringList, expected);
  QCOMPARE(QtPlatform::nameFilters(filter), expected);
}

// Which key code each Qt platform plugin puts into its key events.
void QtPlatformTest::keyPositionSource_data() {
  using platform::KeyPositionSource;
  QTest::addColumn<QString>("plugin");
  QTest::addColumn<KeyPositionSource>("source");
  // clang-format off
  QTest::newRow("X11") << "xcb" << KeyPositionSource::XkbKeycode;
  QTest::newRow("Wayland") << "wayland" << KeyPositionSource::XkbKeycode;
  QTest::newRow("Wayland EGL") << "wayland-egl" << KeyPositionSource::XkbKeycode;
  QTest::newRow("Windows") << "windows" << KeyPositionSource::WindowsVirtualKey;
  QTest::newRow("Windows Direct2D") << "direct2d" << KeyPositionSource::WindowsVirtualKey;
  QTest::newRow("macOS") << "cocoa" << KeyPositionSource::MacVirtualKey;
  QTest::newRow("offscreen") << "offscreen" << KeyPositionSource::None;
  QTest::newRow("framebuffer") << "linuxfb" << KeyPositionSource::None;
  QTest::newRow("name that only begins alike") << "xcbx" << KeyPositionSource::None;
  QTest::newRow("none") << "" << KeyPositionSource::None;
  // clang-format on
}

void QtPlatformTest::keyPositionSource() {
  using platform::KeyPositionSource;
  QFETCH(QString, plugin);
  QFETCH(KeyPositionSource, source);
  QCOMPARE(QtPlatform::keyPositionSourceOf(plugin), source);
  // These tests run offscreen, where key events name no key.
  QCOMPARE(QtPlatform().keyPositionSource(), KeyPositionSource::None);
}

void QtPlatformTest::targetUrl_data() {
  QTest::addColumn<QString>("target");
  QTest::addColumn<bool>("address");
  QTest::newRow("web page") << QStringLiteral("https://example.org/ohmira/") << true;
  QTest::newRow("http with query") << QStringLiteral("http://example.org/a?b=c") << true;
  QTest::newRow("upper-case scheme") << QStringLiteral("HTTP://EXAMPLE.ORG/") << true;
  QTest::newRow("mail address") << QStringLiteral("mailto:ohmira@example.org") << true;
  QTest::newRow("absolute path with space") << QStringLiteral("/tmp/a b.csv") << false;
  QTest::newRow("relative path") << QStringLiteral("relative.txt") << false;
  QTest::newRow("file address") << QStringLiteral("file:///etc/passwd") << false;
  QTest::newRow("script") << QStringLiteral("javascript:alert(1)") << false;
  QTest::newRow("drive letter") << QStringLiteral("C:\\result.csv") << false;
  QTest::newRow("broken web address") << QStringLiteral("http://exa mple.org/") << false;
}

void QtPlatformTest::targetUrl() {
  QFETCH(QString, target);
  QFETCH(bool, address);
  const QUrl url = QtPlatform::targetUrl(target);
  if (address) {
    QCOMPARE(url, QUrl(target, QUrl::StrictMode));
    QVERIFY(!url.isLocalFile());
  } else {
    QVERIFY(url.isLocalFile());
    QCOMPARE(url.toLocalFile(), QFileInfo(target).absoluteFilePath());
  }
}

void QtPlatformTest::messageBox_data() {
  QTest::addColumn<std::optional<QString>>("title");
  QTest::addColumn<MessageButtons>("buttons");
  QTest::addColumn<MessageIcon>("icon");
  QTest::addColumn<QString>("press"); // a button or a key
  QTest::addColumn<MessageAnswer>("answer");
  const std::optional<QString> none;
  const auto ok = MessageButtons::Ok;
  const auto okCancel = MessageButtons::OkCancel;
  const auto question = MessageIcon::Question;
  // clang-format off
  QTest::newRow("no title") << none << ok << MessageIcon::None << "OK" << MessageAnswer::Ok;
  QTest::newRow("own title") << std::optional<QString>(QStringLiteral("Check")) << ok << MessageIcon::None << "OK" << MessageAnswer::Ok;
  QTest::newRow("OK alone, Esc") << none << ok << MessageIcon::None << "Esc" << MessageAnswer::Ok;
  QTest::newRow("question, OK") << none << okCancel << question << "OK" << MessageAnswer::Ok;
  QTest::newRow("question, Cancel") << none << okCancel << question << "Cancel" << MessageAnswer::Cancel;
  QTest::newRow("question, Enter") << none << okCancel << question << "Enter" << MessageAnswer::Ok;
  QTest::newRow("question, Esc") << none << okCancel << question << "Esc" << MessageAnswer::Cancel;
  // clang-format on
}

void QtPlatformTest::messageBox() {
  QFETCH(std::optional<QString>, title);
  QFETCH(MessageButtons, buttons);
  QFETCH(MessageIcon, icon);
  QFETCH(QString, press);
  QFETCH(MessageAnswer, answer);

  struct Seen {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::Warning;
    QMessageBox::StandardButtons buttons;
    bool okIsDefault = false;
    bool modal = false;
    QWidget *parent = nullptr;
  };
  Seen seen;
  whileModal<QMessageBox>(this, [&](QMessageBox *box) {
    seen = {box->windowTitle(),
            box->text(),
            box->icon(),
            box->standardButtons(),
            box->defaultButton() == box->button(QMessageBox::Ok),
            box->isModal(),
            box->parentWidget()};
    if (press == QLatin1String("Enter"))
      QTest::keyClick(box, Qt::Key_Return);
    else if (press == QLatin1String("Esc"))
      QTest::keyClick(box, Qt::Key_Escape);
    else
      QTest::mouseClick(
          box->button(press == QLatin1String("OK") ? QMessageBox::Ok : QMessageBox::Cancel),
          Qt::LeftButton);
    return false;
  });

  QtPlatform platform(&window_);
  QCOMPARE(platform.messageBox(Confirmation, title, buttons, icon), answer);
  QCOMPARE(seen.title, title.value_or(QStringLiteral("Ohmira")));
  QCOMPARE(seen.text, Confirmation);
  QCOMPARE(seen.icon, icon == MessageIcon::Question ? QMessageBox::Question : QMessageBox::NoIcon);
  QCOMPARE(seen.buttons, buttons == MessageButtons::OkCancel
                             ? QMessageBox::Ok | QMessageBox::Cancel
                             : QMessageBox::StandardButtons(QMessageBox::Ok));
  QVERIFY(seen.okIsDefault);
  QVERIFY(seen.modal);
  QCOMPARE(seen.parent, &window_);
}

void QtPlatformTest::messageTextIsPlain() {
  QString text;
  Qt::TextFormat format = Qt::RichText;
  whileModal<QMessageBox>(this, [&](QMessageBox *box) {
    text = box->text();
    format = box->textFormat();
    box->button(QMessageBox::Ok)->click();
    return false;
  });
  QtPlatform platform;
  platform.messageBox(QStringLiteral("/tmp/<b>x</b>.csv\r\nに追加保存しました。"), std::nullopt,
                      MessageButtons::Ok, MessageIcon::None);
  QCOMPARE(format, Qt::PlainText);
  QCOMPARE(text, QStringLiteral("/tmp/<b>x</b>.csv\nに追加保存しました。"));
}

// What the user sees in the dialog: the captions as the program words them,
// and under the chosen one the files it lists.
void QtPlatformTest::filterCaptions_data() {
  QTest::addColumn<FileDialogMode>("mode");
  QTest::addColumn<QString>("filter");
  QTest::addColumn<int>("chosen");
  QTest::addColumn<QStringList>("captions");
  QTest::addColumn<QStringList>("listed");
  const QString saveFilter =
      QStringLiteral("csvﾌｧｲﾙ (*.csv)|*.csv|ﾃｷｽﾄﾌｧｲﾙ (*.txt)|*.txt|すべてのﾌｧｲﾙ (*.*)|*.*");
  const QStringList saveCaptions{QStringLiteral("csvﾌｧｲﾙ (*.csv)"),
                                 QStringLiteral("ﾃｷｽﾄﾌｧｲﾙ (*.txt)"),
                                 QStringLiteral("すべてのﾌｧｲﾙ (*.*)")};
  const QStringList everything{"a.csv", "b.txt", "values"};
  // clang-format off
  QTest::newRow("save, csv") << FileDialogMode::Save << saveFilter << 0 << saveCaptions << QStringList{"a.csv"};
  QTest::newRow("save, text") << FileDialogMode::Save << saveFilter << 1 << saveCaptions << QStringList{"b.txt"};
  QTest::newRow("save, all files") << FileDialogMode::Save << saveFilter << 2 << saveCaptions << everything;
  QTest::newRow("open, all files") << FileDialogMode::Open << QStringLiteral("すべてのﾌｧｲﾙ (*.*)|*.*") << 0 << QStringList{QStringLiteral("すべてのﾌｧｲﾙ (*.*)")} << everything;
  // clang-format on
}

void QtPlatformTest::filterCaptions() {
  QFETCH(FileDialogMode, mode);
  QFETCH(QString, filter);
  QFETCH(int, chosen);
  QFETCH(QStringList, captions);
  QFETCH(QStringList, listed);
  const QTemporaryDir folder;
  for (const char *name : {"a.csv", "b.txt", "values"}) {
    QFile file(folder.filePath(QLatin1String(name)));
    QVERIFY(file.open(QIODevice::WriteOnly));
  }

  QStringList shownCaptions;
  QStringList shownFiles;
  int looks = 0;
  QObject scope;
  whileModal<QFileDialog>(&scope, [&](QFileDialog *dialog) {
    auto *types = dialog->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
    auto *view = dialog->findChild<QListView *>(QStringLiteral("listView"));
    if (!types || !view)
      return true;
    shownCaptions.clear();
    for (int i = 0; i < types->count(); ++i)
      shownCaptions << types->itemText(i);
    while (types->currentIndex() < chosen)
      QTest::keyClick(types, Qt::Key_Down); // as the user picks it; the listing follows
    // The folder is read in the background: look again until it is listed.
    shownFiles.clear();
    for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row)
      shownFiles << view->model()->index(row, 0, view->rootIndex()).data().toString();
    shownFiles.sort();
    if (shownFiles != listed && ++looks < 300)
      return true;
    dialog->reject();
    return false;
  });

  QtPlatform platform(&window_);
  QCOMPARE(platform.chooseFile(mode, filter, folder.filePath(QStringLiteral("new.csv"))),
           std::nullopt);
  QCOMPARE(shownCaptions, captions);
  QCOMPARE(shownFiles, listed);
}

void QtPlatformTest::fileDialog_data() {
  QTest::addColumn<FileDialogMode>("mode");
  QTest::addColumn<bool>("askBeforeOverwrite");
  QTest::addColumn<bool>("accept");
  QTest::newRow("save") << FileDialogMode::Save << true << true;
  QTest::newRow("save without asking") << FileDialogMode::Save << false << true;
  QTest::newRow("save cancelled") << FileDialogMode::Save << true << false;
  QTest::newRow("open") << FileDialogMode::Open << false << true;
  QTest::newRow("open cancelled") << FileDialogMode::Open << false << false;
}

void QtPlatformTest::fileDialog() {
  QFETCH(FileDialogMode, mode);
  QFETCH(bool, askBeforeOverwrite);
  QFETCH(bool, accept);
  const QTemporaryDir folder;
  const QString initial = folder.filePath(QStringLiteral("values.txt"));
  const QString chosen = folder.filePath(QStringLiteral("result.csv"));
  if (mode == FileDialogMode::Open) {
    QFile file(chosen);
    QVERIFY(file.open(QIODevice::WriteOnly));
  }
  const QString filter = QStringLiteral("csvﾌｧｲﾙ (*.csv)|*.csv|すべてのﾌｧｲﾙ (*.*)|*.*");

  struct Seen {
    QFileDialog::AcceptMode acceptMode = QFileDialog::AcceptOpen;
    QFileDialog::FileMode fileMode = QFileDialog::Directory;
    QStringList nameFilters;
    QStringList selected;
    bool confirmsOverwrite = false;
    QWidget *parent = nullptr;
  };
  Seen seen;
  whileModal<QFileDialog>(this, [&](QFileDialog *dialog) {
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
  platform.setFileDialogOptions({askBeforeOverwrite, true});
  const std::optional<QString> result = platform.chooseFile(mode, filter, initial);
  QCOMPARE(result, accept ? std::optional<QString>(chosen) : std::nullopt);
  const bool saving = mode == FileDialogMode::Save;
  QCOMPARE(seen.acceptMode, saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  QCOMPARE(seen.fileMode, saving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  QCOMPARE(seen.nameFilters, QtPlatform::nameFilters(filter));
  QCOMPARE(seen.selected, QStringList{initial});
  if (saving)
    QCOMPARE(seen.confirmsOverwrite, askBeforeOverwrite);
  QCOMPARE(seen.parent, &window_);
}

// A name in a folder that does not exist is refused with a message over the
// dialog, which stays up; only a save dialog that requires the folder checks.
void QtPlatformTest::saveDialogWantsAnExistingFolder_data() {
  QTest::addColumn<FileDialogMode>("mode");
  QTest::addColumn<bool>("requireExistingFolder");
  QTest::addColumn<bool>("refused");
  // clang-format off
  QTest::newRow("save") << FileDialogMode::Save << true << true;
  QTest::newRow("save without the option") << FileDialogMode::Save << false << false;
  // clang-format on
}

void QtPlatformTest::saveDialogWantsAnExistingFolder() {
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
    auto *dialog = qobject_cast<QFileDialog *>(box->parentWidget());
    messages << Seen{box->windowTitle(), box->text(),         box->textFormat(),
                     box->icon(),        box->parentWidget(), dialog && dialog->isVisible()};
    box->button(QMessageBox::Ok)->click();
    return true;
  });

  QtPlatform platform(&window_);
  platform.setFileDialogOptions({false, requireExistingFolder});
  const std::optional<QString> chosen =
      platform.chooseFile(mode, QStringLiteral("csvﾌｧｲﾙ (*.csv)|*.csv"), QString());
  QCOMPARE(chosen, std::optional<QString>(refused ? inExistingFolder : inMissingFolder));
  QCOMPARE(messages.size(), refused ? 1 : 0);
  if (refused) {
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
  QVERIFY(!QFileInfo::exists(missingFolder));
}

QTEST_MAIN(QtPlatformTest)
#include "tst_qtplatform.moc"
