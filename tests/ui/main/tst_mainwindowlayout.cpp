// What the main window shows at start: every widget's place, texts, fonts
// and colours, the grid's cells, the popup menu's items.

#include "../UiTestHelpers.h"
#include "ui/common/Fonts.h"

#include "ui/common/ColourButton.h"
#include "ui/main/LineWidget.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>

using testing::MainWindowFixture;
using testing::PixelAt;
using testing::Px;
using testing::PxRect;

namespace {

using ui::ArialFamilies;
using ui::JapaneseFamilies;

// Expected both in rendered pixels and in the header labels' palettes, so a change of the form's
// colour has to be matched here.
const QColor Background(223, 223, 255);

// Cell colours by colour index.
const QList<QColor> CellColours{
    {0, 0, 0},     {128, 64, 64},   {255, 0, 0},     {255, 128, 0},   {255, 255, 0},
    {0, 255, 0},   {0, 0, 255},     {192, 0, 192},   {128, 128, 128}, {255, 255, 255},
    {128, 128, 0}, {192, 192, 192}, {255, 224, 192},
};

// One row per band, at index band - 1. Each number is at once a colour index into CellColours, the
// column that fixes the cell's x, and the last part of the cell's name: the fourth row holds no 0,
// so Check4_0 must not exist, while Check4_10 is that band's gold cell.
const QList<QList<int>> AllowedCells{
    {0, 1, 2, 3, 4, 5, 6, 7, 8, 9},
    {0, 1, 2, 3, 4, 5, 6, 7, 8, 9},
    {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11},
    {1, 2, 10, 11, 12},
};

} // namespace

// Each table-driven test pairs a _data function, which lists expected values by object name, with
// a function that looks the widget up in the live window and compares. Qt Test runs init and
// cleanup around every row, so no case sees what another did to the window. The _data functions
// run outside that pair and must not touch the fixture.
class TestMainWindowLayout : public QObject {
  Q_OBJECT

  std::unique_ptr<MainWindowFixture> fixture;

private slots:
  void init() { fixture = std::make_unique<MainWindowFixture>(); }
  void cleanup() { fixture.reset(); }

  void windowIsFixedWithItsTitleIconAndBackground() {
    ui::MainWindow &window = fixture->window;
    QCOMPARE(window.objectName(), QStringLiteral("Form1"));
    QCOMPARE(window.windowTitle(), QStringLiteral("Ohmira"));
    QCOMPARE(window.size(), QSize(281, 148));
    // Equal minimum and maximum sizes are what keep the user from resizing the window.
    QCOMPARE(window.minimumSize(), QSize(281, 148));
    QCOMPARE(window.maximumSize(), QSize(281, 148));
    const Qt::WindowFlags flags = window.windowFlags();
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!window.windowIcon().isNull());
    // With this attribute Qt would delete the window as it closes, while the fixture still refers
    // to it.
    QVERIFY(!window.testAttribute(Qt::WA_DeleteOnClose));
    // A bare spot right of the first rows of cells.
    QCOMPARE(PixelAt(&window, &window, {250, 75}), Background);
  }

  // The rectangles are given in the form's design units, which PxRect turns into pixels; 4215 by
  // 2220 units are the window's 281 by 148 pixels at 15 units to the pixel.
  void widgetGeometry_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("expected");
    // clang-format off
    QTest::newRow("Picture1") << "Picture1" << PxRect(240, 360, 1095, 255);
    // The left edges step by 240 units: 120, 360, 600 and 840.
    for (int k = 0; k < 4; ++k)
      QTest::addRow("Command1_%d", k) << QStringLiteral("Command1_%1").arg(k) << PxRect(120 + 240 * k, 0, 135, 255);
    QTest::newRow("Text1_0") << "Text1_0" << PxRect(1560, 360, 855, 300);
    QTest::newRow("Combo1_0") << "Combo1_0" << PxRect(2400, 360, 855, 300);
    QTest::newRow("Combo1_1") << "Combo1_1" << PxRect(3240, 360, 975, 300);
    // Band 2, colour 3 gives x = 960 + 720 = 1680 and y = 1080 + 240 = 1320. A cell is 255 wide on
    // a pitch of 240, so neighbours share an edge; its height of 180 leaves 60 units free between
    // rows, where the column rules show.
    for (int band = 1; band <= 4; ++band)
      for (int colour : AllowedCells[band - 1])
        QTest::addRow("Check%d_%d", band, colour) << QStringLiteral("Check%1_%2").arg(band).arg(colour) << PxRect(960 + 240 * colour, 1080 + 240 * (band - 1), 255, 180);
    // Written as the form's height less the bar's own, so the bar ends exactly at the bottom edge.
    QTest::newRow("StatusBar1") << "StatusBar1" << PxRect(0, 2220 - 195, 4215, 195);
    // clang-format on
  }

  void widgetGeometry() {
    QFETCH(QString, name);
    QFETCH(QRect, expected);
    QWidget *widget = fixture->find(name);
    // Stops the case before the null pointer is used, and names the widget that was not found.
    QVERIFY2(widget, qPrintable(name));
    QCOMPARE(widget->geometry(), expected);
  }

  void onlyTheAllowedCellsExist() {
    // The band buttons Command1_0 to Command1_3 are ColourButtons too, so the name pattern is
    // needed to leave them out.
    const auto cells = fixture->window.findChildren<ui::ColourButton *>(
        QRegularExpression(QStringLiteral("^Check")));
    // The total of 37 also catches a surplus cell whose name lies outside the 4 by 13 names tried
    // below, such as one for a fifth band.
    QCOMPARE(cells.size(), 10 + 10 + 12 + 5);
    // Tries all 52 combinations, so a cell that should be absent fails the test just as a missing
    // one does.
    for (int band = 1; band <= 4; ++band)
      for (int colour = 0; colour < 13; ++colour)
        QCOMPARE(fixture->find(QStringLiteral("Check%1_%2").arg(band).arg(colour)) != nullptr,
                 AllowedCells[band - 1].contains(colour));
  }

  // Labels size themselves to their text; the designed box's left edge,
  // centre or right edge stays where it is, by the label's alignment.
  void labels_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QRect>("designed");
    // Qt Test checks the type of each streamed value against its column, hence the int casts on
    // the alignment flags in the rows.
    QTest::addColumn<int>("alignment");
    QTest::addColumn<QStringList>("families");
    QTest::addColumn<qreal>("points");
    // clang-format off
    for (int k = 0; k < 4; ++k)
      QTest::addRow("Label4_%d", k) << QStringLiteral("Label4_%1").arg(k) << QString::number(k + 1) << PxRect(360 + 240 * k, 120, 90, 210) << int(Qt::AlignLeft) << ArialFamilies() << 8.25;
    QTest::newRow("Label3_0") << "Label3_0" << "抵抗値" << PxRect(1680, 120, 540, 180) << int(Qt::AlignLeft) << JapaneseFamilies() << 9.0;
    QTest::newRow("Label3_1") << "Label3_1" << "単位" << PxRect(2640, 120, 360, 180) << int(Qt::AlignLeft) << JapaneseFamilies() << 9.0;
    QTest::newRow("Label3_2") << "Label3_2" << "誤差" << PxRect(3600, 120, 360, 180) << int(Qt::AlignLeft) << JapaneseFamilies() << 9.0;
    // Ordered by colour index, since names[k] is the text of Label1_k.
    const QStringList names{"黒", "茶", "赤", "橙", "黄", "緑",  "青",
                            "紫", "灰", "白", "金", "銀", "無地"};
    // The last header is wider than the others and right-aligned: 960 + 240 * 12 + 375 = 4215, the
    // window's right edge, so a longer text must grow to the left.
    for (int k = 0; k < 13; ++k)
      QTest::addRow("Label1_%d", k) << QStringLiteral("Label1_%1").arg(k) << names[k] << PxRect(960 + 240 * k, 840, k == 12 ? 375 : 255, 135) << int(k == 12 ? Qt::AlignRight : Qt::AlignHCenter) << JapaneseFamilies() << 8.25;
    const QStringList rows{"第１色帯", "第２色帯", "第３色帯", "第４色帯"};
    // The row captions start at the same heights as the rows of cells, 1080 + 240 * r.
    for (int r = 0; r < 4; ++r)
      QTest::addRow("Label2_%d", r) << QStringLiteral("Label2_%1").arg(r) << rows[r] << PxRect(120, 1080 + 240 * r, 645, 165) << int(Qt::AlignHCenter) << JapaneseFamilies() << 8.25;
    // clang-format on
  }

  void labels() {
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QRect, designed);
    QFETCH(int, alignment);
    QFETCH(QStringList, families);
    QFETCH(qreal, points);
    auto *label = fixture->find<QLabel>(name);
    QVERIFY2(label, qPrintable(name));
    QCOMPARE(label->text(), text);
    QCOMPARE(label->font().families(), families);
    QCOMPARE(label->font().pointSizeF(), points);
    // The size hint shows that the label follows its text; the width check after it makes sure
    // that the text fits without being cut.
    QCOMPARE(label->size(), label->sizeHint());
    QVERIFY(label->width() >= label->fontMetrics().horizontalAdvance(text));
    QCOMPARE(label->y(), designed.y());
    const QRect shown = label->geometry();
    switch (alignment) {
    case Qt::AlignLeft:
      QCOMPARE(shown.x(), designed.x());
      break;
    case Qt::AlignHCenter:
      // Both sides are twice the centre, which keeps half pixels out of the integer arithmetic. A
      // designed box at 64 that is 17 wide gives 145, a label at 66 that is 12 wide gives 144; a
      // difference of up to 2 means the centres are at most one pixel apart.
      QVERIFY2(qAbs(2 * shown.x() + shown.width() - 2 * designed.x() - designed.width()) <= 2,
               qPrintable(QStringLiteral("%1 at x %2").arg(name).arg(shown.x())));
      break;
    case Qt::AlignRight:
      // Compares the right edges, x plus width, and lets them differ by one pixel for rounding.
      QVERIFY(qAbs(shown.x() + shown.width() - designed.x() - designed.width()) <= 1);
      break;
    }
  }

  void colourHeadersUseTheirTextAndBackgroundColours_data() {
    QTest::addColumn<int>("colour");
    QTest::addColumn<QColor>("text");
    QTest::addColumn<QColor>("background");
    // The first header keeps the application's own text colour, which depends on the desktop's
    // theme and is therefore read from the default palette instead of being written down.
    const QColor defaultText = QPalette().color(QPalette::WindowText);
    const QList<QColor> texts{defaultText,     {128, 64, 0},    {255, 0, 0},   {255, 128, 0},
                              {255, 255, 0},   {0, 192, 0},     {0, 0, 255},   {128, 0, 128},
                              {128, 128, 128}, {255, 255, 255}, {128, 128, 0}, {192, 192, 192},
                              {0, 0, 0}};
    // The first eight headers stand on the form's colour; from index 8 on each has a background of
    // its own, for example white text on grey at index 9.
    const QList<QColor> backgrounds{Background,      Background,      Background,      Background,
                                    Background,      Background,      Background,      Background,
                                    {255, 255, 255}, {128, 128, 128}, {255, 255, 255}, {0, 0, 0},
                                    {255, 224, 192}};
    for (int k = 0; k < 13; ++k)
      QTest::addRow("%d", k) << k << texts[k] << backgrounds[k];
  }

  void colourHeadersUseTheirTextAndBackgroundColours() {
    QFETCH(int, colour);
    QFETCH(QColor, text);
    QFETCH(QColor, background);
    auto *header = fixture->find<QLabel>(QStringLiteral("Label1_%1").arg(colour));
    QCOMPARE(header->palette().color(QPalette::WindowText), text);
    QCOMPARE(header->palette().color(QPalette::Window), background);
    // A child label paints its palette's Window colour only when it fills its background, so
    // without this the colour compared above could be set and never be seen.
    QVERIFY(header->autoFillBackground());
  }

  void boxesAndButtonsHaveTheirFontsAndTips_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("families");
    QTest::addColumn<qreal>("points");
    QTest::addColumn<QString>("toolTip");
    // clang-format off
    QTest::newRow("Text1_0") << "Text1_0" << JapaneseFamilies() << 9.75 << "入力後Enterでｶﾗｰｺｰﾄﾞ導出";
    QTest::newRow("Combo1_0") << "Combo1_0" << JapaneseFamilies() << 9.0 << "F5：Ω F6：ＫΩ F7：ＭΩ F8：ＧΩ";
    QTest::newRow("Combo1_1") << "Combo1_1" << JapaneseFamilies() << 9.0 << "F4：切替";
    // The tip's key number is one above the button's index: Command1_0 has F1, Command1_3 has F4.
    for (int k = 0; k < 4; ++k)
      QTest::addRow("Command1_%d", k) << QStringLiteral("Command1_%1").arg(k) << ArialFamilies() << 9.0 << QStringLiteral("F%1：切替").arg(k + 1);
    // The empty name stands for the main window itself, which the test function takes directly
    // instead of searching among its children.
    QTest::newRow("Form1") << "" << JapaneseFamilies() << 9.0 << "";
    // clang-format on
  }

  void boxesAndButtonsHaveTheirFontsAndTips() {
    QFETCH(QString, name);
    QFETCH(QStringList, families);
    QFETCH(qreal, points);
    QFETCH(QString, toolTip);
    QWidget *widget = name.isEmpty() ? &fixture->window : fixture->find(name);
    QVERIFY(widget);
    QCOMPARE(widget->font().families(), families);
    QCOMPARE(widget->font().pointSizeF(), points);
    QCOMPARE(widget->toolTip(), toolTip);
  }

  void valueBoxIsRightAligned() {
    auto *box = fixture->find<QLineEdit>(QStringLiteral("Text1_0"));
    // The alignment may carry a vertical flag as well, so only the horizontal bit is tested.
    QVERIFY(box->alignment() & Qt::AlignRight);
  }

  void listsHoldTheUnitsAndTolerancesAsEditableBoxes_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("items");
    // clang-format off
    QTest::newRow("units") << "Combo1_0" << QStringList{"Ω", "ＫΩ", "ＭΩ", "ＧΩ"};
    QTest::newRow("tolerances") << "Combo1_1" << QStringList{"±1％", "±2％", "±5％", "±10％", "±20％"};
    // clang-format on
  }

  void listsHoldTheUnitsAndTolerancesAsEditableBoxes() {
    QFETCH(QString, name);
    QFETCH(QStringList, items);
    auto *box = fixture->find<QComboBox>(name);
    QStringList shown;
    // Collecting the texts in index order lets one comparison check their number, wording and
    // order.
    for (int i = 0; i < box->count(); ++i)
      shown << box->itemText(i);
    QCOMPARE(shown, items);
    QVERIFY(box->isEditable());
    // An editable combo box would by default add a typed text to its list on Enter and complete
    // what is typed; both have to be switched off for the list to stay as it is.
    QCOMPARE(box->insertPolicy(), QComboBox::NoInsert);
    QVERIFY(!box->completer());
  }

  void startUpShowsBlackBlackBlackGold() {
    QCOMPARE(fixture->find<QLineEdit>(QStringLiteral("Text1_0"))->text(), QStringLiteral("0"));
    QCOMPARE(fixture->find<QComboBox>(QStringLiteral("Combo1_0"))->currentText(),
             QStringLiteral("Ω"));
    QCOMPARE(fixture->find<QComboBox>(QStringLiteral("Combo1_1"))->currentText(),
             QStringLiteral("±5％"));
    // Colour index per band: black for the first three and gold, index 10, for the fourth.
    const QList<int> chosen{0, 0, 0, 10};
    for (int band = 1; band <= 4; ++band) {
      auto *button = fixture->find<ui::ColourButton>(QStringLiteral("Command1_%1").arg(band - 1));
      QCOMPARE(button->colour(), CellColours[chosen[band - 1]]);
      for (int colour : AllowedCells[band - 1]) {
        auto *cell =
            fixture->find<ui::ColourButton>(QStringLiteral("Check%1_%2").arg(band).arg(colour));
        QCOMPARE(cell->colour(), CellColours[colour]);
        // The chosen cell is the raised one and the rest of its row is sunk, the reverse of what a
        // pressed button usually means.
        QCOMPARE(cell->isSunk(), colour != chosen[band - 1]);
      }
    }
  }

  // Reads pixels of the drawn window, where the start-up test above only asks the buttons for
  // their colour property.
  void shownColoursMatchTheBands() {
    QWidget *window = &fixture->window;
    QWidget *body = fixture->find(QStringLiteral("Picture1"));
    QCOMPARE(PixelAt(window, body, {20, 8}), QColor(255, 224, 192));
    QWidget *fourth = fixture->find(QStringLiteral("Command1_3"));
    QCOMPARE(PixelAt(window, fourth, fourth->rect().center()), QColor(128, 128, 0));
    QWidget *released = fixture->find(QStringLiteral("Check4_10"));
    QCOMPARE(PixelAt(window, released, released->rect().center()), QColor(128, 128, 0));
  }

  // A pressed cell is drawn sunk in and screened; the released one stands out
  // in its plain colour. Compare one row's gold cell in both states.
  void pressedAndReleasedCellsLookDifferent() {
    // At start band 3 has black chosen and band 4 gold, so these two cells share a colour and
    // differ in state without a click.
    auto *gold = fixture->find<ui::ColourButton>(QStringLiteral("Check3_10"));
    auto *chosenGold = fixture->find<ui::ColourButton>(QStringLiteral("Check4_10"));
    QVERIFY(gold->isSunk());
    QVERIFY(!chosenGold->isSunk());
    const QImage pressed = gold->grab().toImage();
    const QImage released = chosenGold->grab().toImage();
    QCOMPARE(pressed.size(), released.size());
    QVERIFY(pressed != released);
    // Raised: light top-left edge; sunk: dark top-left edge.
    QCOMPARE(released.pixelColor(0, 0), QColor(Qt::white));
    QCOMPARE(pressed.pixelColor(0, 0), QColor(Qt::black));
    int screened = 0;
    // Walks the middle row of the image, leaving out three pixels at each side for the border. The
    // plain gold would give a count of 0, so one differing pixel is enough to show the screening.
    for (int x = 3; x < pressed.width() - 3; ++x)
      screened += pressed.pixelColor(x, pressed.height() / 2) != QColor(128, 128, 0);
    QVERIFY(screened > 0);
  }

  void linesAreTheLeadsAndDottedColumnRules_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QLine>("line");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("style");
    // Two horizontal leads at height 480 and two vertical ones going down from there to 720; each
    // pair meets at a corner, at 120 and at 1440.
    const QList<QLine> leads{{Px(120), Px(480), Px(240), Px(480)},
                             {Px(1320), Px(480), Px(1440), Px(480)},
                             {Px(120), Px(480), Px(120), Px(720)},
                             {Px(1440), Px(480), Px(1440), Px(720)}};
    // clang-format off
    for (int k = 0; k < 4; ++k)
      QTest::addRow("Line1_%d", k) << QStringLiteral("Line1_%1").arg(k) << leads[k] << 2 << int(Qt::SolidLine);
    // Each rule stands at the left edge of its column of cells and runs from the top of the
    // headers, 840, to 2040, which is 1080 plus four row pitches of 240.
    for (int k = 0; k < 13; ++k)
      QTest::addRow("Line2_%d", k) << QStringLiteral("Line2_%1").arg(k) << QLine(Px(960 + 240 * k), Px(840), Px(960 + 240 * k), Px(2040)) << 1 << int(Qt::DotLine);
    // clang-format on
  }

  void linesAreTheLeadsAndDottedColumnRules() {
    QFETCH(QString, name);
    QFETCH(QLine, line);
    QFETCH(int, width);
    QFETCH(int, style);
    auto *shown = fixture->find<ui::LineWidget>(name);
    QVERIFY2(shown, qPrintable(name));
    QCOMPARE(shown->line(), line);
    QCOMPARE(shown->lineWidth(), width);
    QCOMPARE(int(shown->lineStyle()), style);
    QVERIFY(shown->geometry().contains(line.p1()));
    // The end point may lie one pixel past the widget, so it is drawn back by one, but only along
    // the direction in which the line runs: a vertical line has dx 0 and moves back in y alone.
    QVERIFY(shown->geometry().contains(line.p2() - QPoint(line.dx() ? 1 : 0, line.dy() ? 1 : 0)));
  }

  // The rules show between the rows, dotted: black and background alternate.
  void columnRuleIsDottedBetweenRows() {
    const QImage image = fixture->window.grab().toImage();
    // The rule of column 3, taken below the first row of cells and above the second, from 1260 to
    // 1320 units, where no cell covers it.
    const int x = Px(960 + 240 * 3);
    QList<QColor> column;
    for (int y = Px(1080 + 180); y < Px(1080 + 240); ++y)
      column << testing::LogicalPixel(image, {x, y});
    QVERIFY(column.contains(QColor(Qt::black)));
    QVERIFY(column.contains(Background));
  }

  void statusBarShowsTheMenuHint() {
    const QString hint = QStringLiteral("フォームを右クリックするとメニューが表示されます。");
    auto *panel = fixture->find<QLabel>(QStringLiteral("StatusBar1_Panel1"));
    QVERIFY(panel);
    QCOMPARE(panel->text(), hint);
    QCOMPARE(panel->toolTip(), hint);
    // The hint belongs to a label inside the bar, so the label's parent is checked as well as its
    // text.
    QCOMPARE(panel->parentWidget(), fixture->find(QStringLiteral("StatusBar1")));
  }
};

// Creates the QApplication that the widgets and the default palette need, then runs the slots. The
// moc include below it is required because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestMainWindowLayout)
#include "tst_mainwindowlayout.moc"
