#include "ui/Application.h"

#include "model/BandState.h"
#include "model/Selection.h"
#include "platform/Platform.h"

#include <QApplication>
#include <QLabel>

namespace ui {

int RunApplication(int argc, char **argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(platform::Platform::applicationTitle());
  QApplication::setApplicationVersion(platform::Platform::versionText());
  model::BandState state;
  model::InitialiseBands(state);
  QLabel placeholder(state.ValueText + state.UnitText);
  placeholder.setWindowTitle(platform::Platform::applicationTitle());
  placeholder.show();
  return app.exec();
}

} // namespace ui
