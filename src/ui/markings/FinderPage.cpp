#include "ui/markings/FinderPage.h"

#include "ui/common/ComboList.h"
#include "ui/markings/Controls.h"
#include "ui/markings/FinderAnswers.h"
#include "ui/markings/FoundList.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ui {

namespace {

// The page's notes: the one of a best that misses with its reason.
constexpr int MessageLines = 2;

QLineEdit *Box(const QString &objectName, const QString &tip, QWidget *parent) {
  auto *box = new QLineEdit(parent);
  box->setObjectName(objectName);
  box->setToolTip(tip);
  return box;
}

} // namespace

FinderPage::FinderPage(QWidget *parent) : QWidget(parent) {
  auto *layout = new QVBoxLayout(this);
  auto *first = new QHBoxLayout;
  target_ =
      Box(QStringLiteral("txtTarget"), QStringLiteral("例: 1234, 4.75k。Enter で探します。"), this);
  series_ = SeriesBox(QStringLiteral("cboFinderSeries"), this);
  most_ = new ComboList(this);
  most_->setObjectName(QStringLiteral("cboMost"));
  for (const QString &text :
       {QStringLiteral("1 本"), QStringLiteral("2 本まで"), QStringLiteral("3 本まで")})
    most_->addItem(text);
  most_->setCurrentIndex(2);
  AddCaptioned(first, target_, QStringLiteral("lblTarget"), QStringLiteral("目標"));
  AddCaptioned(first, series_, QStringLiteral("lblFinderSeries"), QStringLiteral("系列"));
  AddCaptioned(first, most_, QStringLiteral("lblMost"), QStringLiteral("部品の数"));
  first->addStretch();
  layout->addLayout(first);

  auto *second = new QHBoxLayout;
  excluded_ =
      Box(QStringLiteral("txtExclude"),
          QStringLiteral("使わない値を空白かコンマで区切って入力します (例: 4.7k 10k)。"), this);
  range_ = Box(QStringLiteral("txtRange"),
               QStringLiteral("使う値の範囲です (例: 10..1M)。空なら 1 Ω～10 MΩ です。"), this);
  range_->setPlaceholderText(markings::DefaultRange.toString());
  AddCaptioned(second, excluded_, QStringLiteral("lblExclude"), QStringLiteral("除外する値"));
  AddCaptioned(second, range_, QStringLiteral("lblRange"), QStringLiteral("範囲"));
  auto *find = PlainButton(QStringLiteral("探す"), QStringLiteral("cmdFind"), this);
  second->addWidget(find);
  second->addStretch();
  layout->addLayout(second);

  message_ = MessageLine(QStringLiteral("lblFinderMessage"), MessageLines, this);
  layout->addWidget(message_);
  found_ = new FoundList(this);
  found_->setObjectName(QStringLiteral("lstFound"));
  layout->addWidget(
      CaptionFor(found_, QStringLiteral("lblFound"), QStringLiteral("組み合わせ"), this));
  layout->addWidget(found_, 1);

  connect(find, &QPushButton::clicked, this, &FinderPage::search);
  for (QLineEdit *box : {target_, excluded_, range_})
    connect(box, &QLineEdit::returnPressed, this, &FinderPage::search);
  for (QComboBox *box : {series_, most_})
    connect(box, &QComboBox::activated, this, [this] {
      if (!target_->text().trimmed().isEmpty())
        search();
    });
}

void FinderPage::search() {
  markings::FinderAsk ask;
  ask.target = target_->text();
  ask.series = markings::OfferedSeries[std::size_t(series_->currentIndex())];
  ask.most = most_->currentIndex() + 1;
  ask.excluded = excluded_->text();
  ask.range = range_->text();
  markings::FoundAnswer answer = markings::AnswerFinder(ask);
  message_->setText(answer.message);
  // Said on the target box too, so that a screen reader tells why.
  target_->setAccessibleDescription(answer.message);
  found_->setRows(std::move(answer.rows));
}

} // namespace ui
