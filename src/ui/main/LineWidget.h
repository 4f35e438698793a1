#pragma once

#include <QLine>
#include <QWidget>

namespace ui {

// A straight line drawn on the window: the resistor's leads and the dotted
// column rules of the grid. It takes no mouse events, so a click on it is a
// click on the window behind it.
class LineWidget : public QWidget {
  Q_OBJECT

public:
  // `line` is in the parent's coordinates.
  LineWidget(const QLine &line, int width, Qt::PenStyle style, QWidget *parent);

  QLine line() const { return line_; }
  int lineWidth() const { return width_; }
  Qt::PenStyle lineStyle() const { return style_; }

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  QLine line_;
  int width_;
  Qt::PenStyle style_;
};

} // namespace ui
