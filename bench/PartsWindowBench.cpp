// ohmira-bench-parts-window: the parts-list window's first paint with a BOM
// of 10,000 lines, every one a value of its own, against its first paint
// with an empty list, each in a process of its own as a user opens it, the
// list read beforehand: the table draws and measures only the rows it
// shows, so the two should take about the same time. Prints the medians of
// the time from the top of main() to the table painted, and their ratio.
#include "partslist/PartsList.h"
#include "support/RecordingPlatform.h"
#include "ui/parts/PartsWindow.h"

#include <QApplication>
#include <QProcess>
#include <QTableView>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

constexpr int Runs = 15;

QByteArray Bom(int lines) {
  static constexpr const char *Sizes[] = {"0402", "0603", "0805", "1206"};
  static constexpr const char *Tolerances[] = {"", " 1%", " 5%"};
  QByteArray bytes = "Reference,Value,Footprint,Qty\n";
  for (int i = 0; i < lines; ++i)
    bytes += QByteArray("R") + QByteArray::number(i + 1) + ',' + QByteArray::number(100 + i) +
             Tolerances[i % 3] + ",R_" + Sizes[(i / 3) % 4] + "_Metric,1\n";
  return bytes;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// One run: the milliseconds from the list read to the table painted once.
int Paint(int argc, char **argv, int lines) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  platform::RecordingPlatform platform;
  partslist::PartsList list = partslist::ReadPartsBytes(Bom(lines), QStringLiteral("bom.csv"));
  const auto read = std::chrono::steady_clock::now();
  auto *window = new ui::parts::PartsWindow(platform, std::move(list));
  window->show();
  if (!QTest::qWaitForWindowExposed(window))
    qFatal("window not exposed");
  window->table()->viewport()->repaint();
  const auto painted = std::chrono::steady_clock::now();
  // The reading is the library's, timed by its own benchmark.
  std::printf("%.3f\n", std::chrono::duration<double, std::milli>(painted - read).count());
  delete window;
  return 0;
}

} // namespace

int main(int argc, char **argv) {
  if (argc == 3 && qstrcmp(argv[1], "--run") == 0)
    return Paint(argc, argv, QByteArray(argv[2]).toInt());
  QCoreApplication app(argc, argv);
  std::vector<double> empty, full;
  const auto run = [&](int lines, std::vector<double> &times) {
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--run"), QString::number(lines)});
    if (!child.waitForFinished(60000) || child.exitCode() != 0)
      qFatal("a run failed");
    times.push_back(child.readAllStandardOutput().trimmed().toDouble());
  };
  for (int i = 0; i < Runs; ++i) {
    run(0, empty);
    run(10000, full);
  }
  std::printf("parts_window_empty_ms %.2f\nparts_window_full_ms %.2f\nparts_window_ratio %.2f\n",
              Median(empty), Median(full), Median(full) / Median(empty));
  return 0;
}
