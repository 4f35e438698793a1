#include "ui/markings/ResistorDrawing.h"

#include "model/ColourTable.h"
#include "ui/common/AccessibleTexts.h"
#include "ui/common/ColourButton.h"
#include "ui/common/MainWindowLook.h"

#include <QHBoxLayout>
#include <QPainter>

namespace ui {

namespace {

// In pixels, as the main window's resistor has them: a band 9 wide and 17
// high, 7 apart, 8 from the body's ends; leads 8 out and 16 down, 2 wide.
constexpr int BandWidth = 9;
constexpr int BodyHeight = 17;
constexpr int BandGap = 7;
constexpr int BodyPadding = 8;
constexpr int LeadOut = 8;
constexpr int LeadDown = 16;
constexpr int LeadWidth = 2;

} // namespace

ResistorDrawing::ResistorDrawing(QWidget *parent) : ResistorBody(parent) {
  layout_ = new QHBoxLayout(this);
  layout_->setSpacing(BandGap);
  layout_->setContentsMargins(LeadOut + BodyPadding, 0, LeadOut + BodyPadding,
                              BodyHeight / 2 + LeadDown - BodyHeight + LeadWidth);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void ResistorDrawing::setBands(const std::vector<QColor> &colours, const QStringList &names) {
  while (buttons_.size() > colours.size()) {
    delete buttons_.back();
    buttons_.pop_back();
  }
  while (buttons_.size() < colours.size()) {
    auto *button = new ColourButton(this);
    const int band = static_cast<int>(buttons_.size()) + 1;
    button->setObjectName(QStringLiteral("cmdBand_%1").arg(band));
    button->setFixedSize(BandWidth, BodyHeight);
    connect(button, &ColourButton::clicked, this, [this, band] { emit bandClicked(band); });
    layout_->addWidget(button);
    button->show();
    buttons_.push_back(button);
  }
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    buttons_[i]->setColour(colours[i]);
    SetAccessibleTexts(buttons_[i], names.value(qsizetype(i)), QString());
  }
}

QRect ResistorDrawing::bodyRect() const {
  return {LeadOut, 0, width() - 2 * LeadOut, BodyHeight};
}

void ResistorDrawing::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  const QRect body = bodyRect();
  QPen lead(Qt::black, LeadWidth);
  lead.setCapStyle(Qt::FlatCap);
  lead.setJoinStyle(Qt::MiterJoin);
  painter.setPen(lead);
  const int middle = BodyHeight / 2;
  const int left = LeadWidth / 2;
  const int right = width() - LeadWidth / 2;
  painter.drawPolyline(QPolygon{{body.left(), middle}, {left, middle}, {left, middle + LeadDown}});
  painter.drawPolyline(
      QPolygon{{body.right(), middle}, {right, middle}, {right, middle + LeadDown}});
  painter.fillRect(body, main_window_look::ToQColor(model::ColourTable[model::NoBand].cell));
}

} // namespace ui
