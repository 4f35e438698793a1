#pragma once

#include "files/LineConversion.h"
#include "files/LineCutter.h"
#include "files/LinePieces.h"
#include "files/ValueRows.h"
#include "files/WholeLines.h"
#include "textfiles/PlainAscii.h"

#include <QByteArrayView>

#include <optional>

namespace files {

// Turns the raw bytes of a value line, CP932 or UTF-8, into the bytes of its
// result row, CP932 as the window writes them or UTF-8 when asked. The rules
// are those of AnalyseLine, applied by LineCutter on every way a line takes:
// a plain line that reads as a value (nearly every line of a value file) is
// answered from rows encoded once (ValueRows); another whole line is read by
// the byte structure of its encoding where it can be (WholeLines), else by
// Qt's decoder, whole or in pieces of any size (LinePieces).
class LineConverter {
public:
  using Input = TextEncoding;
  using Output = TextEncoding;
  // Why isText() or convert() last refused a line.
  using Refusal = LineRefusal;

  explicit LineConverter(Input input = Input::Cp932, Output output = Output::Cp932);
  // Its ways of converting refer to its rows, so it never moves.
  LineConverter(const LineConverter &) = delete;
  LineConverter &operator=(const LineConverter &) = delete;

  // Whether the line is text: no NUL byte and nothing the decoder rejects.
  // Such a line would not come back unchanged from a rewrite. A UTF-8 line
  // must also give a row that CP932 can hold. A line in pieces is given
  // piece by piece, `endsLine` set for its last; each answer covers the
  // pieces so far.
  bool isText(QByteArrayView piece, bool endsLine = true) {
    return convertPiece(piece, endsLine, RowBytes::Drop).has_value();
  }
  // The row's bytes, valid until the next call; nothing if the line is not
  // text. For a line in pieces, the bytes of the row that this piece gives
  // (maybe none): the row is whole after the line's last piece.
  std::optional<QByteArrayView> convert(QByteArrayView piece, bool endsLine = true) {
    return convert(piece, endsLine, endsLine && textfiles::IsPlainAscii(piece));
  }
  // The same for a piece that is known to be plain ASCII or not, as the
  // reader tells of each.
  std::optional<QByteArrayView> convert(QByteArrayView piece, bool endsLine, bool plain) {
    // Inline for a plain line that reads as a value, the line that nearly
    // every line of a file is.
    if (endsLine && plain && !pieces_.inLine()) {
      const LineCutter::WholeCut cut = LineCutter::CutWhole(piece.data(), piece.size());
      if (cut.reading.recognised())
        return rows_.row(cut.reading);
    }
    return convertPiece(piece, endsLine, RowBytes::Keep);
  }
  QByteArrayView header() const { return rows_.header(); }
  Input input() const { return input_; }
  Refusal refusal() const { return refusal_; }

private:
  std::optional<QByteArrayView> convertPiece(QByteArrayView piece, bool endsLine, RowBytes rows);

  Input input_;
  Refusal refusal_ = Refusal::NotText;
  ValueRows rows_;
  WholeLines wholeLines_;
  LinePieces pieces_;
};

} // namespace files
