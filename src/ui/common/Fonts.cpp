#include "ui/common/Fonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace ui {

namespace {

// The installed faces of a preference list, in its order; the whole list
// when none is installed. A family that is missing from the request would
// make Qt search fontconfig's fallbacks for every font of the window, which
// is most of the start-up. The installed list is read as it is: hasFamily()
// would ask fontconfig to resolve aliases, which costs more than it saves.
QStringList InstalledFamilies(const QStringList &preferred) {
  const QStringList installed = QFontDatabase::families();
  QStringList families;
  for (const QString &family : preferred)
    if (installed.contains(family))
      families << family;
  return families.isEmpty() ? preferred : families;
}

QFont FontOf(const QStringList &families, qreal points, bool bold) {
  QFont font;
  font.setFamilies(families);
  font.setPointSizeF(points);
  font.setBold(bold);
  // The window is laid out for these small sizes, where glyphs snapped to
  // whole pixels by the faces' own hinting instructions stay crisp. It also
  // spares the auto-hinter that the system's light hinting would use, whose
  // analysis of each face was the largest single cost of showing the window.
  font.setHintingPreference(QFont::PreferFullHinting);
  // Japanese and Latin text needs no OpenType shaping: glyphs come straight
  // from the character map, which draws these texts pixel for pixel the
  // same and spares HarfBuzz. Scripts that need shaping still get it.
  font.setStyleStrategy(QFont::PreferNoShaping);
  return font;
}

} // namespace

QStringList JapaneseFamilies() {
  static const QStringList families =
      InstalledFamilies({QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic")});
  return families;
}

QStringList ArialFamilies() {
  static const QStringList families =
      InstalledFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
  return families;
}

QFont JapaneseFont(qreal points, bool bold) {
  return FontOf(JapaneseFamilies(), points, bold);
}

QFont ArialFont(qreal points) {
  return FontOf(ArialFamilies(), points, false);
}

} // namespace ui
