#pragma once

// What the band-and-code window answers, as plain functions over the marking
// rules: the band count it offers, a typed value or a printed code turned
// into a colour reading, the result text and the line it copies. The window
// only shows these; ohmira-cli gives the same answers from the same rules.

#include "marking/ColourCode.h"
#include "marking/Decimal.h"
#include "marking/EnumTable.h"
#include "marking/MarkingColours.h"
#include "marking/MarkingTolerance.h"
#include "model/BandState.h"
#include "ui/common/BandRoles.h"

#include <QString>
#include <QStringView>

#include <array>
#include <optional>
#include <vector>

namespace ui::markings {

// The entries of the band-count list; 0 is 自動, the rule EncodeColours
// applies to a request without a count.
struct BandChoice {
  int bands;
  QStringView text;
};
inline constexpr std::array<BandChoice, 5> BandChoices{{
    {0, u"自動"},
    {3, u"3 本"},
    {4, u"4 本"},
    {5, u"5 本"},
    {6, u"6 本"},
}};

using bands::BandRole;
using bands::BandRoleEntry;
using bands::BandRoles;
using bands::CanHave;
using bands::RoleCaption;
using bands::RolesOf;

// The tolerances and TCRs that colour bands have, finest first, and the TCRs
// largest first, as the list boxes offer them.
std::vector<int> BandTolerances();
std::vector<int> BandTcrs();

using bands::BandCaption;
using marking::ToleranceText;
// «100 ppm/K».
QString TcrText(int tcr);

// The main window's four bands as the colours of a four-band part.
std::vector<marking::MarkingColour> MainWindowColours(const model::BandState &state);

using bands::ShownColourOrder;
using bands::ShownColumn;

// Where the tolerance of an answer from a code comes from, as the result
// says it.
enum class ToleranceSource {
  Bands,      // the colours or a typed value: nothing to say
  Letter,     // the code's tolerance letter («4K7J»)
  Eia96,      // an EIA-96 code, used for ±1% parts
  FourDigits, // a four-digit code, used for ±1% parts unless one is chosen
  Chosen,     // the one chosen in the list or the grid
  Default,    // a code without one and nothing chosen: the bands' default
};
struct ToleranceSourceEntry {
  ToleranceSource source;
  QStringView text; // %1 the tolerance
};
inline constexpr std::array<ToleranceSourceEntry, 6> ToleranceSources{{
    {ToleranceSource::Bands, u""},
    {ToleranceSource::Letter, u"許容差 %1 は表示コードの文字によります。"},
    {ToleranceSource::Eia96, u"EIA-96 のコードは ±1% の部品に使われるため、許容差は %1 です。"},
    {ToleranceSource::FourDigits, u"4 桁表示は ±1% の部品に使われるため、許容差は %1 です。"},
    {ToleranceSource::Chosen, u"許容差 %1 は選んだ値です。"},
    {ToleranceSource::Default, u"表示コードに許容差がないため、%1 としています。"},
}};
static_assert(marking::InEnumOrder(ToleranceSources, &ToleranceSourceEntry::source));

// What the user asks for besides the value: the band-count choice (0 for
// 自動), and a tolerance and TCR if chosen.
struct Request {
  int bands = 0;
  std::optional<int> tolerance;
  std::optional<int> tcr;
};

// The answer to a typed value or code: a reading to show, or a refusal that
// says why and maybe offers values to take instead. A note goes with a
// reading that is not the only one.
struct Answer {
  std::optional<marking::ColourReading> reading;
  QString message;
  std::vector<marking::Decimal> offers;
  ToleranceSource toleranceSource = ToleranceSource::Bands;
};

Answer AnswerValue(marking::Decimal value, const Request &request);
// «4700», «4.7k», «4k7», «4.7 kΩ», «４．７ｋ», «R47», «2M2».
Answer AnswerValueText(QStringView text, const Request &request);
// «472», «4702», «4R7», «R010», «01C», «4K7J»; a tolerance letter replaces
// the chosen tolerance.
Answer AnswerCode(QStringView code, const Request &request);
// The colours as the grid gives them.
Answer AnswerColours(const std::vector<marking::MarkingColour> &colours);

// «EIA-96 のコードは ±1% の部品に使われるため、許容差は ±1% です。»; empty
// for Bands.
QString ToleranceSourceText(ToleranceSource source, int tolerance);

// The result text: value and tolerance, where the tolerance came from, range,
// TCR, E-series, chip codes, and a note when the colours read from the other
// end.
QString ResultText(const marking::ColourReading &reading,
                   ToleranceSource source = ToleranceSource::Bands);
// «4.75 kΩ ±1% 黄 紫 緑 茶 茶», «10 kΩ ±0.1% 50 ppm/K 茶 黒 黒 赤 紫 赤».
QString CopyLine(const marking::ColourReading &reading);
// What the result and the drawing show while no input is readable.
inline constexpr QStringView NoAnswer = u"—";

} // namespace ui::markings
