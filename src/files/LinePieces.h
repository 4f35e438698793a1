#pragma once

#include "files/LineConversion.h"
#include "files/LineCutter.h"
#include "files/ValueRows.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>

#include <optional>

namespace files {

// The general way of a line: its bytes through Qt's decoder, and the cut
// through its encoder where the row's encoding is not the line's. A line may
// come in pieces of any size, so that one of any length takes no more memory
// than a piece: only its first characters and its length before the first
// "." decide the row, and the text of a line that is not recognised is
// copied through piece by piece (as its own bytes where the row's encoding is
// the line's). Bytes that are not text are refused in the piece they come in.
class LinePieces {
public:
  LinePieces(TextEncoding input, TextEncoding output, ValueRows &rows);
  // The converters' state points back at them, so they never move.
  LinePieces(const LinePieces &) = delete;
  LinePieces &operator=(const LinePieces &) = delete;

  // The bytes of the row that this piece gives (maybe none; the row is whole
  // after the line's last piece); nothing if the line is not text.
  std::optional<QByteArrayView> convert(QByteArrayView piece, bool endsLine, RowBytes rows);
  // A piece of a line came, but not its last.
  bool inLine() const { return inLine_; }
  LineRefusal refusal() const { return refusal_; }

private:
  bool takePiece(QByteArrayView piece, bool endsLine, RowBytes rows);
  bool decode(QByteArrayView bytes, bool endsLine);
  qsizetype unfinishedBytes(QByteArrayView bytes) const;
  template <typename Char>
  bool takeCharacters(const Char *units, qsizetype size, QByteArrayView bytes, bool endsLine,
                      RowBytes rows);
  bool takeBlanks(const LineCutter::BlankRun &run, RowBytes rows);
  template <typename Char>
  bool takeText(const Char *units, qsizetype size, QByteArrayView bytes, RowBytes rows);
  void takeCut(QByteArrayView bytes, RowBytes rows);
  bool encodeCut(QStringView units, RowBytes rows);
  void finishLine(RowBytes rows);
  void startLine();
  void resetDecoder();
  void resetEncoder();

  TextEncoding input_;
  TextEncoding output_;
  // The line's bytes are the row's: no decoding or encoding of its text.
  bool copiesBytes_;
  ValueRows &rows_;
  LineRefusal refusal_ = LineRefusal::NotText;
  bool inLine_ = false;
  LineCutter cutter_;
  // The row's bytes that this piece gives.
  QByteArray row_;
  // The cut while the line could still be a value, at most LongestValueLine
  // characters: a CP932 line's bytes, a UTF-8 line's text.
  QByteArray head_;
  QString headText_;
  // The bytes of a character left unfinished at the end of the last piece,
  // which go with the next one; empty after any plain byte, which also lets
  // plain pieces skip the decoder.
  QByteArray carry_;
  // Room kept from line to line: the joined bytes, the decoded text, the
  // cut to encode and its bytes, held blanks given back as text.
  QByteArray joined_;
  QString text_;
  QString cut_;
  QByteArray encoded_;
  QString blankText_;
  QByteArray blankBytes_;
  // Rebuilt in place after an error, whose flag survives resetState().
  std::optional<QStringDecoder> decoder_;
  std::optional<QStringEncoder> encoder_;
};

} // namespace files
