// The main window on a high-density screen: the scale factor is set before
// the application starts (OHMIRA_SCALE_FACTOR, one executable per factor).
// The window keeps its size in device-independent pixels, and is drawn at
// the screen's own resolution, not enlarged from a small picture.

#include "../UiTestHelpers.h"

#include <QLabel>

using testing::MainWindowFixture;
using testing::PxRect;

namespace {

constexpr qreal ScaleFactor = OHMIRA_SCALE_FACTOR;

#ifdef OHMIRA_WHOLE_SCALE_FACTOR
// 2×2 blocks of device pixels that are not one colour: none in a picture
// drawn at half the resolution and doubled.
int MixedBlocks(const QImage &image, const QRect &area) {
  int mixed = 0;
  for (int y = area.top(); y + 1 <= area.bottom(); y += 2) {
    for (int x = area.left(); x + 1 <= area.right(); x += 2) {
      const QRgb first = image.pixel(x, y);
      mixed += image.pixel(x + 1, y) != first || image.pixel(x, y + 1) != first ||
               image.pixel(x + 1, y + 1) != first;
    }
  }
  return mixed;
}
#endif

QRect DeviceRect(const QRect &logical, qreal ratio) {
  return QRectF(QPointF(logical.topLeft()) * ratio, QSizeF(logical.size()) * ratio).toRect();
}

} // namespace

class TestHighDpi : public QObject {
  Q_OBJECT

  std::unique_ptr<MainWindowFixture> fixture;

private slots:
  void init() { fixture = std::make_unique<MainWindowFixture>(); }
  void cleanup() { fixture.reset(); }

  void sameLogicalSizeFinerPixels() {
    ui::MainWindow &window = fixture->window;
    QCOMPARE(window.devicePixelRatioF(), ScaleFactor);
    const QSize designed = PxRect(0, 0, 4215, 2220).size();
    QCOMPARE(window.size(), designed);
    QCOMPARE(fixture->find(QStringLiteral("Picture1"))->geometry(), PxRect(240, 360, 1095, 255));

    const QPixmap shot = window.grab();
    QCOMPARE(shot.devicePixelRatio(), ScaleFactor);
    QCOMPARE(shot.deviceIndependentSize().toSize(), designed);
    QVERIFY(qAbs(shot.width() - designed.width() * ScaleFactor) <= 1);
    QVERIFY(qAbs(shot.height() - designed.height() * ScaleFactor) <= 1);
  }

  // The leads are two pixels wide at any scale: twice the factor in device pixels.
  void leadsKeepTheirWidth() {
    const QImage image = fixture->window.grab().toImage();
    QWidget *lead = fixture->find(QStringLiteral("Line1_0")); // horizontal
    const QRect area = DeviceRect(lead->geometry(), ScaleFactor);
    int black = 0;
    for (int y = area.top() - 2; y <= area.bottom() + 2; ++y)
      black += image.pixelColor(area.center().x(), y) == QColor(Qt::black);
    QCOMPARE(black, qRound(2 * ScaleFactor));
  }

  // The screen of a pressed cell grows with the scale, by whole device
  // pixels, instead of fading into a flat tint.
  void pressedCellsKeepTheirScreen() {
    QWidget *cell = fixture->find(QStringLiteral("Check1_5")); // pressed green
    const QImage image = cell->grab().toImage();
    const int square = qMax(1, qRound(ScaleFactor));
    const int y = image.height() / 2;
    const int inset = qCeil(3 * ScaleFactor);
    QList<int> runs{1};
    for (int x = inset + 1; x < image.width() - inset; ++x) {
      if (image.pixel(x, y) == image.pixel(x - 1, y))
        ++runs.back();
      else
        runs << 1;
    }
    runs.removeFirst(); // cut by the inset
    runs.removeLast();
    QVERIFY(runs.size() >= 4);
    for (int run : runs)
      QCOMPARE(run, square);
  }

#ifdef OHMIRA_WHOLE_SCALE_FACTOR
  void textIsDrawnAtTheScreensResolution() {
    const QImage image = fixture->window.grab().toImage();
    auto *caption = fixture->find<QLabel>(QStringLiteral("Label3_0")); // 抵抗値
    QVERIFY(MixedBlocks(image, DeviceRect(caption->geometry(), ScaleFactor)) > 20);
  }
#endif

  void iconIsSharp() {
    const QPixmap icon = fixture->window.windowIcon().pixmap(QSize(64, 64), ScaleFactor);
    QCOMPARE(icon.size(), QSize(64, 64) * ScaleFactor);
  }
};

int main(int argc, char **argv) {
  qputenv("QT_SCALE_FACTOR", QByteArray::number(ScaleFactor));
  QApplication application(argc, argv);
  TestHighDpi test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_highdpi.moc"
