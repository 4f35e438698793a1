// The start-up baseline: the smallest widget program, a window with one label,
// measured by the same probe as the main program.
#include "FirstIdleProbe.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

#include <chrono>

int main(int argc, char **argv) {
  const auto start = std::chrono::steady_clock::now();
  qputenv("QT_QPA_PLATFORM", "offscreen");
  FirstIdleProbe::Install(start);
  QApplication app(argc, argv);
  QWidget window;
  auto *layout = new QVBoxLayout(&window);
  layout->addWidget(new QLabel(QStringLiteral("Hello"), &window));
  window.show();
  return app.exec();
}
