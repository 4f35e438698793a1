#pragma once

#include <QString>
#include <QStringView>

class QWidget;

namespace ui {

// What a screen reader says for the band buttons and the grid cells.

// The row and the colour: «第３色帯 赤»; the row alone while it has no colour.
QString BandColourName(QStringView rowCaption, QStringView colourName);
// A band button, told apart from the grid cell of the same colour: the band
// on the resistor, «抵抗器の第１色帯 黒».
QString BandButtonName(QStringView rowCaption, QStringView colourName);
// A released cell is its band's chosen colour.
QString CellStateText(bool pressed);
// Sets both texts, each only when it changed: every new text is announced.
void SetAccessibleTexts(QWidget *widget, const QString &name, const QString &description);

} // namespace ui
