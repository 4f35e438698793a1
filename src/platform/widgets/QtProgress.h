#pragma once

#include "platform/Progress.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QProgressDialog>
#include <QString>

class QProgressBar;
class QWidget;

namespace platform {

// A progress dialog with a Cancel button beside the owner window, which it
// leaves free: the user goes on working in the window meanwhile. It stays
// hidden for the first `showAfterMs`, so a short command never flashes a
// window. Every update lets events run, for the window and for Cancel.
class QtProgress : public Progress {
public:
  static constexpr qint64 ShowAfterMs = 500;

  QtProgress(QWidget *owner, const QString &label, qint64 showAfterMs = ShowAfterMs);
  ~QtProgress() override;

  void setValue(qint64 done, qint64 total) override;
  bool wasCancelled() const override;

  QProgressDialog *dialog() const { return dialog_; }
  // "<label>" LF "1,234 / 5,678 行", or "1,234 行" while the total is unknown.
  static QString labelText(const QString &label, qint64 done, qint64 total);

private:
  // Beside or below the owner window, on its screen, leaving it free.
  void placeBesideOwner();

  QString label_;
  // Owned here, but a child of the owner window, which may go first.
  QPointer<QProgressDialog> dialog_;
  QProgressBar *bar_ = nullptr;
  QElapsedTimer sinceStart_;
  qint64 showAfterMs_;
};

} // namespace platform
