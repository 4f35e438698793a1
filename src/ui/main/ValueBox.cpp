/*
 * A line edit whose length limit follows its text: it is adjusted after each edit by the user and
 * before a text set by the program.
 */
#include "ui/main/ValueBox.h"

#include <algorithm>

namespace ui {

ValueBox::ValueBox(QWidget *parent) : QLineEdit(parent) {
  setMaxLength(TypingLimit);
  connect(this, &QLineEdit::textEdited, this,
          [this](const QString &text) { fitLimitTo(text.size()); });
}

void ValueBox::showText(const QString &text) {
  if (this->text() == text)
    return;
  // The limit is raised first, since setText cuts a text longer than maxLength.
  fitLimitTo(text.size());
  setText(text);
}

void ValueBox::mouseDoubleClickEvent(QMouseEvent *event) {
  QLineEdit::mouseDoubleClickEvent(event);
  emit doubleClicked();
}

void ValueBox::fitLimitTo(qsizetype length) {
  // Six characters give a limit of 6; deleting one lowers it to 5, and at three it rests at 4.
  const int limit = static_cast<int>(std::max<qsizetype>(TypingLimit, length));
  if (maxLength() == limit)
    return;
  // Changing the limit sets the text anew, which would move the cursor.
  const int cursor = cursorPosition();
  const int selectionStart = this->selectionStart();
  const int selectionLength = static_cast<int>(selectedText().size());
  setMaxLength(limit);
  // A cursor at the start means a backward selection, which a negative length restores.
  if (selectionStart >= 0 && cursor == selectionStart)
    setSelection(selectionStart + selectionLength, -selectionLength);
  else if (selectionStart >= 0)
    setSelection(selectionStart, selectionLength);
  else
    setCursorPosition(cursor);
}

} // namespace ui
