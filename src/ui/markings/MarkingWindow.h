#pragma once

#include "marking/ColourCode.h"
#include "ui/markings/MarkingAnswers.h"

#include <QDialog>

#include <optional>
#include <vector>

class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace ui {

class ColourGrid;
class DividerPage;
class FinderPage;
class ResistorDrawing;

// The band-and-code window: every resistor of three to six bands and the
// codes printed on chip resistors, both ways. A window of its own, without
// an owner and not modal, that the main window makes when it is first asked
// for and closes when it closes. It keeps one reading, which every control
// shows; a value that the bands cannot hold is refused with the reason and
// the nearest values to take instead. Two more pages find the standard
// values that make a resistance (組み合わせ) and a voltage divider (分圧).
class MarkingWindow : public QDialog {
  Q_OBJECT

public:
  MarkingWindow();

  // Shows the window with a reading of these colours, or brings it to the
  // front as it is when it is already open.
  void present(const std::vector<marking::MarkingColour> &colours);

  const std::optional<marking::ColourReading> &reading() const { return reading_; }
  // The colours as the drawing and the grid show them, band 1 first.
  const std::vector<marking::MarkingColour> &colours() const { return colours_; }

  // The window's commands, as its controls call them.
  void chooseBandCount(int index);
  void chooseTolerance(int index);
  void chooseTcr(int index);
  void enterValue();
  void enterCode();
  void pick(int band, marking::MarkingColour colour);
  // The band's next colour that its role allows, as a click on its button.
  void stepBand(int band);
  void takeOffer(std::size_t index);
  void copy();

private:
  void createChoices(QHBoxLayout *row);
  void createBoxes(QHBoxLayout *valueRow, QHBoxLayout *codeRow);
  void start(const std::vector<marking::MarkingColour> &colours);
  // Where an answer comes from decides which boxes show its value.
  enum class Source { Start, Value, Code, Grid, Choice, Offer };
  // Shows the answer; from the grid the colours stay as picked, also when
  // they read from the other end.
  void showAnswer(const markings::Answer &answer, Source source);
  // Takes the reading's value again with what is now chosen.
  void reencode();
  void showBandCount();
  void refresh();
  void showOffers(const std::vector<marking::Decimal> &offers);
  void orderTabStops();

  bool sized_ = false;
  markings::Request request_;
  // What the user asked last: the count and the lists ask it again.
  Source asked_ = Source::Start;
  markings::ToleranceSource toleranceSource_ = markings::ToleranceSource::Bands;
  std::optional<marking::ColourReading> reading_;
  std::vector<marking::MarkingColour> colours_;
  std::vector<marking::Decimal> offers_;
  std::vector<int> tolerances_;
  std::vector<int> tcrs_;

  QTabWidget *tabs_ = nullptr;
  FinderPage *finder_ = nullptr;
  DividerPage *divider_ = nullptr;
  QComboBox *bandsBox_ = nullptr;
  ResistorDrawing *drawing_ = nullptr;
  ColourGrid *grid_ = nullptr;
  QLineEdit *valueBox_ = nullptr;
  QComboBox *toleranceBox_ = nullptr;
  QComboBox *tcrBox_ = nullptr;
  QLineEdit *codeBox_ = nullptr;
  QLabel *message_ = nullptr;
  QHBoxLayout *offerRow_ = nullptr;
  std::vector<QPushButton *> offerButtons_;
  QPlainTextEdit *result_ = nullptr;
  QPushButton *copy_ = nullptr;
  QPushButton *close_ = nullptr;
};

} // namespace ui
