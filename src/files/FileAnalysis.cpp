#include "files/FileAnalysis.h"

#include "files/RowWriter.h"
#include "textfiles/FileKind.h"
#include "textfiles/TextFileReader.h"
#include "textfiles/TextFileWriter.h"

#include <QFile>

#include <array>
#include <cerrno>

namespace files {

namespace {

struct WriterRefusal {
  int errorNumber;
  AnalysisError::Kind kind;
};

// The writer's refusals that are no system error.
constexpr std::array<WriterRefusal, 4> WriterRefusals{{
    {textfiles::TextFileWriter::TargetReplaced, AnalysisError::Kind::Replaced},
    {textfiles::TextFileWriter::TargetLocked, AnalysisError::Kind::Locked},
    {textfiles::TextFileWriter::TargetChanged, AnalysisError::Kind::Changed},
    {textfiles::TextFileWriter::TargetAppended, AnalysisError::Kind::Appended},
}};

struct FolderFault {
  textfiles::StateFolder::Problem problem;
  AnalysisError::Kind kind;
};

// Why no journal could be kept in the state folder.
constexpr std::array<FolderFault, 3> FolderFaults{{
    {textfiles::StateFolder::Problem::NoHome, AnalysisError::Kind::NoStateFolder},
    {textfiles::StateFolder::Problem::NotOwn, AnalysisError::Kind::ForeignStateFolder},
    {textfiles::StateFolder::Problem::System, AnalysisError::Kind::StateFolderFailed},
}};

// Only a regular file can be read to its end and swapped for its rows; a pipe
// or a device would block or never end.
AnalysisError checkRegularFile(const QString &path) {
  const textfiles::FileKindResult file = textfiles::KindOfFile(path);
  if (file.errorNumber != 0)
    return SystemError(file.errorNumber);
  switch (file.kind) {
  case textfiles::FileKind::Regular:
    return {};
  case textfiles::FileKind::Folder:
    return SystemError(EISDIR);
  case textfiles::FileKind::Other:
    break;
  }
  return {AnalysisError::Kind::NotRegularFile};
}

// Counts the lines of an open regular file and decides how they are read.
// A file without the mark is checked as CP932 and as UTF-8 at once, each
// until it fails, so it is read only once.
AnalysisError countOpenFile(textfiles::TextFileReader &reader,
                            const std::function<void()> &processEvents, qint64 &lines,
                            const ProgressHandler &progress, LineEncoding &encoding) {
  LineConverter cp932(reader.isUtf8() ? LineConverter::Input::Utf8 : LineConverter::Input::Cp932);
  LineConverter utf8(LineConverter::Input::Utf8);
  bool cp932Text = true;
  // A file with the mark is UTF-8 whatever its bytes.
  bool utf8Text = !reader.isUtf8();
  QByteArrayView piece;
  bool plain = false;
  bool endsLine = true;
  bool inLine = false;
  lines = 0;
  // Started first: a long first turn of events makes the next one due at once.
  Pacer pacer;
  if (processEvents)
    processEvents();
  if (progress && !progress(0))
    return {AnalysisError::Kind::Cancelled};
  while (reader.readLinePiece(piece, plain, endsLine)) {
    // A whole plain line is text; anything else is checked as it comes.
    if (!(plain && endsLine && !inLine)) {
      cp932Text = cp932Text && cp932.isText(piece, endsLine);
      utf8Text = utf8Text && utf8.isText(piece, endsLine);
      if (!cp932Text && !utf8Text)
        // The reason of the mark's encoding, or of UTF-8 text that CP932
        // cannot write; else bytes that are not CP932 text.
        return RefusedLine(utf8.refusal() == LineConverter::Refusal::NotWritable ? utf8 : cp932);
    }
    inLine = !endsLine;
    lines += endsLine ? 1 : 0;
    if (pacer.due(piece)) {
      if (processEvents)
        processEvents();
      if (progress && !progress(lines))
        return {AnalysisError::Kind::Cancelled};
    }
  }
  if (reader.error() != 0)
    return SystemError(reader.error());
  encoding = reader.isUtf8() || !cp932Text ? LineEncoding::Utf8 : LineEncoding::Cp932;
  return {};
}

} // namespace

AnalysisError CountLines(const QString &path, const std::function<void()> &processEvents,
                         qint64 *lineCount, const ProgressHandler &progress,
                         textfiles::HeldFile *counted, LineEncoding *encoding) {
  if (AnalysisError error = checkRegularFile(path))
    return error;
  textfiles::TextFileReader reader;
  if (const int error = reader.open(path))
    return SystemError(error);

  if (!reader.isRegularFile())
    return {AnalysisError::Kind::NotRegularFile};
  // The lock is taken before the count, so that no other command can
  // rewrite the file between the count and the rewrite.
  textfiles::HeldFile held;
  if (counted) {
    held = reader.hold();
    if (const int error = held.lockForWriting(path))
      return error == EWOULDBLOCK ? AnalysisError{AnalysisError::Kind::Locked} : SystemError(error);
  }

  qint64 lines = 0;
  LineEncoding decided = LineEncoding::Cp932;
  if (AnalysisError error = countOpenFile(reader, processEvents, lines, progress, decided))
    return error;
  if (lineCount)
    *lineCount = lines;
  if (counted) {
    held.setContentsChecksum(reader.checksum());
    *counted = std::move(held);
  }
  if (encoding)
    *encoding = decided;
  return {};
}

namespace {

AnalysisError rewrite(const QString &path, const ProgressHandler &progress,
                      const textfiles::HeldFile &counted, LineEncoding encoding,
                      textfiles::TextFileWriter &writer) {
  using textfiles::TextFileWriter;
  writer.expectFile(counted);
  if (const int error = writer.open(path, TextFileWriter::Mode::Replace))
    return WriterFailure(writer, error);
  textfiles::TextFileReader reader;
  if (const int error = reader.open(path))
    return SystemError(error);
  if (!reader.isRegularFile())
    return {AnalysisError::Kind::NotRegularFile};
  if (reader.identity() != writer.originalIdentity())
    return {AnalysisError::Kind::Replaced};

  RowWriter rows(reader, writer, progress, RowEncoding::Cp932, encoding);
  rows.start();
  rows.convertToEnd();
  if (rows.failed())
    return rows.result();
  // Other bytes than those counted, even of the same size and times: the
  // table would not be the one the user confirmed.
  if (counted.contentsChecksum() && reader.checksum() != *counted.contentsChecksum())
    return {AnalysisError::Kind::Changed};
  reader.close();
  if (const int error = writer.commit())
    return WriterFailure(writer, error);
  return {};
}

} // namespace

AnalysisError ReplaceWithRows(const QString &path, const ProgressHandler &progress,
                              const textfiles::HeldFile *counted,
                              std::optional<LineEncoding> encoding) {
  if (AnalysisError error = checkRegularFile(path))
    return error;
  // Counted here, held and locked from the count to the rewrite, when the
  // caller did not count it.
  textfiles::HeldFile ownCount;
  if (!counted || !encoding) {
    LineEncoding decided = LineEncoding::Cp932;
    if (AnalysisError error =
            CountLines(path, {}, nullptr, {}, counted ? nullptr : &ownCount, &decided))
      return error;
    encoding = encoding.value_or(decided);
    if (!counted)
      counted = &ownCount;
  }
  textfiles::TextFileWriter writer; // dropped unfinished, it leaves the file as it was
  return rewrite(path, progress, *counted, *encoding, writer);
}

AnalysisError WriterError(int errorNumber, int temporaryFolderError) {
  if (errorNumber == textfiles::TextFileWriter::TemporaryFolderUnusable)
    return {AnalysisError::Kind::TemporaryFolder, temporaryFolderError};
  for (const WriterRefusal &refusal : WriterRefusals)
    if (refusal.errorNumber == errorNumber)
      return {refusal.kind};
  return SystemError(errorNumber);
}

AnalysisError WriterFailure(const textfiles::TextFileWriter &writer, int errorNumber) {
  AnalysisError failure = WriterError(errorNumber, writer.temporaryFolderError());
  failure.keptOriginal = writer.keptOriginal();
  if (errorNumber != textfiles::TextFileWriter::NoStateFolder)
    return failure;
  const textfiles::InPlaceOutcome &fault = writer.stateFolderFault();
  failure.stateFolder = textfiles::DecodeFileName(fault.stateFolder);
  failure.errorNumber = fault.folderError;
  failure.kind = AnalysisError::Kind::StateFolderFailed;
  for (const FolderFault &known : FolderFaults)
    if (known.problem == fault.folderProblem)
      failure.kind = known.kind;
  return failure;
}

} // namespace files
