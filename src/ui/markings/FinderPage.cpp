/*
 * Lays out the form for a search over combinations of parts and turns what it holds into a
 * FinderAsk. The constructor creates the boxes and lists, then hands them to searchOn() of the
 * base class. search() reads them afresh each time, has AnswerFinder work out the rows or a
 * message, and passes the result to showAnswer(). The page keeps no copy of the question, so the
 * widgets are its only state.
 */
#include "ui/markings/FinderPage.h"

#include "ui/common/ComboList.h"
#include "ui/markings/Controls.h"
#include "ui/markings/FinderAnswers.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ui {

FinderPage::FinderPage(QWidget *parent) : SearchPage(parent) {
  auto *layout = new QVBoxLayout(this);
  auto *first = new QHBoxLayout;
  target_ = HintedBox(QStringLiteral("txtTarget"),
                      QStringLiteral("例: 1234, 4.75k。Enter で探します。"), this);
  series_ = SeriesBox(QStringLiteral("cboFinderSeries"), this);
  most_ = new ComboList(this);
  most_->setObjectName(QStringLiteral("cboMost"));
  // The order of the entries matters: search() takes the index plus one as the number of parts, so
  // index 2 means up to 3.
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
  excluded_ = HintedBox(
      QStringLiteral("txtExclude"),
      QStringLiteral("使わない値を空白かコンマで区切って入力します (例: 4.7k 10k)。"), this);
  range_ =
      HintedBox(QStringLiteral("txtRange"),
                QStringLiteral("使う値の範囲です (例: 10..1M)。空なら 1 Ω～10 MΩ です。"), this);
  range_->setPlaceholderText(markings::DefaultRange.toString());
  AddCaptioned(second, excluded_, QStringLiteral("lblExclude"), QStringLiteral("除外する値"));
  AddCaptioned(second, range_, QStringLiteral("lblRange"), QStringLiteral("範囲"));
  auto *find = PlainButton(QStringLiteral("探す"), QStringLiteral("cmdFind"), this);
  second->addWidget(find);
  second->addStretch();
  layout->addLayout(second);

  addFoundList(layout, {QStringLiteral("lblFinderMessage"), QStringLiteral("lstFound"),
                        QStringLiteral("lblFound"), QStringLiteral("組み合わせ")});

  // The members are null until their boxes are made, so this has to follow all of them.
  searchOn(find, {target_, excluded_, range_}, {series_, most_});
}

void FinderPage::search() {
  markings::FinderAsk ask;
  ask.target = target_->text();
  // The index goes straight into OfferedSeries, so the list must keep that order and have an entry
  // selected.
  ask.series = markings::OfferedSeries[std::size_t(series_->currentIndex())];
  ask.most = most_->currentIndex() + 1;
  ask.excluded = excluded_->text();
  // The placeholder is not part of text(): an untouched box gives an empty range, which FinderAsk
  // takes as DefaultRange.
  ask.range = range_->text();
  showAnswer(markings::AnswerFinder(ask));
}

} // namespace ui
