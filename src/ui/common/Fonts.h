#pragma once

#include <QFont>
#include <QStringList>

namespace ui {

// The window font, a Japanese proportional Gothic face; IPA P-Gothic stands in
// where the Windows face is missing.
QFont JapaneseFont(qreal points, bool bold = false);
// Arial, or the metric-compatible Liberation Sans.
QFont ArialFont(qreal points);

// The families those fonts ask for: "ＭＳ Ｐゴシック" and "IPAPGothic", and
// "Arial" and "Liberation Sans", less the ones not installed here.
QStringList JapaneseFamilies();
QStringList ArialFamilies();

inline constexpr qreal WindowFontPoints = 9.0;

} // namespace ui
