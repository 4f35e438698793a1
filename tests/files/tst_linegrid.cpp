// Every line shape a fault could hide in, through both ways a line becomes a
// row: the text analysis (AnalyseLine) and the byte-level conversion of the
// file analysis (LineConverter, whose plain-value shortcut answers nearly every
// line of a file). The expected row is built here from the rules alone, so a
// digit changed in either path shows as a wrong row.
#include "files/LineAnalysis.h"
#include "files/LineConverter.h"

#include <QByteArray>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTest>

#include <array>
#include <memory>
#include <span>

using namespace files;

namespace {

constexpr std::array<QStringView, 10> DigitNames{u"黒", u"茶", u"赤", u"橙", u"黄",
                                                 u"緑", u"青", u"紫", u"灰", u"白"};

// How a value of each length is written («a», «ab», «ab0» or «a.b»), its unit
// and its multiplier colour, for one to eleven characters before the ".".
struct Shape {
  QStringView form;
  QStringView unit;
  QStringView multiplier;
};
constexpr std::array<Shape, 11> Shapes{{
    {u"a", u"Ω", u"金"},
    {u"ab", u"Ω", u"黒"},
    {u"ab0", u"Ω", u"茶"},
    {u"a.b", u"ＫΩ", u"赤"},
    {u"ab", u"ＫΩ", u"橙"},
    {u"ab0", u"ＫΩ", u"黄"},
    {u"a.b", u"ＭΩ", u"緑"},
    {u"ab", u"ＭΩ", u"青"},
    {u"ab0", u"ＭΩ", u"紫"},
    {u"a.b", u"ＧΩ", u"灰"},
    {u"ab", u"ＧΩ", u"白"},
}};

// The first and second characters: the ten digits, the two ASCII characters
// beside them, a letter, a full-width digit and a full-width letter.
constexpr QStringView Heads = u"0123456789/:a４Ｋ";
// What fills a line after its second character: digits (the shortcut's
// lines), a letter, a character beyond ASCII.
constexpr std::array<QStringView, 3> Fillers{u"9876543210987", u"xxxxxxxxxxxxx", u"ΩΩΩΩΩΩΩΩΩΩΩΩΩ"};
// What follows the text that is read: nothing, a bare ".", a fraction, a
// fraction with letters, a tail beyond ASCII.
constexpr std::array<QStringView, 5> Tails{u"", u".", u".05", u".5k", u".ＫΩ"};

int DigitOf(QChar c) {
  return c >= u'0' && c <= u'9' ? c.unicode() - u'0' : -1;
}

// The row the rules give for a line whose text before the first "." is
// `cut`.
QString ExpectedRow(const QString &cut) {
  const qsizetype length = cut.size();
  const int first = length > 0 ? DigitOf(cut[0]) : -1;
  const int second = length > 1 ? DigitOf(cut[1]) : 0;
  if (first < 0 || second < 0 || length > qsizetype(Shapes.size()))
    return cut + QStringLiteral(",は認識できませんでした。");
  const Shape &shape = Shapes[std::size_t(length - 1)];
  QString row;
  for (const QChar c : shape.form)
    row += c == u'a' ? cut[0] : c == u'b' ? cut[1] : c;
  row += shape.unit;
  row += u',';
  row += DigitNames[std::size_t(first)];
  row += u',';
  row += DigitNames[std::size_t(second)];
  row += u',';
  row += shape.multiplier;
  row += QStringLiteral(",金,±5％,");
  return row;
}

QByteArray Encoded(const QString &text, bool utf8) {
  if (utf8)
    return text.toUtf8();
  QStringEncoder encoder("CP932");
  const QByteArray bytes = encoder.encode(text);
  return encoder.hasError() ? QByteArray() : bytes;
}

struct Kind {
  const char *name;
  LineConverter::Input input;
  LineConverter::Output output;
};
constexpr std::array<Kind, 4> Kinds{{
    {"CP932", LineConverter::Input::Cp932, LineConverter::Output::Cp932},
    {"UTF-8", LineConverter::Input::Utf8, LineConverter::Output::Utf8},
    {"UTF-8 to CP932", LineConverter::Input::Utf8, LineConverter::Output::Cp932},
    {"CP932 to UTF-8", LineConverter::Input::Cp932, LineConverter::Output::Utf8},
}};

} // namespace

class TestLineGrid : public QObject {
  Q_OBJECT

  // One converter of each kind for the whole grid, as one file analysis
  // keeps one for all its lines: rows it keeps from earlier lines must
  // still be right.
  std::array<std::unique_ptr<LineConverter>, Kinds.size()> converters_;

private slots:
  void initTestCase() {
    for (std::size_t i = 0; i < Kinds.size(); ++i)
      converters_[i] = std::make_unique<LineConverter>(Kinds[i].input, Kinds[i].output);
  }

  void line_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("row");
    const auto add = [](const QString &cut, QStringView tail) {
      const QString line = cut + tail.toString();
      QTest::addRow("%s", qPrintable(line)) << line << ExpectedRow(cut);
    };
    for (qsizetype length = 1; length <= 13; ++length)
      for (const QChar first : Heads)
        for (const QChar second : length > 1 ? Heads : Heads.first(1))
          for (const QStringView filler : std::span(Fillers).first(length > 2 ? Fillers.size() : 1))
            for (const QStringView tail : Tails) {
              QString cut(first);
              if (length > 1)
                cut += second;
              cut += filler.first(std::max<qsizetype>(0, length - 2));
              add(cut, tail);
            }
  }

  // The text analysis, and the byte-level conversion of the line in each
  // encoding, whole and in pieces of one byte.
  void line() {
    QFETCH(QString, line);
    QFETCH(QString, row);
    QCOMPARE(AnalyseLine(line), row);

    for (std::size_t i = 0; i < Kinds.size(); ++i) {
      const Kind &kind = Kinds[i];
      LineConverter &converter = *converters_[i];
      const QByteArray bytes = Encoded(line, kind.input == LineConverter::Input::Utf8);
      QVERIFY(!bytes.isEmpty());
      const QByteArray expected = Encoded(row, kind.output == LineConverter::Output::Utf8);
      QVERIFY2(converter.isText(bytes), kind.name);
      const std::optional<QByteArrayView> whole = converter.convert(bytes);
      QVERIFY2(whole, kind.name);
      QCOMPARE(whole->toByteArray(), expected);

      QByteArray joined;
      for (qsizetype at = 0; at < bytes.size(); ++at) {
        const std::optional<QByteArrayView> part =
            converter.convert(bytes.sliced(at, 1), at + 1 == bytes.size());
        QVERIFY2(part, kind.name);
        joined += part->toByteArray();
      }
      QCOMPARE(joined, expected);
    }
  }
};

QTEST_APPLESS_MAIN(TestLineGrid)
#include "tst_linegrid.moc"
