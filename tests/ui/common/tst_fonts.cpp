// The window's fonts: the face Japanese text gets.

#include "../UiTestHelpers.h"
#include "ui/common/Fonts.h"

#include <QFontDatabase>
#include <QFontInfo>

using testing::MainWindowFixture;

class TestFonts : public QObject {
  Q_OBJECT

private slots:
  // Where the Windows face is missing, Japanese text is shown in IPA P-Gothic.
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
