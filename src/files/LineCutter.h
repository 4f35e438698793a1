#pragma once

#include "files/LineAnalysis.h"

#include <QByteArrayView>
#include <QtGlobal>

#include <algorithm>
#include <span>
#include <vector>

namespace files {

// Spaces, tabs and full-width spaces at either end of a line are dropped
// before the line is read: an editor does not show them, and «2200 » must
// not read as five characters. Inside the line they count as any character.
// In both encodings they are bytes of their own, never part of another
// character.
constexpr bool IsLineBlank(char16_t c) {
  return c == u' ' || c == u'\t' || c == u'\u3000';
}
constexpr bool IsLineBlank(char c) {
  return c == ' ' || c == '\t';
}
template <typename Char> constexpr qsizetype LeadingBlanks(const Char *text, qsizetype size) {
  qsizetype count = 0;
  while (count < size && IsLineBlank(text[count]))
    ++count;
  return count;
}
template <typename Char> constexpr qsizetype TrailingBlanks(const Char *text, qsizetype size) {
  qsizetype count = 0;
  while (count < size && IsLineBlank(text[size - 1 - count]))
    ++count;
  return count;
}

// The line rules of every path, the text analysis, the plain lines, the
// whole lines and the pieces of a long line alike: the blanks at the line's
// ends are dropped, and its characters up to the first "." are its cut,
// which LineHead reads. A line comes whole or in pieces of any size (of
// plain bytes as `char` or of decoded characters); each piece tells which of
// its characters belong to the cut. Blanks at the end of a piece are held
// until the line goes on, as they may be the line's last: they are kept in
// runs of one blank, so that a line of any length takes bounded memory.
class LineCutter {
public:
  struct BlankRun {
    char16_t blank;
    qint64 count;
  };
  // The characters [from, to) of a piece that belong to the cut.
  struct Span {
    qsizetype from = 0;
    qsizetype to = 0;
  };

  // A line given whole: its cut, what the cut says and whether the "."
  // came. The rules of take(), without the state that a line in pieces
  // needs, for the line that nearly every line of a file is.
  struct WholeCut {
    Span span;
    LineHead reading;
    bool pointSeen = false;
  };
  template <typename Char> static WholeCut CutWhole(const Char *units, qsizetype size) {
    WholeCut cut;
    cut.span = cutPiece(units, size, false, cut.pointSeen);
    cut.reading.read(units + cut.span.from, cut.span.to - cut.span.from);
    return cut;
  }

  // Takes the next piece of the line, the last if `endsLine`. Before the
  // piece's span, the cut holds releasedBlanks(): blanks of earlier pieces
  // that turned out to be inside the line.
  template <typename Char> Span take(const Char *units, qsizetype size, bool endsLine) {
    released_.clear();
    if (pointSeen_)
      return {};
    // More runs than this (a piece of alternating blanks) are taken as
    // text, which keeps memory bounded: only a line of more than
    // MaxHeldBlankRuns characters can hold them, never a value.
    if (held_.size() > MaxHeldBlankRuns)
      releaseHeld();
    const Span span = cutPiece(units, size, started_, pointSeen_);
    if (span.from == size)
      return span; // nothing but blanks before the line's first character
    started_ = true;
    if (span.to > span.from || pointSeen_)
      releaseHeld();
    reading_.read(units + span.from, span.to - span.from);
    if (!pointSeen_ && !endsLine)
      hold(units + span.to, size - span.to);
    return span;
  }

  // A new line begins.
  void startLine() {
    reading_ = LineHead();
    started_ = false;
    pointSeen_ = false;
    held_.clear();
    released_.clear();
  }

  std::span<const BlankRun> releasedBlanks() const { return released_; }
  // What the cut says so far.
  const LineHead &reading() const { return reading_; }
  // The "." came: the rest of the line is no part of the cut.
  bool pointSeen() const { return pointSeen_; }

  // The bytes of a piece's span, `bytes` being the piece in an encoding
  // whose full-width blank takes `wideBlankBytes` bytes: blanks and the "."
  // are characters of their own bytes in CP932 and UTF-8 alike, never part
  // of another character.
  template <typename Char>
  static Span BytesOf(Span span, bool pointSeen, const Char *units, qsizetype size,
                      QByteArrayView bytes, int wideBlankBytes) {
    // Bytes are their own count; wider units count their full-width blanks.
    const auto blankBytes = [&](const Char *blanks, qsizetype count) -> qsizetype {
      if constexpr (sizeof(Char) == 1)
        return count;
      else
        return count + std::count(blanks, blanks + count, Char(u'\u3000')) * (wideBlankBytes - 1);
    };
    const qsizetype from = blankBytes(units, span.from);
    const qsizetype to = pointSeen ? bytes.indexOf('.', from)
                                   : bytes.size() - blankBytes(units + span.to, size - span.to);
    return {from, to};
  }

private:
  static constexpr std::size_t MaxHeldBlankRuns = 4096;

  // The rules on one piece: from its first character, or its first that is
  // not a blank if the line has not started, to the first "." or else to
  // the blanks at its end.
  template <typename Char>
  static Span cutPiece(const Char *units, qsizetype size, bool started, bool &pointSeen) {
    const qsizetype from = started ? 0 : LeadingBlanks(units, size);
    qsizetype to = from;
    while (to < size && units[to] != Char('.'))
      ++to;
    pointSeen = to < size;
    if (!pointSeen)
      to -= TrailingBlanks(units + from, size - from);
    return {from, to};
  }

  template <typename Char> void hold(const Char *blanks, qsizetype count) {
    for (qsizetype i = 0; i < count; ++i) {
      const char16_t blank = char16_t(blanks[i]);
      if (!held_.empty() && held_.back().blank == blank)
        ++held_.back().count;
      else
        held_.push_back({blank, 1});
    }
  }
  void releaseHeld() {
    for (const BlankRun &run : held_) {
      reading_.readRepeated(run.blank, run.count);
      released_.push_back(run);
    }
    held_.clear();
  }

  LineHead reading_;
  bool started_ = false;
  bool pointSeen_ = false;
  std::vector<BlankRun> held_;
  std::vector<BlankRun> released_;
};

} // namespace files
