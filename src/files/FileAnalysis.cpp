#include "files/FileAnalysis.h"

#include "files/LineConverter.h"
#include "platform/ErrorText.h"
#include "platform/FileKind.h"
#include "platform/TextFileReader.h"
#include "platform/TextFileWriter.h"

#include <QElapsedTimer>

#include <cerrno>

namespace files {

namespace {

// Pending events run, and progress is reported, at least this often.
constexpr qint64 EventIntervalMs = 10;
// The clock is read only once this many bytes of lines were counted: reading
// it for every line cost more than counting the line.
constexpr qsizetype BytesBetweenClockReads = 16 * 1024;

// Tells, line by line, when events and progress are due: the clock is read
// only every BytesBetweenClockReads bytes of lines, and a turn is due once
// EventIntervalMs have passed since the last.
class Pacer {
public:
  Pacer() { sinceTurn_.start(); }
  bool due(QByteArrayView line) {
    bytesSinceClockRead_ += line.size() + 1; // with its line end, so empty lines count too
    if (bytesSinceClockRead_ < BytesBetweenClockReads)
      return false;
    bytesSinceClockRead_ = 0;
    if (sinceTurn_.elapsed() < EventIntervalMs)
      return false;
    sinceTurn_.restart();
    return true;
  }

private:
  QElapsedTimer sinceTurn_;
  qsizetype bytesSinceClockRead_ = 0;
};

AnalysisError systemError(int errorNumber) {
  return {AnalysisError::Kind::System, errorNumber};
}

LineConverter::Input inputOf(const platform::TextFileReader &reader) {
  return reader.isUtf8() ? LineConverter::Input::Utf8 : LineConverter::Input::Cp932;
}

AnalysisError refusedLine(const LineConverter &converter) {
  if (converter.refusal() == LineConverter::Refusal::NotWritable)
    return {AnalysisError::Kind::NotWritable};
  return {converter.input() == LineConverter::Input::Utf8 ? AnalysisError::Kind::NotUtf8Text
                                                          : AnalysisError::Kind::NotText};
}

// Only a regular file can be read to its end and swapped for its rows; a pipe
// or a device would block or never end.
AnalysisError checkRegularFile(const QString &path) {
  const platform::FileKindResult file = platform::KindOfFile(path);
  if (file.errorNumber != 0)
    return systemError(file.errorNumber);
  switch (file.kind) {
  case platform::FileKind::Regular:
    return {};
  case platform::FileKind::Folder:
    return systemError(EISDIR);
  case platform::FileKind::Other:
    break;
  }
  return {AnalysisError::Kind::NotRegularFile};
}

} // namespace

AnalysisError CountLines(const QString &path, const std::function<void()> &processEvents,
                         qint64 *lineCount, const ProgressHandler &progress) {
  if (AnalysisError error = checkRegularFile(path))
    return error;
  platform::TextFileReader reader;
  if (const int error = reader.open(path))
    return systemError(error);

  if (!reader.isRegularFile())
    return {AnalysisError::Kind::NotRegularFile};

  LineConverter converter(inputOf(reader));
  QByteArrayView piece;
  bool plain = false;
  bool endsLine = true;
  bool inLine = false;
  qint64 lines = 0;
  // Started first: a long first turn of events makes the next one due at once.
  Pacer pacer;
  processEvents();
  if (progress && !progress(0))
    return {AnalysisError::Kind::Cancelled};
  while (reader.readLinePiece(piece, plain, endsLine)) {
    // A whole plain line is text; anything else is checked as it comes.
    const bool plainLine = plain && endsLine && !inLine;
    if (!plainLine && !converter.isText(piece, endsLine))
      return refusedLine(converter);
    inLine = !endsLine;
    lines += endsLine ? 1 : 0;
    if (pacer.due(piece)) {
      processEvents();
      if (progress && !progress(lines))
        return {AnalysisError::Kind::Cancelled};
    }
  }
  if (reader.error() != 0)
    return systemError(reader.error());
  if (lineCount)
    *lineCount = lines;
  return {};
}

AnalysisError ReplaceWithRows(const QString &path, const ProgressHandler &progress) {
  if (AnalysisError error = checkRegularFile(path))
    return error;
  platform::TextFileReader reader;
  if (const int error = reader.open(path))
    return systemError(error);
  if (!reader.isRegularFile())
    return {AnalysisError::Kind::NotRegularFile};
  platform::TextFileWriter writer;
  if (const int error = writer.open(path, platform::TextFileWriter::Mode::Replace))
    return systemError(error);

  AnalysisError error = WriteRows(reader, writer, progress);
  reader.close();
  if (error) {
    writer.discard(); // the original stays as it was
    return error;
  }
  if (const int written = writer.commit())
    return systemError(written);
  return {};
}

AnalysisError WriteRows(platform::TextFileReader &reader, platform::TextFileWriter &writer,
                        const ProgressHandler &progress, RowEncoding encoding) {
  const bool utf8 = encoding == RowEncoding::Utf8;
  LineConverter converter(utf8 ? LineConverter::Input::Utf8 : inputOf(reader),
                          utf8 ? LineConverter::Output::Utf8 : LineConverter::Output::Cp932);
  int error = writer.writeLineBytes(converter.header());
  QByteArrayView piece;
  bool plain = false;
  bool endsLine = true;
  qint64 lines = 0;
  // A report is due EventIntervalMs after the previous one began.
  Pacer pacer;
  if (progress && !progress(0))
    return {AnalysisError::Kind::Cancelled};
  while (error == 0 && reader.readLinePiece(piece, plain, endsLine)) {
    const std::optional<QByteArrayView> row = converter.convert(piece, endsLine);
    if (!row)
      return refusedLine(converter);
    // A long line's row goes out in pieces too; its last piece ends the row.
    error = endsLine ? writer.writeLineBytes(*row) : writer.writeBytes(*row);
    lines += endsLine ? 1 : 0;
    if (progress && pacer.due(piece) && !progress(lines))
      return {AnalysisError::Kind::Cancelled};
  }
  if (error == 0)
    error = reader.error();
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
    reason =
        platform::DescribeError(error.errorNumber) + QStringLiteral(" (%1)").arg(error.errorNumber);
    break;
  case AnalysisError::Kind::NotText:
    reason = QStringLiteral(
        "Shift_JIS のテキストとして読めない内容 (NUL 文字や不正なバイト) があります");
    break;
  case AnalysisError::Kind::NotUtf8Text:
    reason =
        QStringLiteral("UTF-8 のテキストとして読めない内容 (NUL 文字や不正なバイト) があります");
    break;
  case AnalysisError::Kind::NotWritable:
    reason = QStringLiteral("Shift_JIS で書けない文字があります");
    break;
  case AnalysisError::Kind::NotRegularFile:
    reason = QStringLiteral("通常のファイルではありません");
    break;
  case AnalysisError::Kind::Cancelled:
    break;
  }
  return path + QStringLiteral("\r\nを解析できませんでした。\r\n") + reason;
}

} // namespace files
