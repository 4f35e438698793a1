/*
 * Small factories for the controls that the marking pages share, so that object names, accessible
 * names and keyboard behaviour are set in one way. The parent passed in owns the new widget; the
 * caller keeps a plain pointer.
 */
#include "ui/markings/Controls.h"

#include "marking/ESeries.h"
#include "ui/common/ComboList.h"
#include "ui/markings/FinderAnswers.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace ui {

QLabel *CaptionFor(QWidget *control, const QString &objectName, const QString &text,
                   QWidget *parent) {
  auto *caption = new QLabel(text, parent);
  caption->setObjectName(objectName);
  caption->setBuddy(control);
  control->setAccessibleName(text);
  return caption;
}

QLineEdit *HintedBox(const QString &objectName, const QString &tip, QWidget *parent) {
  auto *box = new QLineEdit(parent);
  box->setObjectName(objectName);
  box->setToolTip(tip);
  return box;
}

QPushButton *PlainButton(const QString &text, const QString &objectName, QWidget *parent) {
  auto *button = new QPushButton(text, parent);
  button->setObjectName(objectName);
  // Enter in a box takes the box's text; it never presses a button.
  button->setAutoDefault(false);
  button->setDefault(false);
  return button;
}

QComboBox *SeriesBox(const QString &objectName, QWidget *parent) {
  auto *box = new ComboList(parent);
  box->setObjectName(objectName);
  // Entries are added in the order of OfferedSeries, so a page can use the current index of the
  // list as an index into that array.
  for (marking::ESeries series : markings::OfferedSeries)
    box->addItem(marking::EntryOf(series).name.toString());
  box->setCurrentText(QStringLiteral("E24"));
  return box;
}

QLabel *MessageLine(const QString &objectName, int lines, QWidget *parent) {
  auto *message = new QLabel(parent);
  message->setObjectName(objectName);
  message->setWordWrap(true);
  message->setTextFormat(Qt::PlainText);
  message->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // Said as it appears; Tab need not stop at it.
  message->setFocusPolicy(Qt::NoFocus);
  message->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // Room for the given number of lines is fixed, so a message coming or going does not shift the
  // layout: 2 lines of 15 pixels take 30.
  message->setFixedHeight(message->fontMetrics().lineSpacing() * lines);
  // The ignored width keeps a long message from widening the window; it wraps instead.
  message->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  return message;
}

void AddCaptioned(QHBoxLayout *row, QWidget *control, const QString &captionName,
                  const QString &caption) {
  // The caption gets the control's parent, so the control must already have one.
  row->addWidget(CaptionFor(control, captionName, caption, control->parentWidget()));
  row->addWidget(control);
}

} // namespace ui
