#include "files/LineConverter.h"

#include "files/ResultFormat.h"
#include "textfiles/Cp932Controls.h"
#include "textfiles/Cp932Encoding.h"
#include "textfiles/PlainAscii.h"

namespace files {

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
  if (!inLine_)
    startLine();
  row_.resize(0);
  inLine_ = !endsLine;
  if (!takePiece(piece, rows) || (endsLine && !finishLine(rows))) {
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
  head_.resize(0);
  headText_.resize(0);
}

bool LineConverter::takePiece(QByteArrayView piece, Rows rows) {
  if (decoderClean_ && textfiles::IsPlainAscii(piece)) {
    // Plain bytes are their own characters, in both encodings and in the row.
    if (pointSeen_)
      return true;
    const qsizetype point = piece.indexOf('.');
    const QByteArrayView cut = point < 0 ? piece : piece.first(point);
    reading_.read(cut.data(), cut.size());
    pointSeen_ = point >= 0;
    if (!copiesBytes_ && !(reading_.copiesText() && headText_.isEmpty()))
      return encodeCut(QString::fromLatin1(cut), rows);
    takeCut(cut, rows);
    return true;
  }

  refusal_ = Refusal::NotText;
  if (piece.contains('\0'))
    return false;
  text_.resize(decoder_->requiredSpace(piece.size()));
  const QChar *end = decoder_->appendToBuffer(text_.data(), piece);
  text_.resize(end - text_.constData());
  if (decoder_->hasError())
    return false;
  // A piece that ends in plain ASCII leaves no character unfinished.
  decoderClean_ = piece.isEmpty() ? decoderClean_ : textfiles::IsPlainAsciiByte(piece.back());
  if (pointSeen_)
    return true;
  if (!copiesBytes_ && input_ == Input::Cp932)
    textfiles::RestoreCp932Controls(text_); // the characters, not the converter's codes
  const qsizetype point = text_.indexOf(u'.');
  const QStringView cut = point < 0 ? QStringView(text_) : QStringView(text_).first(point);
  reading_.read(cut.utf16(), cut.size());
  pointSeen_ = point >= 0;
  if (!copiesBytes_)
    return encodeCut(cut, rows);
  // The line keeps its own bytes: in both encodings a "." byte is always
  // the character, never part of another.
  const qsizetype bytePoint = piece.indexOf('.');
  takeCut(bytePoint < 0 ? piece : piece.first(bytePoint), rows);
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
  if (!decoderClean_) {
    // A character left unfinished at the line's end only shows as an error
    // once another byte follows it.
    text_.resize(decoder_->requiredSpace(1));
    decoder_->appendToBuffer(text_.data(), "\n");
    decoderClean_ = true;
    if (decoder_->hasError()) {
      refusal_ = Refusal::NotText;
      return false;
    }
  }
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
  decoderClean_ = true;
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
