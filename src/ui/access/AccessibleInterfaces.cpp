#include "ui/access/AccessibleInterfaces.h"

#include "ui/about/AddressLabel.h"
#include "ui/access/AccessibleAddress.h"
#include "ui/access/AccessibleColourButton.h"
#include "ui/access/AccessibleList.h"
#include "ui/access/AccessibleMainWindow.h"
#include "ui/access/AccessibleStatusText.h"
#include "ui/common/ColourButton.h"
#include "ui/common/ResistorBody.h"
#include "ui/main/MainWindow.h"
#include "ui/markings/ColourGrid.h"

#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QStatusBar>

namespace ui {

namespace {

// Asked for each class of an object from the most derived one up, before
// Qt's own interfaces. The classes decide, never a widget's later settings:
// a screen reader may ask while a widget is still being made.
QAccessibleInterface *CreateInterface(const QString &className, QObject *object) {
  if (className == u"ui::MainWindow")
    return new AccessibleMainWindow(static_cast<MainWindow *>(object));
  if (className == u"ui::ColourButton")
    return new AccessibleColourButton(static_cast<ColourButton *>(object));
  if (className == u"ui::AddressLabel")
    return new AccessibleAddress(static_cast<AddressLabel *>(object));
  // Containers of controls are groups with their names, not fillers.
  if (className == u"ui::ResistorBody" || className == u"ui::ColourGrid")
    return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Grouping);
  if (className == u"QComboBox")
    return new AccessibleList(static_cast<QComboBox *>(object));
  if (className == u"QLabel") {
    auto *label = static_cast<QLabel *>(object);
    if (qobject_cast<QStatusBar *>(label->parentWidget()) != nullptr)
      return new AccessibleStatusText(label);
  }
  return nullptr;
}

} // namespace

void InstallAccessibleInterfaces() {
  QAccessible::installFactory(&CreateInterface);
}

} // namespace ui
