/*
 * Passes each line or piece to the converter that can take it, and keeps the reason for the last
 * refusal.
 */
#include "files/LineConverter.h"

namespace files {

LineConverter::LineConverter(Input input, Output output)
    : input_(input), rows_(output), wholeLines_(input, output, rows_),
      pieces_(input, output, rows_) {}

std::optional<QByteArrayView> LineConverter::convertPiece(QByteArrayView piece, bool endsLine,
                                                          RowBytes rows) {
  // The last piece of a line already begun must go to pieces_, which holds the state of the
  // earlier ones.
  if (endsLine && !pieces_.inLine()) {
    WholeLines::Kind kind;
    const QByteArrayView row = wholeLines_.convert(piece, rows, kind);
    switch (kind) {
    case WholeLines::Kind::Converted:
      return row;
    case WholeLines::Kind::Refused:
      refusal_ = wholeLines_.refusal();
      return std::nullopt;
    // Not a refusal: pieces_ then takes the whole line as a single piece.
    case WholeLines::Kind::Unhandled:
      break;
    }
  }
  const std::optional<QByteArrayView> row = pieces_.convert(piece, endsLine, rows);
  if (!row)
    refusal_ = pieces_.refusal();
  return row;
}

} // namespace files
