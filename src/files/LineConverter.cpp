#include "files/LineConverter.h"

#include "files/ResultFormat.h"
#include "platform/Cp932Controls.h"

namespace files {

LineConverter::LineConverter(Input input, Output output) : input_(input), output_(output) {
  resetDecoder();
  resetEncoder();
  encode(NotRecognisedRemark);
  notRecognisedRemark_ = row_;
  encode(ResultHeader);
  header_ = row_;

  valueRows_.resize(std::size_t(LongestValueLine) * DigitCount * DigitCount);
  row_.clear();
}

void LineConverter::encodeValueRow(QByteArray &row, qsizetype length, int first, int second) {
  // The row of a line of that length whose further characters are zeros.
  QString line(length, u'0');
  line[0] = QChar(char16_t(u'0' + first));
  if (length > 1)
    line[1] = QChar(char16_t(u'0' + second));
  if (encode(AnalyseLine(line)))
    row = row_;
}

bool LineConverter::isText(QByteArrayView line) {
  if (platform::IsPlainAscii(line))
    return true;
  if (input_ == Input::Utf8)
    return convertText(line);
  if (!line.contains('\0') && decode(line))
    return true;
  refusal_ = Refusal::NotText;
  return false;
}

std::optional<QByteArrayView> LineConverter::convertOther(QByteArrayView line) {
  if (platform::IsPlainAscii(line)) {
    const LineReading reading = ReadLine(line.data(), line.size());
    if (reading.recognised)
      return valueRow(reading.length, reading.first, reading.second);
    BuildNotRecognisedRow(row_, line.first(reading.length), QByteArrayView(notRecognisedRemark_));
    return QByteArrayView(row_);
  }
  if (!convertText(line))
    return std::nullopt;
  return QByteArrayView(row_);
}

// Decodes the line and encodes its row into row_; false, with the reason in
// refusal_, if either fails.
bool LineConverter::convertText(QByteArrayView line) {
  if (line.contains('\0') || !decode(line)) {
    refusal_ = Refusal::NotText;
    return false;
  }
  QString row = AnalyseLine(text_);
  if (output_ == Output::Cp932)
    platform::PrepareCp932Controls(row);
  if (!encode(row)) {
    refusal_ = Refusal::NotWritable;
    return false;
  }
  return true;
}

void LineConverter::resetDecoder() {
  // A byte-order mark inside a UTF-8 line is kept as a character: the
  // reader skips only the file's own.
  if (input_ == Input::Utf8)
    decoder_.emplace(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
  else
    decoder_.emplace("CP932");
}

// Decodes into text_; false if the bytes are not valid in the input's encoding.
bool LineConverter::decode(QByteArrayView line) {
  text_.resize(decoder_->requiredSpace(line.size() + 1));
  QChar *end = decoder_->appendToBuffer(text_.data(), line);
  // A lead byte dangling at the end of the line only shows as an error once
  // another byte follows it.
  end = decoder_->appendToBuffer(end, "\n");
  text_.resize(end - text_.constData());
  if (text_.endsWith(u'\n'))
    text_.chop(1);
  if (!decoder_->hasError()) {
    if (input_ == Input::Cp932)
      platform::RestoreCp932Controls(text_);
    return true;
  }
  resetDecoder();
  return false;
}

// Encodes into row_; false if the text has characters CP932 cannot hold.
bool LineConverter::encode(QStringView text) {
  row_.resize(encoder_->requiredSpace(text.size()));
  char *end = encoder_->appendToBuffer(row_.data(), text);
  row_.resize(end - row_.constData());
  if (!encoder_->hasError())
    return true;
  resetEncoder();
  return false;
}

void LineConverter::resetEncoder() {
  if (output_ == Output::Utf8)
    encoder_.emplace(QStringEncoder::Utf8);
  else
    encoder_.emplace("CP932");
}

} // namespace files
