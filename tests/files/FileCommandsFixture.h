#pragma once

#include "FileTestHelpers.h"

#include "files/FileCommands.h"
#include "model/BandState.h"
#include "support/RecordingPlatform.h"
#include "support/StateFolder.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace testing {

// What every suite of the file commands builds afresh for each case: a
// folder for the user's files, a recording platform, the bands of 4.7 ＫΩ,
// the commands over them with the status texts they showed, and a state
// folder of the case's own for the journals of rewrites in place. A suite
// derives from it and calls QVERIFY(startCase()) in init(): a failed check
// inside a helper would not end the case.
class FileCommandsFixture {
public:
  FileCommandsFixture() = default;
  FileCommandsFixture(const FileCommandsFixture &) = delete;
  FileCommandsFixture &operator=(const FileCommandsFixture &) = delete;

protected:
  // False if the folder could not be made.
  [[nodiscard]] bool startCase() {
    // The last case's first: its state folder puts back the environment
    // it found, which the new one must then save.
    commands.reset();
    platform.reset();
    stateFolder.reset();
    dir = std::make_unique<QTemporaryDir>();
    stateFolder = std::make_unique<PrivateStateFolder>();
    if (!dir->isValid())
      return false;
    platform = std::make_unique<platform::RecordingPlatform>();
    state = StateOf4k7();
    commands = std::make_unique<files::FileCommands>(*platform, state);
    statusTexts.clear();
    commands->setStatusHandler([this](const QString &text) { statusTexts << text; });
    return true;
  }

  QString pathOf(const QString &name) const { return dir->filePath(name); }
  // Everything in the folder, hidden files included: no temporary file may stay.
  QStringList folderEntries() const { return FolderEntries(dir->path()); }

  std::unique_ptr<QTemporaryDir> dir;
  std::unique_ptr<PrivateStateFolder> stateFolder; // where journals go
  std::unique_ptr<platform::RecordingPlatform> platform;
  model::BandState state;
  std::unique_ptr<files::FileCommands> commands;
  QStringList statusTexts;
};

} // namespace testing
