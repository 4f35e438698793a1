#pragma once

#include <QApplication>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace testing {

// Calls `handle` with each modal window of type T that is up, until `handle`
// returns false; `handle` answers the window, which closes it. The modal loop of the code under
// test runs the timer, so the window can be inspected and answered from inside it.
template <typename T> void whileModal(QObject *context, std::function<bool(T *)> handle) {
  auto *timer = new QTimer(context);
  timer->setInterval(10);
  QObject::connect(timer, &QTimer::timeout, context, [timer, handle] {
    auto *window = qobject_cast<T *>(QApplication::activeModalWidget());
    if (!window || !window->isVisible())
      return;
    if (!handle(window))
      timer->deleteLater();
  });
  timer->start();
}

} // namespace testing
