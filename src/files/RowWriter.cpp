/*
 * Carries a file's lines from the reader through the converter to the writer, header first, and
 * reports progress on the way. A run ends early in one of two ways: a system error number in
 * error_, or a reason in stopped_ (a refused line or a cancel). Either ends the loop, and the
 * error number wins in the result.
 */
#include "files/RowWriter.h"

namespace files {

namespace {

// The reader's own finding of UTF-8 outweighs a caller's choice of CP932.
LineConverter::Input inputOf(const textfiles::TextFileReader &reader, LineEncoding lines) {
  return reader.isUtf8() || lines == LineEncoding::Utf8 ? LineConverter::Input::Utf8
                                                        : LineConverter::Input::Cp932;
}

} // namespace

// Meaningful only after convert() has returned nothing.
AnalysisError RefusedLine(const LineConverter &converter) {
  if (converter.refusal() == LineConverter::Refusal::NotWritable)
    return {AnalysisError::Kind::NotWritable};
  return {converter.input() == LineConverter::Input::Utf8 ? AnalysisError::Kind::NotUtf8Text
                                                          : AnalysisError::Kind::NotText};
}

// Rows in UTF-8 take the lines as UTF-8 too, whatever the reader found. The handler is kept by
// reference and must outlive this object.
RowWriter::RowWriter(textfiles::TextFileReader &reader, textfiles::TextFileWriter &writer,
                     const ProgressHandler &progress, RowEncoding encoding, LineEncoding lines)
    : reader_(reader), writer_(writer), progress_(progress),
      converter_(encoding == RowEncoding::Utf8 ? LineConverter::Input::Utf8
                                               : inputOf(reader, lines),
                 encoding == RowEncoding::Utf8 ? LineConverter::Output::Utf8
                                               : LineConverter::Output::Cp932) {}

void RowWriter::start() {
  error_ = writer_.writeLineBytes(converter_.header());
  report();
}

void RowWriter::convertToEnd() {
  QByteArrayView piece;
  bool plain = false;
  bool endsLine = true;
  // The failure test comes first, so nothing more is read after a failed write or a cancel.
  while (!failed() && reader_.readLinePiece(piece, plain, endsLine)) {
    const std::optional<QByteArrayView> row = converter_.convert(piece, endsLine, plain);
    if (!row) {
      stopped_ = RefusedLine(converter_);
      break;
    }
    // A long line's row goes out in pieces too; its last piece ends the row.
    error_ = endsLine ? writer_.writeLineBytes(*row) : writer_.writeBytes(*row);
    // A line in three pieces adds 0, 0 and 1.
    lines_ += endsLine ? 1 : 0;
    if (progress_ && pacer_.due(piece))
      report();
  }
  // Asked only if nothing failed before, so that an earlier error is not overwritten.
  if (!failed())
    error_ = reader_.error();
  if (error_ == EINTR) {
    // A read or write cut short by a stop signal: the cancel it asked for.
    error_ = 0;
    // If the handler answers false, this sets the cancel; otherwise the interruption is put back
    // as an ordinary error.
    report();
    if (!stopped_)
      error_ = EINTR;
  }
  // With 250 lines done and 200 last reported, this reports 250; it is skipped if the last report
  // already had them all.
  if (!failed() && lines_ > linesReported_)
    report();
}

void RowWriter::report() {
  linesReported_ = lines_;
  if (progress_ && !progress_(lines_))
    stopped_ = {AnalysisError::Kind::Cancelled};
}

AnalysisError WriteRows(textfiles::TextFileReader &reader, textfiles::TextFileWriter &writer,
                        const ProgressHandler &progress, RowEncoding encoding, LineEncoding lines) {
  RowWriter rows(reader, writer, progress, encoding, lines);
  rows.start();
  rows.convertToEnd();
  return rows.result();
}

} // namespace files
