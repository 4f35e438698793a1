#pragma once

#include <QString>

namespace ui {

// A tooltip that shows `text` literally. Qt takes a tooltip that looks like
// markup for rich text, so a file name such as "<b>x.csv" would lose its
// tags; such a text is escaped, every other one stays as it is.
QString PlainToolTip(const QString &text);

} // namespace ui
