#include "ui/common/ColourButton.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTransform>
#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <limits>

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

qreal ContrastOfLuminances(qreal first, qreal second) {
  return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

qreal Contrast(const QColor &a, const QColor &b) {
  return ContrastOfLuminances(Luminance(a), Luminance(b));
}

// Black or white, whichever stands out more: at least 4.5 to 1 on any colour.
QColor ContrastingTo(const QColor &colour) {
  return Contrast(colour, Qt::black) >= Contrast(colour, Qt::white) ? QColor(Qt::black)
                                                                    : QColor(Qt::white);
}

// The grey that stands out most, by the smallest of the ratios, against each
// of the colours: what a pixel of the mark shows unfocused, so that every
// pixel changes by 3:1 or more when the focus comes (WCAG 2.4.13), and what
// lies beside it.
QColor MarkColour(std::initializer_list<QColor> against) {
  static const std::array<qreal, 256> greys = [] {
    std::array<qreal, 256> luminances{};
    for (int level = 0; level <= 255; ++level)
      luminances[std::size_t(level)] = Luminance(QColor(level, level, level));
    return luminances;
  }();
  QVarLengthArray<qreal, 3> luminances;
  for (const QColor &colour : against)
    luminances.append(Luminance(colour));
  int best = 0;
  qreal bestRatio = -1;
  for (int level = 0; level <= 255; ++level) {
    qreal ratio = std::numeric_limits<qreal>::max();
    for (qreal other : luminances)
      ratio = std::min(ratio, ContrastOfLuminances(greys[std::size_t(level)], other));
    if (ratio > bestRatio) {
      bestRatio = ratio;
      best = level;
    }
  }
  return {best, best, best};
}

// The bevel's four colours, outer and inner, lit and dark side.
struct BevelColours {
  QColor outerLit, outerDark, innerLit, innerDark;
};
BevelColours BevelColoursOf(const QPalette &palette, bool sunk) {
  const QColor light = palette.color(QPalette::Light);
  const QColor shadow = palette.color(QPalette::Shadow);
  const QColor dark = palette.color(QPalette::Dark);
  const QColor button = palette.color(QPalette::Button);
  return sunk ? BevelColours{shadow, light, dark, button}
              : BevelColours{light, shadow, button, dark};
}

// Two lines in the bevel's shape: the lit one along the top and left, the
// dark one along the bottom and right, `inset` pixels in.
void DrawLines(QPainter &painter, const QRect &r, int inset, const QColor &lit,
               const QColor &dark) {
  const int x = r.x() + inset, y = r.y() + inset;
  const int w = r.width() - 2 * inset, h = r.height() - 2 * inset;
  if (w < 2 || h < 2)
    return;
  painter.fillRect(x, y, 1, h - 1, lit);
  painter.fillRect(x, y, w - 1, 1, lit);
  painter.fillRect(x, y + h - 1, w, 1, dark);
  painter.fillRect(x + w - 1, y, 1, h, dark);
}

// A pressed face is screened with a fine checker pattern, the way a pushed-in
// toggle button is drawn, so it reads as "not chosen" next to the plain colour
// of the one cell that stands out. Light faces are screened with grey.
QColor ScreenColourOn(const QColor &face) {
  return face.lightness() > 200 ? QColor(128, 128, 128) : QColor(Qt::white);
}

// The bevel qDrawWinButton() draws at scale 1, as filled strips one logical
// pixel wide: the forty buttons are a good part of the window's first frame.
void DrawBevel(QPainter &painter, const QRect &r, const QPalette &palette, bool sunk,
               const QColor &face) {
  const BevelColours colours = BevelColoursOf(palette, sunk);
  DrawLines(painter, r, 0, colours.outerLit, colours.outerDark);
  if (r.width() <= 4 || r.height() <= 4) // no room for the inner lines and the face
    return;
  DrawLines(painter, r, 1, colours.innerLit, colours.innerDark);
  painter.fillRect(r.adjusted(2, 2, -2, -2), face);
}

const QPalette &SharedBevelPalette() {
  static const QPalette bevel = BevelPalette();
  return bevel;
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
    drawFocusMark(painter, sunk);
  } else {
    const QPalette &bevel = SharedBevelPalette();
    // The bevel's lines as filled strips of whole logical pixels, at a
    // fraction of the cost of Qt's line drawing and on the same device
    // pixels as the focus mark's at every scale and position, so that each
    // pixel of the mark is chosen against the one it covers.
    DrawBevel(painter, rect(), bevel, sunk, colour_);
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
    const int inset = focused ? FocusMarkWidth + 2 : 2;
    painter.fillRect(rect().adjusted(inset, inset, -inset, -inset), screen);
  }
}

void ColourButton::drawFocusMark(QPainter &painter, bool sunk) const {
  // In place of the bevel, so that it stays inside the button: each side of
  // its two lines stands out against the bevel it covers, and the outer line
  // against what surrounds the button; a line within it sets it off against
  // the button's own colour, whatever the two are. Unfocused, a cell's outer
  // line is partly covered by its neighbour's, lit or dark: the outer line
  // stands out against both.
  const QWidget *surroundings = parentWidget() != nullptr ? parentWidget() : this;
  const QColor around = surroundings->palette().color(QPalette::Window);
  const BevelColours bevel = BevelColoursOf(SharedBevelPalette(), sunk);
  const QColor edge = ContrastingTo(colour_);
  DrawLines(painter, rect(), FocusMarkWidth, edge, edge);
  const int face = FocusMarkWidth + 1;
  painter.fillRect(rect().adjusted(face, face, -face, -face), colour_);
  const QColor outer = MarkColour({bevel.outerLit, bevel.outerDark, around});
  DrawLines(painter, rect(), 0, outer, outer);
  DrawLines(painter, rect(), 1, MarkColour({bevel.innerLit}), MarkColour({bevel.innerDark}));
}

} // namespace ui
