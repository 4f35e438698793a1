#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <array>
#include <optional>

namespace textfiles {

// Characters that Linux input methods and UTF-8 text use where code page 932
// holds a look-alike under another code point: 〜 (WAVE DASH) is what an input
// method types for ～. Qt's converter has no place for the first of each pair,
// so they are written as the second.
struct Cp932Variant {
  char16_t unicode;
  char16_t cp932;
};
inline constexpr std::array<Cp932Variant, 7> Cp932Variants{{
    {0x301C, 0xFF5E}, // 〜 → ～
    {0x2212, 0xFF0D}, // − → －
    {0x2014, 0x2015}, // — → ―
    {0x2016, 0x2225}, // ‖ → ∥
    {0x00A2, 0xFFE0}, // ¢ → ￠
    {0x00A3, 0xFFE1}, // £ → ￡
    {0x00AC, 0xFFE2}, // ¬ → ￢
}};

// Replaces each variant by the character code page 932 holds for it.
void MapCp932Variants(QString &text);

// The text's CP932 bytes, its variants mapped and its control characters
// kept; nothing if a character has no place in code page 932 (an emoji), so
// that nothing unreadable is ever written.
std::optional<QByteArray> EncodeCp932(QStringView text);

} // namespace textfiles
