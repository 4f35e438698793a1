#include "platform/widgets/QtPlatform.h"

#include <QApplication>
#include <QDialog>
#include <QDirIterator>
#include <QFileDialog>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstring>

namespace {

constexpr const char *UseDialogsArgument = "--use-file-dialogs";
const QString AllFiles = QStringLiteral("すべてのﾌｧｲﾙ (*.*)|*.*");

// Answers the next file dialog that comes up with `answer`, from inside its
// modal loop.
void answerNextDialog(QObject *context, const std::function<void(QFileDialog *)> &answer) {
  auto *timer = new QTimer(context);
  timer->setInterval(10);
  QObject::connect(timer, &QTimer::timeout, context, [timer, answer] {
    auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
    if (!dialog || !dialog->isVisible())
      return;
    timer->deleteLater();
    answer(dialog);
  });
  timer->start();
}

// The child's part: a save dialog that chooses a file in another folder, so
// that the dialog's history and last folder change, then an open dialog that
// is cancelled. 0 when both answered as asked.
int UseTheFileDialogs(int argc, char **argv) {
  QApplication app(argc, argv);
  const QString chosen = QString::fromLocal8Bit(argv[2]) + QStringLiteral("/result.csv");
  QWidget window;
  window.show();
  platform::QtPlatform platform(&window);

  answerNextDialog(&window, [&](QFileDialog *dialog) {
    dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(chosen);
    static_cast<QDialog *>(dialog)->accept();
  });
  const std::optional<QString> saved =
      platform.chooseFile(platform::FileDialogMode::Save, AllFiles, QString());
  answerNextDialog(&window, [](QFileDialog *dialog) { dialog->reject(); });
  const std::optional<QString> opened =
      platform.chooseFile(platform::FileDialogMode::Open, AllFiles, chosen);
  return saved == chosen && !opened ? 0 : 1;
}

} // namespace

// The program remembers nothing between runs: using its file dialogs leaves
// no settings in a fresh home folder, Qt's own (QtProject.conf) included.
class TestNoSettings : public QObject {
  Q_OBJECT

private slots:
  void fileDialogsLeaveTheHomeFolderEmpty() {
    QTemporaryDir home;
    QTemporaryDir folder;
    QTemporaryDir elsewhere; // caches and the runtime folder, which hold no settings
    QVERIFY(home.isValid() && folder.isValid() && elsewhere.isValid());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(".config"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(".local/share"));
    environment.insert(QStringLiteral("XDG_STATE_HOME"), home.filePath(".local/state"));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), elsewhere.filePath("cache"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), elsewhere.path());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));

    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QString::fromLatin1(UseDialogsArgument), folder.path()});
    QVERIFY(child.waitForFinished(60000));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);

    QStringList written;
    QDirIterator entries(home.path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
    while (entries.hasNext())
      written.append(entries.next());
    QCOMPARE(written, QStringList());
  }
};

int main(int argc, char **argv) {
  if (argc == 3 && std::strcmp(argv[1], UseDialogsArgument) == 0)
    return UseTheFileDialogs(argc, argv);
  QCoreApplication app(argc, argv);
  TestNoSettings test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_nosettings.moc"
