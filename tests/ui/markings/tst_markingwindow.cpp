// The band-and-code window through its widgets: how it opens and closes,
// values and chip codes to bands, bands to the result text, the refusal of
// a value the bands cannot hold, copying, and the keyboard route.

#include "../UiTestHelpers.h"

#include "marking/MarkingColours.h"
#include "ui/common/ColourButton.h"
#include "ui/common/MainWindowLook.h"
#include "ui/common/MarkingLook.h"
#include "ui/markings/ColourGrid.h"
#include "ui/markings/MarkingWindow.h"
#include "ui/markings/ResistorDrawing.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWheelEvent>

using testing::MainWindowFixture;

namespace {

// The colour a band button or cell shows, by its Japanese name.
QString NameOfShownColour(const QColor &shown) {
  // Matches the exact cell colour of the look, so two colours must not share one, or the first in
  // the table would be named. «?» equals no colour name, so a comparison with one fails.
  for (const marking::MarkingColourFacts &facts : marking::MarkingColourTable)
    if (ui::main_window_look::ToQColor(ui::MarkingColourLook(facts.colour).cell) == shown)
      return facts.japanese.toString();
  return QStringLiteral("?");
}

// cell() puts this index in MarkingColourTable at the end of the object name, so yellow in the
// first band is chkBand1_7. An unknown name gives -1, for which no cell is found.
int ColumnOf(const QString &name) {
  for (std::size_t i = 0; i < marking::MarkingColourTable.size(); ++i)
    if (marking::MarkingColourTable[i].japanese == name)
      return int(i);
  return -1;
}

} // namespace

// init() gives a case a fresh main window, open() shows the marking window from it, and the
// helpers then reach its widgets by object name. Those names are thus part of what is tested:
// after a renaming find() returns null. What the window shows is read back through shownColours(),
// message(), offers() and resultLines().
class TestMarkingWindow : public QObject {
  Q_OBJECT

  std::unique_ptr<MainWindowFixture> fixture;
  // Borrowed from the fixture and null until a case has opened the window; find() and the helpers
  // built on it need it set.
  ui::MarkingWindow *markings = nullptr;

  template <typename T = QWidget> T *find(const QString &name) const {
    return markings->findChild<T *>(name);
  }
  // Bands count from 1. Null where the row has no cell for the colour, which pickAll() reports.
  ui::ColourButton *cell(int band, const QString &colour) const {
    return find<ui::ColourButton>(QStringLiteral("chkBand%1_%2").arg(band).arg(ColumnOf(colour)));
  }
  QLineEdit *valueBox() const { return find<QLineEdit>(QStringLiteral("txtValue")); }
  QLineEdit *codeBox() const { return find<QLineEdit>(QStringLiteral("txtCode")); }
  // A hidden label counts as no message, whatever text it still holds. The window itself has to be
  // showing, since isVisible() is false for a label in a closed one.
  QString message() const {
    auto *label = find<QLabel>(QStringLiteral("lblMessage"));
    return label->isVisible() ? label->text() : QString();
  }
  QStringList resultLines() const {
    return find<QPlainTextEdit>(QStringLiteral("txtResult"))->toPlainText().split(u'\n');
  }
  // Counts cmdOffer_0, cmdOffer_1 and so on until a number is missing. A button that still exists
  // is listed even when hidden, so withdrawn offers have to be gone.
  QStringList offers() const {
    QStringList texts;
    for (int i = 0;; ++i) {
      auto *button = find<QPushButton>(QStringLiteral("cmdOffer_%1").arg(i));
      if (!button)
        return texts;
      texts << button->text();
    }
  }

  void open() {
    fixture->window.ShowMarkings();
    markings = fixture->windows.markingWindow();
    QVERIFY(markings);
    QVERIFY(QTest::qWaitForWindowExposed(markings));
  }

  // The colours as the drawing shows them; every row of the grid has its
  // one checked cell in the same colour, standing out.
  QString shownColours() const {
    // Returns the names just when the drawing and the grid agree. Otherwise it returns a sentence,
    // which no expected list of colours equals, so the caller's comparison fails and prints what
    // differed.
    auto *drawing = find<ui::ResistorDrawing>(QStringLiteral("picResistor"));
    auto *grid = find<ui::ColourGrid>(QStringLiteral("grdColours"));
    if (drawing->bandCount() != grid->bandCount())
      return QStringLiteral("drawing and grid disagree");
    QStringList names;
    for (int band = 1; band <= drawing->bandCount(); ++band) {
      const QString name = NameOfShownColour(drawing->bandButton(band)->colour());
      QStringList checked;
      // The grid may have no cell where a band's role lacks the colour, hence the test for null. A
      // cell that is checked but sunk is not counted.
      for (const marking::MarkingColourFacts &facts : marking::MarkingColourTable)
        if (ui::ColourButton *button = grid->cell(band, facts.colour);
            button && button->isChecked() && !button->isSunk())
          checked << facts.japanese.toString();
      if (checked != QStringList{name})
        return QStringLiteral("band %1 drawn %2, checked %3")
            .arg(band)
            .arg(name, checked.join(u','));
      names << name;
    }
    return names.join(u' ');
  }

  // The index is that of the list: 0 is auto, then 1 to 4 for three to six bands.
  // setCurrentIndex() does not emit activated, which Qt keeps for a user's choice, so it is
  // emitted by hand.
  void chooseBands(int index) {
    auto *box = find<QComboBox>(QStringLiteral("cboBands"));
    box->setCurrentIndex(index);
    emit box->activated(index);
  }
  // The box may hold the value of the bands already shown, so it is emptied before typing. Return
  // is what hands the text over.
  void enter(QLineEdit *box, const QString &text) {
    box->setFocus();
    box->clear();
    testing::TypeText(box, text);
    QTest::keyClick(box, Qt::Key_Return);
  }
  // A pick is «band:colour», such as 1:緑. The cell is looked up just before its click, after the
  // earlier picks have been made.
  void pickAll(const QStringList &picks) {
    for (const QString &pick : picks) {
      const QStringList parts = pick.split(u':');
      ui::ColourButton *button = cell(parts[0].toInt(), parts[1]);
      QVERIFY2(button, qPrintable(pick));
      QTest::mouseClick(button, Qt::LeftButton);
    }
  }

private slots:
  // Qt Test runs this before each row of a table and cleanup() after it, failed or not, so bands
  // and texts do not carry over.
  void init() {
    fixture = std::make_unique<MainWindowFixture>();
    markings = nullptr;
  }
  void cleanup() {
    // Closed while the fixture still exists, so that the closing can use what the fixture holds.
    fixture->window.close();
    fixture.reset();
  }

  // «menu» triggers the menu item; another text is the object name of the widget in the main
  // window that gets F9.
  void opensOnceFromTheMenuAndF9_data() {
    QTest::addColumn<QString>("how");
    // clang-format off
    QTest::newRow("menu item") << "menu";
    QTest::newRow("F9 on a cell") << "Check1_0";
    QTest::newRow("F9 on a band button") << "Command1_2";
    QTest::newRow("F9 in the value box") << "Text1_0";
    // clang-format on
  }
  void opensOnceFromTheMenuAndF9() {
    QFETCH(QString, how);
    // Nothing of it is made before it is asked for.
    QVERIFY(!fixture->windows.markingWindow());
    QVERIFY(QApplication::topLevelWidgets().size() >= 1);
    // Looks past markingWindow(), which could be null while a window already exists.
    for (QWidget *top : QApplication::topLevelWidgets())
      QVERIFY(!qobject_cast<ui::MarkingWindow *>(top));
    const auto openOnce = [&] {
      if (how == u"menu") {
        fixture->window.fileMenu()->findChild<QAction *>(QStringLiteral("mnuMarkings"))->trigger();
      } else {
        // A shortcut needs its window to be active, so the main one is brought back to the front,
        // also when the marking window has opened in between.
        fixture->window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&fixture->window));
        QWidget *target = fixture->find(how);
        target->setFocus();
        QTest::keyClick(target, Qt::Key_F9);
      }
    };
    openOnce();
    markings = fixture->windows.markingWindow();
    QVERIFY(markings);
    QVERIFY(markings->isVisible());
    QCOMPARE(markings->windowTitle(), QStringLiteral("色帯・表示コード"));
    QVERIFY(!markings->isModal());
    // The second request must lead to the same object; the count below would also find a second
    // window that the pointer does not show.
    openOnce();
    QCOMPARE(fixture->windows.markingWindow(), markings);
    int windows = 0;
    for (QWidget *top : QApplication::topLevelWidgets())
      windows += qobject_cast<ui::MarkingWindow *>(top) != nullptr;
    QCOMPARE(windows, 1);
  }

  // It starts from the main window's bands each time it opens, and is left
  // as it is while it stays open.
  void startsFromTheMainWindowsBands() {
    // In the main window these numbers are the digits: 4, 7 and ×10^2. The fourth band is left
    // gold as it starts, so the part is 4.7 kΩ ±5 %.
    for (auto [band, colour] : {std::pair{1, 4}, {2, 7}, {3, 2}})
      QTest::mouseClick(fixture->cell(band, colour), Qt::LeftButton);
    open();
    QCOMPARE(shownColours(), QStringLiteral("黄 紫 赤 金"));
    QCOMPARE(resultLines().value(0), QStringLiteral("抵抗値: 4.7 kΩ ±5%"));
    QCOMPARE(valueBox()->text(), QStringLiteral("4.7 kΩ"));

    QTest::mouseClick(fixture->cell(4, 1), Qt::LeftButton); // brown, ±1 %
    // The window is still open, so this call must not take over the brown band; after close() the
    // next one does.
    fixture->window.ShowMarkings();
    QCOMPARE(shownColours(), QStringLiteral("黄 紫 赤 金"));
    markings->close();
    fixture->window.ShowMarkings();
    QCOMPARE(shownColours(), QStringLiteral("黄 紫 赤 茶"));
  }

  // The last three paths close the main window, which must take this one along; the first three
  // leave the main window up.
  void closedByEveryPath_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("mainStays");
    // clang-format off
    QTest::newRow("閉じる") << "button" << true;
    QTest::newRow("Esc") << "Esc" << true;
    QTest::newRow("close box") << "close" << true;
    QTest::newRow("quit item") << "quit" << false;
    QTest::newRow("Esc in the main window") << "main Esc" << false;
    QTest::newRow("main window closed") << "main close" << false;
    // clang-format on
  }
  void closedByEveryPath() {
    QFETCH(QString, how);
    QFETCH(bool, mainStays);
    open();
    if (how == u"button") {
      auto *button = find<QPushButton>(QStringLiteral("cmdClose"));
      QCOMPARE(button->text(), QStringLiteral("閉じる"));
      QTest::mouseClick(button, Qt::LeftButton);
    } else if (how == u"Esc") {
      // Sent to a cell, so the key has to get from there up to the window.
      QTest::keyClick(find(QStringLiteral("chkBand1_3")), Qt::Key_Escape);
    } else if (how == u"close") {
      markings->close();
    } else if (how == u"quit") {
      fixture->window.fileMenu()->findChild<QAction *>(QStringLiteral("mnuEnd"))->trigger();
    } else if (how == u"main Esc") {
      QTest::keyClick(fixture->cell(1, 0), Qt::Key_Escape);
    } else {
      fixture->window.close();
    }
    // The pointer is used after closing, so a closed window must be hidden and not deleted.
    QVERIFY(!markings->isVisible());
    QCOMPARE(fixture->window.isVisible(), mainStays);
  }

  // A value typed into the box and Enter: the bands for the chosen count.
  void valueToBands_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("choice"); // 自動, 3 本, 4 本, 5 本, 6 本
    QTest::addColumn<QString>("colours");
    // What the box shows after Enter: the value rewritten in one form, however it was typed.
    QTest::addColumn<QString>("shownValue");
    // clang-format off
    QTest::newRow("4700, auto") << "4700" << 0 << "黄 紫 赤 金" << "4.7 kΩ";
    QTest::newRow("4.7k, auto") << "4.7k" << 0 << "黄 紫 赤 金" << "4.7 kΩ";
    QTest::newRow("4k7, four") << "4k7" << 2 << "黄 紫 赤 金" << "4.7 kΩ";
    QTest::newRow("4.7 kΩ, three") << "4.7 kΩ" << 1 << "黄 紫 赤" << "4.7 kΩ";
    QTest::newRow("4.7ＫΩ, five") << "4.7ＫΩ" << 3 << "黄 紫 黒 茶 茶" << "4.7 kΩ";
    QTest::newRow("４．７ｋ, six") << "４．７ｋ" << 4 << "黄 紫 黒 茶 茶 茶" << "4.7 kΩ";
    QTest::newRow("R47, auto") << "R47" << 0 << "黄 紫 銀 金" << "0.47 Ω";
    QTest::newRow("2M2, auto") << "2M2" << 0 << "赤 赤 緑 金" << "2.2 MΩ";
    QTest::newRow("three figures, auto: five") << "4.75k" << 0 << "黄 紫 緑 茶 茶" << "4.75 kΩ";
    QTest::newRow("0.01 Ω: pink multiplier") << "0.01" << 0 << "茶 黒 桃 金" << "0.01 Ω";
    QTest::newRow("99 GΩ, four") << "99G" << 2 << "白 白 白 金" << "99 GΩ";
    // clang-format on
  }
  void valueToBands() {
    QFETCH(QString, value);
    QFETCH(int, choice);
    QFETCH(QString, colours);
    QFETCH(QString, shownValue);
    open();
    // Comes before the value, since the value is turned into bands for the count chosen at that
    // moment.
    chooseBands(choice);
    enter(valueBox(), value);
    QCOMPARE(message(), QString());
    QCOMPARE(shownColours(), colours);
    QCOMPARE(valueBox()->text(), shownValue);
    QVERIFY(markings->isVisible()); // Enter takes the value, it closes nothing
  }

  // Colours picked in the grid, and what the result says of them.
  void coloursToResult_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("choice");
    QTest::addColumn<QStringList>("picks"); // band:colour
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("notLines");
    const QStringList none;
    // clang-format off
    QTest::newRow("4.7 kΩ ±5 %") << "4.7k" << 0 << none
        << QStringList{"抵抗値: 4.7 kΩ ±5%", "範囲: 4.465 kΩ～4.935 kΩ",
                       "E6: 含まれます (前後の値 3.3 kΩ と 6.8 kΩ)",
                       "E24: 含まれます (前後の値 4.3 kΩ と 5.1 kΩ)",
                       "3 桁コード: 472", "4 桁コード: 4701", "EIA-96: (なし)",
                       "文字と数字のコード: 4K7J"}
        << QStringList{"温度係数: 100 ppm/K"};
    // The red multiplier of 4.7 kΩ is not touched, so green and blue give 56 · 100 = 5.6 kΩ; ±1 %
    // is 56 Ω either way.
    QTest::newRow("picked to 5.6 kΩ ±1 %") << "4.7k" << 2 << QStringList{"1:緑", "2:青", "4:茶"}
        << QStringList{"抵抗値: 5.6 kΩ ±1%", "範囲: 5.544 kΩ～5.656 kΩ", "文字と数字のコード: 5K6F"}
        << none;
    // In EIA-96 66 is 475 and B is ×10. A three-digit code has room for two figures, so there is
    // none.
    QTest::newRow("4.75 kΩ: E96, EIA-96") << "4.75k" << 0 << none
        << QStringList{"抵抗値: 4.75 kΩ ±1%", "E24: 含まれません (近い値 4.7 kΩ と 5.1 kΩ)",
                       "E96: 含まれます (前後の値 4.64 kΩ と 4.87 kΩ)",
                       "3 桁コード: (なし)", "4 桁コード: 4751", "EIA-96: 66B",
                       "文字と数字のコード: 4K75F"}
        << none;
    QTest::newRow("six bands, red TCR") << "4.75k" << 4 << QStringList{"6:赤"}
        << QStringList{"温度係数: 50 ppm/K"} << none;
    QTest::newRow("grey tolerance, older meaning") << "4.75k" << 3 << QStringList{"5:灰"}
        << QStringList{"抵抗値: 4.75 kΩ ±0.01% (旧規格では ±0.05%)"} << none;
    QTest::newRow("no tolerance band on four") << "4.7k" << 2 << QStringList{"4:無地"}
        << QStringList{"抵抗値: 4.7 kΩ ±20%", "誤差 ±20% の帯は無地 (色帯なし) です。"} << none;
    // 20 % of 4700 is 940, hence 3.76 to 5.64 kΩ. The remark about the missing band belongs to
    // four bands and must not appear.
    QTest::newRow("three bands are ±20 %") << "4.7k" << 1 << none
        << QStringList{"抵抗値: 4.7 kΩ ±20%", "範囲: 3.76 kΩ～5.64 kΩ"}
        << QStringList{"誤差 ±20% の帯は無地 (色帯なし) です。"};
    // 1.22 kΩ on six bands is 茶 赤 赤 茶 茶 茶. With black first it reads backwards as 茶 茶 茶 赤 赤 黒: 111
    // · 100 = 11.1 kΩ, ±2 % and 250 ppm/K.
    QTest::newRow("black first: read from the other end") << "1.22k" << 4 << QStringList{"1:黒"}
        << QStringList{"抵抗値: 11.1 kΩ ±2%", "温度係数: 250 ppm/K",
                       "この順では読めないため、反対側の端から読みました (茶 茶 茶 赤 赤 黒)。"}
        << none;
    // clang-format on
  }
  void coloursToResult() {
    QFETCH(QString, value);
    QFETCH(int, choice);
    QFETCH(QStringList, picks);
    QFETCH(QStringList, lines);
    QFETCH(QStringList, notLines);
    open();
    chooseBands(choice);
    enter(valueBox(), value);
    pickAll(picks);
    // The bands stay as picked, also when they read from the other end.
    for (const QString &pick : picks)
      QCOMPARE(shownColours().split(u' ').value(pick.section(u':', 0, 0).toInt() - 1),
               pick.section(u':', 1));
    const QStringList result = resultLines();
    // contains() compares whole lines, so a line with something added to it does not pass. A
    // failure prints the full result beside the line sought.
    for (const QString &line : lines)
      QVERIFY2(result.contains(line), qPrintable(line + u'\n' + result.join(u'\n')));
    for (const QString &line : notLines)
      QVERIFY2(!result.contains(line), qPrintable(line));
  }

  // A printed code and Enter: the bands of its value; a code with two
  // readings names both and offers the other.
  void chipCodeToBands_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("colours");
    QTest::addColumn<QString>("note");
    QTest::addColumn<QStringList>("offers");
    const QStringList none;
    // clang-format off
    QTest::newRow("472") << "472" << "黄 紫 赤 金" << "" << none;
    QTest::newRow("4702") << "4702" << "黄 紫 橙 金" << "" << none;
    // 475 · 10 needs three digit bands, so five bands come up without a choice.
    QTest::newRow("4751: three figures") << "4751" << "黄 紫 緑 茶 茶" << "" << none;
    QTest::newRow("4R7") << "4R7" << "黄 紫 金 金" << "" << none;
    QTest::newRow("R010") << "R010" << "茶 黒 桃 金" << "" << none;
    QTest::newRow("01C, EIA-96") << "01C" << "茶 黒 橙 金" << "" << none;
    QTest::newRow("4K7J: its tolerance") << "4K7J" << "黄 紫 赤 金" << "" << none;
    QTest::newRow("4K7F: ±1 %, five bands") << "4K7F" << "黄 紫 黒 茶 茶" << "" << none;
    QTest::newRow("full-width ４７２") << "４７２" << "黄 紫 赤 金" << "" << none;
    QTest::newRow("10R: two readings") << "10R" << "茶 黒 黒 金"
        << "「10R」は 2 通りに読めます。R を小数点とするコードでは 10 Ω、EIA-96 では 1.24 Ω です。色帯には R を小数点とするコードの読みを表示しています。"
        << QStringList{"1.24 Ω にする"};
    // A refused code leaves the bands as the window opened with them, three black and one gold.
    QTest::newRow("not a code") << "12345" << "黒 黒 黒 金"
        << "「12345」を表示コードとして解釈できません (例: 472, 4702, 4R7, 01C, 4K7J)。" << none;
    // clang-format on
  }
  void chipCodeToBands() {
    QFETCH(QString, code);
    QFETCH(QString, colours);
    QFETCH(QString, note);
    QFETCH(QStringList, offers);
    open();
    enter(codeBox(), code);
    QCOMPARE(shownColours(), colours);
    QCOMPARE(message(), note);
    // this-> is needed because the fetched column hides the member function.
    QCOMPARE(this->offers(), offers);
    // Unlike the value box, the code box keeps the text as typed, full-width digits included.
    QCOMPARE(codeBox()->text(), code);
    if (!offers.isEmpty()) {
      // 124 with silver, ×0.01, is 1.24 Ω; taking the offer brings its own ±1 % and so five bands.
      QTest::mouseClick(find<QPushButton>(QStringLiteral("cmdOffer_0")), Qt::LeftButton);
      // The other reading, EIA-96's 1.24 Ω, at its series' ±1%.
      QCOMPARE(shownColours(), QStringLiteral("茶 赤 黄 銀 茶"));
      QCOMPARE(resultLines().value(0), QStringLiteral("抵抗値: 1.24 Ω ±1%"));
    }
  }

  // More figures than the digit bands hold: said so, the bands stay, and
  // the series' nearest values are offered.
  void tooManyFiguresAreRefused_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("choice");
    // With -1 the typed value is refused at once. Otherwise it is accepted, and the refusal comes
    // from choosing a smaller count afterwards.
    QTest::addColumn<int>("thenChoice"); // -1: none
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("offers");
    // The bands after the second offer is taken, which is the neighbour above the value: 5.1, 4.87
    // and 6.8 kΩ.
    QTest::addColumn<QString>("taken");
    // clang-format off
    QTest::newRow("4.75k on four") << "4.75k" << 2 << -1
        << "4.75 kΩ は有効数字が 3 桁のため、4 本帯 (2 桁) では表せません。E24 で近い値は 4.7 kΩ と 5.1 kΩ です。"
        << QStringList{"4.7 kΩ にする", "5.1 kΩ にする"} << "緑 茶 赤 金";
    QTest::newRow("4.753k, auto") << "4.753k" << 0 << -1
        << "4.753 kΩ は有効数字が 4 桁のため、5 本帯 (3 桁) では表せません。E96 で近い値は 4.75 kΩ と 4.87 kΩ です。"
        << QStringList{"4.75 kΩ にする", "4.87 kΩ にする"} << "黄 灰 紫 茶 茶";
    QTest::newRow("4.75k, then three bands") << "4.75k" << 0 << 1
        << "4.75 kΩ は有効数字が 3 桁のため、3 本帯 (2 桁) では表せません。E6 で近い値は 4.7 kΩ と 6.8 kΩ です。"
        << QStringList{"4.7 kΩ にする", "6.8 kΩ にする"} << "青 灰 赤";
    // clang-format on
  }
  void tooManyFiguresAreRefused() {
    QFETCH(QString, value);
    QFETCH(int, choice);
    QFETCH(int, thenChoice);
    QFETCH(QString, text);
    QFETCH(QStringList, offers);
    QFETCH(QString, taken);
    open();
    chooseBands(choice);
    const QString before = shownColours();
    enter(valueBox(), value);
    if (thenChoice >= 0) {
      QCOMPARE(message(), QString());
      const QString accepted = shownColours();
      chooseBands(thenChoice);
      // The smaller count cannot hold the value, so the bands of the larger one stay on show.
      QCOMPARE(shownColours(), accepted);
    } else {
      QCOMPARE(shownColours(), before);
      QCOMPARE(valueBox()->text(), value); // left to be mended
    }
    QCOMPARE(message(), text);
    QCOMPARE(this->offers(), offers);
    QTest::mouseClick(find<QPushButton>(QStringLiteral("cmdOffer_1")), Qt::LeftButton);
    QCOMPARE(shownColours(), taken);
    QCOMPARE(message(), QString());
    QCOMPARE(this->offers(), QStringList());
  }

  void otherRefusals_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("choice");
    QTest::addColumn<int>("tolerance"); // index in the list, -1: none chosen
    QTest::addColumn<int>("tcr");
    QTest::addColumn<QString>("text");
    // clang-format off
    QTest::newRow("not a value") << "4.7x" << 0 << -1 << -1 << "「4.7x」を抵抗値として解釈できません (例: 4700, 4.7k, 4K7)。";
    QTest::newRow("empty") << "" << 0 << -1 << -1 << "抵抗値を入力して下さい (例: 4700, 4.7k, 4K7)。";
    QTest::newRow("zero") << "0" << 0 << -1 << -1 << "0 Ω の抵抗は黒の色帯 1 本で表します。";
    QTest::newRow("too large") << "990G" << 2 << -1 << -1 << "990 GΩ は大きすぎるため、色帯では表せません。";
    QTest::newRow("too small") << "0.001" << 2 << -1 << -1 << "0.001 Ω は小さすぎるため、色帯では表せません。";
    // Index 6 is ±1 %, the list starting at ±0.01 %. The count was chosen outright, so the
    // contradiction is refused and the count does not give way.
    QTest::newRow("±1 % on three") << "4.7k" << 1 << 6 << -1 << "3 本帯の誤差は ±20% のみです。誤差に ±20% を選ぶか、色帯の本数に 4 本以上を選んで下さい。";
    QTest::newRow("TCR on five") << "4.7k" << 3 << -1 << 2 << "温度係数は 6 本帯でのみ使えます。温度係数に「なし」を選ぶか、色帯の本数に 6 本か自動を選んで下さい。";
    // clang-format on
  }
  void otherRefusals() {
    QFETCH(QString, value);
    QFETCH(int, choice);
    QFETCH(int, tolerance);
    QFETCH(int, tcr);
    QFETCH(QString, text);
    open();
    chooseBands(choice);
    // Taken before the lists are changed, so the bands have to survive the choice in a list as
    // well as the entered value.
    const QString before = shownColours();
    for (auto [name, index] :
         {std::pair{QStringLiteral("cboTolerance"), tolerance}, {QStringLiteral("cboTcr"), tcr}})
      if (index >= 0) {
        auto *box = find<QComboBox>(name);
        box->setCurrentIndex(index);
        emit box->activated(index);
      }
    enter(valueBox(), value);
    QCOMPARE(message(), text);
    QCOMPARE(shownColours(), before);
    QCOMPARE(offers(), QStringList());
  }

  // As in the main window, a wheel turned over a list that lacks the focus
  // changes neither the list nor the bands; with the focus it picks.
  void aWheelChangesAListOnlyWhileItHasTheFocus_data() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<bool>("focused");
    // clang-format off
    QTest::newRow("band count, unfocused") << "cboBands" << false;
    QTest::newRow("tolerance, unfocused") << "cboTolerance" << false;
    QTest::newRow("TCR, unfocused") << "cboTcr" << false;
    QTest::newRow("band count, focused") << "cboBands" << true;
    QTest::newRow("tolerance, focused") << "cboTolerance" << true;
    QTest::newRow("TCR, focused") << "cboTcr" << true;
    // clang-format on
  }
  void aWheelChangesAListOnlyWhileItHasTheFocus() {
    QFETCH(QString, list);
    QFETCH(bool, focused);
    open();
    // With 4.7 kΩ the tolerance list stands at ±5 %, which is not its last entry, so a step down
    // has somewhere to go.
    enter(valueBox(), QStringLiteral("4k7"));
    auto *box = find<QComboBox>(list);
    if (focused) {
      box->setFocus();
      // Focus can arrive with a later event, so the check is repeated until it does or time runs
      // out.
      QTRY_VERIFY(box->hasFocus());
    } else {
      valueBox()->setFocus();
      QTRY_VERIFY(valueBox()->hasFocus());
    }
    const int before = box->currentIndex();
    const QString colours = shownColours();
    const QPointF at(box->width() / 2.0, box->height() / 2.0);
    // One notch of a common wheel is 120 units; the minus sign turns it towards the user, which is
    // a step down the list. sendEvent() delivers it at once, so the index can be read straight
    // after.
    QWheelEvent wheel(at, box->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(box, &wheel);
    QCOMPARE(box->currentIndex() != before, focused);
    if (!focused)
      QCOMPARE(shownColours(), colours);
  }

  // The tolerance and TCR lists choose the band, and show what the bands say.
  void listsChooseAndShowTheBands() {
    open();
    auto *bands = find<QComboBox>(QStringLiteral("cboBands"));
    QStringList choices;
    for (int i = 0; i < bands->count(); ++i)
      choices << bands->itemText(i);
    QCOMPARE(choices, (QStringList{"自動", "3 本", "4 本", "5 本", "6 本"}));
    auto *tolerance = find<QComboBox>(QStringLiteral("cboTolerance"));
    auto *tcr = find<QComboBox>(QStringLiteral("cboTcr"));
    QCOMPARE(tolerance->count(), 11);
    QCOMPARE(tolerance->itemText(0), QStringLiteral("±0.01%"));
    QCOMPARE(tolerance->itemText(10), QStringLiteral("±20%"));
    QCOMPARE(tcr->itemText(0), QStringLiteral("なし"));
    QCOMPARE(tcr->itemText(1), QStringLiteral("250 ppm/K"));
    QCOMPARE(tcr->itemText(9), QStringLiteral("1 ppm/K"));
    enter(valueBox(), QStringLiteral("4.7k"));
    QCOMPARE(tolerance->currentText(), QStringLiteral("±5%"));
    // ±1 % under auto: five bands, as for a metal-film part.
    tolerance->setCurrentIndex(6);
    emit tolerance->activated(6);
    QCOMPARE(shownColours(), QStringLiteral("黄 紫 黒 茶 茶"));
    // A TCR: six bands.
    tcr->setCurrentIndex(3);
    emit tcr->activated(3);
    QCOMPARE(shownColours(), QStringLiteral("黄 紫 黒 茶 茶 赤"));
    QCOMPARE(tcr->currentText(), QStringLiteral("50 ppm/K"));
    // A band picked in the grid is shown in its list.
    QTest::mouseClick(cell(5, QStringLiteral("赤")), Qt::LeftButton);
    QCOMPARE(tolerance->currentText(), QStringLiteral("±2%"));
    QTest::mouseClick(cell(6, QStringLiteral("黒")), Qt::LeftButton);
    QCOMPARE(tcr->currentText(), QStringLiteral("250 ppm/K"));
    // Without a TCR the sixth band goes, and the ±2 % picked in the grid is kept.
    tcr->setCurrentIndex(0);
    emit tcr->activated(0);
    QCOMPARE(shownColours(), QStringLiteral("黄 紫 黒 茶 赤"));
  }

  // A click on a band button steps it to the next colour its role has.
  void bandButtonsStep_data() {
    QTest::addColumn<int>("band");
    QTest::addColumn<QString>("colours");
    // clang-format off
    QTest::newRow("digit: white to black") << 1 << "黒 紫 赤 金";
    QTest::newRow("multiplier: red to orange") << 3 << "白 紫 橙 金";
    QTest::newRow("tolerance: gold to black skipped, brown") << 4 << "白 紫 赤 茶";
    // clang-format on
  }
  void bandButtonsStep() {
    QFETCH(int, band);
    QFETCH(QString, colours);
    open();
    // 97 is in neither E24 nor E96: the box takes a value for its figures and not for its series.
    // White in front puts the first band at the last digit, from where a step has to wrap round.
    enter(valueBox(), QStringLiteral("9.7k"));
    QCOMPARE(shownColours(), QStringLiteral("白 紫 赤 金"));
    auto *drawing = find<ui::ResistorDrawing>(QStringLiteral("picResistor"));
    // The click goes to the drawing, and shownColours() gives no colours unless the grid follows.
    QTest::mouseClick(drawing->bandButton(band), Qt::LeftButton);
    QCOMPARE(shownColours(), colours);
  }

  // One line: value, tolerance, colours; Ctrl+C copies it outside the text
  // boxes, and a box's own selection inside them.
  void copiesOneLine_data() {
    // «button» clicks コピー; another text is the object name of the widget that gets Ctrl+C.
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("copied");
    const QString line = QStringLiteral("4.75 kΩ ±1% 黄 紫 緑 茶 茶");
    // clang-format off
    QTest::newRow("コピー") << "button" << line;
    QTest::newRow("Ctrl+C on a cell") << "chkBand1_7" << line;
    QTest::newRow("Ctrl+C on the band count") << "cboBands" << line;
    QTest::newRow("Ctrl+C on a band button") << "cmdBand_2" << line;
    QTest::newRow("Ctrl+C in the value box: its selection") << "txtValue" << "4.75 kΩ";
    // clang-format on
  }
  void copiesOneLine() {
    QFETCH(QString, how);
    QFETCH(QString, copied);
    open();
    enter(valueBox(), QStringLiteral("4.75k"));
    // Known text goes in first, so that a copy that does nothing cannot pass on what an earlier
    // case left behind.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    if (how == u"button") {
      auto *button = find<QPushButton>(QStringLiteral("cmdCopy"));
      QCOMPARE(button->text(), QStringLiteral("コピー"));
      QTest::mouseClick(button, Qt::LeftButton);
    } else {
      markings->activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(markings));
      QWidget *target = find(how);
      target->setFocus();
      // A line edit copies its own selection, so there must be one; the cast leaves the list, the
      // cell and the band button alone.
      if (auto *box = qobject_cast<QLineEdit *>(target))
        box->selectAll();
      QTest::keyClick(target, Qt::Key_C, Qt::ControlModifier);
    }
    QCOMPARE(QGuiApplication::clipboard()->text(), copied);
  }

  // Tab goes through every control in reading order, stopping at the chosen
  // cell of each row; the arrows move in the grid and Space picks.
  void keyboardReachesEverything() {
    open();
    enter(valueBox(), QStringLiteral("4.7k"));
    markings->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(markings));
    find(QStringLiteral("cboBands"))->setFocus();
    QStringList route;
    // Ends when the focus is back at the first widget. The limit of 30, above the 16 stops
    // expected, ends a round that does not get back there.
    for (int i = 0; i < 30; ++i) {
      QWidget *focus = QApplication::focusWidget();
      QVERIFY(focus);
      if (!route.isEmpty() && focus->objectName() == route.front())
        break;
      route << focus->objectName();
      QTest::keyClick(focus, Qt::Key_Tab);
    }
    // One stop per band row, at the checked cell: yellow, violet, red and gold for 4.7 kΩ ±5 %.
    // The four buttons of the drawing come between the band count and the grid.
    const QStringList expected{"cboBands",   "cmdBand_1",  "cmdBand_2",    "cmdBand_3",
                               "cmdBand_4",  "chkBand1_7", "chkBand2_10",  "chkBand3_5",
                               "chkBand4_2", "txtValue",   "cboTolerance", "cboTcr",
                               "txtCode",    "txtResult",  "cmdCopy",      "cmdClose"};
    QCOMPARE(route, expected);

    QWidget *yellow = find(QStringLiteral("chkBand1_7"));
    yellow->setFocus();
    // Asks for the focus widget at each call, so the presses follow the focus as it moves.
    const auto press = [](Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); };
    press(Qt::Key_Right);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("chkBand1_8"));
    press(Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("chkBand2_8"));
    press(Qt::Key_Space);
    // Space picked green for the second band, so 47 became 45. The first band is still yellow:
    // moving to green with the arrow had picked nothing.
    QCOMPARE(shownColours(), QStringLiteral("黄 緑 赤 金"));
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("chkBand4_8"));
    press(Qt::Key_Down); // the last row: stays
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("chkBand4_8"));
    press(Qt::Key_Left); // no yellow tolerance: on to orange
    press(Qt::Key_Left);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("chkBand4_6"));
    press(Qt::Key_Up); // the multiplier row has orange
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("chkBand3_6"));
    press(Qt::Key_Down);
    for (int i = 0; i < 5; ++i)
      press(Qt::Key_Right);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("chkBand4_11"));
    press(Qt::Key_Right); // no white tolerance: on to none
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("chkBand4_13"));
    press(Qt::Key_Right);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("chkBand4_13"));
    press(Qt::Key_Space);
    QCOMPARE(shownColours(), QStringLiteral("黄 緑 赤 無地"));
    // Picking must not move the focus, or the next arrow would start elsewhere.
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("chkBand4_13"));
  }

  // Laid out by its layouts at any band count and scale: every control
  // within the window and none over another.
  void controlsLieInsideAndApart_data() {
    // The smallest and the largest number of band rows, and the state with the message and the
    // offer buttons showing.
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("choice");
    // clang-format off
    QTest::newRow("three bands") << "4.7k" << 1;
    QTest::newRow("six bands") << "4.75k" << 4;
    QTest::newRow("a refusal with its offers") << "4.753k" << 0;
    // clang-format on
  }
  void controlsLieInsideAndApart() {
    QFETCH(QString, value);
    QFETCH(int, choice);
    open();
    chooseBands(choice);
    enter(valueBox(), value);
    // Layout changes are carried out by events, so these run before positions are read.
    QApplication::processEvents();
    QList<QPair<QString, QRect>> placed;
    const QRect window = markings->rect();
    QWidget *drawing = find(QStringLiteral("picResistor"));
    QWidget *grid = find(QStringLiteral("grdColours"));
    for (QWidget *widget : markings->findChildren<QWidget *>()) {
      // The controls and captions, not the groups that hold them.
      const QWidget *parent = widget->parentWidget();
      // The drawing and the grid enclose their own children and would count as lying over them.
      const bool group = widget == drawing || widget == grid;
      // Widgets deeper down, such as the inner parts of a list or a text box, lie over their owner
      // by design and are passed over.
      if (!widget->isVisible() || group ||
          (parent != markings && parent != drawing && parent != grid))
        continue;
      // Positions are relative to the parent, and there are three possible parents, so they are
      // turned into window coordinates first.
      const QRect rect(widget->mapTo(markings, QPoint(0, 0)), widget->size());
      QVERIFY2(window.contains(rect), qPrintable(widget->objectName()));
      for (const auto &[name, other] : placed)
        QVERIFY2(!rect.intersects(other), qPrintable(widget->objectName() + u'/' + name));
      placed.append({widget->objectName(), rect});
    }
    // Guards against a filter that lets nothing through, with which the checks above would pass
    // without having looked at a control.
    QVERIFY(placed.size() >= 40);
  }

  // Going from four to five bands keeps the focus on the band and colour
  // it was on.
  void focusStaysWhenTheRowsChange() {
    open();
    enter(valueBox(), QStringLiteral("4.7k"));
    markings->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(markings));
    QWidget *violet = find(QStringLiteral("chkBand2_10"));
    violet->setFocus();
    QTest::keyClick(violet, Qt::Key_Right);                      // grey
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right); // white
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(shownColours(), QStringLiteral("黄 白 赤 金"));
    // Index 3 is five bands: 49 · 100 becomes 490 · 10, and gold gives way to brown, ±1 %. The
    // focus is then looked up anew and compared by name, so the cell may be another object.
    chooseBands(3);
    QCOMPARE(shownColours(), QStringLiteral("黄 白 黒 茶 茶"));
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("chkBand2_12"));
  }
};

QTEST_MAIN(TestMarkingWindow)
#include "tst_markingwindow.moc"
