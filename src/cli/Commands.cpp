#include "cli/Command.h"

#include "cli/BandsCommand.h"
#include "cli/CodeCommand.h"
#include "cli/ConvertCommand.h"
#include "cli/SeriesCommand.h"
#include "cli/ValueCommand.h"

#include <array>

namespace cli {

namespace {

const std::array<Command, 5> CommandTable{{
    {u"bands",
     {u"抵抗値から色帯を求めます。", u"Gives the colour bands of a resistance."},
     true,
     AddBandsOptions,
     RunBands},
    {u"value",
     {u"色帯から抵抗値、誤差、範囲、温度係数を求めます。",
      u"Gives the resistance, tolerance, range and TCR of colour bands."},
     true,
     AddValueOptions,
     RunValue},
    {u"code",
     {u"チップ抵抗の表示コードを読みます (--encode で抵抗値からコードを求めます)。",
      u"Reads the code printed on an SMD resistor (--encode gives the codes of a value)."},
     true,
     AddCodeOptions,
     RunCode},
    {u"series",
     {u"E 系列の値を示します。値を与えると、系列に含まれるかと前後の値を示します。",
      u"Lists an E-series; with a value, tells whether it belongs and its neighbours."},
     true,
     AddSeriesOptions,
     RunSeries},
    {u"convert",
     {u"抵抗値のファイルを解析結果の表に変換します (--in-place "
      u"のとき以外、元のファイルは変更しません)。",
      u"Converts a file of resistance values into the result table (the file is changed only with "
      u"--in-place)."},
     false,
     AddConvertOptions,
     RunConvert},
}};

} // namespace

std::span<const Command> Commands() {
  return CommandTable;
}

} // namespace cli
