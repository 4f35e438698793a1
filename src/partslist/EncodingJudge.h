#pragma once

// Which encoding a parts list is in: from its byte-order mark, or as ICU's
// charset detector judges its first bytes.

#include "partslist/PartsList.h"

#include <QByteArrayView>

namespace partslist {

// `sample` is the file's beginning; `bomLength` is set to the bytes of the
// mark to skip.
EncodingJudgement JudgeEncoding(QByteArrayView sample, qsizetype &bomLength);

// Whether the sample looks like a program or an image rather than text: NUL
// bytes (outside UTF-16) or many control characters.
bool LooksBinary(QByteArrayView sample, const EncodingJudgement &encoding);

} // namespace partslist
