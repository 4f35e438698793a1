#pragma once

#include "cli/Language.h"

#include <QByteArray>
#include <QString>

#include <cstdio>

namespace cli {

// Whether every byte went out: a full disk is no success.
bool WriteAll(std::FILE *stream, const QByteArray &bytes);

// The bytes with each control character but the line end written as an
// escape («\e», «\t», «\x01», «\u009b»): an input's escape sequence shown,
// not obeyed by the terminal. UTF-8 in, UTF-8 out.
QByteArray Shown(const QByteArray &bytes);

// A JSON document with DEL and the C1 controls, which JSON allows raw but a
// terminal obeys, written as \u escapes: the same document, shown safely.
QByteArray JsonShown(const QByteArray &json);

// Why standard output took no answer, from errno.
QString NotWrittenText(int errorNumber, Language language);
// Why standard input could not be read, from errno.
QString NotReadText(int errorNumber, Language language);

} // namespace cli
