#pragma once

namespace files {

// What the ways of converting a line share (LineConverter, WholeLines,
// LinePieces).

// The encoding of a value file's lines, and of the rows: CP932 as the window
// writes them, or UTF-8 for the command line when asked.
enum class TextEncoding { Cp932, Utf8 };

// Why a line was refused: bytes that are not text in the line's encoding, or
// characters of a UTF-8 line that the CP932 row cannot hold.
enum class LineRefusal { NotText, NotWritable };

// Whether the row's bytes are wanted, or only whether the line is text.
enum class RowBytes { Keep, Drop };

} // namespace files
