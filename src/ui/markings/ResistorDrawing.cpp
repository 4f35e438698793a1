#include "ui/markings/ResistorDrawing.h"

#include "marking/ColourCode.h"
#include "model/ColourTable.h"
#include "ui/common/AccessibleTexts.h"
#include "ui/common/ColourButton.h"
#include "ui/common/Fonts.h"
#include "ui/common/MainWindowLook.h"

#include <QPainter>
#include <QPainterPath>

namespace ui {

namespace {

// In pixels at scale 1: a body 240 long and 44 high with ends rounded by 16,
// leads 48 long on either side, bands 12 wide one pixel inside the body's
// edges, 14 apart and 28 from its ends; the words below in a line of 18.
constexpr int LeadLength = 48;
constexpr int LeadWidth = 3;
constexpr int BodyLength = 240;
constexpr int BodyHeight = 44;
constexpr qreal BodyRounding = 16;
constexpr int BandWidth = 12;
constexpr int BandGap = 14;
constexpr int BandFromEnd = 28;
constexpr int WordsGap = 4;
constexpr int WordsHeight = 18;

// Carbon film in beige, as the main window's body; metal film in blue.
constexpr model::Rgb PlainBody = model::ColourTable[model::NoBand].cell;
constexpr QColor WideBody(PlainBody.red, PlainBody.green, PlainBody.blue);
constexpr QColor FineBody(160, 205, 245);
constexpr QColor LeadColour(96, 96, 96);
// The widest tolerance drawn on a blue body: ±2%.
constexpr int WidestFineTolerance = 200;

// Where band `index` of `bands` starts, from the body's left end: the digits
// and the multiplier from the left, the tolerance and TCR from the right.
int bandLeft(int index, int bands) {
  const int pitch = BandWidth + BandGap;
  const int fromRight = bands - index; // 1 for the last band
  const bool rightGroup = bands > marking::FewestBands &&
                          (fromRight == 1 || (bands == marking::MostBands && fromRight == 2));
  if (rightGroup)
    return BodyLength - BandFromEnd - BandWidth - (fromRight - 1) * pitch;
  return BandFromEnd + index * pitch;
}

} // namespace

ResistorDrawing::ResistorDrawing(QWidget *parent) : ResistorBody(parent) {
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  setFont(JapaneseFont(main_window_look::GridPoints));
  setBody(WideBody);
}

QSize ResistorDrawing::sizeHint() const {
  return {2 * LeadLength + BodyLength, BodyHeight + WordsGap + WordsHeight};
}

QRect ResistorDrawing::bodyRect() const {
  return {LeadLength, 0, BodyLength, BodyHeight};
}

void ResistorDrawing::setBands(const std::vector<QColor> &colours, const QStringList &names,
                               const QStringList &words) {
  while (buttons_.size() > colours.size()) {
    delete buttons_.back();
    buttons_.pop_back();
  }
  while (buttons_.size() < colours.size()) {
    auto *button = new ColourButton(this);
    const int band = static_cast<int>(buttons_.size()) + 1;
    button->setObjectName(QStringLiteral("cmdBand_%1").arg(band));
    button->setFixedSize(BandWidth, BodyHeight - 2);
    connect(button, &ColourButton::clicked, this, [this, band] { emit bandClicked(band); });
    button->show();
    buttons_.push_back(button);
  }
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    buttons_[i]->setColour(colours[i]);
    SetAccessibleTexts(buttons_[i], names.value(qsizetype(i)), QString());
  }
  words_ = words;
  placeBands();
  update();
}

void ResistorDrawing::setTolerance(std::optional<int> tolerance) {
  const QColor body = tolerance && *tolerance <= WidestFineTolerance ? FineBody : WideBody;
  if (body != body_)
    setBody(body);
}

void ResistorDrawing::setBody(const QColor &body) {
  body_ = body;
  // The bands' focus mark is set off against the body around them.
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, body_);
  setPalette(palette);
  update();
}

void ResistorDrawing::placeBands() {
  const int bands = bandCount();
  for (int i = 0; i < bands; ++i)
    buttons_[std::size_t(i)]->move(LeadLength + bandLeft(i, bands), 1);
}

void ResistorDrawing::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRect body = bodyRect();
  const int middle = body.center().y();
  painter.fillRect(QRect(0, middle - LeadWidth / 2, width(), LeadWidth), LeadColour);
  QPainterPath outline;
  outline.addRoundedRect(QRectF(body), BodyRounding, BodyRounding);
  painter.fillPath(outline, body_);
  painter.setPen(QPen(body_.darker(140), 1));
  painter.drawPath(outline);

  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(palette().color(QPalette::WindowText));
  for (int i = 0; i < bandCount(); ++i) {
    const QRect band = buttons_[std::size_t(i)]->geometry();
    const int pitch = BandWidth + BandGap;
    const QRect words(band.center().x() - pitch / 2, BodyHeight + WordsGap, pitch, WordsHeight);
    painter.drawText(words, Qt::AlignHCenter | Qt::AlignTop, words_.value(i));
  }
}

} // namespace ui
