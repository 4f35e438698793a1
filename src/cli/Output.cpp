/*
 * Writes bytes to a stream, makes control characters visible before they reach a terminal, and
 * words the errors of standard input and output. Plain text and JSON are escaped separately
 * because JSON allows fewer escape forms. Both share one test for two-byte C1 controls.
 */
#include "cli/Output.h"

#include "files/FileAnalysis.h"
#include "textfiles/ErrorText.h"

#include <algorithm>
#include <array>
#include <optional>

namespace cli {

// The flush runs even after a short write, and its result counts because fwrite may merely have
// filled the buffer; a full disk can show up first at the flush. Empty input succeeds if the flush
// does.
bool WriteAll(std::FILE *stream, const QByteArray &bytes) {
  const auto size = static_cast<std::size_t>(bytes.size());
  const bool whole = std::fwrite(bytes.constData(), 1, size, stream) == size;
  return std::fflush(stream) == 0 && whole;
}

namespace {

struct ControlEscape {
  char byte;
  const char *escape;
};
// The line end is absent because Shown passes it through before looking here.
constexpr std::array<ControlEscape, 7> ControlEscapes{{
    {'\a', "\\a"},
    {'\b', "\\b"},
    {'\t', "\\t"},
    {'\v', "\\v"},
    {'\f', "\\f"},
    {'\r', "\\r"},
    {'\x1b', "\\e"},
}};

// U+0080 to U+009F, C1 controls, are C2 80 to C2 9F in UTF-8: the control
// whose first byte is at i, if one is.
std::optional<unsigned char> c1ControlAt(const QByteArray &bytes, qsizetype i) {
  // A C2 at the very end has no second byte to read. After C2 the second byte equals the code
  // point, so C2 9B yields 9B, while C2 A0 and above are ordinary characters.
  if (static_cast<unsigned char>(bytes[i]) != 0xC2 || i + 1 >= bytes.size())
    return std::nullopt;
  const auto next = static_cast<unsigned char>(bytes[i + 1]);
  if (next < 0x80 || next > 0x9F)
    return std::nullopt;
  return next;
}

QByteArray unicodeEscape(unsigned char code) {
  return "\\u00" + QByteArray::number(code, 16).rightJustified(2, '0');
}

} // namespace

QByteArray Shown(const QByteArray &bytes) {
  QByteArray out;
  out.reserve(bytes.size());
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    // Has to precede the printable test, which would let C2 through as a byte above 0x20. The
    // extra step of i skips the second byte, already covered by the escape.
    if (const auto c1 = c1ControlAt(bytes, i)) {
      out += unicodeEscape(*c1);
      ++i;
      continue;
    }
    // Bytes from 0x80 up pass unchanged, which keeps other UTF-8 sequences whole.
    if ((byte >= 0x20 && byte != 0x7F) || byte == '\n') {
      out += char(byte);
      continue;
    }
    const auto named = std::find_if(ControlEscapes.begin(), ControlEscapes.end(),
                                    [&](const ControlEscape &e) { return e.byte == char(byte); });
    out += named != ControlEscapes.end()
               ? QByteArray(named->escape)
               : "\\x" + QByteArray::number(byte, 16).rightJustified(2, '0');
  }
  return out;
}

QByteArray JsonShown(const QByteArray &json) {
  QByteArray out;
  out.reserve(json.size());
  for (qsizetype i = 0; i < json.size(); ++i) {
    if (const auto c1 = c1ControlAt(json, i)) {
      out += unicodeEscape(*c1);
      ++i;
    } else if (json[i] == '\x7f') {
      out += unicodeEscape(0x7F);
    } else {
      out += json[i];
    }
  }
  return out;
}

namespace {

QString reason(int errorNumber, Language language) {
  // The sentences of the file commands: the reason, its number, what to do.
  return language == Language::Japanese
             ? files::AnalysisErrorSentences({files::AnalysisError::Kind::System, errorNumber})
             : textfiles::SystemErrorText(errorNumber);
}

} // namespace

QString NotWrittenText(int errorNumber, Language language) {
  return In(language,
            {u"標準出力に書き込めませんでした。%1", u"cannot write to standard output: %1"})
      .arg(reason(errorNumber, language));
}

QString NotReadText(int errorNumber, Language language) {
  return In(language, {u"標準入力を読み込めませんでした。%1", u"cannot read standard input: %1"})
      .arg(reason(errorNumber, language));
}

} // namespace cli
