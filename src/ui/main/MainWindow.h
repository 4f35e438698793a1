#pragma once

#include "files/FileCommands.h"
#include "model/BandState.h"

#include <QWidget>

#include <array>
#include <vector>

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QStatusBar;

namespace platform {
class Platform;
}

namespace ui {

class ColourButton;
class FileDropTarget;
class OtherWindows;
class ValueBox;

// The main window: the resistor with its band buttons, the value, unit and
// tolerance boxes, the colour grid and the status bar. It owns the one band
// state, forwards every event to an operation of the model and redraws from
// the state afterwards.
//
// A file dropped onto the window is analysed (FileDropTarget). The About and
// band-and-code windows it opens through OtherWindows, knowing neither.
//
// Not deleted on close: a file analysis may still be running inside a nested
// event loop when the user quits.
class MainWindow : public QWidget {
  Q_OBJECT

public:
  MainWindow(platform::Platform &platform, OtherWindows &others, QWidget *parent = nullptr);
  ~MainWindow() override;

  model::BandState &bandState() { return state_; }
  const model::BandState &bandState() const { return state_; }
  files::FileCommands &fileCommands() { return files_; }
  QMenu *fileMenu() const { return fileMenu_; }

  // The window's commands; each redraws the window from the band state.
  void ActivateCell(int band, int colour);
  void StepBand(int button);
  void ChooseUnit();
  void ChooseTolerance();
  void Judge();
  void ShowFileMenu(const QPoint &globalPosition);
  // The file menu opened from the keyboard, under the focused widget.
  void ShowFileMenuAtFocus();
  void ShowAbout();
  // The band-and-code window, from the current bands.
  void ShowMarkings();
  // A parts list chosen in the open dialog, in a window of its own.
  void OpenPartsList();
  void QuitProgram();

  // Redraws the cells, the band buttons, the three boxes and the resistor's
  // tooltip from the state.
  void refresh();

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;
  void closeEvent(QCloseEvent *event) override;

private:
  void createResistor();
  void createBoxes();
  void createGrid();
  void createStatusBar();
  void createFileMenu();
  QLabel *createLabel(const QString &objectName, const QString &text, const QRect &designed,
                      const QFont &font, Qt::Alignment alignment = Qt::AlignLeft);
  bool opensFileMenu(const QWidget *target) const;
  // While a file analysis runs the file commands are refused; the menu shows
  // it instead of ignoring a choice, also when it stays open past the end.
  void offerFileItems();
  // A band's button and the cells of its row, band 1 to 4.
  ColourButton *bandButton(int band) const {
    return bandButtons_[static_cast<std::size_t>(band - 1)];
  }
  ColourButton *&cellOf(int band, int colour) {
    return cells_[static_cast<std::size_t>(band - 1)][static_cast<std::size_t>(colour)];
  }

  platform::Platform &platform_;
  OtherWindows &others_;
  model::BandState state_;
  files::FileCommands files_;

  QWidget *resistorBody_ = nullptr;
  // Band k + 1's button is Command1_k, as StepBand counts them.
  std::array<ColourButton *, model::BandCount> bandButtons_{};
  // Reached through cellOf(); null where the band has no cell of that colour.
  std::array<std::array<ColourButton *, model::ColourCount>, model::BandCount> cells_{};
  ValueBox *valueBox_ = nullptr;
  QComboBox *unitBox_ = nullptr;
  QComboBox *toleranceBox_ = nullptr;
  QStatusBar *statusBar_ = nullptr;
  QLabel *statusPanel_ = nullptr;
  QMenu *fileMenu_ = nullptr;
  // mnuOpen, mnuSave, mnuSaveAdd and mnuParts: refused while a file
  // analysis runs.
  std::array<QAction *, 4> fileItems_{};
  FileDropTarget *dropTarget_ = nullptr;
  // Labels, cells and the status bar: a right click on them opens the menu.
  std::vector<const QWidget *> menuAreas_;
};

} // namespace ui
