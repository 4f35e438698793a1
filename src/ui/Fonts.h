#pragma once

#include <QFont>

namespace ui {

// The window font, a Japanese proportional Gothic face; IPA P-Gothic stands in
// where the Windows face is missing.
QFont JapaneseFont(qreal points, bool bold = false);
// Arial, or the metric-compatible Liberation Sans.
QFont ArialFont(qreal points);

inline constexpr qreal WindowFontPoints = 9.0;

} // namespace ui
