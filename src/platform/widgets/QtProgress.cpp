#include "platform/widgets/QtProgress.h"

#include "platform/Platform.h"
#include "platform/widgets/WindowPlacement.h"

#include <QCoreApplication>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

namespace platform {

namespace {

// The bar counts in thousandths: QProgressBar takes int, a file may have more lines.
constexpr int BarSteps = 1000;

} // namespace

QtProgress::QtProgress(QWidget *owner, const QString &label, qint64 showAfterMs)
    : label_(label), dialog_(new QProgressDialog(owner)), showAfterMs_(showAfterMs) {
  dialog_->setWindowTitle(Platform::applicationTitle());
  // Only the file commands wait for the end; they refuse to start meanwhile.
  dialog_->setWindowModality(Qt::NonModal);
  dialog_->setLabelText(labelText(label, 0, 0));
  dialog_->setCancelButtonText(QStringLiteral("キャンセル"));
  // The dialog takes the focus when it appears, maybe while the user is
  // typing a value into the window: the Enter meant for the value box must
  // not cancel the analysis. Esc, Space on the button and a click still do.
  if (auto *cancel = dialog_->findChild<QPushButton *>()) {
    cancel->setAutoDefault(false);
    cancel->setDefault(false);
  }
  dialog_->setAutoReset(false);
  dialog_->setAutoClose(false);
  // The bar is driven directly, and reset() stops the dialog's own timer:
  // when the dialog appears is decided here, also while the total is unknown.
  bar_ = new QProgressBar(dialog_);
  dialog_->setBar(bar_);
  dialog_->reset();
  bar_->setRange(0, 0);
  sinceStart_.start();
}

QtProgress::~QtProgress() {
  delete dialog_;
}

void QtProgress::setValue(qint64 done, qint64 total) {
  if (!dialog_)
    return;
  if (total > 0) {
    total = std::max(total, done);
    bar_->setRange(0, BarSteps);
    bar_->setValue(int(done * BarSteps / total));
  } else {
    bar_->setRange(0, 0); // a busy bar
  }
  dialog_->setLabelText(labelText(label_, done, total));
  if (!dialog_->isVisible() && sinceStart_.elapsed() >= showAfterMs_) {
    placeBesideOwner();
    dialog_->show();
  }
  QCoreApplication::processEvents();
}

void QtProgress::placeBesideOwner() {
  // Centred over the small main window it would hide the cells and boxes
  // that stay usable during the analysis.
  const QWidget *owner = dialog_->parentWidget();
  if (owner == nullptr)
    return;
  owner = owner->window();
  // Before it is first shown the dialog has no frame yet; it will have the
  // owner's.
  const QRect ownerFrame = owner->frameGeometry();
  const QMargins frame(owner->x() - ownerFrame.x(), owner->y() - ownerFrame.y(),
                       ownerFrame.right() - owner->geometry().right(),
                       ownerFrame.bottom() - owner->geometry().bottom());
  dialog_->adjustSize();
  const QSize frameSize = dialog_->size().grownBy(frame);
  const QScreen *screen = owner->screen();
  dialog_->move(PlaceBeside(ownerFrame, frameSize, screen->availableGeometry()));
}

bool QtProgress::wasCancelled() const {
  return !dialog_ || dialog_->wasCanceled();
}

QString QtProgress::labelText(const QString &label, qint64 done, qint64 total) {
  const QLocale japanese(QLocale::Japanese, QLocale::Japan);
  const QString lines =
      total > 0
          ? QStringLiteral("%1 / %2 行").arg(japanese.toString(done), japanese.toString(total))
          : QStringLiteral("%1 行").arg(japanese.toString(done));
  return label + u'\n' + lines;
}

} // namespace platform
