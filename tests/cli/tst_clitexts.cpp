#include "CliProcess.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QXmlStreamReader>

using testing::RunCli;

// Every Japanese text the program says, measured against the rules of its
// Japanese: the string literals of the sources, so that a text added later
// is measured too, and what the companion prints for each command's help and
// a table of answers and refusals. The manual's 書式 and the help name the
// same placeholders.
namespace {

// Words a text of ours never uses: 結果 not 答え, 「… の誤りではありませんか。」
// not もしかして, 一致 not ちょうど, コマンドライン版 not 相棒, 許容差 or 目標との差
// not 誤差.
const QStringList RetiredWords{QStringLiteral("答え"), QStringLiteral("もしかして"),
                               QStringLiteral("ちょうど"), QStringLiteral("相棒"),
                               QStringLiteral("誤差")};

// Spellings the rules replace: フォルダー, 下さい, 第 N 色帯, ～ for ranges.
const QRegularExpression
    RetiredSpelling(QStringLiteral("フォルダ(?!ー)|ディレクトリ|ください|本目の|数字の帯|〜"));

// «±5 %»: the per-cent sign follows its number (but «%1 %2» are two
// placeholders).
const QRegularExpression SpaceBeforePercent(QStringLiteral("[0-9] %(?![0-9])"));

// «(… (…) …)»: brackets inside brackets.
const QRegularExpression NestedBrackets(QStringLiteral("\\([^()]*\\([^()]*\\)[^()]*\\)"));

// No space after 、。「」（）, not even before ASCII.
const QRegularExpression SpaceAfterMark(QStringLiteral("[、。「」（）] "));

// A space between two Japanese characters: groff's or a joined literal's.
const QRegularExpression SpaceInJapanese(
    QStringLiteral("[\\x{3000}-\\x{30FF}\\x{3400}-\\x{9FFF}\\x{FF00}-\\x{FFEF}] "
                   "(?=[\\x{3000}-\\x{30FF}\\x{3400}-\\x{9FFF}\\x{FF00}-\\x{FFEF}])"));

const QRegularExpression AnyJapanese(QStringLiteral("[\\x{3000}-\\x{30FF}\\x{4E00}-\\x{9FFF}]"));

// The texts that keep the window's own words exactly as the main window and
// the result file's header were made with them: 誤差 stays there.
struct KeptText {
  const char *file; // under src/; null for any
  const char *text;
};
constexpr KeptText KeptTexts[] = {
    {"files/ResultFormat.h", "抵抗値,第１色帯,第２色帯,第３色帯,第４色帯,誤差,備考"},
    {"ui/common/MainWindowLook.h", "誤差"},
    // A font's name, spelt as the font spells it.
    {nullptr, "ＭＳ Ｐゴシック"},
};

bool isKept(const QString &file, const QString &text) {
  for (const KeptText &kept : KeptTexts)
    if ((!kept.file || file == QLatin1String(kept.file)) && text == QString::fromUtf8(kept.text))
      return true;
  return false;
}

// The string literals of a C++ source, adjacent ones joined as the compiler
// joins them; comments and character literals skipped.
QStringList stringLiterals(const QString &source) {
  QStringList literals;
  QString current;
  bool open = false; // a literal that the next one may continue
  qsizetype i = 0;
  const qsizetype n = source.size();
  const auto flush = [&] {
    if (open)
      literals.append(current);
    current.clear();
    open = false;
  };
  while (i < n) {
    const QChar c = source[i];
    if (c == u'/' && i + 1 < n && source[i + 1] == u'/') {
      i = source.indexOf(u'\n', i);
      if (i < 0)
        break;
      continue;
    }
    if (c == u'/' && i + 1 < n && source[i + 1] == u'*') {
      i = source.indexOf(QStringLiteral("*/"), i + 2);
      if (i < 0)
        break;
      i += 2;
      continue;
    }
    if (c == u'R' && i + 1 < n && source[i + 1] == u'"') {
      const qsizetype paren = source.indexOf(u'(', i + 2);
      const QString close = u')' + source.mid(i + 2, paren - i - 2) + u'"';
      const qsizetype end = source.indexOf(close, paren);
      current += source.mid(paren + 1, end - paren - 1);
      open = true;
      i = end + close.size();
      continue;
    }
    if (c == u'\'') {
      // A character literal, or a digit separator (1'000).
      if (i > 0 && source[i - 1].isLetterOrNumber() && i + 1 < n &&
          source[i + 1].isLetterOrNumber()) {
        ++i;
        continue;
      }
      ++i;
      while (i < n && source[i] != u'\'')
        i += source[i] == u'\\' ? 2 : 1;
      ++i;
      flush();
      continue;
    }
    if (c == u'"') {
      ++i;
      while (i < n && source[i] != u'"') {
        if (source[i] == u'\\' && i + 1 < n) {
          const QChar escaped = source[i + 1];
          current += escaped == u'n' ? QChar(u'\n') : escaped;
          i += 2;
          continue;
        }
        current += source[i++];
      }
      ++i;
      open = true;
      continue;
    }
    if (!c.isSpace() && !(open && (c == u'u' || c == u'L' || c == u'U')))
      flush();
    ++i;
  }
  flush();
  return literals;
}

// What is wrong with one Japanese text, or nothing.
QString faultOf(const QString &text) {
  if (!AnyJapanese.match(text).hasMatch())
    return {};
  for (const QString &word : RetiredWords)
    if (text.contains(word))
      return QStringLiteral("the retired word %1").arg(word);
  if (const QRegularExpressionMatch m = RetiredSpelling.match(text); m.hasMatch())
    return QStringLiteral("the spelling %1").arg(m.captured());
  if (SpaceBeforePercent.match(text).hasMatch())
    return QStringLiteral("a space before %");
  if (const QRegularExpressionMatch m = NestedBrackets.match(text); m.hasMatch())
    return QStringLiteral("brackets inside brackets: %1").arg(m.captured());
  if (const QRegularExpressionMatch m = SpaceAfterMark.match(text); m.hasMatch())
    return QStringLiteral("a space after %1").arg(m.captured().trimmed());
  if (const QRegularExpressionMatch m = SpaceInJapanese.match(text); m.hasMatch())
    return QStringLiteral("a space between Japanese characters after %1").arg(m.captured());
  return {};
}

QString sourceDir() {
  return QStringLiteral(OHMIRA_SOURCE_DIR) + QStringLiteral("/src");
}

// The manual's 書式 as man shows it, one paragraph a line.
QString manualSynopsis() {
  QProcess groff;
  groff.start(
      QStringLiteral("groff"),
      {QStringLiteral("-k"), QStringLiteral("-Tutf8"), QStringLiteral("-mandoc"),
       QStringLiteral("-P"), QStringLiteral("-cbou"), QStringLiteral("-rLL=4000n"),
       QStringLiteral(OHMIRA_SOURCE_DIR) + QStringLiteral("/data/man/ja/man1/ohmira-cli.1")});
  groff.waitForFinished(60000);
  const QString page = QString::fromUtf8(groff.readAllStandardOutput());
  const qsizetype start = page.indexOf(QStringLiteral("\n書式\n"));
  const qsizetype end = page.indexOf(QStringLiteral("\n説明\n"));
  return start < 0 || end < start ? QString() : page.mid(start, end - start);
}

} // namespace

class TestCliTexts : public QObject {
  Q_OBJECT

private slots:
  void literalFinder_data() {
    QTest::addColumn<QString>("source");
    QTest::addColumn<QStringList>("literals");
    QTest::newRow("joined") << QStringLiteral("f(u\"a\"\n  u\"b\", \"c\");")
                            << QStringList{QStringLiteral("ab"), QStringLiteral("c")};
    QTest::newRow("comments skipped")
        << QStringLiteral("// \"x\"\n/* \"y\" */ QStringLiteral(\"z\")")
        << QStringList{QStringLiteral("z")};
    QTest::newRow("characters skipped")
        << QStringLiteral("c == u'\"' ? \"a\" : 1'000") << QStringList{QStringLiteral("a")};
    QTest::newRow("escapes") << QStringLiteral("\"a\\\"b\\n\"")
                             << QStringList{QStringLiteral("a\"b\n")};
  }
  void literalFinder() {
    QFETCH(QString, source);
    QFETCH(QStringList, literals);
    QCOMPARE(stringLiterals(source), literals);
  }

  void faultFinder_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("faulty");
    QTest::newRow("tolerance") << QStringLiteral("許容差 ±5%") << false;
    QTest::newRow("error") << QStringLiteral("誤差 ±5%") << true;
    QTest::newRow("space after a full stop") << QStringLiteral("しました。 次に") << true;
    QTest::newRow("space after a bracket") << QStringLiteral("「 4700」") << true;
    QTest::newRow("space between kana") << QStringLiteral("抵抗値 は") << true;
    QTest::newRow("space before ASCII") << QStringLiteral("抵抗値 4.7 kΩ") << false;
    QTest::newRow("folder") << QStringLiteral("フォルダが") << true;
    QTest::newRow("space before per cent") << QStringLiteral("許容差 ±5 %") << true;
    QTest::newRow("two placeholders") << QStringLiteral("%1 %2 の値") << false;
    QTest::newRow("nested brackets") << QStringLiteral("色 (桃 (ピンク) など)") << true;
    QTest::newRow("band by its place") << QStringLiteral("3 本目の帯") << true;
    QTest::newRow("English") << QStringLiteral("error 0% (exact)") << false;
  }
  void faultFinder() {
    QFETCH(QString, text);
    QFETCH(bool, faulty);
    QCOMPARE(!faultOf(text).isEmpty(), faulty);
  }

  // Every string literal of the companion, the marking rules, the file
  // commands, the model and the windows, but for the main window's own texts.
  void sourceTexts() {
    QStringList faults;
    int measured = 0;
    QDirIterator files(sourceDir(), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
      const QString path = files.next();
      const QString relative = QDir(sourceDir()).relativeFilePath(path);
      QFile file(path);
      QVERIFY(file.open(QIODevice::ReadOnly));
      for (const QString &literal : stringLiterals(QString::fromUtf8(file.readAll()))) {
        if (isKept(relative, literal))
          continue;
        ++measured;
        if (const QString fault = faultOf(literal); !fault.isEmpty())
          faults.append(QStringLiteral("%1: «%2»: %3").arg(relative, literal, fault));
      }
    }
    QVERIFY(measured > 500); // the sources were found
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
  }

  // The desktop entry's and the metainfo's Japanese, as a desktop shows it.
  void desktopTexts() {
    QStringList texts;
    QFile entry(QStringLiteral(OHMIRA_SOURCE_DIR "/data/org.ohmira.Ohmira.desktop"));
    QVERIFY(entry.open(QIODevice::ReadOnly));
    for (const QString &line : QString::fromUtf8(entry.readAll()).split(u'\n'))
      if (line.contains(QStringLiteral("[ja]=")))
        texts << line.section(u'=', 1);
    QFile metainfo(QStringLiteral(OHMIRA_SOURCE_DIR "/data/org.ohmira.Ohmira.metainfo.xml"));
    QVERIFY(metainfo.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&metainfo);
    while (!xml.atEnd())
      if (xml.readNext() == QXmlStreamReader::StartElement &&
          xml.attributes().value(QStringLiteral("xml:lang")) == u"ja")
        // A desktop joins the lines of an element with spaces.
        texts << xml.readElementText().replace(u'\n', u' ').trimmed();
    QVERIFY(texts.size() >= 4);
    for (const QString &text : texts)
      QVERIFY2(faultOf(text).isEmpty(), qPrintable(text + QStringLiteral(": ") + faultOf(text)));
  }

  // What the companion prints: help, answers and refusals.
  void companionTexts_data() {
    QTest::addColumn<QString>("arguments");
    const char *rows[] = {
        "--help",
        "bands --help",
        "value --help",
        "code --help",
        "series --help",
        "convert --help",
        "find --help",
        "divider --help",
        "parts --help",
        "bands 4k7",
        "bands 0",
        "bands 1k --bands 4 --tolerance 20%",
        "bands 4.75k --bands 4",
        "bands 990G --bands 4",
        "bands 1T",
        "bands 0.015 --bands 5",
        "bands 1k --tcr 100 --bands 4",
        "bands 1k -",
        "value 黄 紫 赤 金",
        "value 灰 赤 黒 茶 灰",
        "value red red red red pink",
        "code 33R",
        "code 4K7J",
        "code --encode 4k7",
        "series 4.75k",
        "series E24 4.75k",
        "series 4.7k E24",
        "find 5k --max 2",
        "find 4.8k --max 2 --series E6",
        "find 0.01",
        "find 0",
        "find 5k --range 10..1",
        "divider 12 3.3",
        "divider 3 5",
        "parts @fixtures/japanese_cp932.csv",
        "parts @fixtures/kicad7_schematic.csv",
        "parts @fixtures/nul_bytes.csv",
        "parts @fixtures/empty.csv",
        "parts /nonexistent/bom.csv",
        "parts /",
        "convert /nonexistent/values.txt",
        "convert /",
        "convert - --in-place -o x --encoding utf-8",
        "vlaue black",
    };
    for (const char *row : rows)
      QTest::newRow(row) << QString::fromUtf8(row);
  }
  void companionTexts() {
    QFETCH(QString, arguments);
    // «@fixtures/»: the parts lists the reader's tests read.
    const QString fixtures = QStringLiteral(OHMIRA_SOURCE_DIR "/tests/partslist/fixtures/");
    const testing::CliRun run =
        RunCli(QString(arguments).replace(QStringLiteral("@fixtures/"), fixtures).split(u' '));
    QVERIFY(run.exitCode >= 0);
    QVERIFY(!run.out.isEmpty() || !run.err.isEmpty());
    // Answers line up their values in columns, so a space may stand between
    // a Japanese label and a Japanese value; a sentence has none.
    for (const QString &line : QString::fromUtf8(run.out).split(u'\n')) {
      const QString fault = faultOf(line);
      QVERIFY2(fault.isEmpty() || fault.startsWith(QLatin1String("a space between")),
               qPrintable(line + QStringLiteral(": ") + fault));
    }
    for (const QString &line : QString::fromUtf8(run.err).split(u'\n')) {
      const QString fault = faultOf(line);
      QVERIFY2(fault.isEmpty(), qPrintable(line + QStringLiteral(": ") + fault));
    }
  }

  // The placeholders of each command's help are Japanese and stand, with
  // their options, in the manual's 書式.
  void helpPlaceholders_data() {
    QTest::addColumn<QString>("command");
    for (const char *command :
         {"bands", "value", "code", "series", "find", "divider", "convert", "parts"})
      QTest::newRow(command) << QString::fromUtf8(command);
  }
  void helpPlaceholders() {
    QFETCH(QString, command);
    const QString synopsis = manualSynopsis();
    QVERIFY(!synopsis.isEmpty());
    const testing::CliRun run = RunCli({command, QStringLiteral("--help")});
    QCOMPARE(run.exitCode, 0);
    const QStringList help = QString::fromUtf8(run.out).split(u'\n');
    // «使い方: ohmira-cli bands [オプション] 抵抗値...»
    const QString usage = help.value(0);
    const QString prefix = QStringLiteral("使い方: ohmira-cli %1 [オプション]").arg(command);
    QVERIFY2(usage.startsWith(prefix), qPrintable(usage));
    const QString arguments = usage.mid(prefix.size()).trimmed();
    QVERIFY2(!arguments.contains(QRegularExpression(QStringLiteral("[A-Z]{2}"))),
             qPrintable(usage));
    QVERIFY2(synopsis.contains(QStringLiteral("ohmira-cli %1 %2").arg(command, arguments)),
             qPrintable(arguments));
    // «  --tolerance ‹許容差›   …», «  -o, --output ‹出力先›   …»
    static const QRegularExpression option(
        QStringLiteral("^  (?:(-\\w), )?(--[\\w-]+)(?: (\\S+))?  "));
    int options = 0;
    for (const QString &line : help) {
      const QRegularExpressionMatch match = option.match(line);
      if (!match.hasMatch())
        continue;
      ++options;
      QVERIFY2(match.captured(3).isEmpty() ||
                   (match.captured(3).startsWith(u'‹') && match.captured(3).endsWith(u'›')),
               qPrintable(line));
      const QString value = match.captured(3).mid(1).chopped(match.captured(3).isEmpty() ? 0 : 1);
      // A Japanese name, or the values to choose from.
      QVERIFY2(value.isEmpty() || value.contains(u'|') || AnyJapanese.match(value).hasMatch(),
               qPrintable(line));
      // The manual may name an option by its short name (-o).
      const QString after = value.isEmpty() ? QString() : u' ' + value;
      QVERIFY2(synopsis.contains(match.captured(2) + after) ||
                   (!match.captured(1).isEmpty() && synopsis.contains(match.captured(1) + after)),
               qPrintable(match.captured(2) + after));
    }
    QVERIFY(options >= 2);
  }
};

QTEST_GUILESS_MAIN(TestCliTexts)
#include "tst_clitexts.moc"
