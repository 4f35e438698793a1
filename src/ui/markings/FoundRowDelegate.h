#pragma once

#include <QStyledItemDelegate>

namespace ui {

class FoundList;

// Draws a row of a FoundList: the text, then each part as a small body with
// its bands and its value beside it.
class FoundRowDelegate : public QStyledItemDelegate {
  Q_OBJECT

public:
  explicit FoundRowDelegate(FoundList *list);

  void paint(QPainter *painter, const QStyleOptionViewItem &option,
             const QModelIndex &index) const override;
  QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
  FoundList *list_;
};

} // namespace ui
