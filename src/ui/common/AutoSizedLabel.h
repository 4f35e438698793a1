#pragma once

#include <QRect>
#include <QString>

class QFont;
class QLabel;
class QWidget;

namespace ui {

// A label that sizes itself to its text; its alignment says which edge of the
// designed box stays put (left, centre or right), and the top stays.
QLabel *CreateAutoSizedLabel(QWidget *parent, const QString &objectName, const QString &text,
                             const QRect &designed, const QFont &font,
                             Qt::Alignment alignment = Qt::AlignLeft);
// The same for a label made elsewhere, with its text already set.
void PlaceAutoSizedLabel(QLabel *label, const QString &objectName, const QRect &designed,
                         const QFont &font, Qt::Alignment alignment = Qt::AlignLeft);

} // namespace ui
