#pragma once

#include <QWidget>

namespace ui {

// The body of a drawn resistor, which holds its band buttons. A screen
// reader meets it as the group «抵抗器», not as an unnamed filler.
class ResistorBody : public QWidget {
  Q_OBJECT

public:
  explicit ResistorBody(QWidget *parent = nullptr);
};

} // namespace ui
