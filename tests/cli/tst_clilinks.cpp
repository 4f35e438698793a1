/*
 * Runs readelf and ldd on the companion's binary and searches the library names they print for
 * Qt's GUI modules and the graphics and font libraries beneath them.
 */
#include <QProcess>
#include <QTest>

// The companion runs where no desktop is: it needs Qt Core and nothing of
// Qt's GUI, directly or through another library.
class TestCliLinks : public QObject {
  Q_OBJECT

private slots:
  void noGuiLibrary_data() {
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QStringList>("arguments");
    // readelf lists what the binary itself names; ldd follows those libraries to their own
    // dependencies.
    QTest::newRow("readelf -d, needed directly") << "readelf" << QStringList{"-d"};
    QTest::newRow("ldd, needed at all") << "ldd" << QStringList{};
  }
  void noGuiLibrary() {
    QFETCH(QString, tool);
    QFETCH(QStringList, arguments);
    QProcess process;
    process.start(tool, arguments << QStringLiteral(OHMIRA_CLI_PATH));
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitCode(), 0);
    const QString libraries = QString::fromLocal8Bit(process.readAllStandardOutput());
    // Shows that the tool really listed libraries; otherwise empty output would pass the checks
    // below.
    QVERIFY(libraries.contains(u"libQt6Core"));
    for (const char *gui : {"libQt6Gui", "libQt6Widgets", "libQt6DBus", "libGL", "libEGL", "libX11",
                            "libxcb", "libxkbcommon", "libfontconfig", "libfreetype"})
      QVERIFY2(!libraries.contains(QLatin1String(gui)), gui);
  }
};

QTEST_GUILESS_MAIN(TestCliLinks)
#include "tst_clilinks.moc"
