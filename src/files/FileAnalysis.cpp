#include "files/FileAnalysis.h"

#include "files/LineConverter.h"
#include "textfiles/ErrorText.h"
#include "textfiles/FileKind.h"
#include "textfiles/FileName.h"
#include "textfiles/TemporaryFiles.h"
#include "textfiles/TextFileReader.h"
#include "textfiles/TextFileWriter.h"

#include <QElapsedTimer>

#include <array>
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

struct WriterRefusal {
  int errorNumber;
  AnalysisError::Kind kind;
};

// The writer's refusals that are no system error.
constexpr std::array<WriterRefusal, 3> WriterRefusals{{
    {textfiles::TextFileWriter::TargetReplaced, AnalysisError::Kind::Replaced},
    {textfiles::TextFileWriter::TargetLocked, AnalysisError::Kind::Locked},
    {textfiles::TextFileWriter::TargetChanged, AnalysisError::Kind::Changed},
}};

LineConverter::Input inputOf(const textfiles::TextFileReader &reader, LineEncoding lines) {
  return reader.isUtf8() || lines == LineEncoding::Utf8 ? LineConverter::Input::Utf8
                                                        : LineConverter::Input::Cp932;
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
  const textfiles::FileKindResult file = textfiles::KindOfFile(path);
  if (file.errorNumber != 0)
    return systemError(file.errorNumber);
  switch (file.kind) {
  case textfiles::FileKind::Regular:
    return {};
  case textfiles::FileKind::Folder:
    return systemError(EISDIR);
  case textfiles::FileKind::Other:
    break;
  }
  return {AnalysisError::Kind::NotRegularFile};
}

// Converts the lines of `reader` into rows for `writer`, to the end of the
// file. Until stopped it reports progress as the lines go, and once all
// lines are done.
class RowWriter {
public:
  RowWriter(textfiles::TextFileReader &reader, textfiles::TextFileWriter &writer,
            const ProgressHandler &progress, RowEncoding encoding, LineEncoding lines)
      : reader_(reader), writer_(writer), progress_(progress),
        converter_(encoding == RowEncoding::Utf8 ? LineConverter::Input::Utf8
                                                 : inputOf(reader, lines),
                   encoding == RowEncoding::Utf8 ? LineConverter::Output::Utf8
                                                 : LineConverter::Output::Cp932) {}

  // The header, and the report before the first line.
  void start() {
    error_ = writer_.writeLineBytes(converter_.header());
    report();
  }
  void convertToEnd() {
    QByteArrayView piece;
    bool plain = false;
    bool endsLine = true;
    while (!failed() && reader_.readLinePiece(piece, plain, endsLine)) {
      const std::optional<QByteArrayView> row = converter_.convert(piece, endsLine);
      if (!row) {
        stopped_ = refusedLine(converter_);
        break;
      }
      // A long line's row goes out in pieces too; its last piece ends the row.
      error_ = endsLine ? writer_.writeLineBytes(*row) : writer_.writeBytes(*row);
      lines_ += endsLine ? 1 : 0;
      if (progress_ && pacer_.due(piece))
        report();
    }
    if (!failed())
      error_ = reader_.error();
    if (error_ == EINTR) {
      // A read or write cut short by a stop signal: the cancel it asked for.
      error_ = 0;
      report();
      if (!stopped_)
        error_ = EINTR;
    }
    if (!failed() && lines_ > linesReported_)
      report();
  }
  bool failed() const { return error_ != 0 || stopped_; }
  // A write or read error, else why the rows stopped.
  AnalysisError result() const { return error_ != 0 ? WriterError(error_) : stopped_; }

private:
  void report() {
    linesReported_ = lines_;
    if (progress_ && !progress_(lines_))
      stopped_ = {AnalysisError::Kind::Cancelled};
  }

  textfiles::TextFileReader &reader_;
  textfiles::TextFileWriter &writer_;
  const ProgressHandler &progress_;
  LineConverter converter_;
  // A report is due EventIntervalMs after the previous one began.
  Pacer pacer_;
  qint64 lines_ = 0;
  qint64 linesReported_ = 0;
  int error_ = 0;
  AnalysisError stopped_;
};

// Counts the lines of an open regular file and decides how they are read.
// A file without the mark is checked as CP932 and as UTF-8 at once, each
// until it fails, so it is read only once.
AnalysisError countOpenFile(textfiles::TextFileReader &reader,
                            const std::function<void()> &processEvents, qint64 &lines,
                            const ProgressHandler &progress, LineEncoding &encoding) {
  LineConverter cp932(reader.isUtf8() ? LineConverter::Input::Utf8 : LineConverter::Input::Cp932);
  LineConverter utf8(LineConverter::Input::Utf8);
  bool cp932Text = true;
  // A file with the mark is UTF-8 whatever its bytes.
  bool utf8Text = !reader.isUtf8();
  QByteArrayView piece;
  bool plain = false;
  bool endsLine = true;
  bool inLine = false;
  lines = 0;
  // Started first: a long first turn of events makes the next one due at once.
  Pacer pacer;
  if (processEvents)
    processEvents();
  if (progress && !progress(0))
    return {AnalysisError::Kind::Cancelled};
  while (reader.readLinePiece(piece, plain, endsLine)) {
    // A whole plain line is text; anything else is checked as it comes.
    if (!(plain && endsLine && !inLine)) {
      cp932Text = cp932Text && cp932.isText(piece, endsLine);
      utf8Text = utf8Text && utf8.isText(piece, endsLine);
      if (!cp932Text && !utf8Text)
        // The reason of the mark's encoding, or of UTF-8 text that CP932
        // cannot write; else bytes that are not CP932 text.
        return refusedLine(utf8.refusal() == LineConverter::Refusal::NotWritable ? utf8 : cp932);
    }
    inLine = !endsLine;
    lines += endsLine ? 1 : 0;
    if (pacer.due(piece)) {
      if (processEvents)
        processEvents();
      if (progress && !progress(lines))
        return {AnalysisError::Kind::Cancelled};
    }
  }
  if (reader.error() != 0)
    return systemError(reader.error());
  encoding = reader.isUtf8() || !cp932Text ? LineEncoding::Utf8 : LineEncoding::Cp932;
  return {};
}

} // namespace

AnalysisError CountLines(const QString &path, const std::function<void()> &processEvents,
                         qint64 *lineCount, const ProgressHandler &progress,
                         textfiles::HeldFile *counted, LineEncoding *encoding) {
  if (AnalysisError error = checkRegularFile(path))
    return error;
  textfiles::TextFileReader reader;
  if (const int error = reader.open(path))
    return systemError(error);

  if (!reader.isRegularFile())
    return {AnalysisError::Kind::NotRegularFile};
  // The lock is taken before the count, so that no other command can
  // rewrite the file between the count and the rewrite.
  textfiles::HeldFile held;
  if (counted) {
    held = reader.hold();
    if (const int error = held.lockForWriting(path))
      return error == EWOULDBLOCK ? AnalysisError{AnalysisError::Kind::Locked} : systemError(error);
  }

  qint64 lines = 0;
  LineEncoding decided = LineEncoding::Cp932;
  if (AnalysisError error = countOpenFile(reader, processEvents, lines, progress, decided))
    return error;
  if (lineCount)
    *lineCount = lines;
  if (counted)
    *counted = std::move(held);
  if (encoding)
    *encoding = decided;
  return {};
}

namespace {

AnalysisError rewrite(const QString &path, const ProgressHandler &progress,
                      const textfiles::HeldFile *counted, LineEncoding encoding,
                      textfiles::TextFileWriter &writer) {
  using textfiles::TextFileWriter;
  if (counted)
    writer.expectFile(*counted);
  if (const int error = writer.open(path, TextFileWriter::Mode::Replace))
    return WriterError(error, writer.temporaryFolderError());
  textfiles::TextFileReader reader;
  if (const int error = reader.open(path))
    return systemError(error);
  if (!reader.isRegularFile())
    return {AnalysisError::Kind::NotRegularFile};
  if (reader.identity() != writer.originalIdentity())
    return {AnalysisError::Kind::Replaced};

  RowWriter rows(reader, writer, progress, RowEncoding::Cp932, encoding);
  rows.start();
  rows.convertToEnd();
  if (rows.failed())
    return rows.result();
  reader.close();
  if (const int error = writer.commit())
    return WriterError(error);
  return {};
}

} // namespace

AnalysisError ReplaceWithRows(const QString &path, const ProgressHandler &progress,
                              const textfiles::HeldFile *counted,
                              std::optional<LineEncoding> encoding) {
  if (AnalysisError error = checkRegularFile(path))
    return error;
  if (!encoding) {
    encoding = LineEncoding::Cp932;
    if (AnalysisError error = CountLines(path, {}, nullptr, {}, nullptr, &*encoding))
      return error;
  }
  textfiles::TextFileWriter writer; // dropped unfinished, it leaves the file as it was
  AnalysisError error = rewrite(path, progress, counted, *encoding, writer);
  if (error)
    error.keptOriginal = writer.keptOriginal();
  return error;
}

AnalysisError WriterError(int errorNumber, int temporaryFolderError) {
  if (errorNumber == textfiles::TextFileWriter::TemporaryFolderUnusable)
    return {AnalysisError::Kind::TemporaryFolder, temporaryFolderError};
  for (const WriterRefusal &refusal : WriterRefusals)
    if (refusal.errorNumber == errorNumber)
      return {refusal.kind};
  return systemError(errorNumber);
}

AnalysisError WriteRows(textfiles::TextFileReader &reader, textfiles::TextFileWriter &writer,
                        const ProgressHandler &progress, RowEncoding encoding, LineEncoding lines) {
  RowWriter rows(reader, writer, progress, encoding, lines);
  rows.start();
  rows.convertToEnd();
  return rows.result();
}

namespace {

struct ReasonText {
  AnalysisError::Kind kind;
  const char16_t *japanese;
  const char16_t *english;
};

// The reasons that are the program's own; a system error is told by its number.
constexpr std::array<ReasonText, 8> ReasonTexts{{
    {AnalysisError::Kind::NotText,
     u"Shift_JIS のテキストとして読み込めないデータ (NUL 文字や不正なバイト) が含まれています",
     u"it holds bytes that are not Shift_JIS text (NUL or invalid bytes)"},
    {AnalysisError::Kind::NotUtf8Text,
     u"UTF-8 のテキストとして読み込めないデータ (NUL 文字や不正なバイト) が含まれています",
     u"it holds bytes that are not UTF-8 text (NUL or invalid bytes)"},
    {AnalysisError::Kind::NotWritable, u"Shift_JIS で保存できない文字が含まれています",
     u"it holds characters that Shift_JIS cannot write"},
    {AnalysisError::Kind::NotRegularFile, u"通常のファイルではありません",
     u"it is not a regular file"},
    {AnalysisError::Kind::Replaced, u"読み込んだ後で別のファイルまたはリンクに置き換えられました",
     u"it was replaced by another file or a link after it was read"},
    {AnalysisError::Kind::Locked,
     u"別のプログラムがこのファイルに書き込んでいます。書き込みが終わってから、もう一度実行して下さ"
     u"い",
     u"another program is writing to it; try again once it is done"},
    {AnalysisError::Kind::Changed,
     u"解析結果は書き込んでいません。解析中に別のプログラムがファイルを変更しました。"
     u"内容を確認してから、もう一度解析して下さい",
     u"it changed during the analysis, so nothing was written"},
    {AnalysisError::Kind::Cancelled, u"", u"stopped"},
}};

struct ErrorAdvice {
  int errorNumber;
  const char16_t *japanese;
};

// What the user can do next after a system error, where there is something.
constexpr std::array<ErrorAdvice, 10> ErrorAdvices{{
    {EACCES, u"ファイルのアクセス権を確認して下さい。"},
    {EPERM, u"ファイルのアクセス権を確認して下さい。"},
    {ENOENT, u"ファイル名を確認して下さい。"},
    {ENOTDIR, u"ファイル名を確認して下さい。"},
    {EISDIR, u"ファイル名を確認して下さい。"},
    {ENOSPC, u"ディスクの空き領域を増やしてから、もう一度実行して下さい。"},
    {EDQUOT, u"不要なファイルを削除してから、もう一度実行して下さい。"},
    {EROFS, u"書き込める場所にファイルをコピーしてから解析して下さい。"},
    {EBUSY, u"ファイルを使っているプログラムを終了してから、もう一度実行して下さい。"},
    {ETXTBSY, u"ファイルを使っているプログラムを終了してから、もう一度実行して下さい。"},
}};

// The folder at fault, named by the variable that chose it.
QString temporaryFolderName() {
  return textfiles::ShownFileName(textfiles::DecodeFileName(textfiles::TemporaryFolder()));
}

QString temporaryFolderSentence() {
  return QStringLiteral("一時フォルダー %1 を使えません。").arg(temporaryFolderName());
}

constexpr QStringView TemporaryFolderAdvice =
    u"環境変数 TMPDIR に、書き込めるフォルダーを指定して下さい。";

} // namespace

QString AnalysisErrorReason(const AnalysisError &error, ReasonLanguage language) {
  const bool japanese = language == ReasonLanguage::Japanese;
  if (error.kind == AnalysisError::Kind::TemporaryFolder)
    return japanese
               ? QStringLiteral("一時フォルダー %1 を使えません (%2、エラー番号 %3)")
                     .arg(temporaryFolderName(), textfiles::DescribeError(error.errorNumber))
                     .arg(error.errorNumber)
               : QStringLiteral("the temporary folder %1 cannot be used (%2); set TMPDIR to "
                                "a folder you may write to")
                     .arg(temporaryFolderName(), textfiles::SystemErrorText(error.errorNumber));
  if (error.kind == AnalysisError::Kind::System)
    return japanese ? textfiles::DescribeError(error.errorNumber) +
                          QStringLiteral(" (%1)").arg(error.errorNumber)
                    : textfiles::SystemErrorText(error.errorNumber);
  for (const ReasonText &text : ReasonTexts)
    if (text.kind == error.kind)
      return QString::fromUtf16(japanese ? text.japanese : text.english);
  return {};
}

QString AnalysisErrorSentences(const AnalysisError &error) {
  if (error.kind == AnalysisError::Kind::TemporaryFolder)
    return temporaryFolderSentence() + textfiles::DescribeError(error.errorNumber) +
           QStringLiteral(" (エラー番号 %1)。").arg(error.errorNumber) +
           TemporaryFolderAdvice.toString();
  if (error.kind != AnalysisError::Kind::System) {
    const QString reason = AnalysisErrorReason(error);
    return reason.isEmpty() ? reason : reason + u'。';
  }
  const int number = error.errorNumber;
  const QString described = textfiles::DescribeError(number);
  if (described == textfiles::SystemErrorText(number))
    return QStringLiteral("システムエラーが発生しました (エラー番号 %1)。").arg(number);
  // «reason (エラー番号 N)。what to do next。», as every message says it.
  QString sentences = described + QStringLiteral(" (エラー番号 %1)。").arg(number);
  for (const ErrorAdvice &advice : ErrorAdvices)
    if (advice.errorNumber == number)
      sentences += QString::fromUtf16(advice.japanese);
  return sentences;
}

QString AnalysisErrorMessage(const QString &path, const AnalysisError &error) {
  QString message =
      path + QStringLiteral("\r\nを解析できませんでした。\r\n") + AnalysisErrorSentences(error);
  if (!error.keptOriginal.isEmpty())
    message += QStringLiteral("\r\n") + KeptOriginalNote(error.keptOriginal);
  return message;
}

QString KeptOriginalNote(const QString &keptOriginal) {
  return QStringLiteral("元の内容は %1 に残してあります。").arg(keptOriginal);
}

} // namespace files
