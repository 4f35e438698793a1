#pragma once

#include "partslist/CheckedList.h"
#include "partslist/PartsList.h"
#include "ui/parts/PartsSearch.h"

#include <QFutureWatcher>
#include <QString>
#include <QWidget>

#include <atomic>
#include <memory>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableView;
class QTableWidget;

namespace platform {
class Platform;
}

namespace ui::parts {

class PartsFilterModel;
class PartsTableModel;

// The parts-list window 「部品表」: the resistors of one bill of materials,
// a row per value, tolerance, package and part number, with their bands and
// chip codes; ticks per designator as the parts go in, saved with the list;
// a loose part found by its colours, code or value. One per file, not modal.
// The list itself is never written to.
class PartsWindow : public QWidget {
  Q_OBJECT

public:
  // Starts reading `path` at once, off the window's thread.
  PartsWindow(platform::Platform &platform, const QString &path);
  // Shows a list already read (the benchmark's, a test's).
  PartsWindow(platform::Platform &platform, partslist::PartsList list);
  ~PartsWindow() override;

  const QString &path() const { return path_; }
  // Shows the window, or brings it to the front.
  void present();
  // Whether the reading has ended, however it ended.
  bool isRead() const { return read_; }
  const partslist::PartsList &list() const { return list_; }

  PartsTableModel *tableModel() const { return model_; }
  PartsFilterModel *filterModel() const { return proxy_; }
  QTableView *table() const { return table_; }

  // The window's commands, as its controls call them.
  void filter(const QString &text);
  // Selects the rows of the parts that the text reads as, and scrolls to
  // the first; says so plainly when the list has none.
  void find(const QString &text);
  void findColours(const std::vector<marking::MarkingColour> &colours);
  // Ticks or unticks the current row; `next` ticks it and moves on.
  void toggleCurrentRow();
  void tickAndNext();
  void resetTicks();
  void showSkipped(bool shown);
  void saveCsv(partslist::SaveEncoding encoding);
  void exportPdf();
  void print();

signals:
  // The list has been read (or could not be).
  void read();

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void createWidgets();
  void startReading();
  void takeList(partslist::PartsList list);
  void showFound(const SearchValues &search);
  void showCurrentRow();
  void showProgress();
  int currentSourceRow() const;

  platform::Platform &platform_;
  QString path_;
  partslist::PartsList list_;
  bool read_ = false;
  std::shared_ptr<std::atomic_bool> cancel_ = std::make_shared<std::atomic_bool>(false);
  QFutureWatcher<partslist::PartsList> reading_;

  PartsTableModel *model_ = nullptr;
  PartsFilterModel *proxy_ = nullptr;
  QLabel *source_ = nullptr;
  QLineEdit *filterBox_ = nullptr;
  QLineEdit *findBox_ = nullptr;
  QLabel *found_ = nullptr;
  QTableView *table_ = nullptr;
  QLabel *codeReading_ = nullptr;
  QListWidget *designators_ = nullptr;
  QLabel *progress_ = nullptr;
  QPushButton *skippedButton_ = nullptr;
  QTableWidget *skipped_ = nullptr;
};

} // namespace ui::parts
