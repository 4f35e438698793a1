#include "ui/ColourButton.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTransform>
#include <qdrawutil.h>

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

// The classic two-pixel bevel: white and black outside, light and dark grey
// inside, whatever the widget style, so that a row of cells always shows
// plainly which one stands out.
QPalette BevelPalette() {
  QPalette palette;
  palette.setColor(QPalette::Light, Qt::white);
  palette.setColor(QPalette::Button, QColor(223, 223, 223));
  palette.setColor(QPalette::Dark, QColor(128, 128, 128));
  palette.setColor(QPalette::Shadow, Qt::black);
  return palette;
}

QColor FocusColourOn(const QColor &background) {
  return background.lightness() < 128 ? Qt::white : Qt::black;
}

// A pressed face is screened with a fine checker pattern, the way a pushed-in
// toggle button is drawn, so it reads as "not chosen" next to the plain colour
// of the one cell that stands out. Light faces are screened with grey.
QColor ScreenColourOn(const QColor &face) {
  return face.lightness() > 200 ? QColor(128, 128, 128) : QColor(Qt::white);
}

} // namespace

ColourButton::ColourButton(QWidget *parent) : QAbstractButton(parent) {
  setFocusPolicy(Qt::TabFocus);
}

void ColourButton::setColour(const QColor &colour) {
  if (colour_ == colour)
    return;
  colour_ = colour;
  update();
}

void ColourButton::setSunk(bool sunk) {
  if (sunk_ == sunk)
    return;
  sunk_ = sunk;
  update();
}

void ColourButton::mouseReleaseEvent(QMouseEvent *event) {
  const bool clicks =
      isDown() && event->button() == Qt::LeftButton && hitButton(event->position().toPoint());
  const QPointer<ColourButton> alive(this);
  QAbstractButton::mouseReleaseEvent(event); // clicked(): the window redraws
  if (alive && clicks)
    setFocus(Qt::MouseFocusReason);
}

void ColourButton::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  const bool sunk = sunk_ || isDown();
  const QBrush fill(colour_);
  static const QPalette bevel = BevelPalette();
  qDrawWinButton(&painter, rect(), bevel, sunk, &fill);
  if (sunk) {
    // A pattern is laid out in device pixels: on a high-density screen it
    // would fade into a flat tint. Its squares grow with the scale factor,
    // by whole device pixels so that they stay sharp.
    const qreal ratio = devicePixelRatioF();
    const qreal square = std::max<qreal>(1.0, std::round(ratio)) / ratio;
    QBrush screen(ScreenColourOn(colour_), Qt::Dense4Pattern);
    screen.setTransform(QTransform::fromScale(square, square));
    painter.setRenderHint(QPainter::NonCosmeticBrushPatterns);
    painter.fillRect(rect().adjusted(2, 2, -2, -2), screen);
  }
  if (hasFocus()) {
    // A sunk face sits one pixel lower right, like the pressed button it is.
    QRect focus = rect().adjusted(2, 2, -3, -3);
    if (sunk)
      focus.translate(1, 1);
    QPen pen(FocusColourOn(colour_), 1, Qt::CustomDashLine);
    pen.setDashPattern({1, 1});
    painter.setPen(pen);
    painter.drawRect(focus);
  }
}

} // namespace ui
