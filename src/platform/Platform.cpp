/*
 * Hands the stored dialog options to the subclass's runFileDialog with each file dialog, and
 * builds the title and version texts from the application's constants.
 */
#include "platform/Platform.h"

#include "ApplicationInfo.h"

namespace platform {

std::optional<QString> Platform::chooseFile(FileDialogMode mode, const QString &filter,
                                            const QString &initialName) {
  return runFileDialog(mode, filter, initialName, dialogOptions_);
}

QString Platform::applicationTitle() {
  return QString::fromUtf8(ApplicationTitle);
}

QString Platform::versionText() {
  return QStringLiteral("%1.%2.%3").arg(VersionMajor).arg(VersionMinor).arg(VersionRevision);
}

} // namespace platform
