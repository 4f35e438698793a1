#pragma once

#include <QFileDialog>
#include <QString>

class QWidget;

namespace platform {

// Qt's own file dialog, so that the filter captions show exactly as the
// program words them on every desktop. In save mode it can refuse a name in
// a folder that does not exist: Qt would accept it, and the program could
// then only fail to write it. The refusal comes as a message box over the
// dialog, which stays up for another choice. A name saved without an
// extension gets the one of the chosen type.
class QtFileDialog : public QFileDialog {
  Q_OBJECT

public:
  QtFileDialog(QWidget *parent, bool requireExistingFolder);

  void accept() override;

private:
  // The chosen name's folder when it does not exist, else empty.
  QString missingFolder() const;

  bool requireExistingFolder_;
};

} // namespace platform
