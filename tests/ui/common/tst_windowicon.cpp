// The window icon: compiled into the program, it must show the same pixels as
// the icon files installed for the desktop.

#include "ui/common/WindowIcon.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QTest>

class TestWindowIcon : public QObject {
  Q_OBJECT

private slots:
  void everySizeShowsTheInstalledFile_data() {
    QTest::addColumn<int>("size");
    for (int size : {16, 24, 32, 48, 64, 128})
      QTest::addRow("%d px", size) << size;
  }
  void everySizeShowsTheInstalledFile() {
    QFETCH(int, size);
    const QIcon icon = ui::WindowIcon();
    QVERIFY(icon.availableSizes().contains(QSize(size, size)));
    const QImage shown = icon.pixmap(QSize(size, size), 1.0)
                             .toImage()
                             .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage installed = QImage(QStringLiteral(OHMIRA_ICON_DIR "/ohmira-%1.png").arg(size))
                                 .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QVERIFY(!installed.isNull());
    QCOMPARE(shown.size(), installed.size());
    QCOMPARE(shown, installed);
  }
};

QTEST_MAIN(TestWindowIcon)
#include "tst_windowicon.moc"
