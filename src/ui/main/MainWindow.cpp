#include "ui/main/MainWindow.h"

#include "model/BandStepping.h"
#include "model/BandSummary.h"
#include "model/Selection.h"
#include "model/ValueEntry.h"
#include "platform/Platform.h"
#include "ui/access/AccessibleInterfaces.h"
#include "ui/common/AccessibleTexts.h"
#include "ui/common/ColourButton.h"
#include "ui/common/Fonts.h"
#include "ui/common/Geometry.h"
#include "ui/common/MainWindowLook.h"
#include "ui/common/OtherWindows.h"
#include "ui/common/WindowIcon.h"
#include "ui/main/FileDropTarget.h"
#include "ui/main/KeyCommands.h"
#include "ui/main/PlainToolTip.h"
#include "ui/main/ValueBox.h"
#include "ui/main/WindowsKeyCode.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>

#include <algorithm>

namespace ui {

namespace {

namespace layout = geometry::main_window;
using geometry::ToPixels;
using namespace main_window_look;

void ShowComboText(QComboBox *box, const QString &text) {
  if (box->currentText() != text)
    box->setEditText(text);
  SelectMatchingItem(box, text);
}

} // namespace

MainWindow::MainWindow(platform::Platform &platform, OtherWindows &others, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      platform_(platform), others_(others), files_(platform, state_) {
  InstallAccessibleInterfaces();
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
  dropTarget_ = new FileDropTarget(files_, platform_, others_, this);
  dropTarget_->watch(valueBox_);
  dropTarget_->watch(unitBox_->lineEdit());
  dropTarget_->watch(toleranceBox_->lineEdit());
  connect(dropTarget_, &FileDropTarget::analysisEnded, this, &MainWindow::offerFileItems);
  files_.setStatusHandler([this](const QString &fileName) {
    statusPanel_->setText(fileName);
    statusPanel_->setToolTip(PlainToolTip(fileName));
  });
  refresh();
}

MainWindow::~MainWindow() {
  // The widgets go first, while the state they report to still exists: a box
  // that loses the focus as it is destroyed still emits signals.
  const QObjectList owned = children();
  qDeleteAll(owned);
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
  offerFileItems();
  fileMenu_->popup(globalPosition);
}

void MainWindow::ShowFileMenuAtFocus() {
  const QWidget *anchor = focusWidget() != nullptr ? focusWidget() : this;
  ShowFileMenu(anchor->mapToGlobal(QPoint(0, anchor->height())));
  // Its first item active, as a menu opened by a key is, so that a screen
  // reader says where the arrows start.
  const QList<QAction *> items = fileMenu_->actions();
  const auto first = std::find_if(items.begin(), items.end(), [](const QAction *item) {
    return !item->isSeparator() && item->isEnabled();
  });
  if (first != items.end())
    fileMenu_->setActiveAction(*first);
}

void MainWindow::ShowAbout() {
  others_.ShowAbout();
}

void MainWindow::ShowMarkings() {
  others_.ShowMarkings(state_);
}

void MainWindow::OpenPartsList() {
  others_.OpenPartsList();
}

void MainWindow::QuitProgram() {
  close(); // closeEvent() closes the other windows too
}

void MainWindow::refresh() {
  for (int band = 1; band <= model::BandCount; ++band) {
    ColourButton *button = bandButton(band);
    button->setColour(ToQColor(state_.buttonColour(band)));
    SetAccessibleTexts(button, BandButtonName(RowCaption(band), state_.bandName(band)),
                       button->toolTip());
    for (int colour = 0; colour < model::ColourCount; ++colour) {
      ColourButton *cell = cellOf(band, colour);
      if (!cell)
        continue;
      const bool pressed = state_.cellPressed(band, colour);
      // The texts first: the state change announces them.
      SetAccessibleTexts(cell, cell->accessibleName(), CellStateText(pressed));
      cell->setChecked(!pressed);
      cell->setSunk(pressed);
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
    return HandleKey(
        *this, WindowsKeyCode(*static_cast<QKeyEvent *>(event), platform_.keyPositionSource()));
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

void MainWindow::offerFileItems() {
  for (QAction *item : fileItems_)
    item->setEnabled(!files_.isBusy());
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
  // Closing during a file analysis ends it as its Cancel button would, so no
  // question or file change comes after the window has gone.
  files_.cancelAnalysis();
  others_.CloseOthers();
  QWidget::closeEvent(event);
}

} // namespace ui
