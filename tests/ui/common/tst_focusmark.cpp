// The focus mark of the band buttons and the grid cells, in the main window
// and in the band-and-code window: a ring two pixels wide inside the button
// each of whose pixels differs from the same pixel unfocused by a contrast
// ratio of at least 3 to 1 (WCAG 2.4.13), whose outer line stands out against
// the background around the button, and within it a line that stands out
// against the button's own colour, on every colour, pressed or released. The
// scale factor comes from the environment.

#include "../UiTestHelpers.h"

#include "ui/markings/MarkingWindow.h"
#include "ui/markings/ResistorDrawing.h"

#include <QComboBox>
#include <QLineEdit>

#include <array>
#include <cmath>

using testing::LogicalPixel;
using testing::MainWindowFixture;

namespace {

// The cell colours, black to no band, and the two backgrounds.
const std::array<QColor, 13> CellColours{
    QColor(0, 0, 0),       QColor(128, 64, 64),   QColor(255, 0, 0),   QColor(255, 128, 0),
    QColor(255, 255, 0),   QColor(0, 255, 0),     QColor(0, 0, 255),   QColor(192, 0, 192),
    QColor(128, 128, 128), QColor(255, 255, 255), QColor(128, 128, 0), QColor(192, 192, 192),
    QColor(255, 224, 192)};
const QColor WindowBackground(223, 223, 255);
const QColor ResistorBody(255, 224, 192);
// Colours a band may take, per band 1 to 4.
const std::array<QList<int>, 4> Allowed{
    QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9},
    QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, QList<int>{1, 2, 10, 11, 12}};

// As accessibility guidelines measure it.
double Contrast(const QColor &a, const QColor &b) {
  const auto luminance = [](const QColor &colour) {
    const auto linear = [](double c) {
      return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
  };
  const double first = luminance(a);
  const double second = luminance(b);
  return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

// The window's pixels on the outline of `rect` shrunk by `inset`.
QList<QColor> Outline(const QImage &image, const QRect &rect, int inset) {
  const QRect ring = rect.adjusted(inset, inset, -inset, -inset);
  QList<QColor> colours;
  for (int x = ring.left(); x <= ring.right(); ++x)
    colours << LogicalPixel(image, {x, ring.top()}) << LogicalPixel(image, {x, ring.bottom()});
  for (int y = ring.top(); y <= ring.bottom(); ++y)
    colours << LogicalPixel(image, {ring.left(), y}) << LogicalPixel(image, {ring.right(), y});
  return colours;
}

// The one colour of a whole outline, invalid if it has several.
QColor OneColour(const QList<QColor> &colours) {
  for (const QColor &colour : colours)
    if (colour != colours.front())
      return {};
  return colours.front();
}

} // namespace

class TestFocusMark : public QObject {
  Q_OBJECT

  std::unique_ptr<MainWindowFixture> fixture;

private slots:
  void init() { fixture = std::make_unique<MainWindowFixture>(); }
  void cleanup() { fixture.reset(); }

  void focusMarkStandsOutOnEveryColour_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("colour"); // the button's colour; for a band button chosen first
    QTest::addColumn<bool>("pressed");
    QTest::addColumn<QColor>("around");
    // Every cell: the released one of each row and all pressed ones.
    for (int band = 1; band <= 4; ++band) {
      for (int colour : Allowed[static_cast<std::size_t>(band - 1)]) {
        const bool released = band < 4 ? colour == 0 : colour == 10;
        QTest::addRow("cell %d-%d", band, colour)
            << QStringLiteral("Check%1_%2").arg(band).arg(colour) << colour << !released
            << WindowBackground;
      }
    }
    // A band button in the colours darkest and lightest against the body.
    for (int colour : {0, 1, 6, 7, 4, 9})
      QTest::addRow("band 1 button, colour %d", colour)
          << QStringLiteral("Command1_0") << colour << false << ResistorBody;
    QTest::addRow("band 4 button, no band")
        << QStringLiteral("Command1_3") << 12 << false << ResistorBody;
  }

  void focusMarkStandsOutOnEveryColour() {
    QFETCH(QString, button);
    QFETCH(int, colour);
    QFETCH(bool, pressed);
    QFETCH(QColor, around);
    ui::MainWindow &window = fixture->window;
    auto *widget = fixture->find<ui::ColourButton>(button);
    QVERIFY(widget);
    if (button.startsWith(u"Command1_")) {
      const int band = button.back().digitValue() + 1;
      if (fixture->cell(band, colour)->isSunk())
        window.ActivateCell(band, colour);
    }
    QCOMPARE(widget->colour(), CellColours[static_cast<std::size_t>(colour)]);
    QCOMPARE(widget->isSunk(), pressed);
    checkFocusMark(window, widget, around);
  }

  // The band-and-code window's band buttons on the beige and the blue
  // body, and its cells, pink's among them.
  void markingWindowFocusMarkStandsOut_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("button");
    // clang-format off
    QTest::newRow("band on beige, yellow") << "4.7k" << "cmdBand_1";
    QTest::newRow("band on beige, gold") << "4.7k" << "cmdBand_4";
    QTest::newRow("band on blue, yellow") << "4.75k" << "cmdBand_1";
    QTest::newRow("band on blue, brown") << "4.75k" << "cmdBand_5";
    QTest::newRow("band on blue, black") << "4.7k 1%" << "cmdBand_3";
    QTest::newRow("cell, chosen yellow") << "4.7k" << "chkBand1_4";
    QTest::newRow("cell, pressed brown") << "4.7k" << "chkBand1_1";
    QTest::newRow("cell, pressed pink") << "4.7k" << "chkBand3_12";
    QTest::newRow("cell, pressed silver") << "4.7k" << "chkBand3_11";
    QTest::newRow("cell, pressed no band") << "4.7k" << "chkBand4_13";
    // clang-format on
  }
  void markingWindowFocusMarkStandsOut() {
    QFETCH(QString, value);
    QFETCH(QString, button);
    fixture->window.ShowMarkings();
    ui::MarkingWindow *markings = fixture->windows.markingWindow();
    QVERIFY(QTest::qWaitForWindowExposed(markings));
    auto *box = markings->findChild<QLineEdit *>(QStringLiteral("txtValue"));
    box->setText(value.section(u' ', 0, 0));
    emit box->returnPressed();
    if (value.contains(u'%')) {
      auto *tolerance = markings->findChild<QComboBox *>(QStringLiteral("cboTolerance"));
      const int index = tolerance->findText(QStringLiteral("±1%"));
      tolerance->setCurrentIndex(index);
      emit tolerance->activated(index);
    }
    auto *widget = markings->findChild<ui::ColourButton *>(button);
    QVERIFY(widget);
    auto *drawing = markings->findChild<ui::ResistorDrawing *>(QStringLiteral("picResistor"));
    const bool band = widget->parentWidget() == drawing;
    checkFocusMark(*markings, widget,
                   band ? drawing->bodyColour() : markings->palette().color(QPalette::Window));
  }

  // The mark of a button of the window against the unfocused look.
  static void checkFocusMark(QWidget &window, ui::ColourButton *widget, const QColor &around) {
    const QColor face = widget->colour();
    const QRect rect(widget->mapTo(&window, QPoint(0, 0)), widget->size());

    // No focus anywhere, so that no blinking cursor differs between grabs.
    if (QWidget *focused = QApplication::focusWidget())
      focused->clearFocus();
    QTRY_VERIFY(!QApplication::focusWidget());
    const QImage before = window.grab().toImage();
    widget->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(widget->hasFocus());
    const QImage after = window.grab().toImage();

    // Every pixel of the ring changes by 3:1, the outer line against the
    // background too; within it a line of one colour against the face,
    // which shows plain within.
    for (int inset : {0, 1}) {
      const QList<QColor> unfocused = Outline(before, rect, inset);
      const QList<QColor> focused = Outline(after, rect, inset);
      for (qsizetype i = 0; i < focused.size(); ++i) {
        QVERIFY2(Contrast(focused[i], unfocused[i]) >= 3.0,
                 qPrintable(QStringLiteral("line %1, pixel %2: %3 was %4: %5")
                                .arg(inset)
                                .arg(i)
                                .arg(focused[i].name(), unfocused[i].name())
                                .arg(Contrast(focused[i], unfocused[i]))));
        if (inset == 0)
          QVERIFY2(Contrast(focused[i], around) >= 3.0,
                   qPrintable(QStringLiteral("outer line %1 on %2: %3")
                                  .arg(focused[i].name(), around.name())
                                  .arg(Contrast(focused[i], around))));
      }
    }
    const QColor inner = OneColour(Outline(after, rect, 2));
    QVERIFY2(inner.isValid(), "the line within is not one colour all round");
    QVERIFY2(Contrast(inner, face) >= 3.0, qPrintable(QStringLiteral("inner line %1 on %2: %3")
                                                          .arg(inner.name(), face.name())
                                                          .arg(Contrast(inner, face))));
    QCOMPARE(OneColour(Outline(after, rect, 3)), face);

    // Inside the button's own place: nothing around it changes.
    const QRect margin = rect.adjusted(-3, -3, 3, 3);
    for (int y = margin.top(); y <= margin.bottom(); ++y)
      for (int x = margin.left(); x <= margin.right(); ++x)
        if (!rect.contains(x, y) && window.rect().contains(x, y))
          QCOMPARE(LogicalPixel(after, {x, y}), LogicalPixel(before, {x, y}));

    // Once the focus has gone, the window looks as before, overlaps and all.
    widget->clearFocus();
    QTRY_VERIFY(!widget->hasFocus());
    QCOMPARE(window.grab().toImage(), before);
  }
};

QTEST_MAIN(TestFocusMark)
#include "tst_focusmark.moc"
