// ohmira-bench-startup: the program itself, started on the offscreen
// platform, reporting the time from the top of main() to the first idle
// event loop after its window was painted. Run as ohmira-bench --startup.
#include "FirstIdleProbe.h"

#include "ui/Application.h"

#include <QByteArray>

#include <chrono>

int main(int argc, char **argv) {
  const auto start = std::chrono::steady_clock::now();
  qputenv("QT_QPA_PLATFORM", "offscreen");
  FirstIdleProbe::Install(start);
  return ui::RunApplication(argc, argv);
}
