// Reading a parts list from a file, standard input or bytes: the first
// mebibyte judges the encoding and the layout, then the text is decoded and
// cut into lines piece by piece, so that memory stays bounded whatever the
// size of the input.

#include "partslist/EncodingJudge.h"
#include "partslist/LineCutter.h"
#include "partslist/PartLine.h"
#include "partslist/PartsList.h"
#include "partslist/Records.h"
#include "partslist/RowGrouper.h"
#include "partslist/TextCache.h"

#include "textfiles/FileKind.h"

#include <QFile>
#include <QStringDecoder>

#include <cerrno>
#include <cstdio>
#include <functional>

namespace partslist {

namespace {

// The bytes that the encoding is judged by, and binary content looked for in.
constexpr qsizetype SampleSize = 1024 * 1024;
// A full sample is sixteen of these. The first one's worth of text is also all that the layout is
// judged by.
constexpr qsizetype ChunkSize = 64 * 1024;
constexpr qint64 ProgressStep = 256 * 1024;
// The lines the layout is judged by.
constexpr qsizetype LayoutLines = 40;

// Reads up to `size` bytes into `into`; returns the count, 0 at the end, -1
// on an error.
using ByteSource = std::function<qint64(char *into, qint64 size)>;

// Encodings that Qt carries itself are asked for by their enumerator; any other name, such as
// CP932, falls through to the look-up by name.
QStringDecoder decoderFor(const EncodingJudgement &encoding) {
  if (std::optional<QStringConverter::Encoding> known =
          QStringConverter::encodingForName(encoding.name.toLatin1().constData()))
    return QStringDecoder(*known, QStringConverter::Flag::Stateless);
  return QStringDecoder(encoding.name.toLatin1().constData());
}

// One reading of one source into the caller's list. The list and the options are held by reference
// and must outlive it, and nothing is reset between runs, so each reading needs an object of its
// own.
class ListReading {
public:
  ListReading(PartsList &list, const ReadOptions &options, qint64 total)
      : list_(list), options_(options), total_(total) {}

  void run(const ByteSource &source);

private:
  bool readSample(const ByteSource &source, QByteArray &sample);
  bool progress();
  void takeLine(QStringView line, qint64 number);
  void takeRecord(const Record &record);
  void skip(const Record &record, const QString &refs, SkipReason reason);

  PartsList &list_;
  const ReadOptions &options_;
  qint64 total_ = 0;
  qint64 done_ = 0;
  // The value of done_ when the caller was last told.
  qint64 reported_ = 0;
  bool takeRemembered(const Record &record);
  void findColumns();

  Layout layout_;
  std::optional<RecordSplitter> splitter_;
  RowGrouper grouper_;
  // Set when the grouper refuses a new row. Lines still to come from the piece being cut are then
  // ignored, and run() reads no further.
  bool stopped_ = false;
  // What the lines of a list with a header came to, by their cells but the
  // designators: most lines of a long list repeat another's, and are then
  // not read again. Emptied when full.
  struct Remembered {
    // A stored entry has either a row or a reason, never both: the row its line went into, or why
    // the line was left out.
    std::optional<std::size_t> row;
    std::optional<SkipReason> reason;
    // The quantity cell is part of the key, so lines that share an entry share this too.
    std::optional<qint64> quantity;
  };
  QHash<QString, Remembered> remembered_;
  qsizetype refsColumn_ = -1;
  qsizetype quantityColumn_ = -1;
  qsizetype checkedColumn_ = -1;
};

// Without a header the columns stay at -1, which makes takeRemembered() decline every line, so
// that each is read whole.
void ListReading::findColumns() {
  if (layout_.format == Format::NoHeader)
    return;
  for (std::size_t i = 0; i < layout_.columns.size(); ++i) {
    if (layout_.columns[i] == Column::Designator)
      refsColumn_ = qsizetype(i);
    else if (layout_.columns[i] == Column::Quantity)
      quantityColumn_ = qsizetype(i);
    else if (layout_.columns[i] == Column::Checked)
      checkedColumn_ = qsizetype(i);
  }
}

// The key of a line's cells but its designators, or empty when the line
// must be read whole.
QString cellsKey(const Record &record, const Layout &layout, qsizetype refsColumn,
                 qsizetype checkedColumn, const QString &prefix) {
  QString key;
  key.reserve(prefix.size() + record.text.size() + 8);
  key.append(prefix);
  // Columns of no known meaning and cells past the header's last are left out, so lines that
  // differ only there share a key. The control character stands before each cell, even an empty
  // one, so that cells cannot run together: prefix «R» with «10k» and «0603» differs from «R» with
  // «10k0603» and an empty cell.
  for (qsizetype i = 0; i < record.fields.size() && i < qsizetype(layout.columns.size()); ++i)
    if (i != refsColumn && i != checkedColumn && layout.columns[std::size_t(i)]) {
      key.append(u'\x1f');
      key.append(record.fields[i]);
    }
  return key;
}

// Returns true when the record is dealt with, also when it was skipped or stopped the reading;
// false leaves it to takeRecord(). It declines the header and the lines above it, lines too long
// or too short to reach the designator column, and designators that do not parse.
bool ListReading::takeRemembered(const Record &record) {
  if (refsColumn_ < 0 || record.tooLong || record.line <= layout_.headerLine ||
      refsColumn_ >= record.fields.size())
    return false;
  const QString refsText = record.fields[refsColumn_].trimmed();
  const std::optional<Designators> refs = ParseDesignatorList(refsText);
  if (!refs)
    return false;
  // The prefix is in the key because equal cells can mean different parts: «100» beside R1 is not
  // what it is beside C1.
  const QString key = cellsKey(record, layout_, refsColumn_, checkedColumn_, refs->firstPrefix());
  const auto found = remembered_.constFind(key);
  if (found == remembered_.constEnd()) {
    // Read whole, and remembered for the lines like it.
    Remembered result;
    LineReading reading = ReadPartLine(record, layout_);
    if (auto *part = std::get_if<PartLine>(&reading)) {
      result.row = grouper_.add(*part);
      result.quantity = part->quantity;
      // No row means that the grouper's limit is reached. The answer is still true, or
      // takeRecord() would read the same line again.
      if (!result.row) {
        list_.problem = ReadProblem::TooManyRows;
        list_.stoppedAtLine = record.line;
        stopped_ = true;
        return true;
      }
    } else if (auto *skipped = std::get_if<Skipped>(&reading)) {
      result.reason = skipped->reason;
      skip(record, skipped->refs, skipped->reason);
    } else {
      // Neither a part nor a skipped line: nothing to count and nothing to remember.
      return true;
    }
    // Clearing loses no result, only time: a line whose entry is gone is read whole again.
    if (remembered_.size() >= TextCacheLimit)
      remembered_.clear();
    remembered_.insert(key, result);
    return true;
  }
  // A repeat takes its row and quantity from the entry, but its designators, ticks and line number
  // are its own.
  if (found->row) {
    Designators checked;
    // A tick cell that does not parse counts as no ticks; the line itself is still taken.
    if (checkedColumn_ >= 0 && checkedColumn_ < record.fields.size())
      checked = ParseDesignatorList(record.fields[checkedColumn_]).value_or(Designators{});
    grouper_.addTo(*found->row, record.line, *refs, found->quantity, checked);
  } else if (found->reason) {
    skip(record, refsText, *found->reason);
  }
  return true;
}

// False only when the caller cancels, with the problem already set. With full chunks the call
// comes at every fourth one; an input under 256 KiB ends without any call.
bool ListReading::progress() {
  if (!options_.progress || done_ - reported_ < ProgressStep)
    return true;
  reported_ = done_;
  if (options_.progress(done_, total_))
    return true;
  list_.problem = ReadProblem::Cancelled;
  return false;
}

bool ListReading::readSample(const ByteSource &source, QByteArray &sample) {
  sample.resize(SampleSize);
  qint64 filled = 0;
  // A pipe may hand over less than was asked for, so only a count of 0 ends the input, not a short
  // read.
  while (filled < SampleSize) {
    const qint64 got = source(sample.data() + filled, std::min(ChunkSize, SampleSize - filled));
    if (got < 0) {
      list_.problem = ReadProblem::ReadError;
      list_.errorNumber = errno;
      return false;
    }
    if (got == 0)
      break;
    filled += got;
    done_ += got;
    if (!progress())
      return false;
  }
  // A size below SampleSize now tells run() that the whole input is in the sample.
  sample.resize(filled);
  return true;
}

void ListReading::skip(const Record &record, const QString &refs, SkipReason reason) {
  ++list_.skippedCount;
  if (reason == SkipReason::DesignatorsUnread)
    ++list_.unreadDesignatorLines;
  // The counts above go on when the list is full. The text is copied here, as the record only
  // holds a view of it.
  if (list_.skipped.size() < MaxSkippedKept)
    list_.skipped.push_back(
        {record.line, refs.left(MaxShownText), record.text.left(MaxShownText).toString(), reason});
}

void ListReading::takeRecord(const Record &record) {
  // Records after the stop are dropped, so that stoppedAtLine stays at the line that was refused.
  if (stopped_ || takeRemembered(record))
    return;
  LineReading reading = ReadPartLine(record, layout_);
  if (auto *part = std::get_if<PartLine>(&reading)) {
    if (!grouper_.add(*part)) {
      list_.problem = ReadProblem::TooManyRows;
      list_.stoppedAtLine = record.line;
      stopped_ = true;
    }
  } else if (auto *skipped = std::get_if<Skipped>(&reading)) {
    skip(record, skipped->refs, skipped->reason);
  }
}

void ListReading::takeLine(QStringView line, qint64 number) {
  list_.lineCount = number;
  // A quoted cell can run over several lines; feed() returns false until the record is complete.
  if (splitter_->feed(line, number))
    takeRecord(splitter_->record());
}

// The source cannot be rewound, so the sample is kept, judged for encoding and layout, and then
// sent through the same decoder and cutter as the rest. Encoding, layout and splitter must be
// settled in that order before any line is taken.
void ListReading::run(const ByteSource &source) {
  QByteArray sample;
  if (!readSample(source, sample))
    return;
  if (sample.isEmpty()) {
    list_.problem = ReadProblem::Empty;
    return;
  }
  qsizetype bomLength = 0;
  const std::vector<EncodingJudgement> candidates = EncodingCandidates(sample, bomLength);
  list_.encoding = candidates.front();
  if (LooksBinary(sample, list_.encoding)) {
    list_.problem = ReadProblem::Binary;
    return;
  }
  // In UTF-16 every ASCII character has a zero byte, so there a NUL says nothing about binary
  // content.
  const bool checkNul = !list_.encoding.name.startsWith(u"UTF-16");
  // The layout from the first lines, decoded on their own.
  const QByteArrayView sampleText = QByteArrayView(sample).sliced(bomLength);
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  // Only a sample that holds the whole input can show that it is blank; after a full one, text may
  // still follow. With no bytes after the byte-order mark, all_of is true and the list counts as
  // empty.
  if (sample.size() < SampleSize && std::all_of(sampleText.begin(), sampleText.end(), blank)) {
    list_.problem = ReadProblem::Empty;
    return;
  }
  // Decoder and cutter are made anew for each trial, so no trial leaves state behind for the next
  // or for the real reading.
  const auto layoutUnder = [&](const EncodingJudgement &encoding) {
    QStringDecoder firstDecoder = decoderFor(encoding);
    const QString firstText =
        firstDecoder.decode(sampleText.first(std::min(sampleText.size(), ChunkSize)));
    QStringList firstLines;
    LineCutter cutter(
        [&](QStringView line, qint64) {
          if (firstLines.size() < LayoutLines)
            firstLines.append(line.toString());
        },
        [](qint64) {});
    cutter.feed(firstText);
    cutter.finish();
    return SniffLayout(firstLines);
  };
  layout_ = layoutUnder(list_.encoding);
  // A short list gives the detector little to go by («部品番号,定数» in CP932
  // can rank below Windows-1252): of the encodings it holds possible, the
  // first under which the list has a header of its own is the one it is in.
  for (std::size_t i = 1; layout_.headerLine == 0 && i < candidates.size(); ++i)
    if (Layout other = layoutUnder(candidates[i]); other.headerLine != 0) {
      // The header found here ends the loop through its condition. When no candidate gives one,
      // the first encoding and its layout stand.
      list_.encoding = candidates[i];
      layout_ = std::move(other);
    }
  list_.format = layout_.format;
  findColumns();
  list_.hasCheckColumn = layout_.format == Format::Checked;
  splitter_.emplace(layout_);
  QStringDecoder decoder = decoderFor(list_.encoding);
  LineCutter cutter([this](QStringView line, qint64 number) { takeLine(line, number); },
                    [this](qint64 number) {
                      // An overlong line still counts as a line and becomes a record without
                      // cells, so that it can be listed among the skipped.
                      list_.lineCount = number;
                      if (splitter_->feedTooLong(number))
                        takeRecord(splitter_->record());
                    });
  // The bytes of the sample are already in done_, so progress is not reported again here. Decoding
  // in chunks avoids holding a whole mebibyte as UTF-16 at once.
  for (qsizetype at = 0; at < sampleText.size() && !stopped_; at += ChunkSize) {
    const QString piece =
        decoder.decode(sampleText.sliced(at, std::min(ChunkSize, sampleText.size() - at)));
    cutter.feed(piece);
  }
  // Frees the sample before the long loop; sampleText is a view of it and must not be used from
  // here on.
  sample.clear();
  QByteArray chunk(ChunkSize, Qt::Uninitialized);
  while (!stopped_ && list_.ok()) {
    const qint64 got = source(chunk.data(), ChunkSize);
    if (got < 0) {
      list_.problem = ReadProblem::ReadError;
      list_.errorNumber = errno;
      break;
    }
    if (got == 0)
      break;
    const QByteArrayView bytes(chunk.constData(), got);
    // The sample was checked before decoding; this catches a NUL that comes only later in the
    // input.
    if (checkNul && bytes.contains('\0')) {
      list_.problem = ReadProblem::Binary;
      break;
    }
    done_ += got;
    const QString text = decoder.decode(bytes);
    cutter.feed(text);
    if (!progress())
      break;
  }
  // After a read error, binary content or a cancel no partial list is handed out. TooManyRows goes
  // on, as the rows before the stop are kept.
  if (!list_.ok() && list_.problem != ReadProblem::TooManyRows) {
    list_.resistors.clear();
    list_.skipped.clear();
    return;
  }
  // The cutter goes first: a last line without a line break may still belong to a quoted cell,
  // which the splitter can close only after it has had that line.
  cutter.finish();
  if (splitter_->finish())
    takeRecord(splitter_->record());
  list_.designatorsCut = grouper_.designatorsCut();
  list_.resistors = grouper_.finish();
}

PartsList readFrom(const QString &file, const ReadOptions &options, qint64 total,
                   const ByteSource &source) {
  PartsList list;
  list.file = file;
  ListReading(list, options, total).run(source);
  return list;
}

// The returned source refers to the file, which must stay alive while it is used. A failed read
// that leaves errno at 0 is given EIO, so that a ReadError always has an error number.
ByteSource sourceOf(QFile &file) {
  return [&file](char *into, qint64 size) {
    errno = 0;
    const qint64 got = file.read(into, size);
    if (got < 0 && errno == 0)
      errno = EIO;
    return got;
  };
}

} // namespace

PartsList ReadPartsFile(const QString &path, const ReadOptions &options) {
  PartsList list;
  list.file = path;
  // The kind is asked before opening, because opening a named pipe for reading can block until
  // something writes to it.
  const textfiles::FileKindResult kind = textfiles::KindOfFile(path);
  if (kind.errorNumber != 0) {
    list.problem = ReadProblem::CannotOpen;
    list.errorNumber = kind.errorNumber;
    return list;
  }
  if (kind.kind != textfiles::FileKind::Regular) {
    list.problem = ReadProblem::NotRegularFile;
    return list;
  }
  QFile file(path);
  errno = 0;
  if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
    list.problem = ReadProblem::CannotOpen;
    list.errorNumber = errno != 0 ? errno : EACCES;
    return list;
  }
  return readFrom(path, options, file.size(), sourceOf(file));
}

PartsList ReadPartsStandardInput(const ReadOptions &options) {
  QFile file;
  if (!file.open(stdin, QIODevice::ReadOnly | QIODevice::Unbuffered)) {
    PartsList list;
    list.file = QStringLiteral("-");
    list.problem = ReadProblem::ReadError;
    list.errorNumber = EBADF;
    return list;
  }
  // A total of 0 tells the progress callback that the size is not known.
  return readFrom(QStringLiteral("-"), options, 0, sourceOf(file));
}

PartsList ReadPartsBytes(QByteArrayView bytes, const QString &file, const ReadOptions &options) {
  qsizetype at = 0;
  return readFrom(file, options, bytes.size(), [&](char *into, qint64 size) {
    // Gives what is left, then 0 as the end: 100,000 bytes come as 65,536, 34,464 and 0.
    const qint64 count = std::min<qint64>(size, bytes.size() - at);
    std::copy_n(bytes.data() + at, count, into);
    at += count;
    return count;
  });
}

} // namespace partslist
