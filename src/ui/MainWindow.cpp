#include "ui/MainWindow.h"

#include "model/BandStepping.h"
#include "model/BandSummary.h"
#include "model/Selection.h"
#include "model/ValueEntry.h"
#include "platform/Platform.h"
#include "ui/AboutWindow.h"
#include "ui/AccessibleTexts.h"
#include "ui/ColourButton.h"
#include "ui/FileDropTarget.h"
#include "ui/Fonts.h"
#include "ui/Geometry.h"
#include "ui/KeyCommands.h"
#include "ui/LineWidget.h"
#include "ui/ValueBox.h"
#include "ui/WindowIcon.h"
#include "ui/WindowsKeyCode.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QStatusBar>

#include <algorithm>

namespace ui {

namespace {

namespace layout = geometry::main_window;
using geometry::ToPixels;

constexpr std::array<QStringView, 3> BoxCaptionTexts{u"抵抗値", u"単位", u"誤差"};
constexpr std::array<QStringView, model::BandCount> RowCaptionTexts{u"第１色帯", u"第２色帯",
                                                                    u"第３色帯", u"第４色帯"};
constexpr qreal CaptionPoints = 9.0;
constexpr qreal GridPoints = 8.25;
constexpr qreal ValuePoints = 9.75;
constexpr qreal BandPoints = 9.0;
constexpr qreal BandNumberPoints = 8.25;

QColor ToQColor(model::Rgb rgb) {
  return {rgb.red, rgb.green, rgb.blue};
}

void SetBackground(QWidget *widget, const QColor &colour) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, colour);
  widget->setPalette(palette);
  widget->setAutoFillBackground(true);
}

// Keeps the current item in step with the text. Qt reads leaving a box whose
// text names another item as a pick of that item; here only a pick from the
// list chooses.
void SelectMatchingItem(QComboBox *box, const QString &text) {
  const int index = box->findText(text);
  if (index >= 0 && index != box->currentIndex())
    box->setCurrentIndex(index);
}

void ShowComboText(QComboBox *box, const QString &text) {
  if (box->currentText() != text)
    box->setEditText(text);
  SelectMatchingItem(box, text);
}

} // namespace

MainWindow::MainWindow(platform::Platform &platform, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      platform_(platform), files_(platform, state_) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(platform::Platform::applicationTitle());
  setWindowIcon(WindowIcon());
  setFont(JapaneseFont(WindowFontPoints));
  setFixedSize(ToPixels(layout::ClientWidth, layout::ClientHeight));
  SetBackground(this, ToQColor(model::WindowBackground));

  // Creation order is stacking order: the lines lie under the resistor, the
  // headers and the cells.
  createResistor();
  createBoxes();
  createGrid();
  createStatusBar();
  createFileMenu();

  model::InitialiseBands(state_);
  for (QStringView unit : model::UnitTable)
    unitBox_->addItem(unit.toString());
  for (QStringView tolerance : model::ToleranceTable)
    toleranceBox_->addItem(tolerance.toString());

  files_.setOwnerWindow(this);
  dropTarget_ = new FileDropTarget(files_, platform_, this);
  dropTarget_->watch(valueBox_);
  dropTarget_->watch(unitBox_->lineEdit());
  dropTarget_->watch(toleranceBox_->lineEdit());
  files_.setStatusHandler([this](const QString &fileName) {
    statusPanel_->setText(fileName);
    statusPanel_->setToolTip(fileName);
  });
  refresh();
}

MainWindow::~MainWindow() {
  // The widgets go first, while the state they report to still exists: a box
  // that loses the focus as it is destroyed still emits signals.
  const QObjectList owned = children();
  qDeleteAll(owned);
}

void MainWindow::createResistor() {
  for (int k = 0; k < model::BandCount; ++k)
    createLabel(QStringLiteral("Label4_%1").arg(k), QString::number(k + 1),
                ToPixels(layout::BandNumber(k)), ArialFont(BandNumberPoints));

  for (std::size_t i = 0; i < layout::Leads.size(); ++i) {
    auto *lead = new LineWidget(ToPixels(layout::Leads[i]), layout::LeadWidth, Qt::SolidLine, this);
    lead->setObjectName(QStringLiteral("Line1_%1").arg(i));
  }

  auto *body = new QWidget(this);
  resistorBody_ = body;
  body->setObjectName(QStringLiteral("Picture1"));
  body->setGeometry(ToPixels(layout::ResistorBody));
  SetBackground(body, ToQColor(model::ColourTable[model::NoBand].cell));

  for (int k = 0; k < model::BandCount; ++k) {
    auto *button = new ColourButton(body);
    button->setObjectName(QStringLiteral("Command1_%1").arg(k));
    button->setGeometry(ToPixels(layout::BandButton(k)));
    button->setFont(ArialFont(BandPoints));
    button->setToolTip(QStringLiteral("F%1：切替").arg(k + 1));
    button->installEventFilter(this);
    connect(button, &ColourButton::clicked, this, [this, k] { StepBand(k); });
    bandButtons_[k] = button;
  }
}

void MainWindow::createBoxes() {
  std::array<QLabel *, BoxCaptionTexts.size()> captions{};
  for (std::size_t i = 0; i < BoxCaptionTexts.size(); ++i)
    captions[i] = createLabel(QStringLiteral("Label3_%1").arg(i), BoxCaptionTexts[i].toString(),
                              ToPixels(layout::BoxCaptions[i]), JapaneseFont(CaptionPoints));

  valueBox_ = new ValueBox(this);
  valueBox_->setObjectName(QStringLiteral("Text1_0"));
  valueBox_->setGeometry(ToPixels(layout::ValueBox));
  valueBox_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  valueBox_->setFont(JapaneseFont(ValuePoints));
  valueBox_->setToolTip(QStringLiteral("入力後Enterでｶﾗｰｺｰﾄﾞ導出"));
  connect(valueBox_, &QLineEdit::textEdited, this,
          [this](const QString &text) { state_.ValueText = text; });
  connect(valueBox_, &QLineEdit::returnPressed, this, &MainWindow::Judge);
  connect(valueBox_, &ValueBox::doubleClicked, this, &MainWindow::Judge);

  const auto createList = [this](const QString &objectName, geometry::Twips designed,
                                 const QString &toolTip, QString model::BandState::*text,
                                 void (MainWindow::*choose)()) {
    auto *box = new QComboBox(this);
    box->setObjectName(objectName);
    box->setGeometry(ToPixels(designed));
    box->setFont(JapaneseFont(CaptionPoints));
    box->setToolTip(toolTip);
    box->setEditable(true);
    // Typed text is only text: no new items, no inline completion.
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setCompleter(nullptr);
    connect(box->lineEdit(), &QLineEdit::textEdited, this, [this, box, text](const QString &typed) {
      state_.*text = typed;
      SelectMatchingItem(box, typed);
    });
    connect(box, &QComboBox::activated, this, [this, box, text, choose](int index) {
      state_.*text = box->itemText(index);
      (this->*choose)();
    });
    return box;
  };
  unitBox_ = createList(QStringLiteral("Combo1_0"), layout::UnitBox,
                        QStringLiteral("F5：Ω F6：ＫΩ F7：ＭΩ F8：ＧΩ"),
                        &model::BandState::UnitText, &MainWindow::ChooseUnit);
  toleranceBox_ =
      createList(QStringLiteral("Combo1_1"), layout::ToleranceBox, QStringLiteral("F4：切替"),
                 &model::BandState::ToleranceText, &MainWindow::ChooseTolerance);
  // The captions above the boxes name them for a screen reader, which on
  // Linux reads the name of a list from the label that it is the buddy of.
  const std::array<QWidget *, BoxCaptionTexts.size()> boxes{valueBox_, unitBox_, toleranceBox_};
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    boxes[i]->setAccessibleName(BoxCaptionTexts[i].toString());
    captions[i]->setBuddy(boxes[i]);
  }
}

void MainWindow::createGrid() {
  for (int colour = 0; colour < model::ColourCount; ++colour) {
    auto *rule = new LineWidget(ToPixels(layout::ColumnRule(colour)), 1, Qt::DotLine, this);
    rule->setObjectName(QStringLiteral("Line2_%1").arg(colour));
  }

  for (int colour = 0; colour < model::ColourCount; ++colour) {
    const model::ColourEntry &entry = model::ColourTable[colour];
    QLabel *header = createLabel(QStringLiteral("Label1_%1").arg(colour), entry.name.toString(),
                                 ToPixels(layout::ColourHeader(colour)), JapaneseFont(GridPoints),
                                 colour == model::NoBand ? Qt::AlignRight : Qt::AlignHCenter);
    QPalette palette = header->palette();
    if (entry.headerText)
      palette.setColor(QPalette::WindowText, ToQColor(*entry.headerText));
    header->setPalette(palette);
    SetBackground(header, ToQColor(entry.headerBackground));
  }

  for (std::size_t row = 0; row < RowCaptionTexts.size(); ++row)
    createLabel(QStringLiteral("Label2_%1").arg(row), RowCaptionTexts[row].toString(),
                ToPixels(layout::RowCaption(static_cast<int>(row))), JapaneseFont(GridPoints),
                Qt::AlignHCenter);

  for (int band = 1; band <= model::BandCount; ++band) {
    for (int colour = 0; colour < model::ColourCount; ++colour) {
      if (!model::IsAllowed(band, colour))
        continue;
      auto *cell = new ColourButton(this);
      cell->setObjectName(QStringLiteral("Check%1_%2").arg(band).arg(colour));
      cell->setGeometry(ToPixels(layout::Cell(band, colour)));
      cell->setColour(ToQColor(model::ColourTable[colour].cell));
      cell->installEventFilter(this);
      connect(cell, &ColourButton::clicked, this,
              [this, band, colour] { ActivateCell(band, colour); });
      cells_[band - 1][colour] = cell;
      menuAreas_.push_back(cell);
    }
  }
}

void MainWindow::createStatusBar() {
  const QString hint = QStringLiteral("フォームを右クリックするとメニューが表示されます。");
  statusBar_ = new QStatusBar(this);
  statusBar_->setObjectName(QStringLiteral("StatusBar1"));
  statusBar_->setSizeGripEnabled(false);
  const int height = geometry::Pixels(layout::StatusBarHeight);
  statusBar_->setGeometry(0, this->height() - height, width(), height);
  statusPanel_ = new QLabel(hint);
  statusPanel_->setObjectName(QStringLiteral("StatusBar1_Panel1"));
  statusPanel_->setToolTip(hint);
  statusBar_->addWidget(statusPanel_, 1);
  menuAreas_.push_back(statusBar_);
}

void MainWindow::createFileMenu() {
  fileMenu_ = new QMenu(QStringLiteral("ファイル(&F)"), this);
  fileMenu_->setObjectName(QStringLiteral("mnuFile"));
  const auto addItem = [this](const QString &objectName, const QString &caption, auto command) {
    QAction *action = fileMenu_->addAction(caption);
    action->setObjectName(objectName);
    connect(action, &QAction::triggered, this, command);
  };
  const auto addSeparator = [this](const QString &objectName) {
    fileMenu_->addSeparator()->setObjectName(objectName);
  };
  addItem(QStringLiteral("mnuOpen"), QStringLiteral("ファイル解析(&O)"),
          [this] { files_.AnalyseFile(); });
  addSeparator(QStringLiteral("mnuBar1"));
  addItem(QStringLiteral("mnuSave"), QStringLiteral("名前を付けて保存(&S)"),
          [this] { files_.SaveResultAs(); });
  addItem(QStringLiteral("mnuSaveAdd"), QStringLiteral("追加保存(&A)"),
          [this] { files_.AppendResult(); });
  addSeparator(QStringLiteral("mnuBar2"));
  addItem(QStringLiteral("mnuVersion"), QStringLiteral("ﾊﾞｰｼﾞｮﾝ(&V)"), [this] { ShowAbout(); });
  addItem(QStringLiteral("mnuEnd"), QStringLiteral("終了(&Q)"), [this] { QuitProgram(); });
}

QLabel *MainWindow::createLabel(const QString &objectName, const QString &text,
                                const QRect &designed, const QFont &font, Qt::Alignment alignment) {
  auto *label = new QLabel(text, this);
  label->setObjectName(objectName);
  label->setFont(font);
  label->setAlignment(alignment | Qt::AlignTop);
  label->setGeometry(geometry::AutoSizedRect(designed, label->sizeHint(), alignment));
  menuAreas_.push_back(label);
  return label;
}

void MainWindow::ActivateCell(int band, int colour) {
  model::ActivateCell(state_, band, colour);
  refresh();
}

void MainWindow::StepBand(int button) {
  model::StepBand(state_, button);
  refresh();
}

void MainWindow::ChooseUnit() {
  model::ChooseUnit(state_);
  refresh();
}

void MainWindow::ChooseTolerance() {
  model::ChooseTolerance(state_);
  refresh();
}

void MainWindow::Judge() {
  model::Judge(state_, platform_);
  refresh();
}

void MainWindow::ShowFileMenu(const QPoint &globalPosition) {
  fileMenu_->popup(globalPosition);
}

void MainWindow::ShowAbout() {
  if (!about_)
    about_ = std::make_unique<AboutWindow>(platform_);
  about_->present();
}

void MainWindow::QuitProgram() {
  if (about_)
    about_->close();
  close();
}

void MainWindow::refresh() {
  for (int band = 0; band < model::BandCount; ++band) {
    bandButtons_[band]->setColour(ToQColor(state_.ButtonColour[band]));
    SetAccessibleTexts(bandButtons_[band],
                       BandColourName(RowCaptionTexts[band], state_.BandNames[band]),
                       bandButtons_[band]->toolTip());
    for (int colour = 0; colour < model::ColourCount; ++colour) {
      ColourButton *cell = cells_[band][colour];
      if (!cell)
        continue;
      const bool pressed = state_.CellPressed[band][colour];
      cell->setSunk(pressed);
      SetAccessibleTexts(cell,
                         BandColourName(RowCaptionTexts[band], model::ColourTable[colour].name),
                         CellStateText(pressed));
    }
  }
  resistorBody_->setToolTip(model::BandSummaryText(state_));
  valueBox_->showText(state_.ValueText);
  ShowComboText(unitBox_, state_.UnitText);
  ShowComboText(toleranceBox_, state_.ToleranceText);
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event) {
  // Installed on the band buttons and the cells only. Keys that are no
  // command (Space, Tab, the arrows) go on to the button.
  if (event->type() == QEvent::KeyPress)
    return HandleKey(*this, WindowsKeyCode(*static_cast<QKeyEvent *>(event)));
  return QWidget::eventFilter(watched, event);
}

void MainWindow::mousePressEvent(QMouseEvent *event) {
  // Presses that a child ignores arrive here as well, so the widget under the
  // pointer decides, not the receiver.
  if (event->button() == Qt::RightButton && opensFileMenu(childAt(event->position().toPoint()))) {
    ShowFileMenu(event->globalPosition().toPoint());
    return;
  }
  QWidget::mousePressEvent(event);
}

bool MainWindow::opensFileMenu(const QWidget *target) const {
  if (target == nullptr) // the bare window, or a line on it
    return true;
  for (; target != nullptr && target != this; target = target->parentWidget())
    if (std::find(menuAreas_.begin(), menuAreas_.end(), target) != menuAreas_.end())
      return true;
  return false;
}

void MainWindow::closeEvent(QCloseEvent *event) {
  if (about_)
    about_->close();
  QWidget::closeEvent(event);
}

} // namespace ui
