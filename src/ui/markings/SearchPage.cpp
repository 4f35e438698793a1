/*
 * Ties a page's button, boxes and lists to its own search() and shows what that finds;
 * addFoundList and searchOn must both run before showAnswer, which writes through the pointers
 * they set.
 */
#include "ui/markings/SearchPage.h"

#include "ui/markings/Controls.h"
#include "ui/markings/FinderAnswers.h"
#include "ui/markings/FoundList.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace ui {

namespace {

// The page's notes: the one of a best that misses with its reason.
constexpr int MessageLines = 2;

} // namespace

SearchPage::SearchPage(QWidget *parent) : QWidget(parent) {}

void SearchPage::addFoundList(QVBoxLayout *layout, const FoundNames &names) {
  message_ = MessageLine(names.message, MessageLines, this);
  layout->addWidget(message_);
  found_ = new FoundList(this);
  found_->setObjectName(names.list);
  layout->addWidget(CaptionFor(found_, names.caption, names.captionText, this));
  layout->addWidget(found_, 1);
}

void SearchPage::searchOn(QPushButton *find, std::initializer_list<QLineEdit *> boxes,
                          std::initializer_list<QComboBox *> lists) {
  // At least one box must be given: the first is kept to hold back the lists' searches and to
  // carry the message.
  first_ = *boxes.begin();
  connect(find, &QPushButton::clicked, this, [this] { search(); });
  for (QLineEdit *box : boxes)
    connect(box, &QLineEdit::returnPressed, this, [this] { search(); });
  // activated comes only from the user's choice, even of the same entry, so setting a list in code
  // starts no search.
  for (QComboBox *list : lists)
    connect(list, &QComboBox::activated, this, [this] {
      // Spaces alone count as empty.
      if (!first_->text().trimmed().isEmpty())
        search();
    });
}

void SearchPage::showAnswer(markings::FoundAnswer answer) {
  message_->setText(answer.message);
  first_->setAccessibleDescription(answer.message);
  found_->setRows(std::move(answer.rows));
}

} // namespace ui
