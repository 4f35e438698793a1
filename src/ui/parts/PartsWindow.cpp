/*
 * Builds the parts-list window and ties its controls to one table model and one filter proxy laid
 * over it. A list arrives either from a worker thread, by way of startReading and the future
 * watcher, or ready-made through the second constructor; both paths end in takeList, which fills
 * the model, the skipped-lines table and the labels. Text and colour searches meet in showFound,
 * which gets model rows and maps them to proxy rows to select them. Ticks live in the model, and
 * its ticksChanged signal refreshes the progress label and the designator list. createWidgets has
 * to run before takeList, which writes to the widgets.
 */
#include "ui/parts/PartsWindow.h"

#include "marking/ColourCode.h"
#include "platform/Platform.h"
#include "ui/common/BandRoles.h"
#include "ui/common/ColourGrid.h"
#include "ui/common/Fonts.h"
#include "ui/common/WindowIcon.h"
#include "ui/parts/BandsDelegate.h"
#include "ui/parts/PartsColumns.h"
#include "ui/parts/PartsFilterModel.h"
#include "ui/parts/PartsOutput.h"
#include "ui/parts/PartsTableModel.h"

#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QSplitter>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

namespace ui::parts {

namespace {

// The buddy takes the focus when the letter after the & in the label is pressed, which gives a
// mnemonic to boxes that have no caption of their own.
QLabel *BuddyLabel(const QString &text, QWidget *buddy, QWidget *parent) {
  auto *label = new QLabel(text, parent);
  label->setBuddy(buddy);
  return label;
}

QPushButton *Button(const QString &objectName, const QString &text, QWidget *parent) {
  auto *button = new QPushButton(text, parent);
  button->setObjectName(objectName);
  button->setAutoDefault(false);
  return button;
}

// How many rows the columns are sized by.
constexpr int ColumnSizingRows = 60;

// The colour a band of each role starts from in the grid: 1 kΩ ±5 % on
// three and four bands, 1.00 kΩ ±1 % 100 ppm/K on five and six.
struct StartColours {
  bands::BandRole role;
  // For three and four bands: brown, black, red reads 10 × 100 = 1000 Ω, and gold is ±5 %.
  marking::MarkingColour fewBands;
  // For five and six bands: brown, black, black, brown reads 100 × 10 = 1000 Ω. The multiplier is
  // brown here and not red because there is one digit more.
  marking::MarkingColour manyBands;
};
inline constexpr std::array<StartColours, 6> StartColourTable{{
    {bands::BandRole::FirstDigit, marking::MarkingColour::Brown, marking::MarkingColour::Brown},
    {bands::BandRole::SecondDigit, marking::MarkingColour::Black, marking::MarkingColour::Black},
    {bands::BandRole::ThirdDigit, marking::MarkingColour::Black, marking::MarkingColour::Black},
    {bands::BandRole::Multiplier, marking::MarkingColour::Red, marking::MarkingColour::Brown},
    {bands::BandRole::Tolerance, marking::MarkingColour::Gold, marking::MarkingColour::Brown},
    {bands::BandRole::Tcr, marking::MarkingColour::Brown, marking::MarkingColour::Brown},
}};
// chooseFindBands uses a role's number as the index into the table, so the entries must stand in
// the order of the enum.
static_assert(marking::InEnumOrder(StartColourTable, &StartColours::role));

} // namespace

PartsWindow::PartsWindow(platform::Platform &platform, const QString &path)
    : QWidget(nullptr, Qt::Window), platform_(platform), path_(path) {
  createWidgets();
  // Connected before the future is set, so that a reading that ends at once is not missed. The
  // watcher signals in the window's own thread, which is why takeList may touch widgets.
  connect(&reading_, &QFutureWatcher<partslist::PartsList>::finished, this,
          [this] { takeList(reading_.result()); });
  startReading();
}

// path_ is copied from the list in the initialisers, before the body moves the list away. takeList
// emits read() before the constructor returns, so a caller cannot be connected in time and should
// ask isRead() instead.
PartsWindow::PartsWindow(platform::Platform &platform, partslist::PartsList list)
    : QWidget(nullptr, Qt::Window), platform_(platform), path_(list.file) {
  createWidgets();
  takeList(std::move(list));
}

PartsWindow::~PartsWindow() {
  // The reading stops at its next look at the flag; the list goes with it.
  cancel_->store(true);
  // Blocks until the worker has returned. When the window was given a finished list no future was
  // set, and the wait ends at once.
  reading_.waitForFinished();
}

void PartsWindow::present() {
  if (!isVisible()) {
    // As large as it was made, but never past the screen it opens on.
    const QRect screen = this->screen()->availableGeometry();
    // The smaller of the two is taken for width and height separately: on a free area of 1280 by
    // 680 the limit is 1152 by 612, so the default 1160 by 600 opens as 1152 by 600. A window
    // already on screen keeps the size the user gave it.
    resize(size().boundedTo(screen.size() * 9 / 10));
  }
  show();
  raise();
  activateWindow();
}

void PartsWindow::createWidgets() {
  setObjectName(QStringLiteral("frmParts"));
  // Closing deletes the window, so it has to be created with new, and a pointer kept elsewhere is
  // dead after the close. Closing in mid-reading goes through the destructor, which cancels the
  // reading.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("部品表 - %1").arg(QFileInfo(path_).fileName()));
  setWindowIcon(WindowIcon());
  setFont(JapaneseFont(WindowFontPoints));
  model_ = new PartsTableModel(this);
  // Sorting and filtering happen in the proxy, so the view's row numbers differ from the model's.
  // Ticks and row data are asked for by model row; table positions are proxy rows and must be
  // mapped first.
  proxy_ = new PartsFilterModel(model_, this);

  auto *layout = new QVBoxLayout(this);
  source_ = new QLabel(QStringLiteral("読み込んでいます…"), this);
  source_->setObjectName(QStringLiteral("lblSource"));
  source_->setWordWrap(true);
  source_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  layout->addWidget(source_);

  auto *searchRow = new QHBoxLayout;
  filterBox_ = new QLineEdit(this);
  filterBox_->setObjectName(QStringLiteral("txtFilter"));
  filterBox_->setPlaceholderText(QStringLiteral("抵抗値または部品番号"));
  filterBox_->setClearButtonEnabled(true);
  filterBox_->setAccessibleName(QStringLiteral("絞り込み"));
  findBox_ = new QLineEdit(this);
  findBox_->setObjectName(QStringLiteral("txtFind"));
  findBox_->setPlaceholderText(QStringLiteral("色・表示コード・抵抗値"));
  findBox_->setAccessibleName(QStringLiteral("手元の部品を探す"));
  auto *findButton = Button(QStringLiteral("cmdFind"), QStringLiteral("探す"), this);
  searchRow->addWidget(BuddyLabel(QStringLiteral("絞り込み(&L):"), filterBox_, this));
  searchRow->addWidget(filterBox_, 1);
  searchRow->addSpacing(12);
  searchRow->addWidget(BuddyLabel(QStringLiteral("手元の部品を探す(&F):"), findBox_, this));
  searchRow->addWidget(findBox_, 1);
  searchRow->addWidget(findButton);
  layout->addLayout(searchRow);

  // A line of its own, kept whether it says something or not, so that the
  // table does not move as answers come and go.
  found_ = new QLabel(this);
  found_->setObjectName(QStringLiteral("lblFound"));
  found_->setMinimumHeight(found_->fontMetrics().height());
  found_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  layout->addWidget(found_);

  table_ = new QTableView(this);
  table_->setObjectName(QStringLiteral("tblParts"));
  table_->setAccessibleName(QStringLiteral("部品表の抵抗"));
  table_->setModel(proxy_);
  // The view does not take ownership of a delegate, so the table is also made its parent and
  // deletes it.
  table_->setItemDelegateForColumn(ColumnIndex(PartsColumn::Bands), new BandsDelegate(table_));
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setAlternatingRowColors(true);
  table_->setSortingEnabled(true);
  // Switching sorting on sorts at once by whatever column the header has marked, so the wanted
  // order is set after it.
  table_->sortByColumn(ColumnIndex(PartsColumn::Value), Qt::AscendingOrder);
  table_->verticalHeader()->hide();
  // Rows of one height: a header of ten thousand rows then measures none.
  table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 8);
  table_->horizontalHeader()->setStretchLastSection(true);
  table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  table_->horizontalHeader()->setResizeContentsPrecision(ColumnSizingRows);
  table_->installEventFilter(this);
  // The grid beside the table, for a part in the hand read by its colours.
  auto *splitter = new QSplitter(Qt::Horizontal, this);
  splitter->setObjectName(QStringLiteral("splParts"));
  splitter->setChildrenCollapsible(false);
  splitter->addWidget(table_);
  splitter->addWidget(createColourPane());
  // The table takes the extra width when the window grows; the colour pane has no stretch of its
  // own.
  splitter->setStretchFactor(0, 1);
  layout->addWidget(splitter, 1);

  auto *detailRow = new QHBoxLayout;
  codeReading_ = new QLabel(this);
  codeReading_->setObjectName(QStringLiteral("lblCodeReading"));
  codeReading_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  designators_ = new QListWidget(this);
  designators_->setObjectName(QStringLiteral("lstDesignators"));
  designators_->setAccessibleName(QStringLiteral("この行の部品番号"));
  designators_->setFlow(QListView::LeftToRight);
  designators_->setWrapping(true);
  designators_->setResizeMode(QListView::Adjust);
  // About four lines of text at most: a row with many designators scrolls here instead of
  // squeezing the table.
  designators_->setMaximumHeight(4 * designators_->fontMetrics().height());
  detailRow->addWidget(codeReading_);
  detailRow->addWidget(designators_, 1);
  layout->addLayout(detailRow);

  auto *buttonRow = new QHBoxLayout;
  progress_ = new QLabel(this);
  progress_->setObjectName(QStringLiteral("lblProgress"));
  auto *reset =
      Button(QStringLiteral("cmdReset"), QStringLiteral("チェックをすべて外す(&R)"), this);
  skippedButton_ = Button(QStringLiteral("cmdSkipped"), QStringLiteral("除外した行(&X)"), this);
  skippedButton_->setCheckable(true);
  auto *save = Button(QStringLiteral("cmdSave"), QStringLiteral("CSV で保存(&S)"), this);
  auto *saveMenu = new QMenu(save);
  saveMenu->addAction(QStringLiteral("UTF-8 (BOM 付き)(&U)..."), this,
                      [this] { saveCsv(partslist::SaveEncoding::Utf8WithBom); });
  saveMenu->addAction(QStringLiteral("Shift_JIS (cp932)(&J)..."), this,
                      [this] { saveCsv(partslist::SaveEncoding::Cp932); });
  // A button with a menu opens it when pressed, so this one has no clicked connection below; the
  // two actions do the saving.
  save->setMenu(saveMenu);
  auto *pdf = Button(QStringLiteral("cmdPdf"), QStringLiteral("PDF に書き出す(&D)..."), this);
  auto *printButton = Button(QStringLiteral("cmdPrint"), QStringLiteral("印刷(&P)..."), this);
  auto *closeButton = Button(QStringLiteral("cmdClose"), QStringLiteral("閉じる"), this);
  buttonRow->addWidget(progress_);
  buttonRow->addWidget(reset);
  buttonRow->addWidget(skippedButton_);
  buttonRow->addStretch(1);
  buttonRow->addWidget(save);
  buttonRow->addWidget(pdf);
  buttonRow->addWidget(printButton);
  buttonRow->addWidget(closeButton);
  layout->addLayout(buttonRow);

  skipped_ = new QTableWidget(0, 4, this);
  skipped_->setObjectName(QStringLiteral("tblSkipped"));
  skipped_->setAccessibleName(QStringLiteral("除外した行"));
  skipped_->setHorizontalHeaderLabels({QStringLiteral("行"), QStringLiteral("部品番号"),
                                       QStringLiteral("内容"), QStringLiteral("理由")});
  skipped_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  skipped_->verticalHeader()->hide();
  skipped_->horizontalHeader()->setStretchLastSection(true);
  // Hidden, it takes no room in the layout. Once shown it shares the spare height with the
  // splitter, as both have a stretch of 1.
  skipped_->hide();
  layout->addWidget(skipped_, 1);

  connect(filterBox_, &QLineEdit::textChanged, this, [this](const QString &text) { filter(text); });
  connect(findBox_, &QLineEdit::returnPressed, this, [this] { find(findBox_->text()); });
  connect(findButton, &QPushButton::clicked, this, [this] { find(findBox_->text()); });
  connect(reset, &QPushButton::clicked, this, [this] { resetTicks(); });
  connect(skippedButton_, &QPushButton::toggled, this, [this](bool shown) { showSkipped(shown); });
  connect(pdf, &QPushButton::clicked, this, [this] { exportPdf(); });
  connect(printButton, &QPushButton::clicked, this, [this] { print(); });
  connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
  connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
          &QWidget::close);
  // setModel gives the table a new selection model, so this connection has to come after it and
  // would be lost if the model were set again.
  connect(table_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this] { showCurrentRow(); });
  connect(model_, &PartsTableModel::ticksChanged, this, [this] {
    showProgress();
    showCurrentRow();
  });
  // Reached when the user clicks a check box; showCurrentRow blocks the list's signals while it
  // fills it. The list belongs to the current row, so that row tells which resistor the designator
  // is ticked for.
  connect(designators_, &QListWidget::itemChanged, this, [this](QListWidgetItem *item) {
    const int row = currentSourceRow();
    if (row >= 0)
      model_->setTicked(row, item->data(Qt::UserRole).toString(),
                        item->checkState() == Qt::Checked);
  });
  setMinimumSize(480, 360);
  resize(1160, 600);
  // Shows the counts of the still empty model, so that the label is not blank while the file is
  // being read.
  showProgress();
}

QWidget *PartsWindow::createColourPane() {
  auto *pane = new QWidget(this);
  pane->setObjectName(QStringLiteral("fraFindColours"));
  auto *layout = new QVBoxLayout(pane);
  layout->setContentsMargins(6, 0, 0, 0);
  auto *row = new QHBoxLayout;
  findBands_ = new QComboBox(pane);
  findBands_->setObjectName(QStringLiteral("cmbFindBands"));
  findBands_->setAccessibleName(QStringLiteral("探す部品の色帯の本数"));
  // The number of bands is kept as the item's data, so that the handlers do not depend on the
  // index or on the caption.
  for (int bands = marking::FewestBands; bands <= marking::MostBands; ++bands)
    findBands_->addItem(QStringLiteral("%1 本").arg(bands), bands);
  row->addWidget(BuddyLabel(QStringLiteral("色で探す(&G):"), findBands_, pane));
  row->addWidget(findBands_);
  row->addStretch(1);
  layout->addLayout(row);
  grid_ = new ColourGrid(pane);
  grid_->setObjectName(QStringLiteral("grdFind"));
  grid_->setAccessibleName(QStringLiteral("探す部品の色"));
  layout->addWidget(grid_);
  layout->addStretch(1);
  // activated fires for a choice by the user and not for setCurrentIndex, so chooseFindBands can
  // set the box without being called back.
  connect(findBands_, &QComboBox::activated, this,
          [this](int index) { chooseFindBands(findBands_->itemData(index).toInt()); });
  connect(grid_, &ColourGrid::picked, this, &PartsWindow::pickColour);
  findBands_->setCurrentIndex(findBands_->findData(4));
  // Called outright, because setting the index above does not fire activated; this gives picked_
  // and the grid their first colours.
  chooseFindBands(4);
  return pane;
}

// Drops the former picks and starts again from the table, since the same position can have another
// role with another number of bands: the third is the multiplier on four bands and a digit on
// five. picked_ then holds one colour for each role, in the order of the roles. It does not
// search; that waits for a pick.
void PartsWindow::chooseFindBands(int bands) {
  if (findBands_->currentData().toInt() != bands)
    findBands_->setCurrentIndex(findBands_->findData(bands));
  const std::vector<bands::BandRole> roles = bands::RolesOf(bands);
  picked_.clear();
  for (bands::BandRole role : roles) {
    const StartColours &start = StartColourTable[std::size_t(role)];
    picked_.push_back(bands > 4 ? start.manyBands : start.fewBands);
  }
  grid_->setRoles(roles);
  grid_->setChosen(picked_);
}

// Bands count from 1 and picked_ from 0; a number outside the bands on show is ignored. With
// brown, black, red, gold showing, orange picked for band 3 changes picked_[2], and 10 × 1000 = 10
// kΩ is searched for at once.
void PartsWindow::pickColour(int band, marking::MarkingColour colour) {
  if (band < 1 || band > int(picked_.size()))
    return;
  picked_[std::size_t(band - 1)] = colour;
  grid_->setChosen(picked_);
  findColours(picked_);
}

void PartsWindow::startReading() {
  // The worker gets its own copy of the path and a share in the flag, not the window, so it
  // touches no member from the other thread.
  reading_.setFuture(QtConcurrent::run([path = path_, cancel = cancel_] {
    partslist::ReadOptions options;
    // Answering false asks the reader to stop. The two progress numbers are not used.
    options.progress = [cancel](qint64, qint64) { return !cancel->load(); };
    return partslist::ReadPartsFile(path, options);
  }));
}

void PartsWindow::takeList(partslist::PartsList list) {
  read_ = true;
  model_->setRows(std::move(list.resistors));
  // The rows now belong to the model. Emptying the moved-from vector leaves it in a known state,
  // so list() gives the facts about the file but no resistors; those are read through
  // tableModel().
  list.resistors.clear();
  list_ = std::move(list);
  source_->setText(SourceText(list_, model_->rowCount()));
  skippedButton_->setText(QStringLiteral("除外した行 (%1)(&X)").arg(list_.skippedCount));
  skipped_->setRowCount(int(list_.skipped.size()));
  for (int i = 0; i < int(list_.skipped.size()); ++i) {
    const partslist::SkippedLine &line = list_.skipped[std::size_t(i)];
    const QStringList cells{QString::number(line.line), line.refs, line.text,
                            partslist::NameOf(line.reason).japanese.toString()};
    for (int column = 0; column < cells.size(); ++column)
      skipped_->setItem(i, column, new QTableWidgetItem(cells[column]));
  }
  // Sized by the first rows only: the table draws only those it shows, and
  // so should its measuring.
  table_->resizeColumnsToContents();
  // The first row as sorted and not as in the file. Making it current fires currentRowChanged,
  // which fills the code reading and the designators; an empty list leaves both blank.
  if (proxy_->rowCount() > 0)
    table_->setCurrentIndex(proxy_->index(0, 0));
  // Reported after the window is filled, so that whatever could be read is already in the table. A
  // cancelled reading is no failure to tell the user about.
  if (!list_.ok() && list_.problem != partslist::ReadProblem::Cancelled)
    platform_.showMessage(ProblemMessage(list_));
  // Comes last, so that a listener finds the model, the labels and the current row in place.
  emit read();
}

// Keeps the box and the proxy in step whoever calls. Setting the text fires textChanged, which
// calls this again, but by then the texts are equal and it goes no deeper.
void PartsWindow::filter(const QString &text) {
  if (filterBox_->text() != text)
    filterBox_->setText(text);
  proxy_->setFilter(text);
}

// The box reacts to Return and not to a change of text, so filling it from code does not start a
// second search.
void PartsWindow::find(const QString &text) {
  if (findBox_->text() != text)
    findBox_->setText(text);
  showFound(ReadSearchText(text));
}

// Leaves the grid as it is: pickColour sets the grid before it calls this, and another caller's
// colours do not show there.
void PartsWindow::findColours(const std::vector<marking::MarkingColour> &colours) {
  showFound(ReadSearchColours(colours));
}

void PartsWindow::showFound(const SearchValues &search) {
  const std::vector<int> matches = MatchingRows(model_->resistors(), search);
  // Done before the result is known, so that a search without a match does not leave the former
  // answer highlighted. The current row and the filter stay as they were in that case.
  table_->clearSelection();
  if (matches.empty()) {
    found_->setText(NoMatchText(search));
    return;
  }
  // A filter that hides a match would hide the answer.
  if (!proxy_->filter().isEmpty())
    filter(QString());
  // Mapped only now that the filter is gone, as a hidden row would give an invalid index. Each
  // match is a range of its own, because rows next to each other in the model may lie apart in the
  // sorted view.
  QItemSelection selection;
  for (int row : matches) {
    const QModelIndex first = proxy_->mapFromSource(model_->index(row, 0));
    const QModelIndex last = proxy_->mapFromSource(model_->index(row, model_->columnCount() - 1));
    selection.select(first, last);
  }
  table_->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
  const QModelIndex first = proxy_->mapFromSource(model_->index(matches.front(), 0));
  // NoUpdate moves the current row without touching the selection; the table's own setCurrentIndex
  // would select this one row and drop the other matches.
  table_->selectionModel()->setCurrentIndex(first, QItemSelectionModel::NoUpdate);
  table_->scrollTo(first);
  found_->setText(FoundText(search, matches, *model_));
}

// The current row as a model row, or -1 when there is none; callers must test for that before they
// ask the model.
int PartsWindow::currentSourceRow() const {
  const QModelIndex current = table_->currentIndex();
  return current.isValid() ? proxy_->mapToSource(current).row() : -1;
}

void PartsWindow::toggleCurrentRow() {
  const int row = currentSourceRow();
  if (row >= 0)
    model_->setRowTicked(row, !model_->rowTicked(row));
}

void PartsWindow::tickAndNext() {
  const QModelIndex current = table_->currentIndex();
  if (!current.isValid())
    return;
  model_->setRowTicked(proxy_->mapToSource(current).row(), true);
  // One row down in the view, so it follows the sort order and passes over rows the filter hides.
  // After the last row the index is invalid and the current row stays where it is.
  const QModelIndex next = proxy_->index(current.row() + 1, current.column());
  if (next.isValid())
    table_->setCurrentIndex(next);
}

void PartsWindow::resetTicks() {
  model_->clearTicks();
}

void PartsWindow::showSkipped(bool shown) {
  // Called from code, this makes the button fire toggled and come back here once, with the states
  // then equal.
  if (skippedButton_->isChecked() != shown)
    skippedButton_->setChecked(shown);
  skipped_->setVisible(shown);
}

// Rebuilds the designator list from the model, both when the current row moves and when ticks
// change, so the boxes follow ticks made by key or by the reset button.
void PartsWindow::showCurrentRow() {
  const int row = currentSourceRow();
  // Without this, setting the check states below would fire itemChanged and write ticks back to
  // the model in the middle of the filling.
  const QSignalBlocker blocker(designators_);
  designators_->clear();
  if (row < 0) {
    codeReading_->clear();
    return;
  }
  const partslist::ResistorRow &resistor = model_->resistor(row);
  codeReading_->setText(CodeReading(resistor));
  for (const QString &designator : model_->designators(row)) {
    auto *item = new QListWidgetItem(
        designator.isEmpty() ? QStringLiteral("(部品番号なし)") : designator, designators_);
    item->setData(Qt::UserRole, designator);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(model_->isTicked(row, designator) ? Qt::Checked : Qt::Unchecked);
  }
}

void PartsWindow::showProgress() {
  progress_->setText(
      QStringLiteral("済 %1 / %2").arg(model_->tickedParts()).arg(model_->partsToPlace()));
}

bool PartsWindow::eventFilter(QObject *watched, QEvent *event) {
  if (watched == table_ && event->type() == QEvent::KeyPress) {
    const auto *key = static_cast<QKeyEvent *>(event);
    // The keypad flag is masked out, so it does not count as a modifier. Shift, Ctrl or Alt with
    // these keys leaves them to the table.
    const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (plain && key->key() == Qt::Key_Space) {
      toggleCurrentRow();
      return true;
    }
    // Returning true keeps the key from the table, which would otherwise take a letter as the
    // start of its own search by typing.
    if (plain && key->key() == Qt::Key_N) {
      tickAndNext();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

// The rows come from the model and not from the proxy, so the filter and the sorting on screen do
// not change what is saved.
void PartsWindow::saveCsv(partslist::SaveEncoding encoding) {
  if (const QString message = SaveCheckedCopy(platform_, path_, model_->rowsWithTicks(), encoding);
      !message.isEmpty())
    found_->setText(message);
}

// Unlike the CSV, the sheet follows the view: its rows and their order are those the filter and
// the sorting leave. An empty message means cancelled, or failed with the failure already shown,
// and the label keeps its text.
void PartsWindow::exportPdf() {
  if (const QString message = ExportPickSheet(platform_, path_, PickRows(*model_, *proxy_));
      !message.isEmpty())
    found_->setText(message);
}

void PartsWindow::print() {
  PrintPickSheet(this, path_, PickRows(*model_, *proxy_));
}

} // namespace ui::parts
