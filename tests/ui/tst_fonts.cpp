// The window's fonts: the faces they ask for and the face Japanese text gets.

#include "UiTestHelpers.h"
#include "ui/Fonts.h"

#include <QFontDatabase>
#include <QFontInfo>

using testing::MainWindowFixture;

class TestFonts : public QObject {
  Q_OBJECT

private slots:
  // The fonts ask for the faces of their preference lists that exist here,
  // in order, so that no font makes Qt search fontconfig for a missing face.
  void fontsAskForTheInstalledFaces_data() {
    QTest::addColumn<QStringList>("asked");
    QTest::addColumn<QStringList>("preferred");
    QTest::newRow("Japanese") << ui::JapaneseFamilies()
                              << QStringList{"ＭＳ Ｐゴシック", "IPAPGothic"};
    QTest::newRow("Arial") << ui::ArialFamilies() << QStringList{"Arial", "Liberation Sans"};
  }
  void fontsAskForTheInstalledFaces() {
    QFETCH(QStringList, asked);
    QFETCH(QStringList, preferred);
    const QStringList installed = QFontDatabase::families();
    QVERIFY(!asked.isEmpty());
    qsizetype previous = -1;
    for (const QString &family : asked) {
      const qsizetype position = preferred.indexOf(family);
      QVERIFY2(position > previous, qPrintable(family));
      previous = position;
      if (asked.size() < preferred.size())
        QVERIFY2(installed.contains(family), qPrintable(family));
    }
    for (const QString &family : preferred)
      if (installed.contains(family))
        QVERIFY2(asked.contains(family), qPrintable(family));
  }

  void japaneseTextFallsBackToIpaPGothic() {
    if (!QFontDatabase::families().contains(QStringLiteral("IPAPGothic")))
      QSKIP("IPA P-Gothic is not installed");
    MainWindowFixture fixture;
    const QFontInfo shown(fixture.window.font());
    QVERIFY2(ui::JapaneseFamilies().contains(shown.family()), qPrintable(shown.family()));
  }
};

QTEST_MAIN(TestFonts)
#include "tst_fonts.moc"
