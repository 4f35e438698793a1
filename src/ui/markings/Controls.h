#pragma once

#include <QString>

class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace ui {

// A caption for a control: its buddy, so that Alt and the mnemonic and a
// screen reader find the control by it, and the control's accessible name.
QLabel *CaptionFor(QWidget *control, const QString &objectName, const QString &text,
                   QWidget *parent);

// A box for text with the tip that shows what to type.
QLineEdit *HintedBox(const QString &objectName, const QString &tip, QWidget *parent);
// A button that Enter in a box never presses.
QPushButton *PlainButton(const QString &text, const QString &objectName, QWidget *parent);
// The list of the E-series, E24 chosen.
QComboBox *SeriesBox(const QString &objectName, QWidget *parent);
// A line for the window's or a page's message, its height kept when empty.
QLabel *MessageLine(const QString &objectName, int lines, QWidget *parent);
// A caption and its control at the end of a row.
void AddCaptioned(QHBoxLayout *row, QWidget *control, const QString &captionName,
                  const QString &caption);

} // namespace ui
