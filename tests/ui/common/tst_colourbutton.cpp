// The colour buttons' bevel: the classic Windows button, white and black
// outside, light and dark grey inside, standing out or sunk in, pixel for
// pixel the one that Qt's qDrawWinButton() draws at scale 1, whatever the
// button's colour and size; at other scales each of those pixels grown whole,
// so that the focus mark covers exactly the bevel's lines. The scale factor
// comes from the environment.

#include "ui/common/ColourButton.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QTest>
#include <qdrawutil.h>

namespace {

QPalette BevelPalette() {
  QPalette palette;
  palette.setColor(QPalette::Light, Qt::white);
  palette.setColor(QPalette::Button, QColor(223, 223, 223));
  palette.setColor(QPalette::Dark, QColor(128, 128, 128));
  palette.setColor(QPalette::Shadow, Qt::black);
  return palette;
}

// Qt's own bevel around a face of `colour`, at the given scale, on the
// background that a grab of the button shows where nothing is drawn.
QImage QtBevel(const QSize &size, qreal ratio, const QColor &colour, bool sunk,
               const QColor &background) {
  QImage image((QSizeF(size) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(ratio);
  image.fill(background);
  QPainter painter(&image);
  const QBrush fill(colour);
  qDrawWinButton(&painter, QRect(QPoint(0, 0), size), BevelPalette(), sunk, &fill);
  return image;
}

// The face inside the bevel's two lines, in device pixels.
QRect FaceOf(const QSize &size, qreal ratio) {
  return QRectF(2 * ratio, 2 * ratio, (size.width() - 4) * ratio, (size.height() - 4) * ratio)
      .toAlignedRect();
}

QImage Grab(ui::ColourButton &button) {
  return button.grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

class TestColourButton : public QObject {
  Q_OBJECT

private slots:
  void bevelIsTheWindowsButton_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<bool>("sunk");
    // A grid cell's size and a band button's, the smallest with an inner
    // line, and one too small for it.
    const QList<QSize> sizes{{17, 12}, {13, 33}, {5, 5}, {4, 4}};
    const QList<QColor> colours{Qt::black, Qt::white, QColor(255, 0, 0), QColor(255, 224, 192)};
    for (const QSize &size : sizes)
      for (const QColor &colour : colours)
        for (bool sunk : {false, true})
          QTest::addRow("%dx%d %s %s", size.width(), size.height(), qPrintable(colour.name()),
                        sunk ? "sunk" : "standing out")
              << size << colour << sunk;
  }

  void bevelIsTheWindowsButton() {
    QFETCH(QSize, size);
    QFETCH(QColor, colour);
    QFETCH(bool, sunk);
    ui::ColourButton button;
    button.resize(size);
    button.setColour(colour);
    button.setSunk(sunk);
    const QImage shown = Grab(button);
    const qreal ratio = shown.devicePixelRatio();
    const QImage expected =
        QtBevel(size, 1.0, colour, sunk, button.palette().color(QPalette::Window));
    QCOMPARE(shown.size(), (QSizeF(size) * ratio).toSize());
    // A sunk face is screened with a pattern inside the two lines of the bevel.
    const QRect screened = sunk ? QRect(2, 2, size.width() - 4, size.height() - 4) : QRect();
    // Each logical pixel at the device pixel of its centre.
    for (int y = 0; y < size.height(); ++y)
      for (int x = 0; x < size.width(); ++x) {
        const QPoint device(int((x + 0.5) * ratio), int((y + 0.5) * ratio));
        if (!screened.contains(x, y) && shown.pixel(device) != expected.pixel(x, y))
          QFAIL(qPrintable(
              QStringLiteral("pixel %1,%2 is %3, not %4")
                  .arg(x)
                  .arg(y)
                  .arg(shown.pixelColor(device).name(), expected.pixelColor(x, y).name())));
      }
  }

  // While the mouse holds a cell down it looks sunk, whatever its state.
  void heldDownLooksSunk() {
    const QSize size(17, 12);
    ui::ColourButton held;
    held.resize(size);
    held.setColour(Qt::red);
    held.setDown(true);
    ui::ColourButton sunk;
    sunk.resize(size);
    sunk.setColour(Qt::red);
    sunk.setSunk(true);
    QCOMPARE(Grab(held), Grab(sunk));
  }

  // The screen over a sunk face: white on the dark and middle colours, grey
  // on the light ones, so that it shows on each.
  void screenOfASunkFace_data() {
    QTest::addColumn<QColor>("face");
    QTest::addColumn<QColor>("screen");
    QTest::newRow("black") << QColor(Qt::black) << QColor(Qt::white);
    QTest::newRow("red") << QColor(255, 0, 0) << QColor(Qt::white);
    QTest::newRow("silver") << QColor(192, 192, 192) << QColor(Qt::white);
    QTest::newRow("plain body") << QColor(255, 224, 192) << QColor(128, 128, 128);
    QTest::newRow("white") << QColor(Qt::white) << QColor(128, 128, 128);
  }
  void screenOfASunkFace() {
    QFETCH(QColor, face);
    QFETCH(QColor, screen);
    const QSize size(17, 12);
    ui::ColourButton button;
    button.resize(size);
    button.setColour(face);
    button.setSunk(true);
    const QImage shown = Grab(button);
    const QRect inside = FaceOf(size, shown.devicePixelRatio());
    int screenPixels = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
      for (int x = inside.left(); x <= inside.right(); ++x) {
        const QColor pixel = shown.pixelColor(x, y);
        QVERIFY2(pixel == face || pixel == screen, qPrintable(pixel.name()));
        screenPixels += pixel == screen ? 1 : 0;
      }
    QVERIFY(screenPixels > 0);
  }
};

QTEST_MAIN(TestColourButton)
#include "tst_colourbutton.moc"
