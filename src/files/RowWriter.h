#pragma once

#include "files/FileAnalysis.h"
#include "files/LineConverter.h"
#include "textfiles/TextFileReader.h"
#include "textfiles/TextFileWriter.h"

#include <QElapsedTimer>

// The pieces that counting a file's lines and writing its rows share.
namespace files {

// Tells, line by line, when events and progress are due: the clock is read
// only every BytesBetweenClockReads bytes of lines, and a turn is due once
// EventIntervalMs have passed since the last.
class Pacer {
public:
  // Pending events run, and progress is reported, at least this often.
  static constexpr qint64 EventIntervalMs = 10;
  // The clock is read only once this many bytes of lines were counted:
  // reading it for every line cost more than counting the line.
  static constexpr qsizetype BytesBetweenClockReads = 16 * 1024;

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

inline AnalysisError SystemError(int errorNumber) {
  return {AnalysisError::Kind::System, errorNumber};
}

// Why `converter` refused a line.
AnalysisError RefusedLine(const LineConverter &converter);

// Converts the lines of `reader` into rows for `writer`, to the end of the
// file. Until stopped it reports progress as the lines go, and once all
// lines are done.
class RowWriter {
public:
  RowWriter(textfiles::TextFileReader &reader, textfiles::TextFileWriter &writer,
            const ProgressHandler &progress, RowEncoding encoding, LineEncoding lines);

  // The header, and the report before the first line.
  void start();
  void convertToEnd();
  bool failed() const { return error_ != 0 || stopped_; }
  // A write or read error, else why the rows stopped.
  AnalysisError result() const { return error_ != 0 ? WriterError(error_) : stopped_; }

private:
  void report();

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

} // namespace files
