// The focus mark of the band buttons and the grid cells: a ring at least two
// pixels wide inside the button, whose outer line stands out against the
// background around the button and whose inner line stands out against the
// button's own colour, by a contrast ratio of at least 3 to 1, on every
// colour, pressed or released. The scale factor comes from the environment.

#include "../UiTestHelpers.h"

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

    // Two lines, each one colour all round: the outer against the
    // background, the inner against the face, which shows plain within.
    const QColor outer = OneColour(Outline(after, rect, 0));
    const QColor inner = OneColour(Outline(after, rect, 1));
    QVERIFY2(outer.isValid(), "the outer line is not one colour all round");
    QVERIFY2(inner.isValid(), "the inner line is not one colour all round");
    QVERIFY2(Contrast(outer, around) >= 3.0, qPrintable(QStringLiteral("outer line %1 on %2: %3")
                                                            .arg(outer.name(), around.name())
                                                            .arg(Contrast(outer, around))));
    QVERIFY2(Contrast(inner, face) >= 3.0, qPrintable(QStringLiteral("inner line %1 on %2: %3")
                                                          .arg(inner.name(), face.name())
                                                          .arg(Contrast(inner, face))));
    QCOMPARE(OneColour(Outline(after, rect, 2)), face);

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
