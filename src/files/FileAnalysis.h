#pragma once

#include "textfiles/FileIdentity.h"
#include "textfiles/HeldFile.h"

#include <QString>

#include <functional>
#include <optional>

namespace textfiles {
class TextFileReader;
class TextFileWriter;
} // namespace textfiles

namespace files {

// Converting a whole file of values, one value in ohms per line, into a result
// table written back over the same file.

// Why a file could not be analysed.
struct AnalysisError {
  // NotText: bytes that are not CP932 text; NotUtf8Text: the same in a file
  // that begins with the UTF-8 byte-order mark; NotWritable: characters of
  // such a file that CP932 cannot hold; Cancelled: the user stopped it.
  // Replaced: the name leads to another file than the one counted.
  // Locked: another command rewrites or appends to the file; Changed:
  // another program changed it during the analysis; Appended: another
  // program appended to it during a rewrite in place, its lines kept after
  // the old text. TemporaryFolder: a rewrite in place could not make its work
  // file in the temporary folder (errorNumber says why). The state folder
  // (stateFolder) could not keep the old text of a rewrite in place:
  // NoStateFolder, there is no home to put it in; ForeignStateFolder, it is
  // no folder of the user's own; StateFolderFailed, it could not be written
  // (errorNumber).
  enum class Kind {
    None,
    System,
    NotText,
    NotUtf8Text,
    NotWritable,
    NotRegularFile,
    Replaced,
    Locked,
    Changed,
    Appended,
    TemporaryFolder,
    NoStateFolder,
    ForeignStateFolder,
    StateFolderFailed,
    Cancelled
  };
  Kind kind = Kind::None;
  // errno, for Kind::System, Kind::TemporaryFolder and Kind::StateFolderFailed
  int errorNumber = 0;
  // Where the old text was kept, when a failed rewrite could not put it back.
  QString keptOriginal = {};
  QString stateFolder = {};
  explicit operator bool() const { return kind != Kind::None; }
};

// Told the number of lines done so far before the first line and then every
// few milliseconds, never for every line; returns false to stop the work
// (Kind::Cancelled).
using ProgressHandler = std::function<bool(qint64 linesDone)>;

// How the lines of a value file are read. A file is CP932, or UTF-8 when it
// begins with the UTF-8 byte-order mark, or when it is not CP932 text but is
// UTF-8 text (a file that is both stays CP932); the rows are always written
// in CP932. Decided once for the whole file, by the count.
enum class LineEncoding { Cp932, Utf8 };

// Reads the file to its end before the user is asked to confirm, so that a
// file that cannot be read or is not text is reported before anything is
// written. Lets `processEvents` run before the first line and then every few
// milliseconds, which keeps the window responsive on a long file; `progress`
// is told the lines counted at the same moments.
// `counted` is given the file counted, held open and locked for the rewrite
// (Kind::Locked while another command writes it), and `encoding` how its
// lines are read.
AnalysisError CountLines(const QString &path, const std::function<void()> &processEvents,
                         qint64 *lineCount = nullptr, const ProgressHandler &progress = {},
                         textfiles::HeldFile *counted = nullptr, LineEncoding *encoding = nullptr);

// Replaces the file's contents with ResultHeader and one row for each line
// that the file holds now. The rows are streamed into a work file that takes
// the original's place only once every row was written: on any failure or a
// cancel the original stays exactly as it was. A file that another program
// changes meanwhile is refused with Kind::Changed, nothing written. A name
// that leads to another file than the one counted (swapped for a link, say)
// is refused with Kind::Replaced, and a file changed since it was counted,
// in its bytes even where its size and times are the same, with
// Kind::Changed. The lines are read as `encoding`, the count's decision.
// Without `counted` or `encoding` the file is counted first, and held and
// locked from there.
AnalysisError ReplaceWithRows(const QString &path, const ProgressHandler &progress = {},
                              const textfiles::HeldFile *counted = nullptr,
                              std::optional<LineEncoding> encoding = std::nullopt);

// The failure a TextFileWriter error stands for; `temporaryFolderError` is
// the writer's temporaryFolderError().
AnalysisError WriterError(int errorNumber, int temporaryFolderError = 0);
// The same, with what `writer` tells of it: where the old text was kept,
// the state folder or the temporary folder at fault.
AnalysisError WriterFailure(const textfiles::TextFileWriter &writer, int errorNumber);

// How WriteRows reads and writes: Cp932 as the window does (lines read as
// `lines`, or UTF-8 after a byte-order mark, and CP932 rows), or UTF-8 lines
// and rows.
enum class RowEncoding { Cp932, Utf8 };

// Writes ResultHeader and one row for each line of `reader` to `writer`:
// the rows of ReplaceWithRows, for any reader and writer. Stops at the first
// line that is not text, a write error or a cancel; committing or discarding
// is the caller's. A reader that cannot be read twice (a pipe) cannot be
// counted first: its lines are CP932 unless it begins with the mark.
AnalysisError WriteRows(textfiles::TextFileReader &reader, textfiles::TextFileWriter &writer,
                        const ProgressHandler &progress = {},
                        RowEncoding encoding = RowEncoding::Cp932,
                        LineEncoding lines = LineEncoding::Cp932);

enum class ReasonLanguage { Japanese, English };

// Why an analysis failed: in Japanese for the window's message, in English
// for the companion's. Nothing for no failure, nor in Japanese for a cancel.
QString AnalysisErrorReason(const AnalysisError &error,
                            ReasonLanguage language = ReasonLanguage::Japanese);

// The Japanese reason as whole sentences: what happened, the error number and
// what to do next. A failure without a Japanese text is not told in the
// system's English. Nothing for a cancel.
QString AnalysisErrorSentences(const AnalysisError &error);

// "<path>" CR LF "を解析できませんでした。" CR LF and the reason in sentences
// (with the error number and what to do next for a system error), and where
// the old text was kept if it was. A cancel needs no message.
QString AnalysisErrorMessage(const QString &path, const AnalysisError &error);

// The line telling where the old text of a file was kept (see
// AnalysisError::keptOriginal), for any message about a failed rewrite.
QString KeptOriginalNote(const QString &keptOriginal);

} // namespace files
