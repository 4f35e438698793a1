/*
 * Composes the spoken names and states of bands and cells, and writes such texts to a widget.
 */
#include "ui/common/AccessibleTexts.h"

#include <QWidget>

namespace ui {

QString BandColourName(QStringView rowCaption, QStringView colourName) {
  QString name = rowCaption.toString();
  // Without a colour the space goes too, leaving the bare caption.
  if (!colourName.isEmpty())
    name += u' ' + colourName.toString();
  return name;
}

QString BandButtonName(QStringView rowCaption, QStringView colourName) {
  return QStringLiteral("抵抗器の") + BandColourName(rowCaption, colourName);
}

QString CellStateText(bool pressed) {
  // ColourGrid passes !chosen, so its chosen cell gets «選択中».
  return pressed ? QStringLiteral("未選択") : QStringLiteral("選択中");
}

void SetAccessibleTexts(QWidget *widget, const QString &name, const QString &description) {
  if (widget->accessibleName() != name)
    widget->setAccessibleName(name);
  if (widget->accessibleDescription() != description)
    widget->setAccessibleDescription(description);
}

} // namespace ui
