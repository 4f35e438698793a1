#include "ui/Application.h"

#include "platform/Platform.h"
#include "platform/widgets/QtPlatform.h"
#include "ui/AccessibleInterfaces.h"
#include "ui/Fonts.h"
#include "ui/MainWindow.h"
#include "ui/Translations.h"

#include <QApplication>

namespace ui {

int RunApplication(int argc, char **argv) {
  QApplication app(argc, argv);
  InstallAccessibleInterfaces();
  InstallJapaneseTranslations(app);
  QApplication::setApplicationName(platform::Platform::applicationTitle());
  QApplication::setApplicationVersion(platform::Platform::versionText());
  QApplication::setFont(JapaneseFont(WindowFontPoints));

  platform::QtPlatform platform;
  MainWindow window(platform);
  // Message boxes and file dialogs are modal over the main window.
  platform.setParentWindow(&window);
  window.show();
  return app.exec();
}

} // namespace ui
