/*
 * Builds the About dialog and opens its two addresses. Mouse input is handled by the window
 * itself, which looks up the child under the pointer to underline or open it; the keyboard and
 * screen readers come in through each label's activated signal. Both ways end in openAddress,
 * which hands the label's target to the platform. The window is only hidden on closing, so present
 * can show the same object again.
 */
#include "ui/about/AboutWindow.h"

#include "ui/about/AddressLabel.h"
#include "ui/access/AccessibleInterfaces.h"
#include "ui/common/AutoSizedLabel.h"

#include "ApplicationInfo.h"
#include "platform/Platform.h"
#include "ui/common/Fonts.h"
#include "ui/common/Geometry.h"
#include "ui/common/WindowIcon.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

namespace ui {

namespace {

namespace layout = geometry::about_window;
using geometry::ToPixels;

const QColor AddressColour(0, 0, 255);

} // namespace

AboutWindow::AboutWindow(platform::Platform &platform)
    : QDialog(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      platform_(platform) {
  // Must come before the labels below are made, so that their first accessibility query already
  // finds the program's own interfaces.
  InstallAccessibleInterfaces();
  setObjectName(QStringLiteral("frmAbout"));
  // Closing it never ends the program; the main window decides that.
  setAttribute(Qt::WA_QuitOnClose, false);
  setWindowIcon(WindowIcon());
  setFont(JapaneseFont(WindowFontPoints));
  setFixedSize(ToPixels(layout::ClientWidth, layout::ClientHeight));
  // Without tracking, Qt reports moves only while a button is held, and the underline would not
  // follow a plain hover.
  setMouseTracking(true);
  setWindowTitle(platform::Platform::applicationTitle() + QStringLiteral("のﾊﾞｰｼﾞｮﾝ情報"));

  const QFont text = font();
  CreateAutoSizedLabel(this, QStringLiteral("lblVersion"),
                       QStringLiteral("ﾊﾞｰｼﾞｮﾝ ") + platform::Platform::versionText(),
                       ToPixels(layout::Version), JapaneseFont(9.75, true), Qt::AlignHCenter);
  CreateAutoSizedLabel(this, QStringLiteral("lblProgrammer"),
                       QStringLiteral("作者   ： ") + QString::fromUtf8(platform::AuthorName),
                       ToPixels(layout::Programmer), text);
  CreateAutoSizedLabel(this, QStringLiteral("lblEmailTitle"), QStringLiteral("E_Mail ： "),
                       ToPixels(layout::EmailTitle), text);
  const QString email = QString::fromUtf8(platform::AuthorEmail);
  // The label shows the bare address but opens it with the mailto: prefix; the web address below
  // is both text and target.
  emailAddress_ = new AddressLabel(email, QStringLiteral("mailto:") + email, this);
  PlaceAutoSizedLabel(emailAddress_, QStringLiteral("lblEmailAddress"),
                      ToPixels(layout::EmailAddress), text);
  CreateAutoSizedLabel(this, QStringLiteral("lblWebTitle"), QStringLiteral("Web　  ： "),
                       ToPixels(layout::WebTitle), text);
  const QString web = QString::fromUtf8(platform::AuthorWeb);
  webAddress_ = new AddressLabel(web, web, this);
  PlaceAutoSizedLabel(webAddress_, QStringLiteral("lblWebAddress"), ToPixels(layout::WebAddress),
                      text);
  for (AddressLabel *address : {emailAddress_, webAddress_}) {
    QPalette palette = address->palette();
    palette.setColor(QPalette::WindowText, AddressColour);
    address->setPalette(palette);
    // Tracking is set per widget, so the window's own setting does not cover its labels.
    address->setMouseTracking(true);
    address->setCursor(Qt::PointingHandCursor);
    // Serves the keyboard and screen readers. Mouse presses do not emit activated; mousePressEvent
    // opens the address directly, so one press opens it once.
    connect(address, &AddressLabel::activated, this, [this, address] { openAddress(address); });
  }

  close_ = new QPushButton(QStringLiteral("閉じる"), this);
  close_->setObjectName(QStringLiteral("cmdClose"));
  close_->setGeometry(ToPixels(layout::CloseButton));
  // Enter presses it as the default button; Esc closes the dialog as its cancel.
  close_->setDefault(true);
  connect(close_, &QPushButton::clicked, this, &QDialog::close);
}

void AboutWindow::present() {
  // Enter closes a window that has just opened, whatever Tab reached before.
  if (!isVisible())
    close_->setFocus();
  // show() does nothing for a window that is already visible, so raise() and activateWindow() are
  // what bring it to the front.
  show();
  raise();
  activateWindow();
}

// Sets both labels each time, so moving straight from one address to the other clears the first.
// Null matches neither and clears both.
void AboutWindow::underline(QLabel *hovered) {
  for (QLabel *address : {emailAddress_, webAddress_}) {
    QFont font = address->font();
    font.setUnderline(address == hovered);
    address->setFont(font);
  }
}

void AboutWindow::mouseMoveEvent(QMouseEvent *event) {
  // Moves over the addresses arrive here too (labels pass them on). Title
  // labels and the button leave the underline as it is.
  QWidget *target = childAt(event->position().toPoint());
  // A null target means bare window background and removes the underline. The cast is valid
  // because any other target here is one of the two address labels.
  if (target == nullptr || target == emailAddress_ || target == webAddress_)
    underline(static_cast<QLabel *>(target));
  QDialog::mouseMoveEvent(event);
}

void AboutWindow::openAddress(const AddressLabel *address) {
  platform_.shellOpen(this, address->target());
}

void AboutWindow::mousePressEvent(QMouseEvent *event) {
  // The label leaves the press unhandled, so it reaches the window, with its position in window
  // coordinates as childAt() needs. The button is not checked, so any of them opens the address.
  const QWidget *target = childAt(event->position().toPoint());
  if (target == webAddress_ || target == emailAddress_)
    openAddress(static_cast<const AddressLabel *>(target));
  else
    QDialog::mousePressEvent(event);
}

void AboutWindow::mouseDoubleClickEvent(QMouseEvent *event) {
  // QWidget's own handler would call mousePressEvent and open the address a second time.
  event->accept();
}

} // namespace ui
