#include "ui/markings/MarkingWindow.h"

#include "marking/ResistanceText.h"
#include "model/ColourTable.h"
#include "ui/access/AccessibleInterfaces.h"
#include "ui/common/AccessibleTexts.h"
#include "ui/common/ColourButton.h"
#include "ui/common/ColourGrid.h"
#include "ui/common/ComboList.h"
#include "ui/common/Fonts.h"
#include "ui/common/MainWindowLook.h"
#include "ui/common/MarkingLook.h"
#include "ui/common/WindowIcon.h"
#include "ui/markings/Controls.h"
#include "ui/markings/DividerPage.h"
#include "ui/markings/FinderPage.h"
#include "ui/markings/FoundList.h"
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
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>

namespace ui {

namespace {

using marking::MarkingColour;
using namespace main_window_look;

// The result shows this many lines at the smallest; it grows with the
// window to show all of its sixteen.
constexpr int ResultLines = 8;
constexpr int ResultColumns = 46;
// It opens showing all of the longest result: value, tolerance and where it
// came from, range, TCR, six series, four codes and a note.
constexpr int FullResultLines = 16;
constexpr int ValueColumns = 14;
// The tolerance the lists show before a value is typed: four bands'.
constexpr int DefaultTolerance = 500;
// The longest message, the two readings of a code and a refusal, wraps to
// three lines at the narrowest.
constexpr int MessageLines = 3;

template <typename Range> int IndexIn(const Range &values, int value) {
  const auto found = std::find(values.begin(), values.end(), value);
  return found == values.end() ? -1 : int(found - values.begin());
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

  // Resizable: the result takes what the window gains; everything else
  // keeps its place, whatever the messages say.
  auto *outer = new QVBoxLayout(this);
  tabs_ = new QTabWidget(this);
  tabs_->setObjectName(QStringLiteral("tabPages"));
  tabs_->setAccessibleName(QStringLiteral("ページ"));
  auto *page = new QWidget(tabs_);
  auto *layout = new QVBoxLayout(page);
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

  // Room for the longest message, kept when there is none, so that the
  // boxes below never move under the pointer.
  message_ = MessageLine(QStringLiteral("lblMessage"), MessageLines, this);
  layout->addWidget(message_);
  auto *offers = new QWidget(this);
  offers->setObjectName(QStringLiteral("grpOffers"));
  offers->setAccessibleName(QStringLiteral("近い値"));
  offerRow_ = new QHBoxLayout(offers);
  offerRow_->setContentsMargins(0, 0, 0, 0);
  offerRow_->addStretch();
  // As high as its buttons, with or without them.
  offers->setFixedHeight(PlainButton(QString(), QString(), offers)->sizeHint().height());
  qDeleteAll(offers->findChildren<QPushButton *>());
  layout->addWidget(offers);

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
  // A style sheet's widget takes no font from a tab page above it.
  result_->setFont(font());
  // Qt shows the text's viewport to screen readers as a part of its own.
  result_->viewport()->setAccessibleName(QStringLiteral("結果"));
  const QFontMetrics metrics(font());
  result_->setMinimumSize(metrics.averageCharWidth() * ResultColumns,
                          metrics.lineSpacing() * ResultLines + 2 * result_->frameWidth() + 8);
  // The scroll bars' holders and the corner between them would meet a
  // screen reader as unnamed parts of the result.
  for (QWidget *part : result_->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
    if (part != result_->viewport() && part->accessibleName().isEmpty())
      part->setAccessibleName(QStringLiteral("結果のスクロール"));
  layout->addWidget(CaptionFor(result_, QStringLiteral("lblResult"), QStringLiteral("結果"), this));
  layout->addWidget(result_, 1);

  // A page is named to a screen reader as its tab is captioned.
  const auto addPage = [this](QWidget *widget, const QString &objectName, const QString &title) {
    widget->setObjectName(objectName);
    widget->setAccessibleName(title);
    tabs_->addTab(widget, title);
    SetBackground(widget, ToQColor(model::WindowBackground));
  };
  addPage(page, QStringLiteral("tabMarkings"), QStringLiteral("色帯・表示コード"));
  finder_ = new FinderPage(tabs_);
  addPage(finder_, QStringLiteral("tabFinder"), QStringLiteral("組み合わせ"));
  divider_ = new DividerPage(tabs_);
  addPage(divider_, QStringLiteral("tabDivider"), QStringLiteral("分圧"));
  // The pages' holder would meet a screen reader as an unnamed part.
  for (QStackedWidget *stack : tabs_->findChildren<QStackedWidget *>())
    stack->setAccessibleName(tabs_->accessibleName());
  connect(tabs_, &QTabWidget::currentChanged, this, [this] { refresh(); });
  outer->addWidget(tabs_, 1);

  auto *buttonRow = new QHBoxLayout;
  buttonRow->addStretch();
  copy_ = PlainButton(QStringLiteral("コピー"), QStringLiteral("cmdCopy"), this);
  connect(copy_, &QPushButton::clicked, this, &MarkingWindow::copy);
  close_ = PlainButton(QStringLiteral("閉じる"), QStringLiteral("cmdClose"), this);
  connect(close_, &QPushButton::clicked, this, &QDialog::close);
  buttonRow->addWidget(copy_);
  buttonRow->addWidget(close_);
  outer->addLayout(buttonRow);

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
  // Room for «4.753 kΩ» and more at the narrowest.
  valueBox_->setMinimumWidth(QFontMetrics(font()).averageCharWidth() * ValueColumns);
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
  tcrBox_->setToolTip(QStringLiteral("6 本帯でのみ使います (第６色帯)。"));
  connect(tcrBox_, &QComboBox::activated, this, &MarkingWindow::chooseTcr);
  valueRow->addWidget(
      CaptionFor(valueBox_, QStringLiteral("lblValue"), QStringLiteral("抵抗値"), this));
  valueRow->addWidget(valueBox_);
  valueRow->addWidget(
      CaptionFor(toleranceBox_, QStringLiteral("lblTolerance"), QStringLiteral("許容差"), this));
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
  // The first time at a size that shows all of the result; later as the
  // user left it.
  if (!sized_) {
    sized_ = true;
    layout()->activate();
    resize(sizeHint().expandedTo(minimumSizeHint()).width(), minimumSizeHint().height());
    layout()->activate();
    // Then as much taller as the result needs to show all of its lines.
    const int lines = QFontMetrics(result_->font()).lineSpacing() * (FullResultLines + 1);
    const int missing =
        lines + 2 * int(result_->document()->documentMargin()) - result_->viewport()->height();
    if (missing > 0)
      resize(width(), height() + missing);
  }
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
  asked_ = Source::Value;
  showAnswer(markings::AnswerValueText(valueBox_->text(), request_), Source::Value);
}

void MarkingWindow::enterCode() {
  asked_ = Source::Code;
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
  asked_ = Source::Grid;
  showAnswer(markings::AnswerColours(colours_), Source::Grid);
}

void MarkingWindow::stepBand(int band) {
  const std::size_t slot = std::size_t(band - 1);
  if (slot >= colours_.size())
    return;
  const markings::BandRole role = markings::RolesOf(int(colours_.size()))[slot];
  const std::size_t count = markings::ShownColourOrder.size();
  const std::size_t column = std::size_t(markings::ShownColumn(colours_[slot]));
  // The next colour the role allows with which the bands still read (no
  // black first digit), or else the next the role allows.
  std::optional<MarkingColour> allowed;
  for (std::size_t step = 1; step < count; ++step) {
    const MarkingColour next = markings::ShownColourOrder[(column + step) % count];
    if (!markings::CanHave(role, next))
      continue;
    if (!allowed)
      allowed = next;
    std::vector<MarkingColour> tried = colours_;
    tried[slot] = next;
    if (markings::AnswerColours(tried).reading) {
      pick(band, next);
      return;
    }
  }
  if (allowed)
    pick(band, *allowed);
}

void MarkingWindow::takeOffer(std::size_t index) {
  if (index >= offers_.size())
    return;
  const marking::Decimal value = offers_[index];
  asked_ = Source::Value;
  showAnswer(markings::AnswerValue(value, request_), Source::Offer);
}

void MarkingWindow::copy() {
  // On a search page, the chosen combination in words.
  for (FoundList *list : {finder_->found(), divider_->found()})
    if (list->isVisible()) {
      const int row = list->currentRow();
      if (row >= 0 && std::size_t(row) < list->rows().size())
        QGuiApplication::clipboard()->setText(list->rows()[std::size_t(row)].text());
      return;
    }
  if (reading_)
    QGuiApplication::clipboard()->setText(markings::CopyLine(*reading_));
}

void MarkingWindow::reencode() {
  // A code is read again, so that its own tolerance stays with it; a box
  // that was refused is asked again, as a new count may hold its value.
  if (asked_ == Source::Code)
    showAnswer(markings::AnswerCode(codeBox_->text(), request_), Source::Code);
  else if (reading_)
    showAnswer(markings::AnswerValue(reading_->value, request_), Source::Choice);
  else if (asked_ == Source::Value)
    showAnswer(markings::AnswerValueText(valueBox_->text(), request_), Source::Value);
  else
    showBandCount();
}

void MarkingWindow::showBandCount() {
  // Nothing reads and nothing typed to ask again: the grid and the drawing
  // take the count chosen, each band keeping the colour of its role where
  // the count has it, still showing 「—」 until a pick reads.
  const int bands = request_.bands;
  if (bands != 0 && bands != int(colours_.size())) {
    const std::vector<markings::BandRole> before = markings::RolesOf(int(colours_.size()));
    std::vector<MarkingColour> resized;
    for (markings::BandRole role : markings::RolesOf(bands)) {
      const auto kept = std::find(before.begin(), before.end(), role);
      MarkingColour colour =
          kept != before.end() ? colours_[std::size_t(kept - before.begin())] : MarkingColour::None;
      for (std::size_t i = 0; !markings::CanHave(role, colour); ++i)
        colour = markings::ShownColourOrder[i];
      resized.push_back(colour);
    }
    colours_ = resized;
  }
  refresh();
}

void MarkingWindow::showAnswer(const markings::Answer &answer, Source source) {
  // Nothing of an earlier answer stays after a refusal: the result, the
  // drawing and コピー show 「—」 until an input reads.
  reading_ = answer.reading;
  toleranceSource_ = answer.toleranceSource;
  if (answer.reading) {
    if (source != Source::Grid)
      colours_ = answer.reading->colours;
    valueBox_->setText(marking::OhmsText(answer.reading->value));
    if (source != Source::Code)
      codeBox_->clear();
  }
  message_->setText(answer.message);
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
  std::vector<QColor> shown;
  QStringList names;
  QStringList words;
  for (int band = 1; band <= bands; ++band) {
    const MarkingColour colour = reading_ ? colours_[std::size_t(band - 1)] : MarkingColour::None;
    const QString word =
        reading_ ? marking::FactsOf(colour).japanese.toString() : markings::NoAnswer.toString();
    shown.push_back(ToQColor(MarkingColourLook(colour).cell));
    names.append(BandButtonName(markings::BandCaption(band), word));
    words.append(word);
  }
  grid_->setChosen(reading_ ? colours_ : std::vector<MarkingColour>{});
  drawing_->setTolerance(reading_ ? std::optional<int>(reading_->tolerance) : std::nullopt);
  drawing_->setBands(shown, names, words);
  for (std::size_t i = 0; i < markings::BandChoices.size(); ++i)
    if (markings::BandChoices[i].bands == request_.bands)
      bandsBox_->setCurrentIndex(int(i));
  // While nothing reads, the lists show what is chosen for the next value.
  const int tolerance =
      reading_ ? reading_->tolerance : request_.tolerance.value_or(DefaultTolerance);
  const std::optional<int> tcr = reading_ ? reading_->tcr : request_.tcr;
  toleranceBox_->setCurrentIndex(IndexIn(tolerances_, tolerance));
  tcrBox_->setCurrentIndex(tcr ? IndexIn(tcrs_, *tcr) + 1 : 0);
  const QString text =
      reading_ ? markings::ResultText(*reading_, toleranceSource_) : markings::NoAnswer.toString();
  if (result_->toPlainText() != text)
    result_->setPlainText(text);
  copy_->setEnabled(reading_.has_value() || tabs_->currentWidget() != tabs_->widget(0));
  orderTabStops();
}

void MarkingWindow::orderTabStops() {
  // Buttons and cells come and go; Tab still goes through the window in
  // reading order.
  std::vector<QWidget *> order{tabs_->tabBar(), bandsBox_};
  for (int band = 1; band <= drawing_->bandCount(); ++band)
    order.push_back(drawing_->bandButton(band));
  for (int band = 1; band <= grid_->bandCount(); ++band)
    for (MarkingColour colour : markings::ShownColourOrder)
      if (ColourButton *cell = grid_->cell(band, colour))
        order.push_back(cell);
  order.insert(order.end(), {valueBox_, toleranceBox_, tcrBox_, codeBox_});
  order.insert(order.end(), offerButtons_.begin(), offerButtons_.end());
  order.insert(order.end(), {result_, copy_, close_});
  for (std::size_t i = 1; i < order.size(); ++i)
    QWidget::setTabOrder(order[i - 1], order[i]);
}

} // namespace ui
