#include "ui/common/AutoSizedLabel.h"

#include "ui/common/Geometry.h"

#include <QLabel>

namespace ui {

namespace {

// The label's own size hint for its one line of text, measured once. QLabel
// lays the text out three times for its hint (at its natural width, the
// widest and the narrowest), which with thirty labels was a good part of
// showing the window. Like the hint, it measures without the centring flags.
QSize TextSize(const QLabel &label) {
  const auto flags = static_cast<int>(label.alignment() & ~(Qt::AlignVCenter | Qt::AlignHCenter));
  return label.fontMetrics().boundingRect(QRect(0, 0, 2000, 2000), flags, label.text()).size();
}

} // namespace

QLabel *CreateAutoSizedLabel(QWidget *parent, const QString &objectName, const QString &text,
                             const QRect &designed, const QFont &font, Qt::Alignment alignment) {
  auto *label = new QLabel(text, parent);
  PlaceAutoSizedLabel(label, objectName, designed, font, alignment);
  return label;
}

void PlaceAutoSizedLabel(QLabel *label, const QString &objectName, const QRect &designed,
                         const QFont &font, Qt::Alignment alignment) {
  label->setObjectName(objectName);
  label->setFont(font);
  label->setAlignment(alignment | Qt::AlignTop);
  label->setGeometry(geometry::AutoSizedRect(designed, TextSize(*label), alignment));
}

} // namespace ui
