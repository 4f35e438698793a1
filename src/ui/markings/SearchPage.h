#pragma once

#include <QString>
#include <QWidget>

#include <initializer_list>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace ui {

class FoundList;
namespace markings {
struct FoundAnswer;
}

// What the pages that search share: under their rows of boxes a message
// line and a captioned list of what was found; 探す or Enter in a box
// searches, and a new choice in a list searches again once the first box
// holds text.
class SearchPage : public QWidget {
  Q_OBJECT

public:
  virtual void search() = 0;
  FoundList *found() const { return found_; }

protected:
  explicit SearchPage(QWidget *parent);

  struct FoundNames {
    QString message;
    QString list;
    QString caption;
    QString captionText;
  };
  // Made after the rows of boxes, so that Tab reaches the list last.
  void addFoundList(QVBoxLayout *layout, const FoundNames &names);
  void searchOn(QPushButton *find, std::initializer_list<QLineEdit *> boxes,
                std::initializer_list<QComboBox *> lists);
  // The message is said on the first box too, so that a screen reader
  // tells why.
  void showAnswer(markings::FoundAnswer answer);

private:
  QLabel *message_ = nullptr;
  FoundList *found_ = nullptr;
  QLineEdit *first_ = nullptr;
};

} // namespace ui
