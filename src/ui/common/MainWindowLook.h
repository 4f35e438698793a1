#pragma once

#include "model/ColourTable.h"

#include <QColor>
#include <QComboBox>
#include <QPalette>
#include <QStringView>
#include <QWidget>

#include <array>

// The main window's texts, font sizes and colour helpers, shared by the code
// that builds its widgets and the code that redraws them.
namespace ui::main_window_look {

inline constexpr std::array<QStringView, 3> BoxCaptionTexts{u"抵抗値", u"単位", u"誤差"};
inline constexpr std::array<QStringView, model::BandCount> RowCaptionTexts{
    u"第１色帯", u"第２色帯", u"第３色帯", u"第４色帯"};
// The caption of a band's row (Label2_0 to Label2_3), band 1 to 4.
constexpr QStringView RowCaption(int band) {
  return RowCaptionTexts[static_cast<std::size_t>(band - 1)];
}
inline constexpr qreal CaptionPoints = 9.0;
inline constexpr qreal GridPoints = 8.25;
inline constexpr qreal ValuePoints = 9.75;
inline constexpr qreal BandPoints = 9.0;
inline constexpr qreal BandNumberPoints = 8.25;

inline QColor ToQColor(model::Rgb rgb) {
  return {rgb.red, rgb.green, rgb.blue};
}

inline void SetBackground(QWidget *widget, const QColor &colour) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, colour);
  widget->setPalette(palette);
  widget->setAutoFillBackground(true);
}

// Keeps the current item in step with the text. Qt reads leaving a box whose
// text names another item as a pick of that item; here only a pick from the
// list chooses.
inline void SelectMatchingItem(QComboBox *box, const QString &text) {
  const int index = box->findText(text);
  if (index >= 0 && index != box->currentIndex())
    box->setCurrentIndex(index);
}

} // namespace ui::main_window_look
