#include "ui/main/LineWidget.h"

#include <QPainter>

namespace ui {

LineWidget::LineWidget(const QLine &line, int width, Qt::PenStyle style, QWidget *parent)
    : QWidget(parent), line_(line), width_(width), style_(style) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  const QRect bounds = QRect(line.p1(), line.p2()).normalized();
  // Pixel rows and columns the pen covers on either side of the line.
  const int before = width / 2;
  const int after = width - before - 1;
  setGeometry(bounds.adjusted(-before, -before, after, after));
}

void LineWidget::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  if (style_ == Qt::DotLine) {
    // Every other pixel, the classic dotted rule.
    QPen pen(Qt::black, width_, Qt::CustomDashLine, Qt::FlatCap);
    pen.setDashPattern({1, 1});
    painter.setPen(pen);
  } else {
    // Square caps close the corners where two leads meet.
    painter.setPen(QPen(Qt::black, width_, style_, Qt::SquareCap));
  }
  // The pen is centred on the line: a line of odd width lies on the middle
  // of its pixels, or at a scale factor above 1 half of it would fall
  // outside the widget.
  const qreal across = width_ % 2 == 1 ? 0.5 : 0.0;
  const QPointF offset(line_.dx() == 0 ? across : 0.0, line_.dy() == 0 ? across : 0.0);
  painter.drawLine(QLineF(line_.translated(-pos())).translated(offset));
}

} // namespace ui
