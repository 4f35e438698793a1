#include "textfiles/FileName.h"

namespace textfiles {

namespace {

// Where bytes that are no UTF-8 are carried: U+DC80 to U+DCFF.
constexpr char16_t CarriedByteBase = 0xDC00;

struct Utf8Lead {
  uchar mask;      // the bits that mark a lead byte of this length
  uchar marker;    // their value
  int length;      // bytes in the sequence
  char32_t fewest; // the smallest code point it may hold (no overlong form)
};

constexpr Utf8Lead Utf8Leads[] = {
    {0xE0, 0xC0, 2, 0x80},
    {0xF0, 0xE0, 3, 0x800},
    {0xF8, 0xF0, 4, 0x10000},
};

// The length of the well-formed UTF-8 sequence that begins `bytes`, or 0.
qsizetype sequenceLength(QByteArrayView bytes) {
  const uchar lead = uchar(bytes[0]);
  if (lead < 0x80)
    return 1;
  for (const Utf8Lead &form : Utf8Leads) {
    if ((lead & form.mask) != form.marker)
      continue;
    if (bytes.size() < form.length)
      return 0;
    char32_t point = lead & uchar(~form.mask);
    for (int i = 1; i < form.length; ++i) {
      const uchar next = uchar(bytes[i]);
      if ((next & 0xC0) != 0x80)
        return 0;
      point = point << 6 | (next & 0x3F);
    }
    const bool surrogate = point >= 0xD800 && point <= 0xDFFF;
    return point < form.fewest || point > 0x10FFFF || surrogate ? 0 : form.length;
  }
  return 0;
}

bool isCarriedByte(QChar c) {
  return c.unicode() >= CarriedByteBase + 0x80 && c.unicode() <= CarriedByteBase + 0xFF;
}

// Calls `text` for each run of ordinary text in `name` and `byte` for each
// carried byte, in order.
template <typename Text, typename Byte> void walk(QStringView name, Text text, Byte byte) {
  qsizetype runStart = 0;
  for (qsizetype i = 0; i < name.size();) {
    const bool pair =
        name[i].isHighSurrogate() && i + 1 < name.size() && name[i + 1].isLowSurrogate();
    if (!pair && isCarriedByte(name[i])) {
      text(name.sliced(runStart, i - runStart));
      byte(uchar(name[i].unicode() - CarriedByteBase));
      runStart = ++i;
    } else {
      i += pair ? 2 : 1;
    }
  }
  text(name.sliced(runStart));
}

} // namespace

QString DecodeFileName(QByteArrayView bytes) {
  QString name;
  qsizetype runStart = 0;
  for (qsizetype i = 0; i < bytes.size();) {
    const qsizetype length = sequenceLength(bytes.sliced(i));
    if (length > 0) {
      i += length;
      continue;
    }
    name += QString::fromUtf8(bytes.sliced(runStart, i - runStart));
    name += QChar(char16_t(CarriedByteBase + uchar(bytes[i])));
    runStart = ++i;
  }
  return name + QString::fromUtf8(bytes.sliced(runStart));
}

QByteArray EncodeFileName(QStringView name) {
  QByteArray bytes;
  walk(
      name, [&](QStringView text) { bytes += text.toUtf8(); },
      [&](uchar byte) { bytes += char(byte); });
  return bytes;
}

QString ShownFileName(QStringView name) {
  QString shown;
  walk(
      name, [&](QStringView text) { shown += text; },
      [&](uchar byte) {
        shown +=
            QStringLiteral("\\x") + QString::number(byte, 16).toUpper().rightJustified(2, u'0');
      });
  return shown;
}

} // namespace textfiles
