// Line analysis, both ways a line is analysed: AnalyseLine on the input read
// as UTF-8 text, and the byte path of the file analysis (LineConverter) on
// the input as the bytes of a CP932 and of a UTF-8 file. Each must give the
// row that the rules written out below give, and the byte path must accept
// exactly the lines that are text whose row CP932 can hold.
#include "FuzzTarget.h"

#include "files/LineAnalysis.h"
#include "files/LineConverter.h"
#include "textfiles/Cp932Controls.h"
#include "textfiles/Cp932Encoding.h"

#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <optional>

namespace {

constexpr std::array<QStringView, 11> Names{u"黒", u"茶", u"赤", u"橙", u"黄", u"緑",
                                            u"青", u"紫", u"灰", u"白", u"金"};
constexpr std::array<QStringView, 4> Units{u"Ω", u"ＫΩ", u"ＭΩ", u"ＧΩ"};

bool isDigit(QChar c) {
  return c >= u'0' && c <= u'9';
}

// The rules of a row, spelled out on their own: the text before the first
// "." of the line without blanks at its ends, read by its length and its
// first two characters.
bool isBlank(QChar c) {
  return c == u' ' || c == u'\t' || c == u'\u3000';
}

// The line without the blanks at its ends; `bytes` counts the CP932 bytes
// dropped at the front and at the back.
QStringView trimmed(QStringView line, qsizetype *front = nullptr, qsizetype *back = nullptr) {
  const auto bytesOf = [](QChar c) { return c == u'\u3000' ? 2 : 1; };
  qsizetype from = 0;
  qsizetype to = line.size();
  for (; from < to && isBlank(line[from]); ++from)
    if (front)
      *front += bytesOf(line[from]);
  for (; to > from && isBlank(line[to - 1]); --to)
    if (back)
      *back += bytesOf(line[to - 1]);
  return line.sliced(from, to - from);
}

QString expectedRow(QStringView line) {
  line = trimmed(line);
  const qsizetype point = line.indexOf(u'.');
  const QStringView cut = point < 0 ? line : line.first(point);
  const qsizetype length = cut.size();
  if (length == 0 || length > 11 || !isDigit(cut[0]) || (length > 1 && !isDigit(cut[1])))
    return cut.toString() + QStringLiteral(",は認識できませんでした。");
  const int first = cut[0].unicode() - u'0';
  const int second = length == 1 ? 0 : cut[1].unicode() - u'0';
  QString row = cut.first(1).toString();
  if (length > 1 && length % 3 == 1) {
    row += u'.';
    row += cut[1];
  } else if (length % 3 == 2) {
    row += cut[1];
  } else if (length % 3 == 0) {
    row += cut[1];
    row += u'0';
  }
  const int multiplier = length == 1 ? 10 : int(length) - 2;
  row += Units[(length - 1) / 3];
  for (const int colour : {first, second, multiplier}) {
    row += u',';
    row += Names[colour];
  }
  row += QStringLiteral(",金,±5％,");
  return row;
}

// The line's text if its bytes are text without NUL in the converter's input
// encoding.
std::optional<QString> decodedText(const QByteArray &bytes, files::LineConverter::Input input) {
  if (bytes.contains('\0'))
    return std::nullopt;
  QStringDecoder decoder =
      input == files::LineConverter::Input::Utf8
          ? QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom)
          : QStringDecoder("CP932");
  // The LF makes a character left unfinished at the end of the line an error.
  QString text = decoder.decode(bytes + '\n');
  if (decoder.hasError() || !text.endsWith(u'\n'))
    return std::nullopt;
  text.chop(1);
  if (input == files::LineConverter::Input::Cp932)
    textfiles::RestoreCp932Controls(text);
  return text;
}

constexpr QStringView Remark = u",は認識できませんでした。";

// The bytes of a CP932 line's text that its row copies: those before the
// first "." (a byte that is never part of another character), without the
// blanks at the line's ends.
QByteArray cp932Cut(const QByteArray &bytes, const QString &text) {
  qsizetype front = 0;
  qsizetype back = 0;
  trimmed(text, &front, &back);
  const QByteArray line = bytes.sliced(front, bytes.size() - front - back);
  const qsizetype point = line.indexOf('.');
  return point < 0 ? line : line.first(point);
}

// The byte path: the converter takes the line if it is text whose row CP932
// can hold, and then gives that row's bytes.
void checkConverter(files::LineConverter &converter, const QByteArray &bytes) {
  std::optional<QByteArray> expected;
  if (const std::optional<QString> text = decodedText(bytes, converter.input())) {
    QString row = expectedRow(*text);
    // Look-alikes such as ¬ are written as the code page's own character.
    textfiles::MapCp932Variants(row);
    textfiles::PrepareCp932Controls(row);
    QStringEncoder encoder("CP932");
    expected = encoder.encode(row);
    // A CP932 line that is not a value keeps its own bytes in its row: the
    // code page has two codes for some characters (ED A1 and FA BD are both
    // 悅), and the encoder writes only one of them.
    if (converter.input() == files::LineConverter::Input::Cp932 && !encoder.hasError() &&
        row.endsWith(Remark))
      expected = cp932Cut(bytes, *text) + encoder.encode(Remark);
    // Only a UTF-8 line may hold characters that CP932 cannot.
    if (encoder.hasError()) {
      if (converter.input() != files::LineConverter::Input::Utf8)
        std::abort();
      expected.reset();
    }
  }
  if (converter.isText(bytes) != expected.has_value())
    std::abort();
  const std::optional<QByteArrayView> row = converter.convert(bytes);
  if (row.has_value() != expected.has_value() || (row && *row != QByteArrayView(*expected)))
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));

  const QString line = QString::fromUtf8(bytes);
  if (files::AnalyseLine(line) != expectedRow(line))
    std::abort();

  // One converter of each kind for all inputs: a rejected line must not
  // spoil later ones.
  static files::LineConverter cp932(files::LineConverter::Input::Cp932);
  static files::LineConverter utf8(files::LineConverter::Input::Utf8);
  checkConverter(cp932, bytes);
  checkConverter(utf8, bytes);
  return 0;
}
