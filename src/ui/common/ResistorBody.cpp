/*
 * Sets the accessible name in the constructor, so each instance has it.
 */
#include "ui/common/ResistorBody.h"

namespace ui {

ResistorBody::ResistorBody(QWidget *parent) : QWidget(parent) {
  setAccessibleName(QStringLiteral("抵抗器"));
}

} // namespace ui
