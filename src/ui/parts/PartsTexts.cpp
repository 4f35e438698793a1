/*
 * Words the messages about a list that was read, a search and a failed write, and runs the saving
 * of a ticked copy. SaveCheckedCopy() gets its target from ChooseOutput(), writes, and hands back
 * a sentence only on success. Failures are told in message boxes on the way, so an empty string
 * means there is nothing more to show.
 */
#include "ui/parts/PartsOutput.h"

#include "platform/Platform.h"
#include "textfiles/ErrorText.h"
#include "textfiles/FileIdentity.h"
#include "ui/parts/PartsTableModel.h"

#include <QDir>
#include <QFileInfo>

namespace ui::parts {

namespace {

// The path «-» stands for standard input and has no file name, so it is put into words.
QString FileName(const QString &path) {
  return path == u"-" ? QStringLiteral("標準入力") : QFileInfo(path).fileName();
}

} // namespace

QString SourceText(const partslist::PartsList &list, int rows) {
  // A list that failed to load has no counts worth showing; its reason takes the place of the
  // whole line.
  if (!list.ok())
    return ProblemMessage(list);
  QString text = QStringLiteral("%1: %2、%3。抵抗 %4 行")
                     .arg(FileName(list.file), partslist::NameOf(list.format).japanese.toString(),
                          partslist::EncodingText(list.encoding, partslist::Language::Japanese))
                     .arg(rows);
  text += QStringLiteral("、除外 %1 行。").arg(list.skippedCount);
  if (list.hasUnread())
    text += QStringLiteral("抵抗値を読めない行があります (備考を参照して下さい)。");
  return text;
}

QString ProblemMessage(const partslist::PartsList &list) {
  // A name of ours joins the sentence; a file's name is set apart. The
  // reason comes in the file commands' shape, «reason (エラー番号 N)。next step。».
  const QString name =
      list.file == u"-" ? FileName(list.file) : FileName(list.file) + QStringLiteral(" ");
  return name + QStringLiteral("を読み込めませんでした。") +
         partslist::ProblemText(list, partslist::Language::Japanese);
}

QString FoundText(const SearchValues &search, const std::vector<int> &rows,
                  const PartsTableModel &model) {
  QStringList refs;
  for (int row : rows)
    refs << model.resistor(row).refs.compactText();
  // Rows without designators give an empty text, which would leave stray commas in the list. They
  // still count in the number of rows: three rows, one of them unnamed, read «3 行» with two
  // entries in the brackets.
  refs.removeAll(QString());
  return QStringLiteral("%1: %2 行%3。")
      .arg(search.reading)
      .arg(rows.size())
      .arg(refs.isEmpty() ? QString()
                          : QStringLiteral(" (%1)").arg(refs.join(QStringLiteral(", "))));
}

std::optional<QString> ChooseOutput(platform::Platform &platform, const QString &listPath,
                                    const QString &filter, const QString &suggested) {
  // Set before chooseFile(), as the options are handed to the platform separately from the call
  // that opens the dialog.
  platform.setFileDialogOptions({.askBeforeOverwrite = true, .requireExistingFolder = true});
  const QFileInfo list(listPath);
  const std::optional<QString> chosen =
      platform.chooseFile(platform::FileDialogMode::Save, filter,
                          list.dir().filePath(list.completeBaseName() + suggested));
  if (!chosen || chosen->isEmpty())
    return std::nullopt;
  if (textfiles::IsSameFile(*chosen, listPath)) {
    platform.showMessage(
        QStringLiteral("読み込んだ部品表には書き込みません。別のファイル名を指定して下さい。"));
    // To the caller this looks like a cancelled dialog; the user has already been told why.
    return std::nullopt;
  }
  return chosen;
}

void ShowWriteFailure(platform::Platform &platform, const QString &path, int errorNumber) {
  const QString name = QFileInfo(path).fileName();
  // The writer's own refusals: another program has the file, or changed it.
  if (errorNumber < 0) {
    platform.showMessage(QStringLiteral("%1 に書き込めませんでした。別のプログラムがこのファイル"
                                        "を使っています。終わってから、もう一度保存して下さい。")
                             .arg(name));
    return;
  }
  platform.showMessage(QStringLiteral("%1 に書き込めませんでした。%2 (エラー番号 %3)。"
                                      "保存先を確認して下さい。")
                           .arg(name, textfiles::DescribeError(errorNumber))
                           .arg(errorNumber));
}

QString SaveCheckedCopy(platform::Platform &platform, const QString &listPath,
                        const std::vector<partslist::ResistorRow> &rows,
                        partslist::SaveEncoding encoding) {
  const std::optional<QString> chosen = ChooseOutput(
      platform, listPath, QStringLiteral("CSV ファイル (*.csv)|*.csv"), QStringLiteral("_済.csv"));
  if (!chosen)
    return {};
  const partslist::SaveResult saved = partslist::SaveCheckedList(*chosen, rows, encoding);
  // Tested before the general failure because it has its own remedy: the message names the text
  // that does not fit Shift_JIS and suggests UTF-8, where an error number would not help.
  if (!saved.unencodable.isEmpty()) {
    platform.showMessage(QStringLiteral("%1 に書き込めませんでした。「%2」は Shift_JIS (cp932) "
                                        "では書き込めません。UTF-8 で保存して下さい。")
                             .arg(QFileInfo(*chosen).fileName(), saved.unencodable));
    return {};
  }
  if (!saved.ok) {
    ShowWriteFailure(platform, *chosen, saved.errorNumber);
    return {};
  }
  return QStringLiteral("%1 に保存しました。").arg(QFileInfo(*chosen).fileName());
}

} // namespace ui::parts
