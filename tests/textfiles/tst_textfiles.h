#pragma once

#include "support/StateFolder.h"
#include "textfiles/TextFileWriter.h"

#include <QByteArray>
#include <QObject>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>

// Helpers shared by the reading and the writing tests; every file lives in
// the test's own temporary folder.
namespace textfiles {

// A child's answer when, running as root, it could not become another user.
constexpr int CannotDropPrivileges = 250;

// Byte strings with embedded NULs keep their full length.
template <qsizetype N> QByteArray raw(const char (&text)[N]) {
  return QByteArray(text, N - 1);
}

void writeBytes(const QString &path, const QByteArray &bytes);
QByteArray readBytes(const QString &path);
QStringList readLines(const QString &path);
QStringList folderEntries(const QString &folder);
int permissionBits(const QString &path);
// Runs `work` in a child process and returns what it returned (0–255), or -1
// if the child did not exit normally. With `unprivileged` a root child first
// becomes "nobody", so that permission bits apply to it.
int runInChild(const std::function<int()> &work, bool unprivileged = false);
int writeAndCommit(const QString &path, textfiles::TextFileWriter::Mode mode,
                   const QStringList &lines);

} // namespace textfiles

class TextFilesTest : public QObject {
  Q_OBJECT

private slots:
  void init();
  void cleanup();

  void writesCp932AndReadsItBack_data();
  void writesCp932AndReadsItBack();
  void lineEnds_data();
  void lineEnds();
  void lineEndsAtChunkBoundaries_data();
  void lineEndsAtChunkBoundaries();
  void brokenBytesSurvive_data();
  void brokenBytesSurvive();
  void readErrors_data();
  void readErrors();
  void readsNeverWait_data();
  void readsNeverWait();

  void linesAroundTheBufferSize_data();
  void linesAroundTheBufferSize();
  void appendAddsLinesAtTheEnd_data();
  void appendAddsLinesAtTheEnd();
  void fullDeviceReportsNoSpace_data();
  void fullDeviceReportsNoSpace();
  void permissionDenied_data();
  void permissionDenied();
  void replaceFailingMidWriteKeepsOriginal();
  void unfinishedReplaceLeavesTargetAlone_data();
  void unfinishedReplaceLeavesTargetAlone();
  void replaceSetsPermissionBits_data();
  void replaceSetsPermissionBits();
  void replaceKeepsALongName_data();
  void replaceKeepsALongName();
  void replaceFollowsSymlinks_data();
  void replaceFollowsSymlinks();
  void replaceWritesDevicesInPlace();
  void changeBeforeTheSwapIsRefused_data();
  void changeBeforeTheSwapIsRefused();
  void changeAtTheSwapIsKept_data();
  void changeAtTheSwapIsKept();
  void newFileIsLockedAtTheSwap();
  void failedAppendSparesOthersLines();
  void oneWriterAtATime_data();
  void oneWriterAtATime();

  void linkInAStickyFolder_data();
  void linkInAStickyFolder();
  void unfinishedWriteThroughADanglingLink();

private:
  QString path(const QString &name) const { return folder_->filePath(name); }

  std::unique_ptr<QTemporaryDir> folder_;
  std::unique_ptr<testing::PrivateStateFolder> state_;
};
