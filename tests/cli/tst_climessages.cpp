/*
 * Pins the texts the companion prints, nearly all in Japanese, by running it and comparing its
 * output. Error rows compare the exit code and the whole of standard error, while help and answer
 * rows look for passages in a successful run. Rows come from the _data functions, and the slot of
 * the same name goes through them one by one. A standard output that cannot be written is tested
 * apart, since it needs a process set up by hand.
 */
#include "CliProcess.h"

#include <QTest>

using testing::RunCli;

// The companion's Japanese as a user reads it: the parser's messages and the
// headings of every command's help written in Japanese, each error saying
// what to specify.
class TestCliMessages : public QObject {
  Q_OBJECT

private slots:
  void error_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message"); // the whole of standard error
    // Splits the arguments at spaces, so no argument can contain one, and adds the program's
    // prefix and the final newline, which a row's text therefore leaves out.
    auto row = [](const char *name, const QString &arguments, int exitCode, const char *message) {
      QTest::newRow(name) << arguments.split(u' ', Qt::SkipEmptyParts) << exitCode
                          << QStringLiteral("ohmira-cli: ") + QString::fromUtf8(message) + u'\n';
    };
    // clang-format off
    row("unknown option", "bands 4k7 --bogus", 2, "「--bogus」というオプションはありません。ohmira-cli bands --help で一覧を表示できます。");
    row("unknown short options", "code 472 -xyz", 2, "「-xyz」というオプションはありません。ohmira-cli code --help で一覧を表示できます。");
    row("missing option value", "bands 4k7 --bands", 2, "--bands の値を指定して下さい。");
    row("value for a flag", "code 472 --encode=yes", 2, "--encode には値を指定できません。");
    row("option for a command", "--bogus", 2, "「--bogus」というオプションはありません。ohmira-cli --help で一覧を表示できます。");
    row("mistyped command", "vlaue black", 2, "「vlaue」というコマンドはありません。value の誤りではありませんか。");
    // Commands are matched with their case, so Bands is refused, yet the suggestion still finds
    // bands.
    row("command in capitals", "Bands 4k7", 2, "「Bands」というコマンドはありません。bands の誤りではありませんか。");
    // Two replaced letters still bring a suggestion; the next row has a third, and its message
    // points to the help instead.
    row("two edits in a command", "vxlxe", 2, "「vxlxe」というコマンドはありません。value の誤りではありませんか。");
    row("three edits in a command", "vxlxx", 2, "「vxlxx」というコマンドはありません。ohmira-cli --help で一覧を表示できます。");
    row("no such command", "frobnicate", 2, "「frobnicate」というコマンドはありません。ohmira-cli --help で一覧を表示できます。");
    row("missing value", "bands", 2, "抵抗値を指定して下さい。詳しくは ohmira-cli bands --help を参照して下さい。");
    row("not a value", "bands abc", 1, "「abc」を抵抗値として解釈できません (例: 4700, 4.7k, 4K7)。");
    row("bad --bands", "bands 4k7 --bands 7", 2, "--bands には 3, 4, 5, 6, auto のいずれかを指定して下さい (指定値: 7)。");
    row("bad --tolerance", "bands 4k7 --tolerance 3%", 2, "「3%」は許容差に指定できません。20, 10, 5, 2, 1, 0.5, 0.25, 0.1, 0.05, 0.02, 0.01% のいずれかを指定して下さい。");
    // The number of colours settles a band's role: the third of four is the multiplier, the fifth
    // of five the tolerance, the sixth of six the temperature coefficient. This row and the next
    // three put a colour where its role does not allow it.
    row("colour in a digit band", "value gold gold red", 1, "第 1 色帯 (数字) に金は使えません。");
    row("colour in the multiplier band", "value red red none gold", 1, "第 3 色帯 (乗数) に無地は使えません。");
    row("colour in the tolerance band", "value red red red red pink", 1, "第 5 色帯 (許容差) に桃は使えません。");
    row("colour in the TCR band", "value red red red red red gold", 1, "第 6 色帯 (温度係数) に金は使えません。");
    row("band count", "value red red", 1, "色は 3～6 個指定して下さい (0 Ω の抵抗は黒 1 個)。");
    row("first band black", "value black red red gold", 1, "第 1 色帯 (先頭の数字) に黒は使えません。0 Ω の抵抗 (ジャンパー) は黒の色帯 1 本で表します。");
    row("all black", "value black black black gold", 1, "第 1 色帯 (先頭の数字) に黒は使えません。0 Ω の抵抗 (ジャンパー) は黒の色帯 1 本で表します。");
    row("mistyped colour", "value rde red red gold", 1, "「rde」という色はありません。red の誤りではありませんか。");
    row("mistyped colour, capitals", "value Yelow violet red gold", 1, "「Yelow」という色はありません。yellow の誤りではありませんか。");
    // The edits forgiven depend on the length: yelou becomes yellow with one letter added and one
    // changed, while rab, also two edits from red, gets the list of colours.
    row("two edits in a long name", "value yelou violet red gold", 1, "「yelou」という色はありません。yellow の誤りではありませんか。");
    row("two edits in a short name", "value rab red red", 1, "「rab」という色はありません。黒～白、金、銀、桃、無地のいずれかを指定して下さい。");
    row("no colour near", "value xyz red red", 1, "「xyz」という色はありません。黒～白、金、銀、桃、無地のいずれかを指定して下さい。");
    // What was typed is shown, its escape sequences written out, not obeyed.
    row("escape sequence", "bands \x1b[2J4k7", 1, "「\\e[2J4k7」を抵抗値として解釈できません (例: 4700, 4.7k, 4K7)。");
    row("C1 control", "bands 4\u009b1m7", 1, "「4\\u009b1m7」を抵抗値として解釈できません (例: 4700, 4.7k, 4K7)。");
    row("control in a colour", "value r\aed red red", 1, "「r\\aed」という色はありません。黒～白、金、銀、桃、無地のいずれかを指定して下さい。");
    // 47.5 needs three digits and four bands carry two, so the message offers the neighbours and
    // the band count that fits. The five figures of the next row fit no band count, and no --bands
    // is suggested.
    row("too many figures", "bands 47.5 --bands 4", 1, "47.5 Ω は有効数字が 3 桁のため、4 本帯 (2 桁) では表せません。E24 で近い値は 47 Ω と 51 Ω です。そのまま表すには --bands 5 を指定して下さい。");
    row("too many figures for any bands", "bands 4.7512k", 1, "4.7512 kΩ は有効数字が 5 桁のため、5 本帯 (3 桁) では表せません。E96 で近い値は 4.75 kΩ と 4.87 kΩ です。");
    // Four bands end at 99 × 10^9. Five have a third digit, so 990 × 10^9 still fits.
    row("too large for four bands", "bands 990G --bands 4", 1, "990 GΩ は大きすぎて色帯では表せません。4 本帯で表せるのは 99 GΩ までです。--bands 5 を指定して下さい。");
    row("too large for any bands", "bands 1T", 1, "1 TΩ は大きすぎて色帯では表せません。色帯で表せるのは 999 GΩ までです。");
    // Five bands start at 100 × 0.001 = 0.1 Ω, four at 10 × 0.001 = 0.01 Ω, so 15 × 0.001 fits in
    // four.
    row("too small for five bands", "bands 0.015 --bands 5", 1, "0.015 Ω は小さすぎて色帯では表せません。5 本帯で表せるのは 0.1 Ω からです。--bands 4 を指定して下さい。");
    row("too small for any bands", "bands 0.001", 1, "0.001 Ω は小さすぎて色帯では表せません。色帯で表せるのは 0.01 Ω からです。");
    row("zero as a combination", "find 0", 1, "0 Ω は組み合わせでは作れません。0 Ω の抵抗 (ジャンパー) は黒の色帯 1 本で表します。");
    row("zero as a combination, in English", "find 0 --lang en", 1, "No combination makes 0 Ω. A zero-ohm resistor (a jumper) has a single black band.");
    row("too large with a TCR", "bands 1T --tcr 50", 1, "1 TΩ は大きすぎて色帯では表せません。色帯で表せるのは 999 GΩ までです。");
    row("standard input among values", "bands 1k -", 2, "「-」はほかの引数と一緒に指定できません。標準入力から読み込むには「-」だけを指定して下さい。");
    row("series after the value", "series 4.7k E24", 2, "系列は抵抗値の前に指定して下さい (例: ohmira-cli series E24 4.7k)。");
    row("in place from standard input", "convert - --in-place", 2, "--in-place には書き換えるファイルを指定して下さい。");
    // Three faults at once are reported together and in this order, not just the first.
    row("in place with every fault", "convert - --in-place -o x --encoding utf-8", 2, "--in-place には書き換えるファイルを指定して下さい。--in-place と -o は同時に指定できません。--in-place と --encoding utf-8 は同時に指定できません。");
    // 21 is EISDIR on Linux; the 28 and 2 in later rows are ENOSPC and ENOENT, so these rows
    // depend on the platform's numbers.
    row("input is a folder", "convert /", 1, "/ を読み込めませんでした。ファイルではなくフォルダーです (エラー番号 21)。ファイル名を確認して下さい。");
    row("three bands with a tolerance", "bands 4k7 --bands 3 --tolerance 5%", 2, "3 本帯の許容差は ±20% のみです。--tolerance を外すか --bands 4 以上を指定して下さい。");
    row("tcr on five bands", "bands 4k7 --bands 5 --tcr 50", 2, "--tcr は 6 本帯でのみ使えます。--tcr を外すか --bands 6 を指定して下さい。");
    row("tolerance without --encode", "code 472 --tolerance 5%", 2, "--tolerance は --encode と一緒に指定して下さい。");
    row("unknown series", "series E7", 2, "「E7」という E 系列はありません。E3, E6, E12, E24, E48, E96, E192 のいずれかを指定して下さい。");
    // A dash before a number makes a negative value, unlike -xyz above, and so ends with 1 instead
    // of 2.
    row("negative", "bands -4.7k", 1, "「-4.7k」は負の値です。0 Ω 以上の抵抗値を指定して下さい。");
    row("too large", "bands 99999999999999999999999999999", 1, "「99999999999999999999999999999」は大きすぎて、どの表示でも表せません。");
    // /dev/full is a Linux device that fails writes as a full disk would.
    row("output not writable", "convert - -o /dev/full", 1, "/dev/full に書き込めませんでした。ディスクの空き領域が足りません (エラー番号 28)。ディスクの空き領域を増やしてから、もう一度実行して下さい。");
    row("input missing", "convert /nonexistent/values.txt", 1, "/nonexistent/values.txt を読み込めませんでした。ファイルまたはフォルダーが見つかりません (エラー番号 2)。ファイル名を確認して下さい。");
    // clang-format on
  }
  void error() {
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    const testing::CliRun run = RunCli(arguments);
    QCOMPARE(run.exitCode, exitCode);
    // Equality, not a search: an extra line on standard error fails the row.
    QCOMPARE(QString::fromUtf8(run.err), message);
    QVERIFY(run.out.isEmpty());
  }

  // Standard output that cannot be written is named as the companion's own
  // stream, joined to the sentence.
  void standardOutputNotWritable() {
    QProcess process;
    // The redirection takes effect at start(), so it has to be set before.
    process.setStandardOutputFile(QStringLiteral("/dev/full"));
    process.start(QStringLiteral(OHMIRA_CLI_PATH), {"convert", "-"});
    process.write("4700\n");
    // The command reads until its input ends; with the channel left open it could wait until the
    // timeout.
    process.closeWriteChannel();
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitCode(), 1);
    QCOMPARE(QString::fromUtf8(process.readAllStandardError()),
             QStringLiteral("ohmira-cli: 標準出力に書き込めませんでした。"
                            "ディスクの空き領域が足りません (エラー番号 28)。"
                            "ディスクの空き領域を増やしてから、もう一度実行して下さい。\n"));
  }

  // Every command's help under the Japanese default: Japanese headings, and
  // the answers' ranges and tolerances written without English pieces.
  void help_data() {
    QTest::addColumn<QString>("command"); // empty: the overview
    for (const char *command :
         {"", "bands", "value", "code", "series", "find", "divider", "convert"})
      QTest::newRow(*command ? command : "overview") << command;
  }
  void help() {
    QFETCH(QString, command);
    const testing::CliRun run =
        RunCli(command.isEmpty() ? QStringList{"--help"} : QStringList{command, "--help"});
    QCOMPARE(run.exitCode, 0);
    const QString help = QString::fromUtf8(run.out);
    QVERIFY2(help.startsWith(QStringLiteral("使い方: ohmira-cli ") +
                             (command.isEmpty() ? QStringLiteral("コマンド") : command) + u' '),
             qPrintable(help));
    QVERIFY2(help.contains(QStringLiteral("\nオプション:\n")), qPrintable(help));
    QVERIFY2(help.contains(QStringLiteral("このヘルプを表示します。")), qPrintable(help));
    for (const char *english : {"Usage:", "Options:", "Arguments:", "[options]", "説明を示します"})
      QVERIFY2(!help.contains(QString::fromUtf8(english)), english);
    // Lines fit a terminal of 80 columns, a Japanese character taking two
    // (and the placeholders' ‹›, general punctuation, one).
    for (const QString &line : help.split(u'\n')) {
      qsizetype columns = 0;
      // Characters from U+1100 up count as two columns, except U+2000 to U+206F: 使 takes two, ‹
      // (U+2039) and Ω (U+03A9) one. The check below allows 79 columns at most.
      for (QChar c : line)
        columns +=
            c.unicode() >= 0x1100 && !(c.unicode() >= 0x2000 && c.unicode() < 0x2070) ? 2 : 1;
      QVERIFY2(columns < 80, qPrintable(line));
    }
  }

  // Answers: no space before the per-cent sign, ranges with ～.
  void answerText_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("saying");
    // These colours are 4.7 kΩ ±5 %: 4700 × 0.95 = 4465 and 4700 × 1.05 = 4935.
    QTest::newRow("range") << QStringList{"value", "黄", "紫", "赤", "金"}
                           << QStringLiteral("許容範囲  4.465 kΩ～4.935 kΩ\n");
    QTest::newRow("grey") << QStringList{"value", "茶", "黒", "黒", "茶", "灰"}
                          << QStringLiteral("許容差    ±0.01% (旧規格では ±0.05%)\n");
    QTest::newRow("member") << QStringList{"series", "E24", "4.7k"}
                            << QStringLiteral("系列に含まれる  はい\n");
    // In EIA-96 the code 10 stands for 124 and R for × 0.01, giving 1.24 Ω. An ambiguous code is
    // still answered, with a note and exit code 0.
    QTest::newRow("second reading")
        << QStringList{"code", "10R"}
        << QStringLiteral(
               "* 「10R」は 10 Ω (R を小数点とするコード) とも 1.24 Ω (EIA-96) とも読めます。\n");
    QTest::newRow("not in a series")
        << QStringList{"series", "4.75k"}
        << QStringLiteral("E6            含まれません (近い値 4.7 kΩ と 6.8 kΩ)\n");
  }
  void answerText() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, saying);
    const testing::CliRun run = RunCli(arguments);
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(QString::fromUtf8(run.out).contains(saying), run.out.constData());
  }
};

QTEST_GUILESS_MAIN(TestCliMessages)
#include "tst_climessages.moc"
