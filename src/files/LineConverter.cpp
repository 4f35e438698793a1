#include "files/LineConverter.h"

#include "files/ResultFormat.h"
#include "textfiles/Cp932Controls.h"
#include "textfiles/Cp932Encoding.h"
#include "textfiles/PlainAscii.h"

#include <algorithm>
#include <type_traits>

namespace files {

namespace {

const char16_t *utf16(const QString &text) {
  return reinterpret_cast<const char16_t *>(text.constData());
}

} // namespace

LineConverter::LineConverter(Input input, Output output)
    : input_(input), output_(output),
      copiesBytes_(int(input) == int(output)) { // Cp932 to Cp932, Utf8 to Utf8
  resetDecoder();
  resetEncoder();
  notRecognisedRemark_ = encodeText(NotRecognisedRemark.toString());
  header_ = encodeText(ResultHeader.toString());
  valueRows_.resize(std::size_t(LongestValueLine) * DigitCount * DigitCount);
}

void LineConverter::encodeValueRow(QByteArray &row, qsizetype length, int first, int second) {
  // The row of a line of that length whose further characters are zeros.
  QString line(length, u'0');
  line[0] = QChar(char16_t(u'0' + first));
  if (length > 1)
    line[1] = QChar(char16_t(u'0' + second));
  row = encodeText(AnalyseLine(line));
}

// The program's own texts, which either encoding holds.
QByteArray LineConverter::encodeText(const QString &text) const {
  if (output_ == Output::Utf8)
    return text.toUtf8();
  return textfiles::EncodeCp932(text).value_or(QByteArray());
}

std::optional<QByteArrayView> LineConverter::convertPiece(QByteArrayView piece, bool endsLine,
                                                          Rows rows) {
  if (endsLine && !inLine_) {
    WholeLine kind;
    const QByteArrayView row = convertWholeLine(piece, rows, kind);
    switch (kind) {
    case WholeLine::Converted:
      return row;
    case WholeLine::Refused:
      resetDecoder();
      return std::nullopt;
    case WholeLine::Unhandled:
      break;
    }
  }
  return convertInPieces(piece, endsLine, rows);
}

std::optional<QByteArrayView> LineConverter::convertInPieces(QByteArrayView piece, bool endsLine,
                                                             Rows rows) {
  if (!inLine_)
    startLine();
  row_.resize(0);
  inLine_ = !endsLine;
  if (!takePiece(piece, endsLine, rows) || (endsLine && !finishLine(rows))) {
    // The next line starts afresh.
    inLine_ = false;
    resetDecoder();
    resetEncoder();
    return std::nullopt;
  }
  return QByteArrayView(row_);
}

void LineConverter::startLine() {
  reading_ = LineHead();
  pointSeen_ = false;
  started_ = false;
  heldBlanks_.clear();
  head_.resize(0);
  headText_.resize(0);
}

bool LineConverter::takePiece(QByteArrayView piece, bool endsLine, Rows rows) {
  if (carry_.isEmpty() && textfiles::IsPlainAscii(piece)) {
    // Plain bytes are their own characters, in both encodings and in the row.
    if (pointSeen_)
      return true;
    return takeCharacters(piece.data(), piece.size(), piece, rows);
  }

  refusal_ = Refusal::NotText;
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
  if (pointSeen_)
    return true;
  if (!copiesBytes_ && input_ == Input::Cp932)
    textfiles::RestoreCp932Controls(text_); // the characters, not the converter's codes
  return takeCharacters(utf16(text_), text_.size(), bytes.chopped(carry_.size()), rows);
}

// Decodes the bytes into text_, whole characters only: the bytes of one
// left unfinished at the end of a piece that does not end the line go to
// carry_. False if the bytes are not text.
bool LineConverter::decode(QByteArrayView bytes, bool endsLine) {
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
qsizetype LineConverter::unfinishedBytes(QByteArrayView bytes) const {
  if (input_ == Input::Cp932)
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
// for plain text): blanks at the line's start are dropped, those after the
// last other character are held until another comes, and the "." ends what
// is read.
template <typename Char>
bool LineConverter::takeCharacters(const Char *units, qsizetype size, QByteArrayView bytes,
                                   Rows rows) {
  qsizetype from = 0;
  qsizetype byteFrom = 0;
  if (!started_) {
    from = LeadingBlanks(units, size);
    if (from == size)
      return true;
    if constexpr (std::is_same_v<Char, char>)
      byteFrom = from;
    else
      byteFrom = blankBytes(units, from);
    started_ = true;
  }
  qsizetype to = size;
  qsizetype byteTo = bytes.size();
  qsizetype point = -1;
  for (qsizetype i = from; i < size; ++i) {
    if (units[i] == Char('.')) {
      point = i;
      break;
    }
  }
  if (point >= 0) {
    // In both encodings a "." byte is always the character, never part of another.
    to = point;
    byteTo = bytes.indexOf('.', byteFrom);
    pointSeen_ = true;
  } else {
    const qsizetype trailing = TrailingBlanks(units + from, size - from);
    to = size - trailing;
    if constexpr (std::is_same_v<Char, char>)
      byteTo -= trailing;
    else
      byteTo -= blankBytes(units + to, trailing);
  }
  if ((to > from || point >= 0) && !takeHeldBlanks(rows))
    return false;
  if (to > from &&
      !takeText(units + from, to - from, bytes.sliced(byteFrom, byteTo - byteFrom), rows))
    return false;
  if (point < 0) {
    if constexpr (std::is_same_v<Char, char>) {
      for (qsizetype i = to; i < size; ++i) {
        const char16_t blank = char16_t(units[i]);
        holdBlanks(&blank, 1);
      }
    } else {
      holdBlanks(units + to, size - to);
    }
  }
  if (heldBlanks_.size() > MaxHeldBlankRuns)
    return takeHeldBlanks(rows);
  return true;
}

// Characters of the line's text before the ".", none of them held blanks.
template <typename Char>
bool LineConverter::takeText(const Char *units, qsizetype size, QByteArrayView bytes, Rows rows) {
  reading_.read(units, size);
  if (copiesBytes_) {
    takeCut(bytes, rows);
    return true;
  }
  if constexpr (std::is_same_v<Char, char>) {
    if (reading_.copiesText() && headText_.isEmpty()) {
      takeCut(bytes, rows);
      return true;
    }
    return encodeCut(QString::fromLatin1(bytes), rows);
  } else {
    return encodeCut(QStringView(units, size), rows);
  }
}

// The bytes of blanks in the line's encoding.
qsizetype LineConverter::blankBytes(const char16_t *blanks, qsizetype count) const {
  const qsizetype wide = std::count(blanks, blanks + count, u'\u3000');
  return count + wide * (input_ == Input::Cp932 ? 1 : 2);
}

void LineConverter::holdBlanks(const char16_t *blanks, qsizetype count) {
  for (qsizetype i = 0; i < count; ++i) {
    if (!heldBlanks_.empty() && heldBlanks_.back().blank == blanks[i])
      ++heldBlanks_.back().count;
    else
      heldBlanks_.push_back({blanks[i], 1});
  }
}

// The held blanks turn out to be inside the line: they are its text.
bool LineConverter::takeHeldBlanks(Rows rows) {
  constexpr qsizetype BlanksAtOnce = 4096;
  for (const BlankRun &run : heldBlanks_) {
    const QByteArray encoded =
        run.blank == u'\u3000' ? QByteArray(input_ == Input::Cp932 ? "\x81\x40" : "\xe3\x80\x80")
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
  }
  heldBlanks_.clear();
  return true;
}

// The row's bytes of text before the "."; held back while the line may
// still be a value, whose row does not copy its text.
void LineConverter::takeCut(QByteArrayView bytes, Rows rows) {
  if (!reading_.copiesText()) {
    head_.append(bytes);
    return;
  }
  if (rows == Rows::Drop)
    return;
  if (!head_.isEmpty()) {
    row_.append(head_);
    head_.resize(0);
  }
  row_.append(bytes);
}

// The characters before the "." in the row's encoding; false, with the
// reason, if one has no place in CP932. Characters of a line that may still be
// a value are only held: its row does not copy them, so they need no place.
bool LineConverter::encodeCut(QStringView units, Rows rows) {
  if (!reading_.copiesText()) {
    headText_.append(units);
    return true;
  }
  cut_ = headText_;
  cut_.append(units);
  headText_.resize(0);
  if (output_ == Output::Cp932) {
    textfiles::MapCp932Variants(cut_);
    textfiles::PrepareCp932Controls(cut_);
  }
  encoded_.resize(encoder_->requiredSpace(cut_.size()));
  char *end = encoder_->appendToBuffer(encoded_.data(), cut_);
  encoded_.resize(end - encoded_.constData());
  if (encoder_->hasError()) {
    refusal_ = Refusal::NotWritable;
    return false;
  }
  takeCut(encoded_, rows);
  return true;
}

bool LineConverter::finishLine(Rows rows) {
  if (rows == Rows::Drop)
    return true;
  if (reading_.recognised()) {
    row_.append(valueRow(reading_.length(), reading_.first(), reading_.second()));
    return true;
  }
  EndNotRecognisedRow(row_, QByteArrayView(head_), QByteArrayView(notRecognisedRemark_));
  return true;
}

void LineConverter::resetDecoder() {
  carry_.resize(0);
  // A byte-order mark inside a UTF-8 line is kept as a character: the
  // reader skips only the file's own.
  if (input_ == Input::Utf8)
    decoder_.emplace(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
  else
    decoder_.emplace("CP932");
}

void LineConverter::resetEncoder() {
  if (output_ == Output::Utf8)
    encoder_.emplace(QStringEncoder::Utf8);
  else
    encoder_.emplace("CP932");
}

} // namespace files
