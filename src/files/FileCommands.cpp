#include "files/FileCommands.h"

#include "files/FileAnalysis.h"
#include "files/ResultFormat.h"
#include "files/RewriteRecovery.h"
#include "platform/Platform.h"
#include "textfiles/Cp932Encoding.h"
#include "textfiles/TextFileWriter.h"

#include <QScopeGuard>

#include <array>
#include <cerrno>
#include <utility>
#include <vector>

namespace files {

namespace {

using platform::MessageAnswer;
using platform::MessageButtons;
using platform::MessageIcon;
using textfiles::TextFileWriter;

constexpr QStringView ConfirmOverwrite =
    u"解析結果は元のファイルに上書きされます。結果出力してよろしいですか？";
constexpr QStringView CountingLabel = u"ファイルを読み込んでいます…";
constexpr QStringView AnalysingLabel = u"解析しています…";

// Shows the lines done and stops the work once the user pressed Cancel or
// the session asked the program to end.
ProgressHandler reportTo(platform::Platform &platform, platform::Progress &progress, qint64 total,
                         const bool &cancelRequested) {
  return [&platform, &progress, total, &cancelRequested](qint64 linesDone) {
    progress.setValue(linesDone, total);
    return !progress.wasCancelled() && !cancelRequested && !platform.terminationRequested();
  };
}

// The numbers save-as and append show for the writer's refusals: another
// writer holds the file, as a lock that would have to wait says; the file
// changed while it was written, as for a busy file.
constexpr std::array<std::pair<int, int>, 4> RefusalNumbers{{
    {TextFileWriter::TargetLocked, EWOULDBLOCK},
    {TextFileWriter::TargetChanged, EBUSY},
    {TextFileWriter::TargetAppended, EBUSY},
    {TextFileWriter::TargetReplaced, ESTALE},
}};

int errorNumberOf(int writerError, const AnalysisError &failure) {
  for (const auto &[refusal, number] : RefusalNumbers)
    if (refusal == writerError)
      return number;
  if (writerError != TextFileWriter::NoStateFolder)
    return writerError;
  // The state folder's own failure, else what keeps it from being used.
  return failure.kind == AnalysisError::Kind::StateFolderFailed ? failure.errorNumber
         : failure.kind == AnalysisError::Kind::NoStateFolder   ? ENOENT
                                                                : EACCES;
}

// Writes the lines and closes the file; 0 or the errno of the first failure.
// A line that code page 932 cannot hold fails with EILSEQ before the file is
// touched. `*note` tells where the old text was kept, if a failed rewrite
// could not put it back, or what was wrong with the state folder or the
// temporary folder.
int writeLines(const QString &path, TextFileWriter::Mode mode, std::initializer_list<QString> lines,
               QString *note = nullptr) {
  std::vector<QByteArray> encoded;
  for (const QString &line : lines) {
    std::optional<QByteArray> bytes = textfiles::EncodeCp932(line);
    if (!bytes)
      return EILSEQ;
    encoded.push_back(std::move(*bytes));
  }
  TextFileWriter writer;
  int error = writer.open(path, mode);
  for (const QByteArray &line : encoded)
    if (error == 0)
      error = writer.writeLineBytes(line);
  if (error == 0)
    error = writer.commit();
  else
    writer.discard();
  const AnalysisError failure = WriterFailure(writer, error);
  // A folder of the program's at fault is named, with what to do.
  if (note &&
      (error == TextFileWriter::NoStateFolder || error == TextFileWriter::TemporaryFolderUnusable))
    *note = AnalysisErrorSentences(failure);
  else if (note && !failure.keptOriginal.isEmpty())
    *note = KeptOriginalNote(failure.keptOriginal);
  if (error == TextFileWriter::TemporaryFolderUnusable)
    return writer.temporaryFolderError();
  return errorNumberOf(error, failure);
}

} // namespace

FileCommands::FileCommands(platform::Platform &platform, const model::BandState &state)
    : platform_(platform), state_(state) {}

void FileCommands::SaveResultAs() {
  if (busy_)
    return;
  const std::optional<QString> chosen = chooseSaveFile();
  if (!chosen)
    return;
  currentFilePath_ = *chosen;

  restoreInterruptedRewrites();
  // Replace mode: a failed save leaves any earlier file as it was.
  QString note;
  const int error = writeLines(currentFilePath_, TextFileWriter::Mode::Replace,
                               {ResultHeader.toString(), ResultRow(state_)}, &note);
  if (error != 0) {
    QString message = QStringLiteral("File_Save Error-") + QString::number(error);
    if (!note.isEmpty())
      message += QStringLiteral("\r\n") + note;
    platform_.showMessage(message);
    return;
  }
  showStatus();
}

void FileCommands::AppendResult() {
  if (busy_)
    return;
  if (currentFilePath_.isEmpty()) {
    const std::optional<QString> chosen = chooseSaveFile();
    if (!chosen)
      return;
    currentFilePath_ = *chosen;
  }

  restoreInterruptedRewrites();
  // No header, even into a new file.
  const int error = writeLines(currentFilePath_, TextFileWriter::Mode::Append, {ResultRow(state_)});
  if (error != 0) {
    platform_.showMessage(QStringLiteral("File_SaveAdd Error-") + QString::number(error));
    return;
  }
  showStatus();
  platform_.showMessage(currentFilePath_ + QStringLiteral("\r\nに追加保存しました。"));
}

void FileCommands::AnalyseFile() {
  if (busy_)
    return;
  // The open dialog keeps whatever options the last save dialog set.
  const std::optional<QString> chosen = platform_.chooseFile(
      platform::FileDialogMode::Open, OpenDialogFilter.toString(), currentFilePath_);
  if (!chosen || chosen->isEmpty())
    return;
  AnalyseFile(*chosen);
}

void FileCommands::AnalyseFile(const QString &path) {
  if (busy_ || path.isEmpty())
    return;
  // The count lets other events run; no file command may start until the end.
  busy_ = true;
  cancelRequested_ = false;
  const auto notBusy = qScopeGuard([this] { busy_ = cancelRequested_ = false; });
  restoreInterruptedRewrites();

  qint64 lineCount = 0;
  // The file the name led to when counted, held open until the end.
  textfiles::HeldFile counted;
  // How its lines are read, decided by the count for the rewrite.
  LineEncoding encoding = LineEncoding::Cp932;
  AnalysisError error;
  {
    const std::unique_ptr<platform::Progress> counting =
        platform_.startProgress(owner_, CountingLabel.toString());
    error = CountLines(
        path, [this] { platform_.processEvents(); }, &lineCount,
        reportTo(platform_, *counting, 0, cancelRequested_), &counted, &encoding);
  }
  // A file refused here is not text: append must not go on to write into it.
  // The user's own cancel leaves the file chosen, as at the question.
  if (error.kind == AnalysisError::Kind::Cancelled)
    currentFilePath_ = path;
  if (error) {
    showAnalysisError(path, error);
    return;
  }
  // The last events of the count may have closed the window.
  if (cancelRequested_)
    return;
  currentFilePath_ = path;
  if (platform_.messageBox(ConfirmOverwrite.toString(), std::nullopt, MessageButtons::OkCancel,
                           MessageIcon::Question) != MessageAnswer::Ok)
    return;
  // The window may have closed, or the session ended, while the user was asked.
  if (cancelRequested_ || platform_.terminationRequested())
    return;
  {
    const std::unique_ptr<platform::Progress> analysing =
        platform_.startProgress(owner_, AnalysingLabel.toString());
    error = ReplaceWithRows(path, reportTo(platform_, *analysing, lineCount, cancelRequested_),
                            &counted, encoding);
  }
  if (error) {
    showAnalysisError(path, error);
    return;
  }
  platform_.shellOpen(owner_, path);
}

std::optional<QString> FileCommands::chooseSaveFile() {
  platform_.setFileDialogOptions({.askBeforeOverwrite = true, .requireExistingFolder = true});
  std::optional<QString> chosen = platform_.chooseFile(
      platform::FileDialogMode::Save, SaveDialogFilter.toString(), currentFilePath_);
  if (!chosen || chosen->isEmpty())
    return std::nullopt;
  return chosen;
}

void FileCommands::showStatus() {
  if (showStatus_)
    showStatus_(currentFilePath_);
}

// A journal left by a rewrite ended midway, by this program or another one
// since the window opened, is written back before any file is written or
// counted: else the next start would put the old text over this command's
// result.
void FileCommands::restoreInterruptedRewrites() {
  if (const QString restored = RecoverInterruptedRewrites(); !restored.isEmpty())
    platform_.showMessage(restored);
}

void FileCommands::showAnalysisError(const QString &path, const AnalysisError &error) {
  // The user's own cancel needs no message.
  if (error.kind != AnalysisError::Kind::Cancelled)
    platform_.showMessage(AnalysisErrorMessage(path, error));
}

} // namespace files
