#include "ui/Fonts.h"

#include <QStringList>

namespace ui {

namespace {

QFont FontOf(const QStringList &families, qreal points, bool bold) {
  QFont font;
  font.setFamilies(families);
  font.setPointSizeF(points);
  font.setBold(bold);
  return font;
}

} // namespace

QFont JapaneseFont(qreal points, bool bold) {
  return FontOf(QStringList{QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic")},
                points, bold);
}

QFont ArialFont(qreal points) {
  return FontOf(QStringList{QStringLiteral("Arial"), QStringLiteral("Liberation Sans")}, points,
                false);
}

} // namespace ui
