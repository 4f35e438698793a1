#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace textfiles {

// File names are bytes, Qt's texts UTF-16. A name that is no UTF-8 (Latin-1,
// or Shift_JIS from an old archive) travels in a QString with each byte that
// is not part of UTF-8 text as U+DC80 + (byte - 0x80): a lone surrogate, which
// no decoded text holds, so that it turns back into the very same byte.
// Every name the text-file library opens goes through EncodeFileName.

QString DecodeFileName(QByteArrayView bytes);
QByteArray EncodeFileName(QStringView name);

// The name for a message: each such byte written as \xE9, readable text as
// it is.
QString ShownFileName(QStringView name);

} // namespace textfiles
