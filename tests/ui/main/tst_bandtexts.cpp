// What the window tells beyond the colours: the resistor's tooltip with the
// tolerance range and the E series, and the names a screen reader says for
// the band buttons, the cells and the boxes.

#include "../UiTestHelpers.h"

#include "model/BandSummary.h"
#include "model/ColourTable.h"

#include <QAccessible>
#include <QComboBox>
#include <QLabel>

using testing::MainWindowFixture;

namespace {

// Indexed by band - 1, since bands count from 1. The digits are full-width, as in the names the
// cells must have.
const QStringList RowCaptions{QStringLiteral("第１色帯"), QStringLiteral("第２色帯"),
                              QStringLiteral("第３色帯"), QStringLiteral("第４色帯")};

QString SpokenName(QWidget *widget) {
  QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
  return accessible ? accessible->text(QAccessible::Name) : QStringLiteral("<none>");
}

} // namespace

// Each test function, and each data row of one, gets a fresh window from init(), so bands changed
// by one test can't leak into the next. Tests that need a known value other than the start-up one
// call enter4k7() first.
class TestBandTexts : public QObject {
  Q_OBJECT

  std::unique_ptr<MainWindowFixture> fixture;

  QWidget *resistor() const { return fixture->find(QStringLiteral("Picture1")); }
  // 4.7 ＫΩ typed and converted: yellow, violet, red, gold.
  void enter4k7() {
    // The unit goes into both the box and the state, the value into the state alone; Judge() has
    // to come last, after all of them are set.
    auto *unit = fixture->find<QComboBox>(QStringLiteral("Combo1_0"));
    unit->setEditText(QStringLiteral("ＫΩ"));
    fixture->state().UnitText = QStringLiteral("ＫΩ");
    fixture->state().ValueText = QStringLiteral("4.7");
    fixture->window.Judge();
  }

private slots:
  void init() { fixture = std::make_unique<MainWindowFixture>(); }
  void cleanup() { fixture.reset(); }

  void resistorTooltipSummarisesTheBands() {
    enter4k7();
    const QString tip = resistor()->toolTip();
    QCOMPARE(tip, model::BandSummaryText(fixture->state()));
    // The comparison above would also hold if the summary itself were wrong, so the numbers are
    // spelled out: gold is ±5％, and 4.7 × 0.95 = 4.465, 4.7 × 1.05 = 4.935.
    QVERIFY2(tip.contains(QStringLiteral("4.465～4.935ＫΩ")), qPrintable(tip));
    QVERIFY2(tip.contains(QStringLiteral("E6：○　E12：○　E24：○")), qPrintable(tip));
  }

  // Each way of changing the bands brings the tooltip along.
  void resistorTooltipFollowsEveryChange_data() {
    QTest::addColumn<QString>("change");
    QTest::newRow("grid cell") << QStringLiteral("cell");
    QTest::newRow("band button") << QStringLiteral("button");
    QTest::newRow("unit list") << QStringLiteral("unit");
    QTest::newRow("tolerance list") << QStringLiteral("tolerance");
    QTest::newRow("key command") << QStringLiteral("key");
  }
  void resistorTooltipFollowsEveryChange() {
    QFETCH(QString, change);
    enter4k7();
    const QString before = resistor()->toolTip();
    if (change == u"cell") {
      QTest::mouseClick(fixture->cell(2, 0), Qt::LeftButton); // 4.0 ＫΩ
    } else if (change == u"button") {
      // Band buttons count from 0, unlike the cells' bands: this is the second band's button.
      QTest::mouseClick(fixture->bandButton(1), Qt::LeftButton);
    } else if (change == u"unit" || change == u"tolerance") {
      auto *box = fixture->find<QComboBox>(change == u"unit" ? QStringLiteral("Combo1_0")
                                                             : QStringLiteral("Combo1_1"));
      const int index = change == u"unit" ? 2 : 0; // ＭΩ, ±1％
      box->setCurrentIndex(index);
      // Qt emits activated() only for a user's choice, not for setCurrentIndex(), so the test
      // sends it itself.
      emit box->activated(index);
    } else {
      QTest::keyClick(fixture->cell(1, 0), Qt::Key_F4);
    }
    QCOMPARE(resistor()->toolTip(), model::BandSummaryText(fixture->state()));
    // Without this the test would pass if the change had done nothing, as the old tooltip would
    // still match the old state.
    QVERIFY(resistor()->toolTip() != before);
  }

  void cellsSayTheirRowAndColour() {
    int cells = 0;
    for (int band = 1; band <= model::BandCount; ++band) {
      for (int colour = 0; colour < model::ColourCount; ++colour) {
        QWidget *widget = fixture->cell(band, colour);
        // Not every row offers every colour; the total after the loops shows that no more cells
        // than expected were skipped.
        if (!widget)
          continue;
        ++cells;
        const QString expected =
            RowCaptions[band - 1] + u' ' + model::ColourTable[colour].name.toString();
        QCOMPARE(widget->accessibleName(), expected);
        QCOMPARE(SpokenName(widget), expected);
      }
    }
    // The cells of bands 1 to 4 in turn, 37 in all.
    QCOMPARE(cells, 10 + 10 + 12 + 5);
    QCOMPARE(fixture->cell(3, 2)->accessibleName(), QStringLiteral("第３色帯 赤"));
  }

  // The released cell of each row is the chosen one.
  void cellsSayWhetherChosen() {
    enter4k7();
    QCOMPARE(fixture->cell(1, 4)->accessibleDescription(), QStringLiteral("選択中"));
    QCOMPARE(fixture->cell(1, 3)->accessibleDescription(), QStringLiteral("未選択"));
    QCOMPARE(fixture->cell(3, 2)->accessibleDescription(), QStringLiteral("選択中"));
    // Choosing another cell must update two descriptions, the newly chosen one's and that of the
    // cell that loses the choice.
    QTest::mouseClick(fixture->cell(3, 3), Qt::LeftButton);
    QCOMPARE(fixture->cell(3, 2)->accessibleDescription(), QStringLiteral("未選択"));
    QCOMPARE(fixture->cell(3, 3)->accessibleDescription(), QStringLiteral("選択中"));
  }

  // By name, and by the caption that labels it, which is what a screen reader
  // on Linux reads for a list.
  void boxesSayTheirCaptions_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("caption");
    QTest::newRow("value") << QStringLiteral("Text1_0") << QStringLiteral("Label3_0");
    QTest::newRow("unit") << QStringLiteral("Combo1_0") << QStringLiteral("Label3_1");
    QTest::newRow("tolerance") << QStringLiteral("Combo1_1") << QStringLiteral("Label3_2");
  }
  void boxesSayTheirCaptions() {
    QFETCH(QString, box);
    QFETCH(QString, caption);
    QWidget *widget = fixture->find(box);
    auto *label = fixture->find<QLabel>(caption);
    QCOMPARE(widget->accessibleName(), label->text());
    QStringList labelledBy;
    const auto relations =
        QAccessible::queryAccessibleInterface(widget)->relations(QAccessible::Label);
    for (const auto &relation : relations)
      labelledBy << relation.first->text(QAccessible::Name);
    // Comparing the whole list also rejects a second label or a missing one.
    QCOMPARE(labelledBy, QStringList{label->text()});
  }

  // As the bands on the resistor, not to be taken for the grid's cells.
  void bandButtonsSayTheirBandsColour() {
    const QStringList startUp{"抵抗器の第１色帯 黒", "抵抗器の第２色帯 黒", "抵抗器の第３色帯 黒",
                              "抵抗器の第４色帯 金"};
    for (int k = 0; k < model::BandCount; ++k)
      QCOMPARE(fixture->bandButton(k)->accessibleName(), startUp[k]);

    enter4k7();
    const QStringList converted{"抵抗器の第１色帯 黄", "抵抗器の第２色帯 紫", "抵抗器の第３色帯 赤",
                                "抵抗器の第４色帯 金"};
    for (int k = 0; k < model::BandCount; ++k) {
      QCOMPARE(fixture->bandButton(k)->accessibleName(), converted[k]);
      QCOMPARE(SpokenName(fixture->bandButton(k)), converted[k]);
    }
    QTest::mouseClick(fixture->bandButton(0), Qt::LeftButton);
    // The new colour is taken from the state, where bands count from 1, so button 0 goes with
    // bandName(1). The check after it proves that the click changed the name at all.
    QCOMPARE(fixture->bandButton(0)->accessibleName(),
             QStringLiteral("抵抗器の第１色帯 ") + fixture->state().bandName(1));
    QVERIFY(fixture->bandButton(0)->accessibleName() != converted[0]);
    // The key that steps it, as the tooltip says.
    QCOMPARE(fixture->bandButton(2)->accessibleDescription(), QStringLiteral("F3：切替"));
  }
};

// The moc file is included below because the Q_OBJECT class is defined in this source file and not
// in a header.
QTEST_MAIN(TestBandTexts)
#include "tst_bandtexts.moc"
