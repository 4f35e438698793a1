#pragma once

#include "ui/common/ResistorBody.h"

#include <QColor>
#include <QStringList>

#include <optional>
#include <vector>

namespace ui {

class ColourButton;

// A resistor of three to six bands as colour-code charts draw it: leads out
// of either end of a body with rounded ends, the digit and multiplier bands
// from the left, the tolerance band (and the TCR band after it) from the
// right past a wider gap, and the colour of each band in words beneath it.
// A body of ±1% and finer parts is blue, of wider ones beige, as metal-film
// and carbon-film parts are made. Each band is a button.
class ResistorDrawing : public ResistorBody {
  Q_OBJECT

public:
  explicit ResistorDrawing(QWidget *parent = nullptr);

  // One colour, one accessible name and one word beneath for each band,
  // band 1 first. Buttons come and go with the count; the others keep the
  // focus they have.
  void setBands(const std::vector<QColor> &colours, const QStringList &names,
                const QStringList &words);
  // The tolerance of the part drawn, in hundredths of a per cent; none while
  // nothing reads.
  void setTolerance(std::optional<int> tolerance);
  int bandCount() const { return static_cast<int>(buttons_.size()); }
  // Band 1 to bandCount().
  ColourButton *bandButton(int band) const { return buttons_.at(std::size_t(band - 1)); }
  const QStringList &words() const { return words_; }
  QColor bodyColour() const { return body_; }
  // The body in the drawing's coordinates.
  QRect bodyRect() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

signals:
  void bandClicked(int band);

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  void placeBands();
  void setBody(const QColor &body);

  std::vector<ColourButton *> buttons_;
  QStringList words_;
  QColor body_;
};

} // namespace ui
