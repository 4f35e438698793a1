/*
 * Checks that Qt's own texts appear in Japanese once the program's translations have been
 * installed on the application. The installation happens once, before the first test, and all
 * later tests depend on it. They look up texts directly by context and then read them from real
 * widgets, which shows that the widgets use them too.
 */
#include "ui/Translations.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

// Qt's own texts read in Japanese whatever the locale: the tests run under
// LC_ALL=C.UTF-8.
class TestTranslations : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() {
    // On a Japanese system the texts might be right without the installation, and the tests would
    // prove nothing.
    QVERIFY2(QLocale::system().language() != QLocale::Japanese, "the locale must not help");
    QVERIFY(ui::InstallJapaneseTranslations(*qApp));
  }

  void standardTexts_data() {
    QTest::addColumn<QByteArray>("context");
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<QString>("expected");
    // clang-format off
    QTest::newRow("Cancel") << QByteArray("QPlatformTheme") << QByteArray("Cancel") << QStringLiteral("キャンセル");
    QTest::newRow("Open") << QByteArray("QPlatformTheme") << QByteArray("Open") << QStringLiteral("開く");
    // clang-format on
  }
  void standardTexts() {
    QFETCH(QByteArray, context);
    QFETCH(QByteArray, source);
    QFETCH(QString, expected);
    // translate() gives back the source text when it finds no translation, so a gap shows up here
    // as the English word.
    QCOMPARE(QCoreApplication::translate(context.constData(), source.constData()), expected);
  }

  void messageBoxButtons() {
    QMessageBox box;
    QPushButton *cancel = box.addButton(QMessageBox::Cancel);
    QCOMPARE(cancel->text(), QStringLiteral("キャンセル"));

    QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("キャンセル"));
  }

  void fileDialogTexts() {
    QFileDialog dialog;
    // A native dialog has no Qt buttons to find, so Qt's own must be asked for before the search.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    const auto *buttons = dialog.findChild<QDialogButtonBox *>();
    QVERIFY(buttons);
    QCOMPARE(buttons->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("キャンセル"));
  }

  // The boxes' own edit menu, which a right click on a box shows.
  void editMenu() {
    QLineEdit box(QStringLiteral("4.7"));
    // The caller owns the menu that createStandardContextMenu() returns.
    const std::unique_ptr<QMenu> menu(box.createStandardContextMenu());
    QStringList texts;
    for (const QAction *action : menu->actions())
      texts << action->text();
    // Only the start is compared, since a mnemonic or shortcut may follow the word.
    QVERIFY2(std::any_of(texts.begin(), texts.end(),
                         [](const QString &text) { return text.startsWith(u"コピー"); }),
             qPrintable(texts.join(u'|')));
  }
};

QTEST_MAIN(TestTranslations)
#include "tst_translations.moc"
