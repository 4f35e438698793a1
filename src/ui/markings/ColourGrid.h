#pragma once

#include "marking/MarkingColours.h"
#include "model/ColourTable.h"
#include "ui/markings/MarkingAnswers.h"

#include <QWidget>

#include <array>
#include <vector>

class QGridLayout;
class QLabel;

namespace ui {

class ColourButton;

// The colour cells of three to six bands: a header of colour names, and a
// row for each band with the caption of its role and a cell for each colour
// that band can have. The chosen cell of a row stands out and is checked.
// Arrow keys move between the cells, Space picks one; Tab stops at the
// chosen cell of each row only.
class ColourGrid : public QWidget {
  Q_OBJECT

public:
  explicit ColourGrid(QWidget *parent = nullptr);

  // The roles of the bands, band 1 first; the rows are made anew when they
  // change, keeping the focus on the same band and colour where it can.
  void setRoles(const std::vector<markings::BandRole> &roles);
  // The chosen colour of each band, band 1 first.
  void setChosen(const std::vector<marking::MarkingColour> &colours);
  int bandCount() const { return static_cast<int>(rows_.size()); }
  // Null where the band cannot have the colour.
  ColourButton *cell(int band, marking::MarkingColour colour) const;

signals:
  void picked(int band, marking::MarkingColour colour);

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  struct Row {
    QLabel *caption = nullptr;
    std::array<ColourButton *, marking::MarkingColourTable.size()> cells{};
  };
  void moveFocus(int band, int column, int rowStep, int columnStep);

  QGridLayout *layout_ = nullptr;
  std::vector<markings::BandRole> roles_;
  std::vector<Row> rows_;
};

} // namespace ui
