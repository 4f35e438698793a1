// The start-up baseline: the smallest widget program, a window with one label,
// measured by the same probe as the main program. With --japanese the label
// shows Japanese text in the Japanese face, which is the least any Japanese
// window pays for loading its font.
#include "FirstIdleProbe.h"

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

#include <chrono>
#include <cstring>

int main(int argc, char **argv) {
  const auto start = std::chrono::steady_clock::now();
  qputenv("QT_QPA_PLATFORM", "offscreen");
  FirstIdleProbe::Install(start);
  QApplication app(argc, argv);
  const bool japanese = argc > 1 && std::strcmp(argv[1], "--japanese") == 0;
  QWidget window;
  auto *layout = new QVBoxLayout(&window);
  auto *label = new QLabel(japanese ? QStringLiteral("抵抗値") : QStringLiteral("Hello"), &window);
  if (japanese)
    label->setFont(QFont(QStringLiteral("IPAPGothic")));
  layout->addWidget(label);
  window.show();
  return app.exec();
}
