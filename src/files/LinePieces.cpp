#include "files/LinePieces.h"

#include "textfiles/Cp932Controls.h"
#include "textfiles/Cp932Encoding.h"
#include "textfiles/PlainAscii.h"

#include <algorithm>

namespace files {

namespace {

const char16_t *utf16(const QString &text) {
  return reinterpret_cast<const char16_t *>(text.constData());
}

} // namespace

LinePieces::LinePieces(TextEncoding input, TextEncoding output, ValueRows &rows)
    : input_(input), output_(output), copiesBytes_(input == output), rows_(rows) {
  resetDecoder();
  resetEncoder();
}

std::optional<QByteArrayView> LinePieces::convert(QByteArrayView piece, bool endsLine,
                                                  RowBytes rows) {
  if (!inLine_)
    startLine();
  row_.resize(0);
  inLine_ = !endsLine;
  if (!takePiece(piece, endsLine, rows)) {
    // The next line starts afresh.
    inLine_ = false;
    resetDecoder();
    resetEncoder();
    return std::nullopt;
  }
  if (endsLine)
    finishLine(rows);
  return QByteArrayView(row_);
}

void LinePieces::startLine() {
  cutter_.startLine();
  head_.resize(0);
  headText_.resize(0);
}

bool LinePieces::takePiece(QByteArrayView piece, bool endsLine, RowBytes rows) {
  if (carry_.isEmpty() && textfiles::IsPlainAscii(piece)) {
    // Plain bytes are their own characters, in both encodings and in the row.
    if (cutter_.pointSeen())
      return true;
    return takeCharacters(piece.data(), piece.size(), piece, endsLine, rows);
  }

  refusal_ = LineRefusal::NotText;
  if (piece.contains('\0'))
    return false;
  QByteArrayView bytes = piece;
  if (!carry_.isEmpty()) {
    joined_.resize(0);
    joined_.append(carry_);
    joined_.append(piece);
    bytes = joined_;
  }
  if (!decode(bytes, endsLine))
    return false;
  if (cutter_.pointSeen())
    return true;
  if (!copiesBytes_ && input_ == TextEncoding::Cp932)
    textfiles::RestoreCp932Controls(text_); // the characters, not the converter's codes
  return takeCharacters(utf16(text_), text_.size(), bytes.chopped(carry_.size()), endsLine, rows);
}

// Decodes the bytes into text_, whole characters only: the bytes of one
// left unfinished at the end of a piece that does not end the line go to
// carry_. False if the bytes are not text.
bool LinePieces::decode(QByteArrayView bytes, bool endsLine) {
  carry_.resize(0);
  text_.resize(decoder_->requiredSpace(bytes.size() + 1));
  QChar *end = decoder_->appendToBuffer(text_.data(), bytes);
  if (decoder_->hasError())
    return false;
  if (bytes.isEmpty() || textfiles::IsPlainAsciiByte(bytes.back())) {
    // A plain byte leaves no character unfinished.
    text_.resize(end - text_.constData());
    return true;
  }
  // A character left unfinished only shows as an error once another byte
  // follows it; a line end is one that any whole character may precede.
  end = decoder_->appendToBuffer(end, "\n");
  if (!decoder_->hasError()) {
    text_.resize(end - text_.constData() - 1);
    return true;
  }
  if (endsLine)
    return false;
  resetDecoder();
  const qsizetype unfinished = unfinishedBytes(bytes);
  if (!decode(bytes.chopped(unfinished), true))
    return false;
  carry_.append(bytes.last(unfinished));
  return true;
}

// How many bytes at the end may begin a character that the next piece
// finishes: the lead byte of a CP932 pair, or a UTF-8 sequence's bytes from
// its lead byte on. The decoder judges them once they are whole.
qsizetype LinePieces::unfinishedBytes(QByteArrayView bytes) const {
  if (input_ == TextEncoding::Cp932)
    return 1;
  const auto isContinuation = [](char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
  };
  qsizetype count = 1;
  while (count < 3 && count < bytes.size() && isContinuation(bytes[bytes.size() - count]))
    ++count;
  return count;
}

// The characters of a piece and their bytes (the same number of plain bytes
// for plain text), as the line rules cut them.
template <typename Char>
bool LinePieces::takeCharacters(const Char *units, qsizetype size, QByteArrayView bytes,
                                bool endsLine, RowBytes rows) {
  const LineCutter::Span span = cutter_.take(units, size, endsLine);
  for (const LineCutter::BlankRun &run : cutter_.releasedBlanks())
    if (!takeBlanks(run, rows))
      return false;
  if (span.to == span.from)
    return true;
  const LineCutter::Span cut = LineCutter::BytesOf(span, cutter_.pointSeen(), units, size, bytes,
                                                   input_ == TextEncoding::Cp932 ? 2 : 3);
  return takeText(units + span.from, span.to - span.from, bytes.sliced(cut.from, cut.to - cut.from),
                  rows);
}

// Blanks held at the end of earlier pieces that turned out to be inside the
// line: they are its text.
bool LinePieces::takeBlanks(const LineCutter::BlankRun &run, RowBytes rows) {
  constexpr qsizetype BlanksAtOnce = 4096;
  const QByteArray encoded =
      run.blank == u'\u3000'
          ? QByteArray(input_ == TextEncoding::Cp932 ? "\x81\x40" : "\xe3\x80\x80")
          : QByteArray(1, char(run.blank));
  for (qint64 left = run.count; left > 0;) {
    const qsizetype count = qsizetype(std::min<qint64>(left, BlanksAtOnce));
    blankText_.fill(QChar(run.blank), count);
    blankBytes_.resize(0);
    if (copiesBytes_)
      for (qsizetype i = 0; i < count; ++i)
        blankBytes_.append(encoded);
    if (!takeText(utf16(blankText_), count, blankBytes_, rows))
      return false;
    left -= count;
  }
  return true;
}

// Characters of the line's cut, which the cutter has read.
template <typename Char>
bool LinePieces::takeText(const Char *units, qsizetype size, QByteArrayView bytes, RowBytes rows) {
  if (copiesBytes_) {
    takeCut(bytes, rows);
    return true;
  }
  if constexpr (std::is_same_v<Char, char>) {
    if (cutter_.reading().copiesText() && headText_.isEmpty()) {
      takeCut(bytes, rows);
      return true;
    }
    return encodeCut(QString::fromLatin1(bytes), rows);
  } else {
    return encodeCut(QStringView(units, size), rows);
  }
}

// The row's bytes of the cut; held back while the line may still be a
// value, whose row does not copy its text.
void LinePieces::takeCut(QByteArrayView bytes, RowBytes rows) {
  if (!cutter_.reading().copiesText()) {
    head_.append(bytes);
    return;
  }
  if (rows == RowBytes::Drop)
    return;
  if (!head_.isEmpty()) {
    row_.append(head_);
    head_.resize(0);
  }
  row_.append(bytes);
}

// The cut's characters in the row's encoding; false, with the reason, if one
// has no place in CP932. Characters of a line that may still be a value are
// only held: its row does not copy them, so they need no place.
bool LinePieces::encodeCut(QStringView units, RowBytes rows) {
  if (!cutter_.reading().copiesText()) {
    headText_.append(units);
    return true;
  }
  cut_ = headText_;
  cut_.append(units);
  headText_.resize(0);
  if (output_ == TextEncoding::Cp932) {
    textfiles::MapCp932Variants(cut_);
    textfiles::PrepareCp932Controls(cut_);
  }
  encoded_.resize(encoder_->requiredSpace(cut_.size()));
  char *end = encoder_->appendToBuffer(encoded_.data(), cut_);
  encoded_.resize(end - encoded_.constData());
  if (encoder_->hasError()) {
    refusal_ = LineRefusal::NotWritable;
    return false;
  }
  takeCut(encoded_, rows);
  return true;
}

void LinePieces::finishLine(RowBytes rows) {
  if (rows == RowBytes::Drop)
    return;
  if (cutter_.reading().recognised())
    row_.append(rows_.row(cutter_.reading()));
  else
    EndNotRecognisedRow(row_, QByteArrayView(head_), rows_.notRecognisedRemark());
}

void LinePieces::resetDecoder() {
  carry_.resize(0);
  // A byte-order mark inside a UTF-8 line is kept as a character: the
  // reader skips only the file's own.
  if (input_ == TextEncoding::Utf8)
    decoder_.emplace(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
  else
    decoder_.emplace("CP932");
}

void LinePieces::resetEncoder() {
  if (output_ == TextEncoding::Utf8)
    encoder_.emplace(QStringEncoder::Utf8);
  else
    encoder_.emplace("CP932");
}

} // namespace files
