#pragma once

// A parts list read for its resistors: one row per value, tolerance, package
// and part number, each with the colour bands and the chip code of its parts;
// the lines that are no resistors counted with the reason each was left out.

#include "partslist/Designators.h"

#include "marking/Decimal.h"
#include "marking/ESeries.h"
#include "marking/EnumTable.h"
#include "marking/MarkingColours.h"
#include "marking/SmdCode.h"

#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace partslist {

enum class Language { Japanese, English };

// One text in both languages, and the key of the companion's --json.
struct Named {
  QStringView key;
  QStringView japanese;
  QStringView english;
  QString in(Language language) const {
    return (language == Language::English ? english : japanese).toString();
  }
};

// The kinds of list told apart, for the reader to show which it took.
enum class Format {
  KicadSchematic, // «"Reference","Value","Footprint",…,"Qty","DNP"»
  KicadPcbnew,    // «Id;Designator;Footprint;Quantity;Designation»
  KicadGrouped,   // a plugin's grouped list after a title block
  Jlcpcb,         // «Comment,Designator,Footprint,LCSC»
  EaglePartlist,  // «Partlist exported from …», fixed width
  EagleBomUlp,    // «Qty Value Device Package Parts …»
  EagleCsv,       // «"Part";"Value";"Device";"Package";…»
  EasyEda,        // «ID,Name,Designator,Footprint,Quantity,…»
  Checked,        // this program's own saved list with the 済 column
  Markdown,       // «| Ref | Value |» with a «|---|» rule
  Delimited,      // any other list with a header
  NoHeader,       // columns judged by what they hold
};
struct FormatName {
  Format format;
  Named name;
};
inline constexpr std::array<FormatName, 12> FormatNames{{
    {Format::KicadSchematic, {u"kicad", u"KiCad (回路図の部品表)", u"KiCad (schematic BOM)"}},
    {Format::KicadPcbnew, {u"kicad_pcbnew", u"KiCad (Pcbnew の部品表)", u"KiCad (Pcbnew BOM)"}},
    {Format::KicadGrouped,
     {u"kicad_grouped", u"KiCad (値ごとにまとめた部品表)", u"KiCad (grouped BOM)"}},
    {Format::Jlcpcb, {u"jlcpcb", u"JLCPCB/LCSC", u"JLCPCB/LCSC"}},
    {Format::EaglePartlist, {u"eagle_partlist", u"Eagle (Partlist)", u"Eagle (partlist)"}},
    {Format::EagleBomUlp, {u"eagle_bom_ulp", u"Eagle (bom.ulp)", u"Eagle (bom.ulp)"}},
    {Format::EagleCsv, {u"eagle_csv", u"Eagle (CSV)", u"Eagle (CSV)"}},
    {Format::EasyEda, {u"easyeda", u"EasyEDA", u"EasyEDA"}},
    {Format::Checked, {u"ohmira", u"Ohmira の部品表 (済の列付き)", u"Ohmira list with checks"}},
    {Format::Markdown, {u"markdown", u"Markdown の表", u"Markdown table"}},
    {Format::Delimited, {u"table", u"見出し付きの表", u"table with a header"}},
    {Format::NoHeader, {u"no_header", u"見出しのない表", u"table without a header"}},
}};
static_assert(marking::InEnumOrder(FormatNames, &FormatName::format));
constexpr const Named &NameOf(Format format) {
  return FormatNames[static_cast<std::size_t>(format)].name;
}

// How the text encoding was judged.
enum class EncodingMethod {
  ByteOrderMark, // the file begins with one
  Detector,      // ICU's charset detector, with its confidence
  PlainAscii,    // no byte above 127: every encoding reads it alike
};
struct EncodingMethodName {
  EncodingMethod method;
  Named name;
};
inline constexpr std::array<EncodingMethodName, 3> EncodingMethodNames{{
    {EncodingMethod::ByteOrderMark, {u"bom", u"BOM による", u"from the byte-order mark"}},
    {EncodingMethod::Detector, {u"detector", u"ICU の文字コード判定による", u"judged by ICU"}},
    {EncodingMethod::PlainAscii, {u"ascii", u"ASCII 文字のみ", u"plain ASCII"}},
}};
static_assert(marking::InEnumOrder(EncodingMethodNames, &EncodingMethodName::method));

struct EncodingJudgement {
  QString name; // «UTF-8», «UTF-16LE», «UTF-16BE», «CP932», «windows-1252»
  EncodingMethod method = EncodingMethod::PlainAscii;
  int confidence = 0; // the detector's, 0–100
  bool byteOrderMark = false;
};
// «UTF-8 (BOM による)», «CP932 (ICU の文字コード判定による、確度 80)».
QString EncodingText(const EncodingJudgement &encoding, Language language);

// Why a line of the list is not among the resistors.
enum class SkipReason {
  Capacitor,
  Inductor,
  FerriteBead,
  Fuse,
  Thermistor,
  Potentiometer,     // pots and trimmers
  OtherPart,         // a diode, chip, connector …
  Section,           // «Resistors:», «## Power supply»
  Total,             // «Total: 45»
  NotAPart,          // text with no designator, value or part
  LineTooLong,       // longer than MaxLineLength, not kept
  DesignatorsUnread, // a resistor's designators that cannot be read («R80-R79»)
};
struct SkipReasonName {
  SkipReason reason;
  Named name;
};
inline constexpr std::array<SkipReasonName, 12> SkipReasonNames{{
    {SkipReason::Capacitor, {u"capacitor", u"コンデンサ", u"capacitor"}},
    {SkipReason::Inductor, {u"inductor", u"インダクタ", u"inductor"}},
    {SkipReason::FerriteBead, {u"ferrite_bead", u"フェライトビーズ", u"ferrite bead"}},
    {SkipReason::Fuse, {u"fuse", u"ヒューズ", u"fuse"}},
    {SkipReason::Thermistor, {u"thermistor", u"サーミスタ", u"thermistor"}},
    {SkipReason::Potentiometer,
     {u"potentiometer", u"可変抵抗・半固定抵抗", u"potentiometer or trimmer"}},
    {SkipReason::OtherPart, {u"other_part", u"抵抗以外の部品", u"not a resistor"}},
    {SkipReason::Section, {u"section", u"見出しの行", u"section row"}},
    {SkipReason::Total, {u"total", u"合計の行", u"total row"}},
    {SkipReason::NotAPart, {u"not_a_part", u"部品の行ではない", u"not a part"}},
    {SkipReason::LineTooLong, {u"line_too_long", u"行が長すぎる", u"line too long"}},
    {SkipReason::DesignatorsUnread,
     {u"designators_unread", u"部品番号を読めない抵抗", u"resistor, designators unread"}},
}};
static_assert(marking::InEnumOrder(SkipReasonNames, &SkipReasonName::reason));
constexpr const Named &NameOf(SkipReason reason) {
  return SkipReasonNames[static_cast<std::size_t>(reason)].name;
}

// Why the value of a resistor line could not be read.
enum class UnreadReason {
  Empty,        // no value and no part number that gives one
  Alternatives, // «330/1k»
  Range,        // «20-50 ohm»
  NotAValue,    // any other text
  OutOfRange,   // a number no resistor has
};
struct UnreadReasonName {
  UnreadReason reason;
  Named name;
};
inline constexpr std::array<UnreadReasonName, 5> UnreadReasonNames{{
    {UnreadReason::Empty, {u"empty", u"抵抗値がない", u"no value"}},
    {UnreadReason::Alternatives, {u"alternatives", u"値が二つ以上ある", u"more than one value"}},
    {UnreadReason::Range, {u"range", u"値が範囲で書かれている", u"a range, not a value"}},
    {UnreadReason::NotAValue, {u"not_a_value", u"抵抗値として読めない", u"not a resistance"}},
    {UnreadReason::OutOfRange, {u"out_of_range", u"抵抗器にない値", u"no resistor has it"}},
}};
static_assert(marking::InEnumOrder(UnreadReasonNames, &UnreadReasonName::reason));
constexpr const Named &NameOf(UnreadReason reason) {
  return UnreadReasonNames[static_cast<std::size_t>(reason)].name;
}

// One row: the resistors of one value, tolerance, package and part number.
struct ResistorRow {
  Designators refs;
  qint64 quantity = 0; // the quantity column's sum, else the designators counted
  QString value;       // as the first of its lines writes it
  std::optional<marking::Decimal> ohms;
  std::optional<int> tolerance; // hundredths of a per cent
  QString package;              // «0603», «THT», empty when not known
  QString power;                // as written, «1/4W», «100mW»
  QString partNumber;           // the manufacturer's, «RC0603FR-0710KL»
  bool dnp = false;             // «DNP», «Do not populate», not fitted, quantity 0
  bool network = false;         // RN designators, arrays
  std::vector<qint64> lines;    // 1-based source lines, the first MaxLinesKept
  qint64 lineCount = 0;         // every line of the row
  std::optional<UnreadReason> unread;
  bool valueFromPartNumber = false;
  bool quantityDiffers = false; // the quantity column and the designators disagree
  Designators checked;          // ticked, from a saved list's 済 column
  // Past MaxDesignatorBytes for the whole list, designators are counted in
  // the quantity but no longer listed.
  bool designatorsCut = false;

  // What the parts carry, from ohms and tolerance (empty when unread):
  // four bands for ±2 % and wider with two figures, five otherwise; one black
  // band for zero ohms.
  std::vector<marking::MarkingColour> colours;
  // The printed code of a chip (empty for THT): three digits for ±2 % and
  // wider with two figures, EIA-96 for ±1 % E96 values, else four digits.
  QString code;
  std::optional<marking::SmdForm> codeForm;
  std::vector<marking::ESeries> series; // those the value belongs to
  // The series its tolerance calls for when the value is not in it.
  std::optional<marking::ESeries> notInSeries;
};

// «DNP; 値が二つ以上ある: 330/1k; E24 にない値»: what the 備考 column shows.
QString NoteText(const ResistorRow &row, Language language);
// «±5%», «±0.1%»; empty without a tolerance.
QString ToleranceText(const ResistorRow &row);
// The tolerance as a number of per cent (5, 0.1).
double TolerancePercent(int tolerance);

struct SkippedLine {
  qint64 line = 0; // 1-based
  QString refs;    // the designator cell as written, shortened
  QString text;    // the line, shortened to MaxShownText characters
  SkipReason reason = SkipReason::OtherPart;
};

// Why a file could not be read at all.
enum class ReadProblem {
  None,
  CannotOpen,     // errorNumber tells why
  NotRegularFile, // a folder, device or pipe given by name
  Empty,
  Binary,      // a program, an image: NUL bytes or control characters
  TooManyRows, // more different resistors than MaxRows
  ReadError,   // errorNumber tells why
  Cancelled,
};
struct ReadProblemName {
  ReadProblem problem;
  Named name;
};
// What each problem is, as sentences: %1 is the system's reason and %2 its
// error number, or MaxRows and %2 the line where the reading stopped.
inline constexpr std::array<ReadProblemName, 8> ReadProblemNames{{
    {ReadProblem::None, {u"none", u"", u""}},
    {ReadProblem::CannotOpen,
     {u"cannot_open", u"%1 (エラー番号 %2)。ファイル名を確認して下さい。", u"%1 (error %2)"}},
    {ReadProblem::NotRegularFile,
     {u"not_regular_file",
      u"通常のファイルではありません (フォルダー、デバイス、パイプなど)。部品表のファイルを指定して"
      u"下さい。",
      u"not a regular file (a folder, device or pipe)"}},
    {ReadProblem::Empty, {u"empty", u"ファイルが空です。", u"the file is empty"}},
    {ReadProblem::Binary,
     {u"binary",
      u"テキストファイルではありません (プログラムや画像など)。部品表 (CSV かテキスト) のファイルを"
      u"指定して下さい。",
      u"not a text file (a program or an image?)"}},
    {ReadProblem::TooManyRows,
     {u"too_many_rows", u"異なる抵抗が %1 種類を超えたため、%2 行目で読み込みを止めました。",
      u"more than %1 different resistors; read up to line %2"}},
    {ReadProblem::ReadError, {u"read_error", u"%1 (エラー番号 %2)。", u"%1 (error %2)"}},
    {ReadProblem::Cancelled, {u"cancelled", u"読み込みを中止しました。", u"reading cancelled"}},
}};
static_assert(marking::InEnumOrder(ReadProblemNames, &ReadProblemName::problem));

// Bounds that keep the memory of a reading below 32 MiB whatever the input.
inline constexpr qsizetype MaxLineLength = 64 * 1024; // characters; a longer line is skipped
inline constexpr std::size_t MaxRows = 20000;         // different resistors
inline constexpr std::size_t MaxSkippedKept = 2000;   // skipped lines listed (all are counted)
inline constexpr std::size_t MaxLinesKept = 64;       // source lines listed per row
inline constexpr qsizetype MaxShownText = 120;        // characters of a skipped line kept
inline constexpr qsizetype MaxDesignatorBytes = 4 * 1024 * 1024; // packed, all rows together

struct PartsList {
  QString file; // as given, «-» for standard input
  EncodingJudgement encoding;
  Format format = Format::NoHeader;
  std::vector<ResistorRow> resistors; // in the order of their first lines
  std::vector<SkippedLine> skipped;   // the first MaxSkippedKept
  qint64 skippedCount = 0;            // every skipped line
  qint64 unreadDesignatorLines = 0;   // skipped for SkipReason::DesignatorsUnread
  qint64 lineCount = 0;
  bool hasCheckColumn = false; // read from a saved list: the checks are its own
  bool designatorsCut = false; // some row does not list all its designators
  ReadProblem problem = ReadProblem::None;
  int errorNumber = 0; // CannotOpen, ReadError
  // Where the reading stopped on TooManyRows: the rows before it are kept.
  qint64 stoppedAtLine = 0;

  bool ok() const { return problem == ReadProblem::None; }
  // Whether some resistor line's value could not be read.
  bool hasUnread() const;
};

// Whether what was read is a parts list rather than a plain list of values:
// a header of a parts list, or lines with designators. A window deciding
// what a dropped file is may read its first 64 KiB with ReadPartsBytes.
bool LooksLikePartsList(const PartsList &list);

// Why the list could not be read, «ファイルが空です。», «the file is empty»;
// empty when it was read.
QString ProblemText(const PartsList &list, Language language);

struct ReadOptions {
  // Called now and then (every 256 KiB or so) from the reading's thread with
  // the bytes read and the file's size (0 when not known, a pipe); returning
  // false cancels, and the list comes back with ReadProblem::Cancelled.
  std::function<bool(qint64 done, qint64 total)> progress;
};

// Reads a file; never writes it, never waits on a pipe, device or folder
// given by name (NotRegularFile). Safe to run on a worker thread.
PartsList ReadPartsFile(const QString &path, const ReadOptions &options = {});
// Reads standard input to its end (the companion's «-»).
PartsList ReadPartsStandardInput(const ReadOptions &options = {});
// Reads bytes held in memory, named `file` in the result.
PartsList ReadPartsBytes(QByteArrayView bytes, const QString &file = {},
                         const ReadOptions &options = {});

// The colours and chip code that ReadParts… fills in, for a value and
// tolerance of the caller's own.
std::vector<marking::MarkingColour> ColoursFor(marking::Decimal ohms, std::optional<int> tolerance);
struct ChipCode {
  QString code;
  marking::SmdForm form = marking::SmdForm::ThreeDigits;
};
std::optional<ChipCode> ChipCodeFor(marking::Decimal ohms, std::optional<int> tolerance);

} // namespace partslist
