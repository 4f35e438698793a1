#pragma once

// Which encoding a parts list is in: from its byte-order mark, or as ICU's
// charset detector judges its first bytes.

#include "partslist/PartsList.h"

#include <QByteArrayView>

#include <vector>

namespace partslist {

// `sample` is the file's beginning; `bomLength` is set to the bytes of the
// mark to skip.
EncodingJudgement JudgeEncoding(QByteArrayView sample, qsizetype &bomLength);
// Every encoding the detector holds possible that lists are written in, the
// likeliest first (the mark's or plain ASCII alone where those decide): a
// short list gives the detector little to go by, and the reader may take a
// later one under which the list has a header.
std::vector<EncodingJudgement> EncodingCandidates(QByteArrayView sample, qsizetype &bomLength);

// Whether the sample looks like a program or an image rather than text: NUL
// bytes (outside UTF-16) or many control characters.
bool LooksBinary(QByteArrayView sample, const EncodingJudgement &encoding);

} // namespace partslist
