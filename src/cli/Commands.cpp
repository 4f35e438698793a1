/*
 * Holds the table that joins each command's name to its summary in both languages, its options and
 * its run function. The command line code searches it for the typed name and lists it in the
 * general help, so the order of the rows is the order shown there.
 */
#include "cli/Command.h"

#include "cli/BandsCommand.h"
#include "cli/CodeCommand.h"
#include "cli/ConvertCommand.h"
#include "cli/DividerCommand.h"
#include "cli/FindCommand.h"
#include "cli/PartsCommand.h"
#include "cli/SeriesCommand.h"
#include "cli/ValueCommand.h"

#include <array>

namespace cli {

namespace {

// The size must match the rows: a missing row would leave an entry with an empty name and null
// functions. Rows that omit the last member get valueArguments = true; convert and parts set it to
// false because they take file names, and «-1.txt» must keep its minus.
const std::array<Command, 8> CommandTable{{
    {u"bands",
     {u"抵抗値から色帯を求めます。", u"Gives the colour bands of a resistance."},
     true,
     AddBandsOptions,
     RunBands},
    {u"value",
     {u"色帯から抵抗値、許容差、許容範囲、温度係数を求めます。",
      u"Gives the resistance, tolerance, range and TCR of colour bands."},
     true,
     AddValueOptions,
     RunValue},
    {u"code",
     {u"チップ抵抗の表示コードを読み取ります (--encode で抵抗値からコードを求めます)。",
      u"Reads the code printed on an SMD resistor (--encode gives the codes of a value)."},
     true,
     AddCodeOptions,
     RunCode},
    {u"series",
     {u"E 系列の値を表示します。値を指定すると、系列に含まれるかどうかと前後の値を表示します。",
      u"Lists an E-series; with a value, tells whether it belongs and its neighbours."},
     true,
     AddSeriesOptions,
     RunSeries},
    {u"find",
     {u"目標の抵抗値に最も近い、標準値 1～3 本の直列・並列の組み合わせを求めます。",
      u"Finds the one to three standard values, in series or parallel, closest to a target."},
     true,
     AddFindOptions,
     RunFind},
    {u"divider",
     {u"分圧回路の R1 と R2 に使う標準値の組み合わせを求めます。",
      u"Finds the standard values for R1 and R2 of a voltage divider."},
     true,
     AddDividerOptions,
     RunDivider},
    {u"convert",
     {u"抵抗値のファイルを解析結果の表に変換します (--in-place "
      u"のとき以外、元のファイルは変更しません)。",
      u"Converts a file of resistance values into the result table (the file is changed only with "
      u"--in-place)."},
     false,
     AddConvertOptions,
     RunConvert,
     false},
    {u"parts",
     {u"部品表 (BOM) の抵抗を値ごとにまとめ、色帯と表示コードを表示します "
      u"(ファイルは変更しません)。",
      u"Lists the resistors of a parts list (BOM) by value, with their bands and codes (the file "
      u"is never changed)."},
     true,
     AddPartsOptions,
     RunParts,
     false},
}};

} // namespace

// Views the static table, so pointers into it stay valid while the program runs.
std::span<const Command> Commands() {
  return CommandTable;
}

} // namespace cli
