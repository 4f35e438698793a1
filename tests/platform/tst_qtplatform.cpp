/*
 * Answers QtPlatform's message boxes with clicks and keys, and checks how it maps plugin names to
 * key codes and targets to URLs. messageBox blocks, so a whileModal callback is armed first; it
 * copies the box's properties, closes it, and the comparisons follow the call. URLs meant for the
 * desktop go to recordOpened instead, through handlers set in initTestCase, which must be in place
 * before shellOpen is called and are removed in cleanupTestCase. They collect in opened_, which is
 * cleared before each opening.
 */
#include "ModalWindows.h"
#include "platform/widgets/QtPlatform.h"
#include "support/ShownTexts.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QUrl>

#include <array>

using platform::MessageAnswer;
using platform::MessageButtons;
using platform::MessageIcon;
using platform::QtPlatform;
using testing::whileModal;
using texts::Confirmation;

// The data tables store these enums in QVariant, which needs them declared at global scope.
Q_DECLARE_METATYPE(MessageButtons)
Q_DECLARE_METATYPE(MessageIcon)
Q_DECLARE_METATYPE(MessageAnswer)
Q_DECLARE_METATYPE(platform::KeyPositionSource)

// The seam's message boxes, key events and documents opened, as Qt does them.
class QtPlatformTest : public QObject {
  Q_OBJECT

public slots:
  // What the desktop was asked to open, instead of opening it.
  void recordOpened(const QUrl &url) { opened_.append(url); }

private slots:
  void initTestCase();
  void cleanupTestCase();
  void keyPositionSource_data();
  void keyPositionSource();
  void targetUrl_data();
  void targetUrl();
  void messageBox_data();
  void messageBox();
  void messageTextIsPlain();
  void messageLinesStayWhole_data();
  void messageLinesStayWhole();

private:
  QWidget window_;
  QList<QUrl> opened_;
};

// Every scheme a target can become, so that no test opens anything for real.
constexpr std::array<const char *, 4> OpenedSchemes{"file", "http", "https", "mailto"};

// setUrlHandler finds recordOpened by its name at run time, so it has to remain a slot taking one
// QUrl. Renaming it would break the redirection without a compile error.
void QtPlatformTest::initTestCase() {
  // The widget dialog can be driven from the test on every desktop.
  QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
  window_.show();
  for (const char *scheme : OpenedSchemes)
    QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "recordOpened");
}

// The handlers point at this test object, so they are removed before it goes away.
void QtPlatformTest::cleanupTestCase() {
  for (const char *scheme : OpenedSchemes)
    QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
}

// Which key code each Qt platform plugin puts into its key events.
void QtPlatformTest::keyPositionSource_data() {
  using platform::KeyPositionSource;
  QTest::addColumn<QString>("plugin");
  QTest::addColumn<KeyPositionSource>("source");
  // clang-format off
  QTest::newRow("X11") << "xcb" << KeyPositionSource::XkbKeycode;
  QTest::newRow("Wayland") << "wayland" << KeyPositionSource::XkbKeycode;
  QTest::newRow("Wayland EGL") << "wayland-egl" << KeyPositionSource::XkbKeycode;
  QTest::newRow("Windows") << "windows" << KeyPositionSource::WindowsVirtualKey;
  QTest::newRow("Windows Direct2D") << "direct2d" << KeyPositionSource::WindowsVirtualKey;
  QTest::newRow("macOS") << "cocoa" << KeyPositionSource::MacVirtualKey;
  QTest::newRow("offscreen") << "offscreen" << KeyPositionSource::None;
  QTest::newRow("framebuffer") << "linuxfb" << KeyPositionSource::None;
  // The whole name has to match: "xcbx" begins with "xcb" but gets None.
  QTest::newRow("name that only begins alike") << "xcbx" << KeyPositionSource::None;
  QTest::newRow("none") << "" << KeyPositionSource::None;
  // clang-format on
}

void QtPlatformTest::keyPositionSource() {
  using platform::KeyPositionSource;
  QFETCH(QString, plugin);
  QFETCH(KeyPositionSource, source);
  // The static function takes the plugin name as an argument, so the rows can cover plugins that
  // are not loaded. The call below asks about the running one.
  QCOMPARE(QtPlatform::keyPositionSourceOf(plugin), source);
  // These tests run offscreen, where key events name no key.
  QCOMPARE(QtPlatform().keyPositionSource(), KeyPositionSource::None);
}

void QtPlatformTest::targetUrl_data() {
  QTest::addColumn<QString>("target");
  // True where the target stays a web or mail address, false where it is turned into a local file
  // path.
  QTest::addColumn<bool>("address");
  QTest::newRow("web page") << QStringLiteral("https://example.org/ohmira/") << true;
  QTest::newRow("http with query") << QStringLiteral("http://example.org/a?b=c") << true;
  // Schemes are compared without regard to case; QUrl itself stores the scheme and host in lower
  // case.
  QTest::newRow("upper-case scheme") << QStringLiteral("HTTP://EXAMPLE.ORG/") << true;
  QTest::newRow("mail address") << QStringLiteral("mailto:ohmira@example.org") << true;
  QTest::newRow("absolute path with space") << QStringLiteral("/tmp/a b.csv") << false;
  QTest::newRow("relative path") << QStringLiteral("relative.txt") << false;
  // Even a file address is read as a plain path, so the result is not the URL that was written but
  // one for a file of that odd name.
  QTest::newRow("file address") << QStringLiteral("file:///etc/passwd") << false;
  QTest::newRow("script") << QStringLiteral("javascript:alert(1)") << false;
  // Parsed as a URL, "C" would be the scheme, yet the target has to come out as a path.
  QTest::newRow("drive letter") << QStringLiteral("C:\\result.csv") << false;
  // The space in the host makes the address invalid in strict parsing, so it falls back to a path.
  QTest::newRow("broken web address") << QStringLiteral("http://exa mple.org/") << false;
}

void QtPlatformTest::targetUrl() {
  QFETCH(QString, target);
  QFETCH(bool, address);
  const QUrl url = QtPlatform::targetUrl(target);
  if (address) {
    QCOMPARE(url, QUrl(target, QUrl::StrictMode));
    QVERIFY(!url.isLocalFile());
  } else {
    QVERIFY(url.isLocalFile());
    // A relative name is resolved against the current directory: with /work as the current
    // directory, relative.txt becomes /work/relative.txt.
    QCOMPARE(url.toLocalFile(), QFileInfo(target).absoluteFilePath());
  }
  // Opening hands the desktop that address, once.
  opened_.clear();
  QtPlatform().shellOpen(&window_, target);
  QCOMPARE(opened_, QList<QUrl>{url});
}

void QtPlatformTest::messageBox_data() {
  QTest::addColumn<std::optional<QString>>("title");
  QTest::addColumn<MessageButtons>("buttons");
  QTest::addColumn<MessageIcon>("icon");
  QTest::addColumn<QString>("press"); // a button or a key
  QTest::addColumn<MessageAnswer>("answer");
  // A typed empty optional, because the value streamed into a row must have the column's exact
  // type.
  const std::optional<QString> none;
  const auto ok = MessageButtons::Ok;
  const auto okCancel = MessageButtons::OkCancel;
  const auto question = MessageIcon::Question;
  // clang-format off
  QTest::newRow("no title") << none << ok << MessageIcon::None << "OK" << MessageAnswer::Ok;
  QTest::newRow("own title") << std::optional<QString>(QStringLiteral("Check")) << ok << MessageIcon::None << "OK" << MessageAnswer::Ok;
  // With OK as the only button, Esc presses it, so the answer is Ok and not Cancel.
  QTest::newRow("OK alone, Esc") << none << ok << MessageIcon::None << "Esc" << MessageAnswer::Ok;
  QTest::newRow("question, OK") << none << okCancel << question << "OK" << MessageAnswer::Ok;
  QTest::newRow("question, Cancel") << none << okCancel << question << "Cancel" << MessageAnswer::Cancel;
  // Enter goes to the box, not to a button, and so depends on OK being the default.
  QTest::newRow("question, Enter") << none << okCancel << question << "Enter" << MessageAnswer::Ok;
  QTest::newRow("question, Esc") << none << okCancel << question << "Esc" << MessageAnswer::Cancel;
  // clang-format on
}

// Reads the box before answering it, then checks both the answer returned and how the box was put
// together.
void QtPlatformTest::messageBox() {
  QFETCH(std::optional<QString>, title);
  QFETCH(MessageButtons, buttons);
  QFETCH(MessageIcon, icon);
  QFETCH(QString, press);
  QFETCH(MessageAnswer, answer);

  struct Seen {
    QString title;
    QString text;
    // Warning is expected in no row, so an icon that was never recorded fails the comparison.
    QMessageBox::Icon icon = QMessageBox::Warning;
    QMessageBox::StandardButtons buttons;
    bool okIsDefault = false;
    bool modal = false;
    QWidget *parent = nullptr;
  };
  Seen seen;
  whileModal<QMessageBox>(this, [&](QMessageBox *box) {
    seen = {box->windowTitle(),
            box->text(),
            box->icon(),
            box->standardButtons(),
            box->defaultButton() == box->button(QMessageBox::Ok),
            box->isModal(),
            box->parentWidget()};
    if (press == QLatin1String("Enter"))
      QTest::keyClick(box, Qt::Key_Return);
    else if (press == QLatin1String("Esc"))
      QTest::keyClick(box, Qt::Key_Escape);
    else
      QTest::mouseClick(
          box->button(press == QLatin1String("OK") ? QMessageBox::Ok : QMessageBox::Cancel),
          Qt::LeftButton);
    return false;
  });

  QtPlatform platform(&window_);
  QCOMPARE(platform.messageBox(Confirmation, title, buttons, icon), answer);
  // Without a title of its own, the box carries the program's name.
  QCOMPARE(seen.title, title.value_or(QStringLiteral("Ohmira")));
  QCOMPARE(seen.text, Confirmation);
  QCOMPARE(seen.icon, icon == MessageIcon::Question ? QMessageBox::Question : QMessageBox::NoIcon);
  QCOMPARE(seen.buttons, buttons == MessageButtons::OkCancel
                             ? QMessageBox::Ok | QMessageBox::Cancel
                             : QMessageBox::StandardButtons(QMessageBox::Ok));
  // OK is the default in the question boxes too, not Cancel.
  QVERIFY(seen.okIsDefault);
  QVERIFY(seen.modal);
  QCOMPARE(seen.parent, &window_);
}

// A path may contain characters that look like markup; they must be shown literally. The text's
// "\r\n" reaches the box as a single "\n".
void QtPlatformTest::messageTextIsPlain() {
  QString text;
  // Starts as the opposite of what is expected, so the check cannot pass unless the callback ran.
  Qt::TextFormat format = Qt::RichText;
  whileModal<QMessageBox>(this, [&](QMessageBox *box) {
    text = box->text();
    format = box->textFormat();
    box->button(QMessageBox::Ok)->click();
    return false;
  });
  QtPlatform platform;
  platform.messageBox(QStringLiteral("/tmp/<b>x</b>.csv\r\nに追加保存しました。"), std::nullopt,
                      MessageButtons::Ok, MessageIcon::None);
  QCOMPARE(format, Qt::PlainText);
  QCOMPARE(text, QStringLiteral("/tmp/<b>x</b>.csv\nに追加保存しました。"));
}

// Each line of a message is shown on one line, at every scale factor (the
// suite runs at 1, 1.5 and 2): the box grows instead of wrapping.
void QtPlatformTest::messageLinesStayWhole_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<MessageIcon>("icon");
  // clang-format off
  QTest::newRow("value out of range") << texts::RangeMessage << MessageIcon::None;
  QTest::newRow("no unit") << texts::ChooseAUnit << MessageIcon::None;
  QTest::newRow("confirmation") << Confirmation << MessageIcon::Question;
  QTest::newRow("two lines") << texts::Appended(QStringLiteral("/home/user/抵抗値の一覧.csv")) << MessageIcon::None;
  // clang-format on
}

// Measures each line in the label's own font against the width it was given, then uses the label's
// height to detect wrapping.
void QtPlatformTest::messageLinesStayWhole() {
  QFETCH(QString, text);
  QFETCH(MessageIcon, icon);
  // Works on a copy, because replace() changes the string in place and the original text still
  // goes to messageBox below.
  const QStringList lines =
      QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(u'\n');
  QStringList cut;
  int shownHeight = 0;
  int lineSpacing = 0;
  QRect box;
  QRect screen;
  whileModal<QMessageBox>(this, [&](QMessageBox *shown) {
    // The object name Qt gives the label that holds the message text.
    auto *label = shown->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    if (!label)
      return true;
    const QFontMetrics metrics(label->font());
    for (const QString &line : lines)
      if (metrics.horizontalAdvance(line) > label->contentsRect().width())
        cut << line;
    shownHeight = label->contentsRect().height();
    lineSpacing = metrics.lineSpacing();
    box = shown->frameGeometry();
    // Taken from the screen the box is on, while the box still exists.
    screen = shown->screen()->availableGeometry();
    shown->button(QMessageBox::Ok)->click();
    return false;
  });
  QtPlatform platform(&window_);
  platform.messageBox(text, std::nullopt, MessageButtons::Ok, icon);
  // Compared with an empty list, rather than by count, so that a failure prints the lines that did
  // not fit.
  QCOMPARE(cut, QStringList());
  // Leaves room for less than one extra line. With a spacing of 16, one line must stay under 32
  // pixels, so a line wrapped in two, at 32, fails.
  QVERIFY2(shownHeight < (lines.size() + 1) * lineSpacing,
           qPrintable(QStringLiteral("%1 pixels high for %2 lines of %3")
                          .arg(shownHeight)
                          .arg(lines.size())
                          .arg(lineSpacing)));
  // The box may grow to fit its longest line, but not beyond the screen's usable width.
  QVERIFY(box.width() <= screen.width());
}

QTEST_MAIN(QtPlatformTest)
#include "tst_qtplatform.moc"
