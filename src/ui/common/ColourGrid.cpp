#include "ui/common/ColourGrid.h"

#include "model/MarkingAgreement.h"
#include "ui/common/AccessibleTexts.h"
#include "ui/common/ColourButton.h"
#include "ui/common/Fonts.h"
#include "ui/common/MainWindowLook.h"
#include "ui/common/MarkingLook.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>

#include <algorithm>

namespace ui {

namespace {

using marking::MarkingColour;
using namespace main_window_look;

constexpr int ColourCount = static_cast<int>(marking::MarkingColourTable.size());
// A cell as the main window's: 17 by 12 pixels.
constexpr QSize CellSize(17, 12);

MarkingColour colourOfColumn(int column) {
  return bands::ShownColourOrder[std::size_t(column)];
}

} // namespace

ColourGrid::ColourGrid(QWidget *parent) : QWidget(parent) {
  setAccessibleName(QStringLiteral("色の表"));
  layout_ = new QGridLayout(this);
  layout_->setContentsMargins(0, 0, 0, 0);
  layout_->setHorizontalSpacing(3);
  layout_->setVerticalSpacing(4);
  for (int column = 0; column < ColourCount; ++column) {
    const MarkingColour colour = colourOfColumn(column);
    const model::ColourEntry &look = MarkingColourLook(colour);
    auto *header = new QLabel(marking::FactsOf(colour).japanese.toString(), this);
    header->setObjectName(QStringLiteral("lblColour_%1").arg(column));
    header->setFont(JapaneseFont(GridPoints));
    header->setAlignment(Qt::AlignCenter);
    QPalette palette = header->palette();
    if (look.headerText)
      palette.setColor(QPalette::WindowText, ToQColor(*look.headerText));
    header->setPalette(palette);
    SetBackground(header, ToQColor(look.headerBackground));
    layout_->addWidget(header, 0, column + 1);
  }
}

ColourButton *ColourGrid::cell(int band, MarkingColour colour) const {
  if (band < 1 || band > bandCount())
    return nullptr;
  return rows_[std::size_t(band - 1)].cells[std::size_t(colour)];
}

void ColourGrid::setRoles(const std::vector<bands::BandRole> &roles) {
  if (roles == roles_)
    return;
  // The focus stays on the band and colour it was on, or on the widget
  // that gets it next when that cell goes.
  int focusBand = 0;
  MarkingColour focusColour = MarkingColour::None;
  for (int band = 1; band <= bandCount(); ++band)
    for (int column = 0; column < ColourCount; ++column)
      if (ColourButton *button = cell(band, colourOfColumn(column)); button && button->hasFocus()) {
        focusBand = band;
        focusColour = colourOfColumn(column);
      }
  for (Row &row : rows_) {
    delete row.caption;
    for (ColourButton *button : row.cells)
      delete button;
  }
  rows_.clear();
  roles_ = roles;

  for (std::size_t i = 0; i < roles.size(); ++i) {
    const int band = static_cast<int>(i) + 1;
    Row row;
    row.caption = new QLabel(bands::RoleCaption(roles[i]).toString(), this);
    row.caption->setObjectName(QStringLiteral("lblRole_%1").arg(band));
    row.caption->setFont(JapaneseFont(GridPoints));
    layout_->addWidget(row.caption, band, 0);
    row.caption->show();
    for (int column = 0; column < ColourCount; ++column) {
      const MarkingColour colour = colourOfColumn(column);
      if (!bands::CanHave(roles[i], colour))
        continue;
      auto *button = new ColourButton(this);
      button->setObjectName(QStringLiteral("chkBand%1_%2").arg(band).arg(column));
      button->setFixedSize(CellSize);
      button->setColour(ToQColor(MarkingColourLook(colour).cell));
      button->setCheckable(true);
      // The band by its place and by the row's caption: «第３色帯 (乗数) 赤».
      button->setAccessibleName(
          BandColourName(QStringLiteral("%1 (%2)").arg(bands::BandCaption(band),
                                                       bands::RoleCaption(roles[i]).toString()),
                         marking::FactsOf(colour).japanese));
      button->installEventFilter(this);
      connect(button, &ColourButton::clicked, this,
              [this, band, colour] { emit picked(band, colour); });
      layout_->addWidget(button, band, column + 1, Qt::AlignCenter);
      // Shown at once, not later by the layout: it may take the focus now.
      button->show();
      row.cells[std::size_t(colour)] = button;
    }
    rows_.push_back(row);
  }
  if (ColourButton *button = cell(focusBand, focusColour))
    button->setFocus();
}

void ColourGrid::setChosen(const std::vector<MarkingColour> &colours) {
  for (int band = 1; band <= bandCount(); ++band) {
    const std::size_t slot = std::size_t(band - 1);
    // Tab stops at the chosen cell; the arrows reach the others. A row
    // without one, while nothing reads, is reached at its first cell.
    ColourButton *stop = slot < colours.size() ? cell(band, colours[slot]) : nullptr;
    for (int column = 0; !stop && column < ColourCount; ++column)
      stop = cell(band, colourOfColumn(column));
    for (ColourButton *button : rows_[slot].cells) {
      if (button == nullptr)
        continue;
      const bool chosen = slot < colours.size() && button == cell(band, colours[slot]);
      // The texts first: the state change announces them.
      SetAccessibleTexts(button, button->accessibleName(), CellStateText(!chosen));
      button->setChecked(chosen);
      button->setSunk(!chosen);
      button->setFocusPolicy(button == stop ? Qt::TabFocus : Qt::ClickFocus);
    }
  }
}

bool ColourGrid::eventFilter(QObject *watched, QEvent *event) {
  if (event->type() != QEvent::KeyPress)
    return QWidget::eventFilter(watched, event);
  const auto *key = static_cast<QKeyEvent *>(event);
  int rowStep = 0;
  int columnStep = 0;
  switch (key->key()) {
  case Qt::Key_Left:
    columnStep = -1;
    break;
  case Qt::Key_Right:
    columnStep = 1;
    break;
  case Qt::Key_Up:
    rowStep = -1;
    break;
  case Qt::Key_Down:
    rowStep = 1;
    break;
  default:
    return QWidget::eventFilter(watched, event);
  }
  for (int band = 1; band <= bandCount(); ++band)
    for (int column = 0; column < ColourCount; ++column)
      if (cell(band, colourOfColumn(column)) == watched) {
        moveFocus(band, column, rowStep, columnStep);
        return true;
      }
  return QWidget::eventFilter(watched, event);
}

void ColourGrid::moveFocus(int band, int column, int rowStep, int columnStep) {
  ColourButton *target = nullptr;
  if (columnStep != 0) {
    // Along the row to the next cell there is; none past the ends.
    for (int c = column + columnStep; !target && c >= 0 && c < ColourCount; c += columnStep)
      target = cell(band, colourOfColumn(c));
  } else {
    // The row above or below, in the same column or the nearest one, the
    // left one first.
    const int next = band + rowStep;
    for (int distance = 0; !target && distance < ColourCount; ++distance)
      for (int c : {column - distance, column + distance})
        if (!target && c >= 0 && c < ColourCount)
          target = cell(next, colourOfColumn(c));
  }
  if (target)
    target->setFocus(Qt::OtherFocusReason);
}

} // namespace ui
