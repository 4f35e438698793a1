#pragma once

#include "support/RecordingPlatform.h"
#include "ui/ProgramWindows.h"
#include "ui/common/ColourButton.h"
#include "ui/main/MainWindow.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>

#include <memory>

// Small helpers shared by the window tests.
namespace testing {

// One twips value in pixels, as the layout is designed: 15 twips a pixel.
inline int Px(int twips) {
  return qRound(twips / 15.0);
}
inline QRect PxRect(int left, int top, int width, int height) {
  return {Px(left), Px(top), Px(width), Px(height)};
}

// A shown main window over a recording platform, fresh for every test, with
// the program's other windows made as the program makes them.
// A suite that needs more of the platform passes its own recording platform.
template <typename RecordingPlatformType> struct BasicMainWindowFixture {
  RecordingPlatformType platform;
  ui::ProgramWindows windows{platform};
  ui::MainWindow &window = windows.main();

  BasicMainWindowFixture() {
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
      qFatal("main window not exposed");
  }
  // A popup a case left open would take the next case's input.
  ~BasicMainWindowFixture() {
    if (QWidget *popup = QApplication::activePopupWidget())
      popup->close();
  }

  template <typename T = QWidget> T *find(const QString &objectName) const {
    return window.findChild<T *>(objectName);
  }
  // Band k + 1's button.
  ui::ColourButton *bandButton(int k) const {
    return find<ui::ColourButton>(QStringLiteral("Command1_%1").arg(k));
  }
  // Null where the band has no cell of that colour.
  ui::ColourButton *cell(int band, int colour) const {
    return find<ui::ColourButton>(QStringLiteral("Check%1_%2").arg(band).arg(colour));
  }
  model::BandState &state() { return window.bandState(); }
  QStringList messageTitles() const {
    QStringList titles;
    for (const auto &message : platform.messages)
      titles << message.shownTitle;
    return titles;
  }
};
using MainWindowFixture = BasicMainWindowFixture<platform::RecordingPlatform>;

// Types text the way a keyboard or an input method delivers it, one
// character at a time, including characters QTest::keyClicks cannot send.
inline void TypeText(QWidget *widget, const QString &text) {
  for (QChar character : text) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(character));
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(character));
    QApplication::sendEvent(widget, &release);
  }
}

// A mouse movement with no button held, delivered like the window system's:
// to the widget under the pointer, passed on to its parents when ignored.
inline void MoveMouse(QWidget *widget, QPoint position = {}) {
  if (position.isNull())
    position = widget->rect().center();
  QMouseEvent move(QEvent::MouseMove, QPointF(position), QPointF(widget->mapToGlobal(position)),
                   Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(widget, &move);
}

// The colour of a pixel of the window's coordinates in an image grabbed at
// any scale factor: the device pixel at its centre.
inline QColor LogicalPixel(const QImage &image, QPoint position) {
  const qreal ratio = image.devicePixelRatio();
  return image.pixelColor(int((position.x() + 0.5) * ratio), int((position.y() + 0.5) * ratio));
}

// The colour the window shows at a point of one of its widgets.
inline QColor PixelAt(QWidget *window, QWidget *widget, QPoint position) {
  return LogicalPixel(window->grab().toImage(), widget->mapTo(window, position));
}

} // namespace testing
