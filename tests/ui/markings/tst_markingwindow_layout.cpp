// The band-and-code window's layout and drawing: resizable with every
// control in its place, a drawn resistor as charts draw it.

#include "MarkingWindowFixture.h"

#include <QApplication>

class TestMarkingWindowLayout : public testing::MarkingWindowTest {
  Q_OBJECT

private slots:
  void init() { makeFixture(); }
  void cleanup() { dropFixture(); }

  // Laid out by its layouts at any band count and scale: every control
  // within the window and none over another.
  void controlsLieInsideAndApart_data() {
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
    QApplication::processEvents();
    QList<QPair<QString, QRect>> placed;
    const QRect window = markings->rect();
    QWidget *page = find(QStringLiteral("tabMarkings"));
    QWidget *drawing = find(QStringLiteral("picResistor"));
    QWidget *grid = find(QStringLiteral("grdColours"));
    for (QWidget *widget : markings->findChildren<QWidget *>()) {
      // The controls and captions, not the groups that hold them.
      const QWidget *parent = widget->parentWidget();
      const bool group = widget == drawing || widget == grid;
      if (!widget->isVisible() || group || (parent != page && parent != drawing && parent != grid))
        continue;
      const QRect rect(widget->mapTo(markings, QPoint(0, 0)), widget->size());
      QVERIFY2(window.contains(rect), qPrintable(widget->objectName()));
      for (const auto &[name, other] : placed)
        QVERIFY2(!rect.intersects(other), qPrintable(widget->objectName() + u'/' + name));
      placed.append({widget->objectName(), rect});
    }
    QVERIFY(placed.size() >= 40);
  }

  // Resizable, and the boxes stay where they are whatever the message: the
  // line of the messages and the row of the offers are kept, the result
  // takes what the window gains.
  void resizableWithAStableLayout() {
    open();
    QVERIFY(markings->minimumSize() != markings->maximumSize());
    enter(valueBox(), QStringLiteral("4.7k"));
    QApplication::processEvents();
    const QSize size = markings->size();
    const QPoint code = codeBox()->mapTo(markings, QPoint(0, 0));
    const QPoint copy = find(QStringLiteral("cmdCopy"))->mapTo(markings, QPoint(0, 0));
    for (const QString &typed : {QStringLiteral("4.753k"), QStringLiteral("4.7x")}) {
      enter(valueBox(), typed);
      QApplication::processEvents();
      QVERIFY(!message().isEmpty());
      auto *line = find<QLabel>(QStringLiteral("lblMessage"));
      QVERIFY2(line->heightForWidth(line->width()) <= line->height(), qPrintable(typed));
      QCOMPARE(markings->size(), size);
      QCOMPARE(codeBox()->mapTo(markings, QPoint(0, 0)), code);
      QCOMPARE(find(QStringLiteral("cmdCopy"))->mapTo(markings, QPoint(0, 0)), copy);
    }
    enter(codeBox(), QStringLiteral("10R"));
    QApplication::processEvents();
    QCOMPARE(markings->size(), size);
    QCOMPARE(find(QStringLiteral("cmdCopy"))->mapTo(markings, QPoint(0, 0)), copy);

    auto *result = find(QStringLiteral("txtResult"));
    const QSize resultBefore = result->size();
    markings->resize(size + QSize(120, 200));
    QApplication::processEvents();
    QCOMPARE(result->height(), resultBefore.height() + 200);
    QCOMPARE(codeBox()->mapTo(markings, QPoint(0, 0)), code);
    // Forced smaller than it can be, it stays at its smallest.
    markings->resize(1, 1);
    QApplication::processEvents();
    QCOMPARE(markings->size(), markings->minimumSizeHint().expandedTo(markings->minimumSize()));
  }

  // At its smallest, too, every control lies inside and apart.
  void controlsLieApartAtTheSmallest() {
    open();
    chooseBands(4);
    enter(codeBox(), QStringLiteral("10R"));
    markings->resize(1, 1);
    QApplication::processEvents();
    QWidget *page = find(QStringLiteral("tabMarkings"));
    QWidget *drawingWidget = drawing();
    QWidget *grid = find(QStringLiteral("grdColours"));
    QList<QPair<QString, QRect>> placed;
    for (QWidget *widget : markings->findChildren<QWidget *>()) {
      const QWidget *parent = widget->parentWidget();
      if (!widget->isVisible() || widget == drawingWidget || widget == grid ||
          (parent != page && parent != drawingWidget && parent != grid))
        continue;
      const QRect rect(widget->mapTo(markings, QPoint(0, 0)), widget->size());
      QVERIFY2(markings->rect().contains(rect), qPrintable(widget->objectName()));
      for (const auto &[name, other] : placed)
        QVERIFY2(!rect.intersects(other), qPrintable(widget->objectName() + u'/' + name));
      placed.append({widget->objectName(), rect});
    }
  }

  // A resistor as charts draw it: at least 320 pixels long with its leads,
  // bands of one width, the tolerance band past a wider gap, a blue body
  // for ±2% and finer and a beige one for wider, the colours in words.
  void drawnAsAResistor_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("choice");
    QTest::addColumn<QColor>("body");
    QTest::addColumn<QStringList>("words");
    const QColor beige(255, 224, 192);
    const QColor blue(160, 205, 245);
    // clang-format off
    QTest::newRow("three bands") << "4.7k" << 1 << beige << QStringList{"黄", "紫", "赤"};
    QTest::newRow("four, ±5 %") << "4.7k" << 2 << beige << QStringList{"黄", "紫", "赤", "金"};
    QTest::newRow("five, ±1 %") << "4.75k" << 3 << blue << QStringList{"黄", "紫", "緑", "茶", "茶"};
    QTest::newRow("six, ±1 %") << "4.75k" << 4 << blue << QStringList{"黄", "紫", "緑", "茶", "茶", "茶"};
    // clang-format on
  }
  void drawnAsAResistor() {
    QFETCH(QString, value);
    QFETCH(int, choice);
    QFETCH(QColor, body);
    QFETCH(QStringList, words);
    open();
    chooseBands(choice);
    enter(valueBox(), value);
    ui::ResistorDrawing *picture = drawing();
    QVERIFY(picture->width() >= 320);
    QVERIFY(picture->bodyRect().width() >= picture->width() / 2);
    QCOMPARE(picture->bodyColour(), body);
    QCOMPARE(picture->words(), words);
    const int bands = picture->bandCount();
    QCOMPARE(bands, words.size());
    QList<int> gaps;
    for (int band = 1; band <= bands; ++band) {
      const QRect rect = picture->bandButton(band)->geometry();
      QCOMPARE(rect.width(), picture->bandButton(1)->width());
      QVERIFY(picture->bodyRect().contains(rect));
      if (band > 1)
        gaps << rect.left() - picture->bandButton(band - 1)->geometry().right();
    }
    // The gap before the tolerance band is the widest, the others alike.
    const int tolerance = bands == 6 ? 3 : bands - 2;
    for (int i = 0; i < gaps.size(); ++i)
      if (bands > 3 && i != tolerance)
        QVERIFY2(gaps[i] * 2 <= gaps[tolerance], qPrintable(QString::number(i)));
    // The body shows its colour between the bands and past the last.
    const QImage image = picture->grab().toImage();
    const QRect last = picture->bandButton(bands)->geometry();
    QCOMPARE(testing::LogicalPixel(image, {last.right() + 8, last.center().y()}), body);
    // The words lie beneath the body, where the drawing has room for them.
    QVERIFY(picture->height() >=
            picture->bodyRect().bottom() + QFontMetrics(picture->font()).height());
  }
};

QTEST_MAIN(TestMarkingWindowLayout)
#include "tst_markingwindow_layout.moc"
