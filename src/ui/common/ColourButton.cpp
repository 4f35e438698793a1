#include "ui/common/ColourButton.h"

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

// Relative luminance and contrast ratio as accessibility guidelines measure
// them: a ratio of 3 or more sets a mark off plainly.
qreal Luminance(const QColor &colour) {
  const auto linear = [](qreal channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
         0.0722 * linear(colour.blueF());
}

qreal Contrast(const QColor &a, const QColor &b) {
  const qreal first = Luminance(a);
  const qreal second = Luminance(b);
  return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

// Black or white, whichever stands out more: at least 4.5 to 1 on any colour.
QColor ContrastingTo(const QColor &colour) {
  return Contrast(colour, Qt::black) >= Contrast(colour, Qt::white) ? QColor(Qt::black)
                                                                    : QColor(Qt::white);
}

// A pressed face is screened with a fine checker pattern, the way a pushed-in
// toggle button is drawn, so it reads as "not chosen" next to the plain colour
// of the one cell that stands out. Light faces are screened with grey.
QColor ScreenColourOn(const QColor &face) {
  return face.lightness() > 200 ? QColor(128, 128, 128) : QColor(Qt::white);
}

// The same bevel as qDrawWinButton() at scale 1, drawn as filled one-pixel
// strips: the forty buttons are a good part of the window's first frame.
void DrawBevel(QPainter &painter, const QRect &r, const QPalette &palette, bool sunk,
               const QColor &face) {
  const int x = r.x(), y = r.y(), w = r.width(), h = r.height();
  const QColor outerLit = sunk ? palette.color(QPalette::Shadow) : palette.color(QPalette::Light);
  const QColor outerDark = sunk ? palette.color(QPalette::Light) : palette.color(QPalette::Shadow);
  const QColor innerLit = sunk ? palette.color(QPalette::Dark) : palette.color(QPalette::Button);
  const QColor innerDark = sunk ? palette.color(QPalette::Button) : palette.color(QPalette::Dark);
  if (w < 2 || h < 2)
    return;
  painter.fillRect(x, y, 1, h - 1, outerLit);
  painter.fillRect(x, y, w - 1, 1, outerLit);
  painter.fillRect(x, y + h - 1, w, 1, outerDark);
  painter.fillRect(x + w - 1, y, 1, h, outerDark);
  if (w <= 4 || h <= 4) // no room for the inner lines and the face
    return;
  painter.fillRect(x + 1, y + 1, 1, h - 3, innerLit);
  painter.fillRect(x + 1, y + 1, w - 3, 1, innerLit);
  painter.fillRect(x + 1, y + h - 2, w - 2, 1, innerDark);
  painter.fillRect(x + w - 2, y + 1, 1, h - 2, innerDark);
  painter.fillRect(x + 2, y + 2, w - 4, h - 4, face);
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

void ColourButton::focusInEvent(QFocusEvent *event) {
  // Cells of a row overlap by a pixel: the focused one comes on top, so that
  // no neighbour hides a side of its mark, and goes back under the one that
  // covered it once the focus leaves.
  if (parentWidget() != nullptr && !coveredBy_) {
    const QObjectList &siblings = parentWidget()->children();
    const auto next =
        std::find_if(std::find(siblings.begin(), siblings.end(), this) + 1, siblings.end(),
                     [](const QObject *o) { return o->isWidgetType(); });
    if (next != siblings.end())
      coveredBy_ = static_cast<QWidget *>(*next);
  }
  raise();
  QAbstractButton::focusInEvent(event);
}

void ColourButton::focusOutEvent(QFocusEvent *event) {
  if (coveredBy_)
    stackUnder(coveredBy_);
  coveredBy_ = nullptr;
  QAbstractButton::focusOutEvent(event);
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
  const bool focused = hasFocus();
  if (focused) {
    drawFocusMark(painter);
  } else {
    static const QPalette bevel = BevelPalette();
    // At scale 1 the bevel's lines are whole pixels, which filled strips draw
    // at a fraction of the cost of Qt's line drawing. Other scales keep Qt's
    // drawing, which places its lines on the device pixels its own way.
    if (devicePixelRatioF() == 1.0) {
      DrawBevel(painter, rect(), bevel, sunk, colour_);
    } else {
      const QBrush fill(colour_);
      qDrawWinButton(&painter, rect(), bevel, sunk, &fill);
    }
  }
  if (sunk) {
    // A pattern is laid out in device pixels: on a high-density screen it
    // would fade into a flat tint. Its squares grow with the scale factor,
    // by whole device pixels so that they stay sharp. Within the focus mark
    // a line of the plain colour keeps the mark set off against it.
    const qreal ratio = devicePixelRatioF();
    const qreal square = std::max<qreal>(1.0, std::round(ratio)) / ratio;
    QBrush screen(ScreenColourOn(colour_), Qt::Dense4Pattern);
    screen.setTransform(QTransform::fromScale(square, square));
    painter.setRenderHint(QPainter::NonCosmeticBrushPatterns);
    const int inset = focused ? FocusMarkWidth + 1 : 2;
    painter.fillRect(rect().adjusted(inset, inset, -inset, -inset), screen);
  }
}

void ColourButton::drawFocusMark(QPainter &painter) const {
  // In place of the bevel, so that it stays inside the button: the outer
  // line stands out against what surrounds the button, the inner one
  // against the button's own colour, whatever the two are.
  const QWidget *surroundings = parentWidget() != nullptr ? parentWidget() : this;
  const QColor around = surroundings->palette().color(QPalette::Window);
  painter.fillRect(rect(), ContrastingTo(around));
  painter.fillRect(rect().adjusted(1, 1, -1, -1), ContrastingTo(colour_));
  const int face = FocusMarkWidth;
  painter.fillRect(rect().adjusted(face, face, -face, -face), colour_);
}

} // namespace ui
