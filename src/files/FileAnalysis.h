#pragma once

#include <QString>

#include <functional>

namespace files {

// Converting a whole file of values, one value in ohms per line, into a result
// table written back over the same file.

// Why a file could not be analysed.
struct AnalysisError {
  enum class Kind { None, System, NotText, NotRegularFile };
  Kind kind = Kind::None;
  int errorNumber = 0; // errno, for Kind::System
  explicit operator bool() const { return kind != Kind::None; }
};

// Reads the file to its end before the user is asked to confirm, so that a
// file that cannot be read or is not CP932 text is reported before anything
// is written. Lets `processEvents` run before the first line and then every
// few milliseconds, which keeps the window responsive on a long file.
AnalysisError CountLines(const QString &path, const std::function<void()> &processEvents,
                         qint64 *lineCount = nullptr);

// Replaces the file's contents with ResultHeader and one row for each line
// that the file holds now. The rows are streamed into a temporary file that
// takes the original's place only once every row was written: on any failure
// the original stays exactly as it was.
AnalysisError ReplaceWithRows(const QString &path);

// "<path>" CR LF "を解析できませんでした。" CR LF and the reason.
QString AnalysisErrorMessage(const QString &path, const AnalysisError &error);

} // namespace files
