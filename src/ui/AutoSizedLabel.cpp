#include "ui/AutoSizedLabel.h"

#include "ui/Geometry.h"

#include <QLabel>

namespace ui {

QLabel *CreateAutoSizedLabel(QWidget *parent, const QString &objectName, const QString &text,
                             const QRect &designed, const QFont &font, Qt::Alignment alignment) {
  auto *label = new QLabel(text, parent);
  label->setObjectName(objectName);
  label->setFont(font);
  label->setAlignment(alignment | Qt::AlignTop);
  label->setGeometry(geometry::AutoSizedRect(designed, label->sizeHint(), alignment));
  return label;
}

} // namespace ui
