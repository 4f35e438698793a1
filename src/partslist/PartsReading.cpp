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

#include "textfiles/FileKind.h"

#include <QFile>
#include <QStringDecoder>

#include <cerrno>
#include <cstdio>
#include <functional>

namespace partslist {

namespace {

// The bytes that the encoding and the layout are judged by.
constexpr qsizetype SampleSize = 1024 * 1024;
constexpr qsizetype ChunkSize = 64 * 1024;
constexpr qint64 ProgressStep = 256 * 1024;
// The lines the layout is judged by.
constexpr qsizetype LayoutLines = 40;

// Reads up to `size` bytes into `into`; returns the count, 0 at the end, -1
// on an error.
using ByteSource = std::function<qint64(char *into, qint64 size)>;

QStringDecoder decoderFor(const EncodingJudgement &encoding) {
  if (std::optional<QStringConverter::Encoding> known =
          QStringConverter::encodingForName(encoding.name.toLatin1().constData()))
    return QStringDecoder(*known, QStringConverter::Flag::Stateless);
  return QStringDecoder(encoding.name.toLatin1().constData());
}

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

  PartsList &list_;
  const ReadOptions &options_;
  qint64 total_ = 0;
  qint64 done_ = 0;
  qint64 reported_ = 0;
  Layout layout_;
  std::optional<RecordSplitter> splitter_;
  RowGrouper grouper_;
  bool stopped_ = false;
};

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
  sample.resize(filled);
  return true;
}

void ListReading::takeRecord(const Record &record) {
  if (stopped_)
    return;
  LineReading reading = ReadPartLine(record, layout_);
  if (auto *part = std::get_if<PartLine>(&reading)) {
    if (!grouper_.add(*part)) {
      list_.problem = ReadProblem::TooManyRows;
      list_.stoppedAtLine = record.line;
      stopped_ = true;
    }
  } else if (auto *skipped = std::get_if<Skipped>(&reading)) {
    ++list_.skippedCount;
    if (list_.skipped.size() < MaxSkippedKept)
      list_.skipped.push_back({record.line, skipped->refs.left(MaxShownText),
                               record.text.left(MaxShownText), skipped->reason});
  }
}

void ListReading::takeLine(QStringView line, qint64 number) {
  list_.lineCount = number;
  if (splitter_->feed(line, number))
    takeRecord(splitter_->record());
}

void ListReading::run(const ByteSource &source) {
  QByteArray sample;
  if (!readSample(source, sample))
    return;
  if (sample.isEmpty()) {
    list_.problem = ReadProblem::Empty;
    return;
  }
  qsizetype bomLength = 0;
  list_.encoding = JudgeEncoding(sample, bomLength);
  if (LooksBinary(sample, list_.encoding)) {
    list_.problem = ReadProblem::Binary;
    return;
  }
  const bool checkNul = !list_.encoding.name.startsWith(u"UTF-16");
  QStringDecoder decoder = decoderFor(list_.encoding);
  // The layout from the first lines of the sample.
  const QString sampleText = decoder.decode(QByteArrayView(sample).sliced(bomLength));
  {
    QStringList firstLines;
    LineCutter cutter(
        [&](QStringView line, qint64) {
          if (firstLines.size() < LayoutLines)
            firstLines.append(line.toString());
        },
        [](qint64) {});
    cutter.feed(QStringView(sampleText).left(LayoutLines * MaxLineLength));
    cutter.finish();
    layout_ = SniffLayout(firstLines);
    if (std::all_of(firstLines.begin(), firstLines.end(),
                    [](const QString &line) { return line.trimmed().isEmpty(); }) &&
        sampleText.trimmed().isEmpty()) {
      list_.problem = ReadProblem::Empty;
      return;
    }
  }
  list_.format = layout_.format;
  list_.hasCheckColumn = layout_.format == Format::Checked;
  splitter_.emplace(layout_);
  LineCutter cutter([this](QStringView line, qint64 number) { takeLine(line, number); },
                    [this](qint64 number) {
                      list_.lineCount = number;
                      if (splitter_->feedTooLong(number))
                        takeRecord(splitter_->record());
                    });
  cutter.feed(sampleText);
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
  if (!list_.ok() && list_.problem != ReadProblem::TooManyRows) {
    list_.resistors.clear();
    list_.skipped.clear();
    return;
  }
  cutter.finish();
  if (splitter_->finish())
    takeRecord(splitter_->record());
  list_.resistors = grouper_.finish();
}

PartsList readFrom(const QString &file, const ReadOptions &options, qint64 total,
                   const ByteSource &source) {
  PartsList list;
  list.file = file;
  ListReading(list, options, total).run(source);
  return list;
}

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
  return readFrom(QStringLiteral("-"), options, 0, sourceOf(file));
}

PartsList ReadPartsBytes(QByteArrayView bytes, const QString &file, const ReadOptions &options) {
  qsizetype at = 0;
  return readFrom(file, options, bytes.size(), [&](char *into, qint64 size) {
    const qint64 count = std::min<qint64>(size, bytes.size() - at);
    std::copy_n(bytes.data() + at, count, into);
    at += count;
    return count;
  });
}

} // namespace partslist
