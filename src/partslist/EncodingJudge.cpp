#include "partslist/EncodingJudge.h"

#include <unicode/ucsdet.h>

#include <algorithm>
#include <array>
#include <memory>

namespace partslist {

namespace {

struct ByteOrderMark {
  QByteArrayView bytes;
  QStringView name;
};
constexpr std::array<ByteOrderMark, 3> ByteOrderMarks{{
    {"\xEF\xBB\xBF", u"UTF-8"},
    {"\xFF\xFE", u"UTF-16LE"},
    {"\xFE\xFF", u"UTF-16BE"},
}};

// The detector's names and the encodings read for them: Shift_JIS as
// Windows' CP932, which lists from Japanese Windows are in, and Latin-1 as
// its superset Windows-1252.
struct DetectedName {
  QByteArrayView detected;
  QStringView read;
};
constexpr std::array<DetectedName, 5> DetectedNames{{
    {"UTF-8", u"UTF-8"},
    {"Shift_JIS", u"CP932"},
    {"windows-1252", u"windows-1252"},
    {"ISO-8859-1", u"windows-1252"},
    {"EUC-JP", u"EUC-JP"},
}};

// The bytes the detector is given: enough for its statistics.
constexpr qsizetype DetectorBytes = 16 * 1024;

struct DetectorClose {
  void operator()(UCharsetDetector *detector) const { ucsdet_close(detector); }
};

} // namespace

EncodingJudgement JudgeEncoding(QByteArrayView sample, qsizetype &bomLength) {
  return EncodingCandidates(sample, bomLength).front();
}

std::vector<EncodingJudgement> EncodingCandidates(QByteArrayView sample, qsizetype &bomLength) {
  bomLength = 0;
  for (const ByteOrderMark &mark : ByteOrderMarks)
    if (sample.startsWith(mark.bytes)) {
      bomLength = mark.bytes.size();
      return {{mark.name.toString(), EncodingMethod::ByteOrderMark, 100, true}};
    }
  const auto firstHigh =
      std::find_if(sample.begin(), sample.end(), [](char c) { return (c & 0x80) != 0; });
  if (firstHigh == sample.end())
    return {{QStringLiteral("UTF-8"), EncodingMethod::PlainAscii, 100, false}};
  // The detector reads the text from a little before the line of the first
  // byte above ASCII: a long ASCII opening takes its time, but the words just
  // before are what it judges a short list by («Ref,Value,Tol» before «±1%»).
  qsizetype start = std::max<qsizetype>(0, (firstHigh - sample.begin()) - DetectorBytes / 4);
  while (start > 0 && sample[start - 1] != '\n')
    --start;
  const QByteArrayView judged =
      sample.sliced(start).first(std::min<qsizetype>(DetectorBytes, sample.size() - start));
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<UCharsetDetector, DetectorClose> detector(ucsdet_open(&status));
  if (U_SUCCESS(status))
    ucsdet_setText(detector.get(), judged.data(), static_cast<int32_t>(judged.size()), &status);
  int32_t count = 0;
  const UCharsetMatch **matches =
      U_SUCCESS(status) ? ucsdet_detectAll(detector.get(), &count, &status) : nullptr;
  // The detector's answers that lists are written in, likeliest first.
  std::vector<EncodingJudgement> candidates;
  for (int32_t i = 0; matches && U_SUCCESS(status) && i < count; ++i) {
    const QByteArrayView name(ucsdet_getName(matches[i], &status));
    const int confidence = ucsdet_getConfidence(matches[i], &status);
    for (const DetectedName &known : DetectedNames)
      if (U_SUCCESS(status) && known.detected == name &&
          std::none_of(candidates.begin(), candidates.end(),
                       [&](const EncodingJudgement &taken) { return taken.name == known.read; }))
        candidates.push_back({known.read.toString(), EncodingMethod::Detector, confidence, false});
  }
  if (candidates.empty())
    candidates.push_back({QStringLiteral("windows-1252"), EncodingMethod::Detector, 0, false});
  return candidates;
}

bool LooksBinary(QByteArrayView sample, const EncodingJudgement &encoding) {
  if (encoding.name.startsWith(u"UTF-16"))
    return false;
  qsizetype controls = 0;
  for (char c : sample) {
    if (c == '\0')
      return true;
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f')
      ++controls;
  }
  return controls > sample.size() / 100 + 2;
}

} // namespace partslist
