/*
 * Lays out the input fields of the voltage divider search and turns them into one request. The
 * constructor builds two rows of fields and the result list, then hands the button, boxes and
 * lists to searchOn. From there search() gathers the fields, and AnswerDivider does the parsing
 * and checking; its answer, whether rows or a message, goes to showAnswer.
 */
#include "ui/markings/DividerPage.h"

#include "ui/common/ComboList.h"
#include "ui/markings/Controls.h"
#include "ui/markings/FinderAnswers.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ui {

DividerPage::DividerPage(QWidget *parent) : SearchPage(parent) {
  auto *layout = new QVBoxLayout(this);
  auto *first = new QHBoxLayout;
  // The controls are created in reading order, left to right and row by row, because Qt's default
  // Tab order follows creation.
  vin_ = HintedBox(QStringLiteral("txtVin"), QStringLiteral("例: 5, 12 V"), this);
  vout_ =
      HintedBox(QStringLiteral("txtVout"), QStringLiteral("例: 3.3。空なら比を使います。"), this);
  ratio_ = HintedBox(QStringLiteral("txtRatio"), QStringLiteral("出力 / 入力 (例: 0.66)"), this);
  AddCaptioned(first, vin_, QStringLiteral("lblVin"), QStringLiteral("入力電圧"));
  AddCaptioned(first, vout_, QStringLiteral("lblVout"), QStringLiteral("出力電圧"));
  AddCaptioned(first, ratio_, QStringLiteral("lblRatio"), QStringLiteral("または比"));
  first->addStretch();
  layout->addLayout(first);

  auto *second = new QHBoxLayout;
  series_ = SeriesBox(QStringLiteral("cboDividerSeries"), this);
  parts_ = new ComboList(this);
  parts_->setObjectName(QStringLiteral("cboParts"));
  // The order of these two entries carries meaning: search() computes the number of parts from the
  // index.
  parts_->addItem(QStringLiteral("2 本"));
  parts_->addItem(QStringLiteral("3 本まで"));
  total_ =
      HintedBox(QStringLiteral("txtTotal"),
                QStringLiteral("R1 + R2 の範囲です (例: 10k..100k)。空なら問いません。"), this);
  AddCaptioned(second, series_, QStringLiteral("lblDividerSeries"), QStringLiteral("系列"));
  AddCaptioned(second, parts_, QStringLiteral("lblParts"), QStringLiteral("部品の数"));
  AddCaptioned(second, total_, QStringLiteral("lblTotal"), QStringLiteral("総抵抗"));
  auto *find = PlainButton(QStringLiteral("探す"), QStringLiteral("cmdDivide"), this);
  second->addWidget(find);
  second->addStretch();
  layout->addLayout(second);

  addFoundList(layout, {QStringLiteral("lblDividerMessage"), QStringLiteral("lstDivider"),
                        QStringLiteral("lblDivider"),
                        QStringLiteral("R1 (入力～出力) と R2 (出力～接地)")});

  searchOn(find, {vin_, vout_, ratio_, total_}, {series_, parts_});
}

// Texts are passed as typed, so errors in them come back as the answer's message.
void DividerPage::search() {
  markings::DividerAsk ask;
  ask.vin = vin_->text();
  ask.vout = vout_->text();
  ask.ratio = ratio_->text();
  // Relies on SeriesBox listing the series in the order of OfferedSeries.
  ask.series = markings::OfferedSeries[std::size_t(series_->currentIndex())];
  // Index 0 is two parts, index 1 is up to three.
  ask.parts = parts_->currentIndex() + 2;
  ask.range = total_->text();
  showAnswer(markings::AnswerDivider(ask));
}

} // namespace ui
