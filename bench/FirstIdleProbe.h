#pragma once

#include <QObject>

#include <chrono>

// Measures start-up: the time from a start point taken at the top of main()
// to the first moment the event loop comes round idle after the first window
// was painted. Then it prints that time and quits the application, so the
// whole process can be timed from outside as well.
//
// Installed before the application object exists, so the program measured
// starts exactly as it always does.
class FirstIdleProbe : public QObject {
public:
  static void Install(std::chrono::steady_clock::time_point start);

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  static void attach();
  void reportIdle();

  bool painted_ = false;
};
