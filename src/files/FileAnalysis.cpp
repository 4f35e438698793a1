#include "files/FileAnalysis.h"

#include "files/LineConverter.h"
#include "platform/TextFileReader.h"
#include "platform/TextFileWriter.h"

#include <QElapsedTimer>
#include <QFile>

#include <array>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace files {

namespace {

// Pending events run at least this often while the file is counted.
constexpr qint64 EventIntervalMs = 10;

struct ErrorDescription {
  int errorNumber;
  QStringView text;
};
// The failures a user meets with files; others fall back to the system's text.
const std::array<ErrorDescription, 17> ErrorDescriptions{{
    {EACCES, u"アクセスが拒否されました"},
    {EPERM, u"操作が許可されていません"},
    {ENOENT, u"ファイルまたはフォルダーが見つかりません"},
    {ENOTDIR, u"パスの途中にフォルダーでないものがあります"},
    {EISDIR, u"ファイルではなくフォルダーです"},
    {ENOSPC, u"ディスクの空き領域が足りません"},
    {EDQUOT, u"ディスク使用量の上限を超えました"},
    {EFBIG, u"ファイルが大きすぎます"},
    {EROFS, u"読み取り専用のファイルシステムです"},
    {EIO, u"入出力エラーが発生しました"},
    {ENAMETOOLONG, u"ファイル名が長すぎます"},
    {ELOOP, u"シンボリックリンクの階層が深すぎます"},
    {EMFILE, u"開いているファイルが多すぎます"},
    {ENFILE, u"開いているファイルが多すぎます"},
    {EBUSY, u"ファイルが使用中です"},
    {ETXTBSY, u"ファイルが使用中です"},
    {ENOMEM, u"メモリが足りません"},
}};

QString describeError(int errorNumber) {
  for (const ErrorDescription &description : ErrorDescriptions)
    if (description.errorNumber == errorNumber)
      return description.text.toString();
  return QString::fromLocal8Bit(std::strerror(errorNumber));
}

AnalysisError systemError(int errorNumber) {
  return {AnalysisError::Kind::System, errorNumber};
}

// Only a regular file can be read to its end and swapped for its rows; a pipe
// or a device would block or never end.
AnalysisError checkRegularFile(const QString &path) {
  struct stat status;
  if (::stat(QFile::encodeName(path).constData(), &status) != 0)
    return systemError(errno);
  if (S_ISDIR(status.st_mode))
    return systemError(EISDIR);
  if (!S_ISREG(status.st_mode))
    return {AnalysisError::Kind::NotRegularFile};
  return {};
}

} // namespace

AnalysisError CountLines(const QString &path, const std::function<void()> &processEvents,
                         qint64 *lineCount) {
  if (AnalysisError error = checkRegularFile(path))
    return error;
  platform::TextFileReader reader;
  if (const int error = reader.open(path))
    return systemError(error);

  LineConverter converter;
  QByteArray line;
  qint64 lines = 0;
  QElapsedTimer sinceEvents;
  processEvents();
  sinceEvents.start();
  while (reader.readLineBytes(line)) {
    if (!converter.isText(line))
      return {AnalysisError::Kind::NotText};
    ++lines;
    if (sinceEvents.elapsed() >= EventIntervalMs) {
      processEvents();
      sinceEvents.restart();
    }
  }
  if (reader.error() != 0)
    return systemError(reader.error());
  if (lineCount)
    *lineCount = lines;
  return {};
}

AnalysisError ReplaceWithRows(const QString &path) {
  if (AnalysisError error = checkRegularFile(path))
    return error;
  platform::TextFileReader reader;
  if (const int error = reader.open(path))
    return systemError(error);
  platform::TextFileWriter writer;
  if (const int error = writer.open(path, platform::TextFileWriter::Mode::Replace))
    return systemError(error);

  LineConverter converter;
  int error = writer.writeLineBytes(converter.header());
  QByteArray line;
  while (error == 0 && reader.readLineBytes(line)) {
    const std::optional<QByteArrayView> row = converter.convert(line);
    if (!row) {
      writer.discard();
      return {AnalysisError::Kind::NotText};
    }
    error = writer.writeLineBytes(*row);
  }
  if (error == 0)
    error = reader.error();
  reader.close();
  if (error == 0)
    error = writer.commit();
  else
    writer.discard();
  if (error != 0)
    return systemError(error);
  return {};
}

QString AnalysisErrorMessage(const QString &path, const AnalysisError &error) {
  QString reason;
  switch (error.kind) {
  case AnalysisError::Kind::None:
    break;
  case AnalysisError::Kind::System:
    reason = describeError(error.errorNumber) + QStringLiteral(" (%1)").arg(error.errorNumber);
    break;
  case AnalysisError::Kind::NotText:
    reason = QStringLiteral(
        "Shift_JIS のテキストとして読めない内容 (NUL 文字や不正なバイト) があります");
    break;
  case AnalysisError::Kind::NotRegularFile:
    reason = QStringLiteral("通常のファイルではありません");
    break;
  }
  return path + QStringLiteral("\r\nを解析できませんでした。\r\n") + reason;
}

} // namespace files
