#include "platform/widgets/QtFileDialog.h"

#include "platform/widgets/QtMessageBox.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

namespace platform {

namespace {

// In the words of Qt's own refusals in this dialog.
QString MissingFolderText(const QString &folder) {
  return folder + QStringLiteral("\nフォルダーが見つかりません。\n"
                                 "正しいフォルダー名が入力されているかを確認して下さい。");
}

// The extension of a filter whose first pattern is "*.ext" ("csv" for
// "csvﾌｧｲﾙ (*.csv) (*.csv)" and for "Tables (*.csv *.txt)"), empty for "*"
// and other patterns.
QString ExtensionOf(const QString &nameFilter) {
  static const QRegularExpression firstPattern(QStringLiteral("\\(\\*\\.(\\w+)(?:\\s[^()]*)?\\)$"));
  return firstPattern.match(nameFilter).captured(1);
}

// The chosen filter with its patterns: with their details hidden, Qt 6.4
// gives the caption as the list shows it, "Values" for "Values (*.txt)".
QString ChosenFilter(const QFileDialog &dialog) {
  const QString shown = dialog.selectedNameFilter();
  const QStringList filters = dialog.nameFilters();
  const auto chosen = std::find_if(filters.begin(), filters.end(), [&](const QString &filter) {
    return filter == shown || filter.startsWith(shown + QStringLiteral(" ("));
  });
  return chosen == filters.end() ? shown : *chosen;
}

} // namespace

QtFileDialog::QtFileDialog(QWidget *parent, bool requireExistingFolder)
    : QFileDialog(parent), requireExistingFolder_(requireExistingFolder) {
  // A desktop's own dialog shows filter names its own way (GTK drops the
  // patterns), and it closes before a refusal could be shown over it.
  setOption(QFileDialog::DontUseNativeDialog);
  // The program's captions already name their patterns; Qt would add them again.
  setOption(QFileDialog::HideNameFilterDetails);
}

void QtFileDialog::accept() {
  // A name typed without an extension gets the chosen type's, as on every
  // desktop; Qt keeps a name that has one of its own, and asks before
  // overwriting under the name it completed.
  if (acceptMode() == QFileDialog::AcceptSave)
    setDefaultSuffix(ExtensionOf(ChosenFilter(*this)));
  const QString folder = missingFolder();
  if (folder.isEmpty()) {
    QFileDialog::accept();
    return;
  }
  // As Qt's own refusals: a warning over the dialog, titled like it.
  QtMessageBox box(QMessageBox::Warning, windowTitle(), QString(), QMessageBox::Ok, this);
  box.setTextFormat(Qt::PlainText); // a folder name is never markup
  box.setText(MissingFolderText(QDir::toNativeSeparators(folder)));
  box.exec();
}

QString QtFileDialog::missingFolder() const {
  if (!requireExistingFolder_ || acceptMode() != QFileDialog::AcceptSave)
    return {};
  const QStringList chosen = selectedFiles();
  if (chosen.isEmpty() || chosen.first().isEmpty())
    return {};
  const QFileInfo file(chosen.first());
  // A folder's name opens that folder in the dialog; Qt handles it.
  if (file.isDir() || file.absoluteDir().exists())
    return {};
  return file.absolutePath();
}

} // namespace platform
