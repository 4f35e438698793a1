#pragma once

// What the band-and-code window's tests share: the main window that opens it,
// and the window read as a user reads it.

#include "../UiTestHelpers.h"

#include "marking/MarkingColours.h"
#include "ui/common/ColourButton.h"
#include "ui/common/MainWindowLook.h"
#include "ui/common/MarkingLook.h"
#include "ui/markings/ColourGrid.h"
#include "ui/markings/MarkingAnswers.h"
#include "ui/markings/MarkingWindow.h"
#include "ui/markings/ResistorDrawing.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace testing {

// The colour a band button or cell shows, by its Japanese name.
inline QString NameOfShownColour(const QColor &shown) {
  for (const marking::MarkingColourFacts &facts : marking::MarkingColourTable)
    if (ui::main_window_look::ToQColor(ui::MarkingColourLook(facts.colour).cell) == shown)
      return facts.japanese.toString();
  return QStringLiteral("?");
}

// The grid's column of a colour by its Japanese name.
inline int ColumnOf(const QString &name) {
  return ui::markings::ShownColumn(*marking::FindMarkingColour(name));
}

// A fresh main window for each case, and its band-and-code window once
// opened.
class MarkingWindowTest : public QObject {
protected:
  std::unique_ptr<MainWindowFixture> fixture;
  ui::MarkingWindow *markings = nullptr;

  void makeFixture() {
    fixture = std::make_unique<MainWindowFixture>();
    markings = nullptr;
  }
  void dropFixture() {
    fixture->window.close();
    fixture.reset();
  }

  template <typename T = QWidget> T *find(const QString &name) const {
    return markings->findChild<T *>(name);
  }
  ui::ColourButton *cell(int band, const QString &colour) const {
    return find<ui::ColourButton>(QStringLiteral("chkBand%1_%2").arg(band).arg(ColumnOf(colour)));
  }
  ui::ResistorDrawing *drawing() const {
    return find<ui::ResistorDrawing>(QStringLiteral("picResistor"));
  }
  QLineEdit *valueBox() const { return find<QLineEdit>(QStringLiteral("txtValue")); }
  QLineEdit *codeBox() const { return find<QLineEdit>(QStringLiteral("txtCode")); }
  QString message() const {
    auto *label = find<QLabel>(QStringLiteral("lblMessage"));
    return label->isVisible() ? label->text() : QString();
  }
  QStringList resultLines() const {
    return find<QPlainTextEdit>(QStringLiteral("txtResult"))->toPlainText().split(u'\n');
  }
  QStringList offers() const {
    QStringList texts;
    for (int i = 0;; ++i) {
      auto *button = find<QPushButton>(QStringLiteral("cmdOffer_%1").arg(i));
      if (!button)
        return texts;
      texts << button->text();
    }
  }

  void open() {
    fixture->window.ShowMarkings();
    markings = fixture->windows.markingWindow();
    QVERIFY(markings);
    QVERIFY(QTest::qWaitForWindowExposed(markings));
  }

  // The colours as the drawing shows them, also in words beneath; every
  // row of the grid has its one checked cell in the same colour, standing
  // out. «—» while nothing reads: the words are «—» and no cell is checked.
  QString shownColours() const {
    auto *grid = find<ui::ColourGrid>(QStringLiteral("grdColours"));
    if (drawing()->bandCount() != grid->bandCount())
      return QStringLiteral("drawing and grid disagree");
    QStringList names;
    int blank = 0;
    for (int band = 1; band <= drawing()->bandCount(); ++band) {
      const QString name = NameOfShownColour(drawing()->bandButton(band)->colour());
      const QString word = drawing()->words().value(band - 1);
      QStringList checked;
      for (const marking::MarkingColourFacts &facts : marking::MarkingColourTable)
        if (ui::ColourButton *button = grid->cell(band, facts.colour);
            button && button->isChecked() && !button->isSunk())
          checked << facts.japanese.toString();
      if (word == u"—" && checked.isEmpty()) {
        ++blank;
        continue;
      }
      if (checked != QStringList{name} || word != name)
        return QStringLiteral("band %1 drawn %2, named %3, checked %4")
            .arg(band)
            .arg(name, word, checked.join(u','));
      names << name;
    }
    if (blank > 0)
      return blank == drawing()->bandCount() ? QStringLiteral("—")
                                             : QStringLiteral("some bands blank");
    return names.join(u' ');
  }

  void chooseBands(int index) { choose(QStringLiteral("cboBands"), index); }
  void choose(const QString &list, int index) {
    auto *box = find<QComboBox>(list);
    box->setCurrentIndex(index);
    emit box->activated(index);
  }
  void enter(QLineEdit *box, const QString &text) {
    box->setFocus();
    box->clear();
    TypeText(box, text);
    QTest::keyClick(box, Qt::Key_Return);
  }
  void pickAll(const QStringList &picks) {
    for (const QString &pick : picks) {
      const QStringList parts = pick.split(u':');
      ui::ColourButton *button = cell(parts[0].toInt(), parts[1]);
      QVERIFY2(button, qPrintable(pick));
      QTest::mouseClick(button, Qt::LeftButton);
    }
  }
};

} // namespace testing
