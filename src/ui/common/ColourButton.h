#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QPointer>

class QPainter;

namespace ui {

// A captionless button that shows nothing but a colour, drawn standing out
// (released) or sunk in (pressed). Band buttons sink only while held down;
// grid cells keep the look the window gives them with setSunk(), and are
// checkable with the state the window gives them: a click never toggles one
// by itself.
//
// The focus comes with Tab, or with a click once the click has done its
// work, so that a screen reader hears the band or the cell as the click left
// it rather than as it was. A focused button shows a ring of two pixels in
// place of its bevel, each of whose pixels differs from the bevel by 3:1 or
// more, set off against the background around it and, by a line of its own
// within, against the button's colour.
class ColourButton : public QAbstractButton {
  Q_OBJECT

public:
  explicit ColourButton(QWidget *parent = nullptr);

  void setColour(const QColor &colour);
  QColor colour() const { return colour_; }
  void setSunk(bool sunk);
  bool isSunk() const { return sunk_; }

  // The focus mark's width in pixels, outer and inner line together; the
  // line that sets it off against the colour lies within.
  static constexpr int FocusMarkWidth = 2;

  QSize sizeHint() const override { return {17, 12}; }

protected:
  void paintEvent(QPaintEvent *event) override;
  void focusInEvent(QFocusEvent *event) override;
  void focusOutEvent(QFocusEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;
  void nextCheckState() override {}

private:
  void drawFocusMark(QPainter &painter, bool sunk) const;

  // The widget stacked over this one before the focus raised it.
  QPointer<QWidget> coveredBy_;
  QColor colour_ = Qt::white;
  bool sunk_ = false;
};

} // namespace ui
