// The parts-list window: a BOM's resistors in a table sorted by value, ticks
// per designator by mouse and keys, a loose part found, the saved list with
// its ticks, and one window a file.

#include "../UiTestHelpers.h"
#include "PartsFixtures.h"
#include "partslist/PartsList.h"
#include "ui/ProgramWindows.h"
#include "ui/common/ColourButton.h"
#include "ui/common/ColourGrid.h"
#include "ui/parts/PartsColumns.h"
#include "ui/parts/PartsFilterModel.h"
#include "ui/parts/PartsTableModel.h"
#include "ui/parts/PartsWindow.h"

#include <QAccessible>
#include <QAction>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>

using testing::MainWindowFixture;
using ui::parts::ColumnIndex;
using ui::parts::PartsColumn;
using ui::parts::PartsWindow;

namespace {

// The table's column of texts, in the order shown.
QStringList ColumnTexts(const PartsWindow &window, PartsColumn column) {
  // Reads through the filter model, so hidden rows are left out and the order is the sorted one.
  QStringList texts;
  const QAbstractItemModel *view = window.filterModel();
  for (int row = 0; row < view->rowCount(); ++row)
    texts << view->index(row, ColumnIndex(column)).data().toString();
  return texts;
}

// A missing label gives a text with its name in it, so the comparison fails and says which label
// was not found.
QString LabelText(const QWidget &window, const char *name) {
  const auto *label = window.findChild<QLabel *>(QLatin1String(name));
  return label ? label->text() : QStringLiteral("<no %1>").arg(QLatin1String(name));
}

// The row shown with this designator text.
int ShownRow(const PartsWindow &window, const QString &refs) {
  // The match is on the whole text, with the en dash of "R1–R3", and gives -1 when no such row is
  // shown. The number holds only until the next sort or filter.
  return int(ColumnTexts(window, PartsColumn::Refs).indexOf(refs));
}

void Press(QWidget *widget, Qt::Key key) {
  QTest::keyClick(widget, key);
}

} // namespace

// Each test gets its own folder, main window and copy of the KiCad list from init(). File dialogs
// are answered from fixture->platform.dialogAnswers, so a test must push the path before it calls
// the command that asks. Messages to the user collect in fixture->platform.messages, where the
// tests count and read them.
class TestPartsWindow : public QObject {
  Q_OBJECT

  std::unique_ptr<QTemporaryDir> dir;
  std::unique_ptr<MainWindowFixture> fixture;
  // The path of the list that init() writes; many tests compare its bytes at the end to show it
  // was left alone.
  QString bom;

  // Opens the list as the program does and waits until it has been read. Gives nullptr when no
  // window came or the reading took longer than five seconds, so callers check the result first.
  PartsWindow *open(const QString &path) {
    fixture->windows.ShowParts(path);
    PartsWindow *window = fixture->windows.partsWindow(path);
    // A window that has finished reading, such as one opened before, will not send read again, and
    // waiting for it would run into the timeout.
    if (window && !window->isRead()) {
      QSignalSpy read(window, &PartsWindow::read);
      if (!read.wait(5000))
        return nullptr;
    }
    return window;
  }

private slots:
  void init() {
    dir = std::make_unique<QTemporaryDir>();
    fixture = std::make_unique<MainWindowFixture>();
    bom = dir->filePath(QStringLiteral("kit.csv"));
    QVERIFY(testing::WriteFile(bom, testing::KicadBom));
  }
  // The windows go before the folder, so nothing still works on files in it while it is removed.
  void cleanup() {
    fixture.reset();
    dir.reset();
  }

  // Follows the fixture's list through the whole window: title, captions, order, bands, code,
  // source and the count of lines left out.
  void showsTheResistorsByValue() {
    PartsWindow *window = open(bom);
    QVERIFY(window);
    QVERIFY(window->isVisible());
    QCOMPARE(window->windowTitle(), QStringLiteral("部品表 - kit.csv"));
    QStringList captions;
    for (int column = 0; column < window->filterModel()->columnCount(); ++column)
      captions << window->filterModel()->headerData(column, Qt::Horizontal).toString();
    // This is also the order of the columns, so moving or renaming one has to be matched here.
    QCOMPARE(captions, (QStringList{"済", "部品番号", "数量", "抵抗値", "許容差", "形状", "色帯",
                                    "表示コード", "E 系列", "備考"}));
    // By real value, not by text: 1 kΩ before 10 kΩ before 100 kΩ; the
    // unread value last. The capacitors, the bead and the trimmer are out.
    QCOMPARE(ColumnTexts(*window, PartsColumn::Value),
             (QStringList{"0 Ω", "120 Ω", "1 kΩ", "4.7 kΩ", "10 kΩ", "22 kΩ", "100 kΩ", "330/1k"}));
    // The file's "R1,R2,R3" is shown as a run with an en dash. Two neighbours stay a list, as "R6,
    // R7" does in the search test.
    const int row = ShownRow(*window, QStringLiteral("R1–R3"));
    QVERIFY(row >= 0);
    // The file gives 4k7 no tolerance, yet the row has a gold fourth band and the three-digit
    // code.
    QCOMPARE(window->filterModel()->index(row, ColumnIndex(PartsColumn::Bands)).data().toString(),
             QStringLiteral("黄 紫 赤 金"));
    QCOMPARE(window->filterModel()->index(row, ColumnIndex(PartsColumn::Code)).data().toString(),
             QStringLiteral("472"));
    QVERIFY(LabelText(*window, "lblSource").contains(QStringLiteral("KiCad")));
    // Three lines left out: the two capacitors' line, the bead, the trimmer.
    QVERIFY(
        window->findChild<QPushButton *>(QStringLiteral("cmdSkipped"))->text().contains(u"(3)"));
    // The saved list is never written to.
    QCOMPARE(testing::ReadFile(bom), testing::KicadBom);
  }

  // A file that is no parts list is said so, in the window and in a message,
  // and nothing is shown or written.
  void refusesWhatIsNoList_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");
    QTest::newRow("empty") << QByteArray() << "空";
    QTest::newRow("a program") << QByteArray("\x7f"
                                             "ELF\x02\x01\x01\0\0\0\0\0",
                                             16)
                               << "テキスト";
  }
  void refusesWhatIsNoList() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    const QString path = dir->filePath(QStringLiteral("odd.csv"));
    QVERIFY(testing::WriteFile(path, bytes));
    PartsWindow *window = open(path);
    // A refused file still gets its window, and that window counts as read; otherwise open() would
    // give nullptr here.
    QVERIFY(window);
    QCOMPARE(window->filterModel()->rowCount(), 0);
    // Exactly one message: the window must not report the same failure twice.
    QCOMPARE(fixture->platform.messages.size(), std::size_t(1));
    const QString said = fixture->platform.messages.front().text;
    QVERIFY2(said.startsWith(QStringLiteral("odd.csv を読み込めませんでした。")), qPrintable(said));
    QVERIFY2(said.contains(reason), qPrintable(said));
    // The label keeps the same words as the message, so the reason stays visible after the message
    // is closed.
    QCOMPARE(LabelText(*window, "lblSource"), said);
    QCOMPARE(testing::ReadFile(path), bytes);
  }

  void filtersByValueNotByFootprint() {
    PartsWindow *window = open(bom);
    QVERIFY(window);
    // «120» is 120 Ω; the 1206 footprint of R11 (10 kΩ) does not answer.
    window->filter(QStringLiteral("120"));
    QCOMPARE(ColumnTexts(*window, PartsColumn::Refs), QStringList{"R8"});
    // Designators are matched too, without regard to case.
    window->filter(QStringLiteral("r5"));
    QCOMPARE(ColumnTexts(*window, PartsColumn::Refs), QStringList{"R5"});
    // An empty text lifts the filter, and all eight rows of the list come back.
    window->filter(QString());
    QCOMPARE(window->filterModel()->rowCount(), 8);
  }

  // Takes one row through none, partly and fully ticked, and checks the progress count at each
  // stage.
  void ticksByDesignatorAndByKey() {
    PartsWindow *window = open(bom);
    QVERIFY(window);
    QTableView *table = window->table();
    // Ten parts to place: R1 to R9 and R11. R10 is marked DNP and is left out of the count,
    // although its row is shown.
    QCOMPARE(LabelText(*window, "lblProgress"), QStringLiteral("済 0 / 10"));
    const int row = ShownRow(*window, QStringLiteral("R1–R3"));
    table->setFocus();
    table->setCurrentIndex(window->filterModel()->index(row, 1));
    // One designator of three: the row is partly ticked.
    const int source = window->filterModel()->mapToSource(table->currentIndex()).row();
    // setTicked() takes a row of the table model, not of the sorted view, hence the mapToSource()
    // above.
    window->tableModel()->setTicked(source, QStringLiteral("R2"), true);
    // The index is kept through all the ticking below. That works because ticks do not move the
    // rows; each data() call reads the present state.
    const QModelIndex tick = window->filterModel()->index(row, ColumnIndex(PartsColumn::Checked));
    QCOMPARE(tick.data().toString(), QStringLiteral("1 / 3"));
    QCOMPARE(tick.data(Qt::CheckStateRole).toInt(), int(Qt::PartiallyChecked));
    QCOMPARE(LabelText(*window, "lblProgress"), QStringLiteral("済 1 / 10"));
    // Space ticks the whole row, and again unticks it.
    Press(table, Qt::Key_Space);
    QCOMPARE(tick.data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    // From one to three: Space on a partly ticked row ticks the rest and does not clear the one
    // already there.
    QCOMPARE(LabelText(*window, "lblProgress"), QStringLiteral("済 3 / 10"));
    Press(table, Qt::Key_Space);
    QCOMPARE(tick.data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    // n ticks and moves on to the next row.
    Press(table, Qt::Key_N);
    QCOMPARE(tick.data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    // The step is in shown order, to the next row of the sorted table.
    QCOMPARE(table->currentIndex().row(), row + 1);
    // DNP parts are not counted among those to place.
    window->resetTicks();
    QCOMPARE(LabelText(*window, "lblProgress"), QStringLiteral("済 0 / 10"));
  }

  // The answer under the search names every reading of the text, the number of rows and their
  // designators.
  void findsALoosePart_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("selected");
    QTest::addColumn<QString>("said");
    QTest::newRow("bands") << "黄 紫 赤 金" << QStringList{"R1–R3"} << "4.7 kΩ: 1 行 (R1–R3)。";
    QTest::newRow("bands the other way round")
        << "金 赤 紫 黄" << QStringList{"R1–R3"} << "4.7 kΩ: 1 行 (R1–R3)。";
    // Both readings are named, though only 22 kΩ is in the list; 2.202 kΩ adds no row.
    QTest::newRow("a four-digit code")
        << "2202" << QStringList{"R6, R7"} << "22 kΩ または 2.202 kΩ: 1 行 (R6, R7)。";
    QTest::newRow("none of this list")
        << "56k" << QStringList{} << "この部品表に 56 kΩ の行はありません。";
  }
  void findsALoosePart() {
    QFETCH(QString, text);
    QFETCH(QStringList, selected);
    QFETCH(QString, said);
    PartsWindow *window = open(bom);
    QVERIFY(window);
    window->find(text);
    QStringList rows;
    // selectedRows() gives one index for each row selected over its full width, here in the
    // designator column.
    for (const QModelIndex &index :
         window->table()->selectionModel()->selectedRows(ColumnIndex(PartsColumn::Refs)))
      rows << index.data().toString();
    QCOMPARE(rows, selected);
    QCOMPARE(LabelText(*window, "lblFound"), said);
  }

  // The band grid beside the table: the colours clicked on a part in the
  // hand, read from either end.
  void findsByTheGrid() {
    using marking::MarkingColour;
    PartsWindow *window = open(bom);
    QVERIFY(window);
    ui::ColourGrid *grid = window->findGrid();
    QVERIFY(grid);
    // The grid starts with four bands, before any choice is made.
    QCOMPARE(grid->bandCount(), 4);
    window->chooseFindBands(4);
    const std::vector<MarkingColour> forward{MarkingColour::Yellow, MarkingColour::Violet,
                                             MarkingColour::Red, MarkingColour::Gold};
    // Bands count from 1 and the vector from 0. Each click goes through the real button, so its
    // connection to the search is tested as well.
    for (int band = 1; band <= 4; ++band) {
      ui::ColourButton *cell = grid->cell(band, forward[std::size_t(band - 1)]);
      QVERIFY(cell);
      QTest::mouseClick(cell, Qt::LeftButton);
    }
    QStringList rows;
    for (const QModelIndex &index :
         window->table()->selectionModel()->selectedRows(ColumnIndex(PartsColumn::Refs)))
      rows << index.data().toString();
    QCOMPARE(rows, QStringList{"R1–R3"});
    QCOMPARE(LabelText(*window, "lblFound"), QStringLiteral("4.7 kΩ: 1 行 (R1–R3)。"));
    // Five bands: brown black black red brown is 10 kΩ, or 120 Ω from the
    // other end; this list has both.
    window->chooseFindBands(5);
    QCOMPARE(grid->bandCount(), 5);
    // These colours go in by pickColour() without a click; the path from the buttons has been
    // covered above.
    for (const auto &[band, colour] :
         std::vector<std::pair<int, MarkingColour>>{{1, MarkingColour::Brown},
                                                    {2, MarkingColour::Black},
                                                    {3, MarkingColour::Black},
                                                    {4, MarkingColour::Red},
                                                    {5, MarkingColour::Brown}})
      window->pickColour(band, colour);
    rows.clear();
    for (const QModelIndex &index :
         window->table()->selectionModel()->selectedRows(ColumnIndex(PartsColumn::Refs)))
      rows << index.data().toString();
    // The order of selected rows is not something to rely on, so both sides are sorted as text,
    // where "R11" comes before "R8".
    rows.sort();
    // R11 is the 10 kΩ row and R8 the 120 Ω one. FB1 also says 120R, but a ferrite bead is not in
    // the table.
    QCOMPARE(rows, (QStringList{"R11", "R8"}));
  }

  // Ticks are kept in the saved CSV itself: it is written, its window closed, and the new file
  // opened as a list of its own.
  void savedTicksComeBack() {
    PartsWindow *window = open(bom);
    QVERIFY(window);
    const int row = ShownRow(*window, QStringLiteral("R1–R3"));
    const int source =
        window->filterModel()->mapToSource(window->filterModel()->index(row, 0)).row();
    // R1 and R3 but not R2, so a file that kept only a count, or only whole rows, could be told
    // from one that keeps designators.
    window->tableModel()->setTicked(source, QStringLiteral("R1"), true);
    window->tableModel()->setTicked(source, QStringLiteral("R3"), true);
    const QString saved = dir->filePath(QStringLiteral("kit_済.csv"));
    fixture->platform.dialogAnswers.push_back(saved);
    window->saveCsv(partslist::SaveEncoding::Utf8WithBom);
    QCOMPARE(LabelText(*window, "lblFound"), QStringLiteral("kit_済.csv に保存しました。"));
    // The byte order mark that the chosen encoding asks for, at the very start of the file.
    QVERIFY(testing::ReadFile(saved).startsWith("\xEF\xBB\xBF"));
    window->close();

    PartsWindow *again = open(saved);
    QVERIFY(again);
    const int shown = ShownRow(*again, QStringLiteral("R1–R3"));
    QVERIFY(shown >= 0);
    QCOMPARE(
        again->filterModel()->index(shown, ColumnIndex(PartsColumn::Checked)).data().toString(),
        QStringLiteral("2 / 3"));
    // All eight rows return, the unread value and the DNP part among them.
    QCOMPARE(ColumnTexts(*again, PartsColumn::Value).size(), 8);
  }

  // The user picks the opened list itself as the target. Saving and exporting both refuse, each
  // with one message, and the bytes stay as they were.
  void neverWritesOverTheList() {
    PartsWindow *window = open(bom);
    QVERIFY(window);
    fixture->platform.dialogAnswers.push_back(bom);
    window->saveCsv(partslist::SaveEncoding::Cp932);
    fixture->platform.dialogAnswers.push_back(bom);
    window->exportPdf();
    QCOMPARE(testing::ReadFile(bom), testing::KicadBom);
    QCOMPARE(fixture->platform.messages.size(), std::size_t(2));
    QVERIFY(
        fixture->platform.messages.front().text.contains(u"読み込んだ部品表には書き込みません"));
  }

  // A file that cannot be written is said, with its number, and nothing is
  // left behind.
  void writeFailuresAreSaid_data() {
    QTest::addColumn<bool>("pdf");
    QTest::newRow("CSV") << false;
    QTest::newRow("PDF") << true;
  }
  void writeFailuresAreSaid() {
    QFETCH(bool, pdf);
    PartsWindow *window = open(bom);
    QVERIFY(window);
    // The folder does not exist, so opening the target fails whatever rights the test runs with.
    const QString target = dir->filePath(QStringLiteral("no folder/kit.out"));
    fixture->platform.dialogAnswers.push_back(target);
    if (pdf)
      window->exportPdf();
    else
      window->saveCsv(partslist::SaveEncoding::Utf8WithBom);
    QCOMPARE(fixture->platform.messages.size(), std::size_t(1));
    const QString said = fixture->platform.messages.front().text;
    QVERIFY2(said.startsWith(QStringLiteral("kit.out に書き込めませんでした。")), qPrintable(said));
    // Error 2 is the system's number for a path that does not exist.
    QVERIFY2(said.contains(QStringLiteral("(エラー番号 2)")), qPrintable(said));
    // The label that announces a successful save stays empty.
    QCOMPARE(LabelText(*window, "lblFound"), QString());
    // Only the original list is there: no partly written file remains.
    QCOMPARE(QDir(dir->path()).entryList(QDir::Files), QStringList{"kit.csv"});
  }

  void exportsAPickSheet() {
    PartsWindow *window = open(bom);
    QVERIFY(window);
    const QString pdf = dir->filePath(QStringLiteral("kit.pdf"));
    fixture->platform.dialogAnswers.push_back(pdf);
    window->exportPdf();
    // The label names the file without its folder and is set only on success; the test for
    // failures expects it empty.
    QCOMPARE(LabelText(*window, "lblFound"), QStringLiteral("kit.pdf に書き出しました。"));
    const QByteArray bytes = testing::ReadFile(pdf);
    QVERIFY(bytes.startsWith("%PDF-"));
    QVERIFY(bytes.contains("/Type /Page"));
  }

  // One file has one window, by whichever path it is reached, and each way of closing destroys
  // that window.
  void oneWindowAFileClosedByEveryPath() {
    PartsWindow *window = open(bom);
    QVERIFY(window);
    QVERIFY(QFile::link(bom, dir->filePath(QStringLiteral("link.csv"))));
    // The link leads to the same file, so the window already open is given back, not a second one.
    QCOMPARE(open(dir->filePath(QStringLiteral("link.csv"))), window);
    // Esc closes it.
    QPointer<PartsWindow> shown = window;
    Press(window->table(), Qt::Key_Escape);
    // The window may be deleted only once the event loop runs again, so the check is repeated
    // until it holds or times out.
    QTRY_VERIFY(!shown);
    // The main window's quit closes it too.
    shown = open(bom);
    QVERIFY(shown);
    fixture->window.QuitProgram();
    QTRY_VERIFY(!shown);
  }

  void opensFromTheMenu() {
    QMenu *menu = fixture->window.fileMenu();
    QStringList names;
    for (const QAction *item : menu->actions())
      names << item->objectName();
    // The parts list entry stands directly below Open. Names are compared, not captions, so
    // translations do not matter.
    QCOMPARE(names.indexOf(QStringLiteral("mnuParts")),
             names.indexOf(QStringLiteral("mnuOpen")) + 1);
    // value() gives a null pointer for an index out of range, so a missing entry fails the next
    // check instead of crashing.
    QAction *parts = menu->actions().value(int(names.indexOf(QStringLiteral("mnuParts"))));
    QVERIFY(parts);
    // The answer has to be waiting before the trigger, because the command asks for a file as it
    // runs.
    fixture->platform.dialogAnswers.push_back(bom);
    parts->trigger();
    QTRY_VERIFY(fixture->windows.partsWindow(bom));
    QCOMPARE(fixture->platform.dialogs.back().mode, platform::FileDialogMode::Open);
  }

  void screenReadersHearEveryCell() {
    PartsWindow *window = open(bom);
    QVERIFY(window);
    // Asks Qt's accessibility interface for what a screen reader would get, with no reader
    // running.
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(window->table());
    QVERIFY(table && table->tableInterface());
    QCOMPARE(table->text(QAccessible::Name), QStringLiteral("部品表の抵抗"));
    const int row = ShownRow(*window, QStringLiteral("R1–R3"));
    // Rows and columns count as in the shown table, so the number from ShownRow() fits.
    QAccessibleInterface *bands =
        table->tableInterface()->cellAt(row, ColumnIndex(PartsColumn::Bands));
    QVERIFY(bands);
    QCOMPARE(bands->text(QAccessible::Name), QStringLiteral("黄 紫 赤 金"));
    // The header is reached from the cell, as a screen reader does to name the column. value(0)
    // gives null when a cell has no header, which the next check catches.
    QAccessibleInterface *header = table->tableInterface()
                                       ->cellAt(row, ColumnIndex(PartsColumn::Code))
                                       ->tableCellInterface()
                                       ->columnHeaderCells()
                                       .value(0);
    QVERIFY(header);
    QCOMPARE(header->text(QAccessible::Name), QStringLiteral("表示コード"));
  }

  void holdsItsLayoutSmall() {
    PartsWindow *window = open(bom);
    QVERIFY(window);
    window->resize(640, 480);
    // The window system may apply a new size later, hence the waiting. A minimum size above 640 ×
    // 480 would also fail here.
    QTRY_COMPARE(window->size(), QSize(640, 480));
    // Every button whole inside the window, none over another.
    const QList<QPushButton *> buttons = window->findChildren<QPushButton *>();
    for (const QPushButton *button : buttons) {
      QVERIFY2(window->rect().contains(button->geometry()), qPrintable(button->objectName()));
      // Each button is held against every other one. intersects() lets rectangles touch, so
      // neighbours without a gap pass.
      for (const QPushButton *other : buttons)
        QVERIFY(button == other || !button->geometry().intersects(other->geometry()));
    }
    // The table must keep a usable height and not be squeezed out by the rows of controls.
    QVERIFY(window->table()->height() > 100);
  }
};

QTEST_MAIN(TestPartsWindow)
#include "tst_partswindow.moc"
