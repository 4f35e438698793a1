#include "ui/Application.h"

#include "files/RewriteRecovery.h"
#include "platform/Platform.h"
#include "platform/widgets/QtPlatform.h"
#include "textfiles/TerminationSignals.h"
#include "ui/ProgramWindows.h"
#include "ui/Translations.h"
#include "ui/access/AccessibleInterfaces.h"
#include "ui/common/Fonts.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTimer>

namespace ui {

int RunApplication(int argc, char **argv) {
  textfiles::IgnoreFileSizeLimitSignal();
  QApplication app(argc, argv);
  InstallAccessibleInterfaces();
  InstallJapaneseTranslations(app);
  QApplication::setApplicationName(platform::Platform::applicationTitle());
  QApplication::setApplicationVersion(platform::Platform::versionText());
  QApplication::setFont(JapaneseFont(WindowFontPoints));

  platform::QtPlatform platform;
  ProgramWindows windows(platform);
  MainWindow &window = windows.main();
  // Message boxes and file dialogs are modal over the main window.
  platform.setParentWindow(&window);
  // A logout or Ctrl+C ends a running analysis as its Cancel button would
  // (the file stays as it was) and then the program, with the exit code a
  // shell gives to a program ended by that signal.
  textfiles::TerminationSignals termination([&window](int signalNumber) {
    QApplication::setQuitOnLastWindowClosed(false);
    window.close();
    QCoreApplication::exit(128 + signalNumber);
  });
  platform.setTerminationSignals(&termination);
  window.show();
  // «ohmira --parts FILE»: each parts list named opens beside the window.
  QCommandLineParser arguments;
  const QCommandLineOption partsOption(QStringLiteral("parts"), QString(), QStringLiteral("FILE"));
  arguments.addOption(partsOption);
  if (arguments.parse(QCoreApplication::arguments()))
    for (const QString &path : arguments.values(partsOption))
      windows.ShowParts(path);
  // Once the window is up: the old text of a file whose rewrite was ended
  // by a kill or a power cut is put back, and the user told which.
  QTimer::singleShot(0, &window, [&platform] {
    if (const QString restored = files::RecoverInterruptedRewrites(); !restored.isEmpty())
      platform.showMessage(restored);
  });
  return app.exec();
}

} // namespace ui
