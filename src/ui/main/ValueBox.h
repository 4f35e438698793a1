#pragma once

#include <QLineEdit>

namespace ui {

// The value box. Typing stops at four characters, but a longer text set by the
// program (the key commands append past the limit) shows in full and can
// still be shortened by the user.
class ValueBox : public QLineEdit {
  Q_OBJECT

public:
  static constexpr int TypingLimit = 4;

  explicit ValueBox(QWidget *parent = nullptr);

  // Shows a text set by the program; does nothing while it is already shown,
  // so the cursor stays where the user left it.
  void showText(const QString &text);

signals:
  void doubleClicked();

protected:
  void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
  // The limit is never below the text's own length, so that Qt's length
  // limit neither cuts a longer text nor lets it grow by typing.
  void fitLimitTo(qsizetype length);
};

} // namespace ui
