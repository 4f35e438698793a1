#include "ui/markings/MarkingWindow.h"

#include "marking/ResistanceText.h"
#include "model/ColourTable.h"
#include "ui/access/AccessibleInterfaces.h"
#include "ui/common/AccessibleTexts.h"
#include "ui/common/ColourButton.h"
#include "ui/common/ComboList.h"
#include "ui/common/Fonts.h"
#include "ui/common/MainWindowLook.h"
#include "ui/common/MarkingLook.h"
#include "ui/common/WindowIcon.h"
#include "ui/markings/ColourGrid.h"
#include "ui/markings/ResistorDrawing.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include <algorithm>

namespace ui {

namespace {

using marking::MarkingColour;
using namespace main_window_look;

// The result shows this many lines without scrolling: value, range, TCR,
// six series, four codes and a note.
constexpr int ResultLines = 15;
constexpr int ResultColumns = 46;

QLabel *CaptionFor(QWidget *control, const QString &objectName, const QString &text,
                   QWidget *parent) {
  auto *caption = new QLabel(text, parent);
  caption->setObjectName(objectName);
  caption->setBuddy(control);
  control->setAccessibleName(text);
  return caption;
}

template <typename Range> int IndexIn(const Range &values, int value) {
  const auto found = std::find(values.begin(), values.end(), value);
  return found == values.end() ? -1 : int(found - values.begin());
}

QPushButton *PlainButton(const QString &text, const QString &objectName, QWidget *parent) {
  auto *button = new QPushButton(text, parent);
  button->setObjectName(objectName);
  // Enter in a box takes the box's text; it never presses a button.
  button->setAutoDefault(false);
  button->setDefault(false);
  return button;
}

} // namespace

MarkingWindow::MarkingWindow()
    : QDialog(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowCloseButtonHint),
      tolerances_(markings::BandTolerances()), tcrs_(markings::BandTcrs()) {
  InstallAccessibleInterfaces();
  setObjectName(QStringLiteral("frmMarkings"));
  setWindowTitle(QStringLiteral("色帯・表示コード"));
  setWindowIcon(WindowIcon());
  // Closing it never ends the program; the main window decides that.
  setAttribute(Qt::WA_QuitOnClose, false);
  setFont(JapaneseFont(WindowFontPoints));
  SetBackground(this, ToQColor(model::WindowBackground));

  auto *layout = new QVBoxLayout(this);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  auto *choiceRow = new QHBoxLayout;
  layout->addLayout(choiceRow);
  createChoices(choiceRow);

  drawing_ = new ResistorDrawing(this);
  drawing_->setObjectName(QStringLiteral("picResistor"));
  connect(drawing_, &ResistorDrawing::bandClicked, this, &MarkingWindow::stepBand);
  layout->addWidget(drawing_, 0, Qt::AlignLeft);
  grid_ = new ColourGrid(this);
  grid_->setObjectName(QStringLiteral("grdColours"));
  connect(grid_, &ColourGrid::picked, this, &MarkingWindow::pick);
  layout->addWidget(grid_, 0, Qt::AlignLeft);

  auto *valueRow = new QHBoxLayout;
  auto *codeRow = new QHBoxLayout;
  layout->addLayout(valueRow);
  layout->addLayout(codeRow);
  createBoxes(valueRow, codeRow);

  message_ = new QLabel(this);
  message_->setObjectName(QStringLiteral("lblMessage"));
  message_->setWordWrap(true);
  message_->setTextFormat(Qt::PlainText);
  message_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // Said as it appears; Tab need not stop at it.
  message_->setFocusPolicy(Qt::NoFocus);
  message_->hide();
  layout->addWidget(message_);
  offerRow_ = new QHBoxLayout;
  offerRow_->addStretch();
  layout->addLayout(offerRow_);

  result_ = new QPlainTextEdit(this);
  result_->setObjectName(QStringLiteral("txtResult"));
  result_->setReadOnly(true);
  result_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  result_->setTabChangesFocus(true);
  // A caret alone is hard to find: the focused result is framed like a
  // focused box.
  result_->setStyleSheet(
      QStringLiteral("QPlainTextEdit { border: 1px solid palette(mid); background: palette(base); }"
                     "QPlainTextEdit:focus { border: 2px solid palette(highlight); }"));
  result_->setLineWrapMode(QPlainTextEdit::NoWrap);
  // Qt shows the text's viewport to screen readers as a part of its own.
  result_->viewport()->setAccessibleName(QStringLiteral("結果"));
  const QFontMetrics metrics(font());
  result_->setMinimumSize(metrics.averageCharWidth() * ResultColumns,
                          metrics.lineSpacing() * ResultLines + 2 * result_->frameWidth() + 8);
  layout->addWidget(CaptionFor(result_, QStringLiteral("lblResult"), QStringLiteral("結果"), this));
  layout->addWidget(result_);

  auto *buttonRow = new QHBoxLayout;
  buttonRow->addStretch();
  copy_ = PlainButton(QStringLiteral("コピー"), QStringLiteral("cmdCopy"), this);
  connect(copy_, &QPushButton::clicked, this, &MarkingWindow::copy);
  close_ = PlainButton(QStringLiteral("閉じる"), QStringLiteral("cmdClose"), this);
  connect(close_, &QPushButton::clicked, this, &QDialog::close);
  buttonRow->addWidget(copy_);
  buttonRow->addWidget(close_);
  layout->addLayout(buttonRow);

  // Ctrl+C in a box or the result copies its selection, as there.
  auto *copyKey = new QShortcut(QKeySequence::Copy, this);
  connect(copyKey, &QShortcut::activated, this, &MarkingWindow::copy);
}

void MarkingWindow::createChoices(QHBoxLayout *row) {
  bandsBox_ = new ComboList(this);
  bandsBox_->setObjectName(QStringLiteral("cboBands"));
  for (const markings::BandChoice &choice : markings::BandChoices)
    bandsBox_->addItem(choice.text.toString());
  connect(bandsBox_, &QComboBox::activated, this, &MarkingWindow::chooseBandCount);
  row->addWidget(
      CaptionFor(bandsBox_, QStringLiteral("lblBands"), QStringLiteral("色帯の本数"), this));
  row->addWidget(bandsBox_);
  row->addStretch();
}

void MarkingWindow::createBoxes(QHBoxLayout *valueRow, QHBoxLayout *codeRow) {
  valueBox_ = new QLineEdit(this);
  valueBox_->setObjectName(QStringLiteral("txtValue"));
  valueBox_->setToolTip(QStringLiteral("例: 4700, 4.7k, 4K7, 4.7 kΩ。Enter で色帯に表します。"));
  connect(valueBox_, &QLineEdit::returnPressed, this, &MarkingWindow::enterValue);
  toleranceBox_ = new ComboList(this);
  toleranceBox_->setObjectName(QStringLiteral("cboTolerance"));
  for (int tolerance : tolerances_)
    toleranceBox_->addItem(markings::ToleranceText(tolerance));
  connect(toleranceBox_, &QComboBox::activated, this, &MarkingWindow::chooseTolerance);
  tcrBox_ = new ComboList(this);
  tcrBox_->setObjectName(QStringLiteral("cboTcr"));
  tcrBox_->addItem(QStringLiteral("なし"));
  for (int tcr : tcrs_)
    tcrBox_->addItem(markings::TcrText(tcr));
  tcrBox_->setToolTip(QStringLiteral("6 本帯の第６色帯です。"));
  connect(tcrBox_, &QComboBox::activated, this, &MarkingWindow::chooseTcr);
  valueRow->addWidget(
      CaptionFor(valueBox_, QStringLiteral("lblValue"), QStringLiteral("抵抗値"), this));
  valueRow->addWidget(valueBox_);
  valueRow->addWidget(
      CaptionFor(toleranceBox_, QStringLiteral("lblTolerance"), QStringLiteral("誤差"), this));
  valueRow->addWidget(toleranceBox_);
  valueRow->addWidget(
      CaptionFor(tcrBox_, QStringLiteral("lblTcr"), QStringLiteral("温度係数"), this));
  valueRow->addWidget(tcrBox_);
  valueRow->addStretch();

  codeBox_ = new QLineEdit(this);
  codeBox_->setObjectName(QStringLiteral("txtCode"));
  codeBox_->setToolTip(
      QStringLiteral("例: 472, 4702, 4R7, R010, 01C, 4K7J。Enter で読み取ります。"));
  connect(codeBox_, &QLineEdit::returnPressed, this, &MarkingWindow::enterCode);
  codeRow->addWidget(
      CaptionFor(codeBox_, QStringLiteral("lblCode"), QStringLiteral("表示コード"), this));
  codeRow->addWidget(codeBox_);
  codeRow->addStretch();
}

void MarkingWindow::present(const std::vector<MarkingColour> &colours) {
  if (!isVisible())
    start(colours);
  setWindowState(windowState() & ~Qt::WindowMinimized);
  QDialog::show();
  raise();
  activateWindow();
}

void MarkingWindow::start(const std::vector<MarkingColour> &colours) {
  request_ = {};
  colours_ = colours;
  reading_.reset();
  valueBox_->clear();
  codeBox_->clear();
  showAnswer(markings::AnswerColours(colours), Source::Start);
  bandsBox_->setFocus();
}

void MarkingWindow::chooseBandCount(int index) {
  request_.bands = markings::BandChoices[std::size_t(index)].bands;
  reencode();
}

void MarkingWindow::chooseTolerance(int index) {
  request_.tolerance = tolerances_[std::size_t(index)];
  reencode();
}

void MarkingWindow::chooseTcr(int index) {
  request_.tcr = index == 0 ? std::nullopt : std::optional<int>(tcrs_[std::size_t(index - 1)]);
  reencode();
}

void MarkingWindow::enterValue() {
  showAnswer(markings::AnswerValueText(valueBox_->text(), request_), Source::Value);
}

void MarkingWindow::enterCode() {
  showAnswer(markings::AnswerCode(codeBox_->text(), request_), Source::Code);
}

void MarkingWindow::pick(int band, MarkingColour colour) {
  const std::vector<markings::BandRole> roles = markings::RolesOf(int(colours_.size()));
  const std::size_t slot = std::size_t(band - 1);
  if (slot >= colours_.size() || !markings::CanHave(roles[slot], colour))
    return;
  colours_[slot] = colour;
  // A tolerance or TCR picked is chosen for the values typed next, too.
  if (roles[slot] == markings::BandRole::Tolerance)
    request_.tolerance = marking::FactsOf(colour).tolerance;
  if (roles[slot] == markings::BandRole::Tcr)
    request_.tcr = marking::FactsOf(colour).tcr;
  showAnswer(markings::AnswerColours(colours_), Source::Grid);
}

void MarkingWindow::stepBand(int band) {
  const std::size_t slot = std::size_t(band - 1);
  if (slot >= colours_.size())
    return;
  const markings::BandRole role = markings::RolesOf(int(colours_.size()))[slot];
  const std::size_t count = marking::MarkingColourTable.size();
  for (std::size_t step = 1; step < count; ++step) {
    const MarkingColour next =
        marking::MarkingColourTable[(std::size_t(colours_[slot]) + step) % count].colour;
    if (markings::CanHave(role, next)) {
      pick(band, next);
      return;
    }
  }
}

void MarkingWindow::takeOffer(std::size_t index) {
  if (index >= offers_.size())
    return;
  const marking::Decimal value = offers_[index];
  showAnswer(markings::AnswerValue(value, request_), Source::Offer);
}

void MarkingWindow::copy() {
  if (reading_)
    QGuiApplication::clipboard()->setText(markings::CopyLine(*reading_));
}

void MarkingWindow::reencode() {
  if (reading_)
    showAnswer(markings::AnswerValue(reading_->value, request_), Source::Choice);
  else
    refresh();
}

void MarkingWindow::showAnswer(const markings::Answer &answer, Source source) {
  if (answer.reading) {
    reading_ = answer.reading;
    if (source != Source::Grid)
      colours_ = answer.reading->colours;
    valueBox_->setText(marking::OhmsText(answer.reading->value));
    if (source != Source::Code)
      codeBox_->clear();
  }
  message_->setText(answer.message);
  message_->setVisible(!answer.message.isEmpty());
  // The box the answer came from says it too, so that a screen reader tells
  // why Enter changed nothing.
  QLineEdit *asked = source == Source::Code ? codeBox_ : valueBox_;
  for (QLineEdit *box : {valueBox_, codeBox_})
    SetAccessibleTexts(box, box->accessibleName(), box == asked ? answer.message : QString());
  showOffers(answer.offers);
  refresh();
}

void MarkingWindow::showOffers(const std::vector<marking::Decimal> &offers) {
  // The focus on an offer that goes moves to the value box, not out of the
  // window's order.
  const bool focused = std::any_of(offerButtons_.begin(), offerButtons_.end(),
                                   [](const QPushButton *button) { return button->hasFocus(); });
  if (focused)
    valueBox_->setFocus();
  // Out of the window now, deleted later: the offer taken is still in its
  // own click.
  for (QPushButton *button : offerButtons_) {
    button->setParent(nullptr);
    button->deleteLater();
  }
  offerButtons_.clear();
  offers_ = offers;
  for (std::size_t i = 0; i < offers.size(); ++i) {
    QPushButton *button = PlainButton(QStringLiteral("%1 にする").arg(marking::OhmsText(offers[i])),
                                      QStringLiteral("cmdOffer_%1").arg(i), this);
    connect(button, &QPushButton::clicked, this, [this, i] { takeOffer(i); });
    offerRow_->insertWidget(int(i), button);
    button->show();
    offerButtons_.push_back(button);
  }
}

void MarkingWindow::refresh() {
  const int bands = int(colours_.size());
  grid_->setRoles(markings::RolesOf(bands));
  grid_->setChosen(colours_);
  std::vector<QColor> shown;
  QStringList names;
  for (int band = 1; band <= bands; ++band) {
    const MarkingColour colour = colours_[std::size_t(band - 1)];
    shown.push_back(ToQColor(MarkingColourLook(colour).cell));
    names.append(BandButtonName(markings::BandCaption(band), marking::FactsOf(colour).japanese));
  }
  drawing_->setBands(shown, names);
  for (std::size_t i = 0; i < markings::BandChoices.size(); ++i)
    if (markings::BandChoices[i].bands == request_.bands)
      bandsBox_->setCurrentIndex(int(i));
  if (reading_) {
    toleranceBox_->setCurrentIndex(IndexIn(tolerances_, reading_->tolerance));
    tcrBox_->setCurrentIndex(reading_->tcr ? IndexIn(tcrs_, *reading_->tcr) + 1 : 0);
    const QString text = markings::ResultText(*reading_);
    if (result_->toPlainText() != text)
      result_->setPlainText(text);
  }
  copy_->setEnabled(reading_.has_value());
  orderTabStops();
}

void MarkingWindow::orderTabStops() {
  // Buttons and cells come and go; Tab still goes through the window in
  // reading order.
  std::vector<QWidget *> order{bandsBox_};
  for (int band = 1; band <= drawing_->bandCount(); ++band)
    order.push_back(drawing_->bandButton(band));
  for (int band = 1; band <= grid_->bandCount(); ++band)
    for (const marking::MarkingColourFacts &facts : marking::MarkingColourTable)
      if (ColourButton *cell = grid_->cell(band, facts.colour))
        order.push_back(cell);
  order.insert(order.end(), {valueBox_, toleranceBox_, tcrBox_, codeBox_});
  order.insert(order.end(), offerButtons_.begin(), offerButtons_.end());
  order.insert(order.end(), {result_, copy_, close_});
  for (std::size_t i = 1; i < order.size(); ++i)
    QWidget::setTabOrder(order[i - 1], order[i]);
}

} // namespace ui
