#pragma once

#include <QAccessible>
#include <QGuiApplication>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <vector>

namespace testing {

// Records every accessibility event, each with what its object said at the
// moment the event went out, as a screen reader would read it on hearing it.
// While one exists, the events reach it instead of the platform.
class AccessibleEventRecorder {
public:
  struct Event {
    QAccessible::Event type;
    QObject *object;
    QString name;
    QString description;
    QString value;
    QAccessible::State state;
  };

  // Qt sends events only while a screen reader is listening; this tells it
  // one is, as the desktop's accessibility bus does. Call before the first
  // widget is made, like a screen reader that runs before the program starts.
  static void switchAccessibilityOn() {
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
  }

  AccessibleEventRecorder() {
    current() = this;
    previous_ = QAccessible::installUpdateHandler(&record);
  }
  ~AccessibleEventRecorder() {
    QAccessible::installUpdateHandler(previous_);
    current() = nullptr;
  }
  AccessibleEventRecorder(const AccessibleEventRecorder &) = delete;
  AccessibleEventRecorder &operator=(const AccessibleEventRecorder &) = delete;

  std::vector<Event> events;

  std::vector<Event> eventsOf(const QObject *object) const {
    std::vector<Event> found;
    for (const Event &event : events)
      if (event.object == object)
        found.push_back(event);
    return found;
  }

private:
  static AccessibleEventRecorder *&current() {
    static AccessibleEventRecorder *recorder = nullptr;
    return recorder;
  }
  static void record(QAccessibleEvent *event) {
    Event seen{event->type(), event->object(), {}, {}, {}, {}};
    if (QAccessibleInterface *accessible = event->accessibleInterface();
        accessible != nullptr && accessible->isValid()) {
      seen.name = accessible->text(QAccessible::Name);
      seen.description = accessible->text(QAccessible::Description);
      seen.value = accessible->text(QAccessible::Value);
      seen.state = accessible->state();
    }
    current()->events.push_back(seen);
  }

  QAccessible::UpdateHandler previous_ = nullptr;
};

} // namespace testing
