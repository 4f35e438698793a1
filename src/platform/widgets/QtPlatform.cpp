#include "platform/widgets/QtPlatform.h"

#include "platform/widgets/QtFileDialog.h"
#include "platform/widgets/QtMessageBox.h"
#include "platform/widgets/QtProgress.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPushButton>
#include <QSettings>
#include <QStringList>
#include <QUrl>

#include <array>

namespace platform {

namespace {

// Qt's file dialog keeps its history, last folder and layout as settings
// of the user, read as it opens and written as it closes, with no way to
// turn that off. The program remembers nothing between runs, so those
// settings are led to a folder that can never exist: nothing is read, and
// writing fails without a trace.
void keepNoSettings() {
  for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
    QSettings::setPath(format, QSettings::UserScope, QStringLiteral("/dev/null"));
}

struct PluginKeyPositions {
  QStringView plugin; // also the name's start before a "-" ("wayland-egl")
  KeyPositionSource source;
};
// The platform plugins whose key events carry the key's own code: XKB
// keycodes in nativeScanCode(), virtual keys in nativeVirtualKey().
constexpr std::array<PluginKeyPositions, 5> KeyPositionsOfPlugins{{
    {u"xcb", KeyPositionSource::XkbKeycode},
    {u"wayland", KeyPositionSource::XkbKeycode},
    {u"windows", KeyPositionSource::WindowsVirtualKey},
    {u"direct2d", KeyPositionSource::WindowsVirtualKey},
    {u"cocoa", KeyPositionSource::MacVirtualKey},
}};

// The only schemes handed to the desktop as addresses.
constexpr const char *AddressSchemes[] = {"http", "https", "mailto"};

// "*.*" is everything on Windows; elsewhere it would hide names without a dot.
QString qtPattern(const QString &pattern) {
#ifndef Q_OS_WIN
  if (pattern == QLatin1String("*.*"))
    return QStringLiteral("*");
#endif
  return pattern;
}

// "*.csv;*.txt" → "*.csv *.txt", the separator Qt expects.
QString qtPatterns(const QString &patterns) {
  QStringList result;
  const QStringList parts = patterns.split(u';', Qt::SkipEmptyParts);
  for (const QString &part : parts) {
    const QStringList words = part.split(u' ', Qt::SkipEmptyParts);
    for (const QString &word : words)
      result.append(qtPattern(word));
  }
  return result.isEmpty() ? QStringLiteral("*") : result.join(u' ');
}

// Qt reads the patterns from the parentheses at the end of a filter and,
// with the dialog hiding filter details, shows only what comes before them:
// the program's caption, exactly as it is worded.
QString nameFilter(const QString &name, const QString &patterns) {
  const QString used = QLatin1Char('(') + qtPatterns(patterns) + QLatin1Char(')');
  return name.isEmpty() ? QLatin1Char('(') + patterns + QStringLiteral(") ") + used
                        : name + QLatin1Char(' ') + used;
}

// A plain-text label breaks lines at LF only.
QString shownText(QString text) {
  text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  text.replace(u'\r', u'\n');
  return text;
}

} // namespace

MessageAnswer QtPlatform::messageBox(const QString &text, const std::optional<QString> &title,
                                     MessageButtons buttons, MessageIcon icon) {
  QtMessageBox box(parent_);
  box.setWindowTitle(title.value_or(applicationTitle()));
  // File names shown in messages must never be taken for markup.
  box.setTextFormat(Qt::PlainText);
  box.setText(shownText(text));
  box.setIcon(icon == MessageIcon::Question ? QMessageBox::Question : QMessageBox::NoIcon);
  QPushButton *ok = box.addButton(QMessageBox::Ok);
  QPushButton *cancel =
      buttons == MessageButtons::OkCancel ? box.addButton(QMessageBox::Cancel) : nullptr;
  box.setDefaultButton(ok);
  box.setEscapeButton(cancel ? cancel : ok);
  box.exec();
  return box.clickedButton() == ok ? MessageAnswer::Ok : MessageAnswer::Cancel;
}

std::optional<QString> QtPlatform::runFileDialog(FileDialogMode mode, const QString &filter,
                                                 const QString &initialName,
                                                 const FileDialogOptions &options) {
  const bool saving = mode == FileDialogMode::Save;
  keepNoSettings(); // before the dialog reads them
  QtFileDialog dialog(parent_, saving && options.requireExistingFolder);
  dialog.setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(saving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  dialog.setOption(QFileDialog::DontConfirmOverwrite, !options.askBeforeOverwrite);
  const QStringList filters = nameFilters(filter);
  if (!filters.isEmpty())
    dialog.setNameFilters(filters);
  if (!initialName.isEmpty())
    dialog.selectFile(initialName);

  if (dialog.exec() != QDialog::Accepted)
    return std::nullopt;
  const QStringList chosen = dialog.selectedFiles();
  if (chosen.isEmpty() || chosen.first().isEmpty())
    return std::nullopt;
  return chosen.first();
}

void QtPlatform::shellOpen(QWidget * /*owner*/, const QString &target) {
  QDesktopServices::openUrl(targetUrl(target));
}

void QtPlatform::processEvents() {
  QCoreApplication::processEvents();
}

std::unique_ptr<Progress> QtPlatform::startProgress(QWidget *owner, const QString &label) {
  return std::make_unique<QtProgress>(owner ? owner : parent_, label);
}

KeyPositionSource QtPlatform::keyPositionSource() const {
  return keyPositionSourceOf(QGuiApplication::platformName());
}

KeyPositionSource QtPlatform::keyPositionSourceOf(QStringView platformName) {
  const QStringView plugin = platformName.left(platformName.indexOf(u'-'));
  for (const PluginKeyPositions &entry : KeyPositionsOfPlugins)
    if (plugin == entry.plugin)
      return entry.source;
  return KeyPositionSource::None;
}

QStringList QtPlatform::nameFilters(const QString &filter) {
  QStringList result;
  if (filter.isEmpty())
    return result;
  const QStringList fields = filter.split(u'|');
  for (qsizetype i = 0; i < fields.size(); i += 2) {
    const QString patterns = i + 1 < fields.size() ? fields.at(i + 1).trimmed() : QString();
    result.append(nameFilter(fields.at(i).trimmed(), patterns));
  }
  return result;
}

QUrl QtPlatform::targetUrl(const QString &target) {
  const QUrl url(target, QUrl::StrictMode);
  if (url.isValid()) {
    for (const char *scheme : AddressSchemes) {
      if (url.scheme().compare(QLatin1String(scheme), Qt::CaseInsensitive) == 0)
        return url;
    }
  }
  return QUrl::fromLocalFile(QFileInfo(target).absoluteFilePath());
}

} // namespace platform
