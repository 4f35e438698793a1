/*
 * Turns text into CP932 bytes: plain ASCII directly, anything else through Qt's converter after a
 * copy has been adjusted to what that converter expects.
 */
#include "textfiles/Cp932Encoding.h"

#include "textfiles/Cp932Controls.h"
#include "textfiles/PlainAscii.h"

#include <QStringEncoder>

#include <algorithm>

namespace textfiles {

void MapCp932Variants(QString &text) {
  const auto variantOf = [](QChar c) {
    return std::find_if(Cp932Variants.begin(), Cp932Variants.end(),
                        [c](const Cp932Variant &variant) { return variant.unicode == c; });
  };
  // Looping over a non-const QString detaches it from shared copies, so a text without variants
  // leaves here first.
  if (std::none_of(text.cbegin(), text.cend(),
                   [&](QChar c) { return variantOf(c) != Cp932Variants.end(); }))
    return;
  for (QChar &c : text)
    if (const auto variant = variantOf(c); variant != Cp932Variants.end())
      c = QChar(variant->cp932);
}

std::optional<QByteArray> EncodeCp932(QStringView text) {
  if (IsPlainAscii(text))
    return text.toLatin1();
  QString mapped = text.toString();
  MapCp932Variants(mapped);
  PrepareCp932Controls(mapped);
  QStringEncoder encoder("CP932");
  // The conversion runs as the result becomes a QByteArray, so hasError() is meaningful only after
  // this line.
  QByteArray bytes = encoder.encode(mapped);
  if (encoder.hasError())
    return std::nullopt;
  return bytes;
}

} // namespace textfiles
