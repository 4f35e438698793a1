#pragma once

#include "ui/common/ResistorBody.h"

#include <QColor>
#include <QStringList>

#include <vector>

class QHBoxLayout;

namespace ui {

class ColourButton;

// A resistor of three to six bands as the main window draws its four: the
// body in its colour with a button for each band, and the leads going out
// and down on either side. Laid out by a layout; the body grows with the
// bands.
class ResistorDrawing : public ResistorBody {
  Q_OBJECT

public:
  explicit ResistorDrawing(QWidget *parent = nullptr);

  // One colour and one accessible name for each band, band 1 first. Buttons
  // come and go with the count; the others keep the focus they have.
  void setBands(const std::vector<QColor> &colours, const QStringList &names);
  int bandCount() const { return static_cast<int>(buttons_.size()); }
  // Band 1 to bandCount().
  ColourButton *bandButton(int band) const { return buttons_.at(std::size_t(band - 1)); }

signals:
  void bandClicked(int band);

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  QRect bodyRect() const;

  QHBoxLayout *layout_ = nullptr;
  std::vector<ColourButton *> buttons_;
};

} // namespace ui
