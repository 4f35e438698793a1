/*
 * Creates the child widgets of the main window, places them by hand from design units through
 * ToPixels, and connects their signals to the window's commands. Typed or chosen text is stored in
 * state_ before a command runs, because the commands work from that state and redraw from it.
 * Siblings created later lie on top in Qt, so the order of creation inside these functions
 * matters. The labels, cells and status bar are collected in menuAreas_ as they are made, which is
 * how a right click on them can open the menu built here.
 */
#include "ui/main/MainWindow.h"

#include "ui/common/AccessibleTexts.h"
#include "ui/common/AutoSizedLabel.h"
#include "ui/common/ColourButton.h"
#include "ui/common/ComboList.h"
#include "ui/common/Fonts.h"
#include "ui/common/Geometry.h"
#include "ui/common/MainWindowLook.h"
#include "ui/common/ResistorBody.h"
#include "ui/main/LineWidget.h"
#include "ui/main/ValueBox.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStatusBar>

// Building the main window's widgets, in the order they stack.
namespace ui {

namespace {

namespace layout = geometry::main_window;
using geometry::ToPixels;
using namespace main_window_look;

} // namespace

// The number labels are made before the buttons they belong to, so they are kept in a local array
// until the last loop can set their buddies.
void MainWindow::createResistor() {
  std::array<QLabel *, model::BandCount> bandNumbers{};
  for (int k = 0; k < model::BandCount; ++k)
    bandNumbers[k] = createLabel(QStringLiteral("Label4_%1").arg(k), QString::number(k + 1),
                                 ToPixels(layout::BandNumber(k)), ArialFont(BandNumberPoints));

  // The leads come before the body, so where they overlap the body is drawn over them.
  for (std::size_t i = 0; i < layout::Leads.size(); ++i) {
    auto *lead = new LineWidget(ToPixels(layout::Leads[i]), layout::LeadWidth, Qt::SolidLine, this);
    lead->setObjectName(QStringLiteral("Line1_%1").arg(i));
  }

  auto *body = new ResistorBody(this);
  resistorBody_ = body;
  body->setObjectName(QStringLiteral("Picture1"));
  body->setGeometry(ToPixels(layout::ResistorBody));
  // The body takes its colour from the NoBand entry of the table, the same value that fills the
  // NoBand cells of the grid.
  SetBackground(body, ToQColor(model::ColourTable[model::NoBand].cell));

  for (int k = 0; k < model::BandCount; ++k) {
    // The button is a child of the body, so its geometry counts from the body's corner, not the
    // window's.
    auto *button = new ColourButton(body);
    button->setObjectName(QStringLiteral("Command1_%1").arg(k));
    button->setGeometry(ToPixels(layout::BandButton(k)));
    button->setFont(ArialFont(BandPoints));
    // Three numberings meet here. For k = 0 the object is Command1_0 and StepBand gets 0, while
    // the tooltip says F1 and the label above shows 1.
    button->setToolTip(QStringLiteral("F%1：切替").arg(k + 1));
    // The button's events pass through MainWindow::eventFilter before the button itself handles
    // them.
    button->installEventFilter(this);
    connect(button, &ColourButton::clicked, this, [this, k] { StepBand(k); });
    bandButtons_[k] = button;
    // The number above a band labels its button for a screen reader.
    bandNumbers[k]->setBuddy(button);
  }
}

// The captions are created first and tied to their boxes at the end. The array of boxes must keep
// the order of BoxCaptionTexts (value, unit, tolerance), since both are matched by index.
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
  // textEdited is emitted for the user's typing but not for setText, so a redraw of the box does
  // not write back into the state.
  connect(valueBox_, &QLineEdit::textEdited, this,
          [this](const QString &text) { state_.ValueText = text; });
  // Enter and a double click both judge. No text is passed along, because textEdited has already
  // stored it in state_.ValueText.
  connect(valueBox_, &QLineEdit::returnPressed, this, &MainWindow::Judge);
  connect(valueBox_, &ValueBox::doubleClicked, this, &MainWindow::Judge);

  // One builder serves both lists. The pointer to a member says which text of state_ the list
  // edits, and the second one which command follows a choice; the connections copy both, so they
  // remain valid after this function returns.
  const auto createList = [this](const QString &objectName, geometry::Twips designed,
                                 const QString &toolTip, QString model::BandState::*text,
                                 void (MainWindow::*choose)()) {
    auto *box = new ComboList(this);
    box->setObjectName(objectName);
    box->setGeometry(ToPixels(designed));
    box->setFont(JapaneseFont(CaptionPoints));
    box->setToolTip(toolTip);
    // The list has to be editable before the next steps: without that, lineEdit() is null and a
    // completer cannot be set or removed.
    box->setEditable(true);
    // Typed text is only text: no new items, no inline completion.
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setCompleter(nullptr);
    // Typing stores the text and lets the list follow it, but does not run the choose command;
    // that waits for an entry to be activated.
    connect(box->lineEdit(), &QLineEdit::textEdited, this, [this, box, text](const QString &typed) {
      state_.*text = typed;
      SelectMatchingItem(box, typed);
    });
    // activated comes from the user's choice, even of the entry already current, and not from a
    // change made by the program. The text is stored first because the command reads it from the
    // state.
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

// The dotted rules are made first, so headers and cells that overlap them cover them.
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
    // A header without its own text colour keeps the one it already has; the palette is changed
    // just where the table gives a colour.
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
      // A colour the band cannot have gets no widget, and its place in cells_ stays null. Code
      // that goes through cellOf() has to check for that.
      if (!model::IsAllowed(band, colour))
        continue;
      auto *cell = new ColourButton(this);
      cell->setObjectName(QStringLiteral("Check%1_%2").arg(band).arg(colour));
      cell->setGeometry(ToPixels(layout::Cell(band, colour)));
      cell->setColour(ToQColor(model::ColourTable[colour].cell));
      // Checked is chosen: the released cell of its row.
      cell->setCheckable(true);
      cell->setAccessibleName(BandColourName(RowCaption(band), model::ColourTable[colour].name));
      cell->installEventFilter(this);
      // Band and colour are captured by value, since the loop variables are gone when the click
      // arrives. The band counts from 1 here, unlike the k handed to StepBand.
      connect(cell, &ColourButton::clicked, this,
              [this, band, colour] { ActivateCell(band, colour); });
      cellOf(band, colour) = cell;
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
  // The bar is put along the bottom edge by the window's present size, so the window must have its
  // size before this runs. With a window 400 pixels high and a bar of 20, the bar starts at 380.
  statusBar_->setGeometry(0, this->height() - height, width(), height);
  // Made inside the status bar, so that it is the status bar's text for a
  // screen reader from its first text on.
  statusPanel_ = new QLabel(hint, statusBar_);
  statusPanel_->setObjectName(QStringLiteral("StatusBar1_Panel1"));
  statusPanel_->setTextFormat(Qt::PlainText); // it shows file names, never markup
  statusPanel_->setToolTip(hint);
  // The stretch of 1 gives the text the free width of the bar.
  statusBar_->addWidget(statusPanel_, 1);
  menuAreas_.push_back(statusBar_);
}

// Fills the menu from top to bottom. The indexes in fileItems_ follow the order given in the
// header, not the order on screen: the parts list is second in the menu but has index 3.
void MainWindow::createFileMenu() {
  fileMenu_ = new QMenu(QStringLiteral("ファイル(&F)"), this);
  fileMenu_->setObjectName(QStringLiteral("mnuFile"));
  const auto addItem = [this](const QString &objectName, const QString &caption, auto command) {
    QAction *action = fileMenu_->addAction(caption);
    action->setObjectName(objectName);
    // The commands take no argument, so the checked flag that triggered carries is dropped. The
    // window is the context object, which ends the connection when it is destroyed.
    connect(action, &QAction::triggered, this, command);
    return action;
  };
  const auto addSeparator = [this](const QString &objectName) {
    fileMenu_->addSeparator()->setObjectName(objectName);
  };
  fileItems_[0] = addItem(QStringLiteral("mnuOpen"), QStringLiteral("ファイル解析(&O)"), [this] {
    // The items are offered anew once the analysis has returned, because a menu still open would
    // otherwise keep showing them as they were during the run.
    files_.AnalyseFile();
    offerFileItems();
  });
  // Its file dialog is the one the analysis uses: refused while one runs.
  // F8 stays ＧΩ, as on the buttons and cells it always was.
  fileItems_[3] = addItem(QStringLiteral("mnuParts"), QStringLiteral("部品表を開く(&P)..."),
                          [this] { OpenPartsList(); });
  addSeparator(QStringLiteral("mnuBar1"));
  fileItems_[1] = addItem(QStringLiteral("mnuSave"), QStringLiteral("名前を付けて保存(&S)"),
                          [this] { files_.SaveResultAs(); });
  fileItems_[2] = addItem(QStringLiteral("mnuSaveAdd"), QStringLiteral("追加保存(&A)"),
                          [this] { files_.AppendResult(); });
  addSeparator(QStringLiteral("mnuBar2"));
  QAction *markings = addItem(QStringLiteral("mnuMarkings"), QStringLiteral("色帯・表示コード(&C)"),
                              [this] { ShowMarkings(); });
  // F9 anywhere in the window, the boxes too: no box takes it as typing.
  markings->setShortcut(Qt::Key_F9);
  // The menu is a popup and not part of a menu bar, so the shortcut reaches the window through the
  // action being added to the window as well.
  addAction(markings);
  addItem(QStringLiteral("mnuVersion"), QStringLiteral("ﾊﾞｰｼﾞｮﾝ(&V)"), [this] { ShowAbout(); });
  addItem(QStringLiteral("mnuEnd"), QStringLiteral("終了(&Q)"), [this] { QuitProgram(); });
}

// Labels of the window are made through here, so that each is also recorded as a menu area. The
// list holds plain pointers; the window owns the labels as their parent.
QLabel *MainWindow::createLabel(const QString &objectName, const QString &text,
                                const QRect &designed, const QFont &font, Qt::Alignment alignment) {
  QLabel *label = CreateAutoSizedLabel(this, objectName, text, designed, font, alignment);
  menuAreas_.push_back(label);
  return label;
}

} // namespace ui
