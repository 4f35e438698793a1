#include "FirstIdleProbe.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

#include <cstdio>

namespace {

std::chrono::steady_clock::time_point startTime;

} // namespace

void FirstIdleProbe::Install(std::chrono::steady_clock::time_point start) {
  startTime = start;
  // Runs inside the application object's constructor, whoever creates it.
  qAddPreRoutine(&FirstIdleProbe::attach);
}

void FirstIdleProbe::attach() {
  auto *probe = new FirstIdleProbe;
  probe->setParent(QCoreApplication::instance());
  QCoreApplication::instance()->installEventFilter(probe);
}

bool FirstIdleProbe::eventFilter(QObject *watched, QEvent *event) {
  if (!painted_ && event->type() == QEvent::Paint) {
    painted_ = true;
    // A zero timer fires once the events queued with the first paint have run.
    QTimer::singleShot(0, this, &FirstIdleProbe::reportIdle);
  }
  return QObject::eventFilter(watched, event);
}

void FirstIdleProbe::reportIdle() {
  const std::chrono::duration<double, std::milli> elapsed =
      std::chrono::steady_clock::now() - startTime;
  std::printf("first_idle_ms %.3f\n", elapsed.count());
  std::fflush(stdout);
  QCoreApplication::quit();
}
