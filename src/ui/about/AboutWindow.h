#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace platform {
class Platform;
}

namespace ui {

class AddressLabel;

// The About window: title, version and author with two addresses that open
// on a click, or from the keyboard once Tab has reached them. A window of its
// own, without an owner; the main window keeps the one instance and closes it
// when it closes.
class AboutWindow : public QDialog {
  Q_OBJECT

public:
  explicit AboutWindow(platform::Platform &platform);

  // Shows the window, or brings it to the front when it is already open.
  void present();

protected:
  void mouseMoveEvent(QMouseEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;
  // The second press of a double click opens nothing again.
  void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
  void underline(QLabel *hovered);
  void openAddress(const AddressLabel *address);

  platform::Platform &platform_;
  AddressLabel *emailAddress_ = nullptr;
  AddressLabel *webAddress_ = nullptr;
  QPushButton *close_ = nullptr;
};

} // namespace ui
