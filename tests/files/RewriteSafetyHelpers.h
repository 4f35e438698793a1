#pragma once

#include "FileTestHelpers.h"
#include "support/RecordingPlatform.h"
#include "support/ShownTexts.h"

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QStringList>

#include <fcntl.h>
#include <unistd.h>

// What the rewrite-safety cases share: a value file and its table, and a
// look at what the program did or holds.
namespace testing {

inline const QByteArray Values = "470\r\n4.7\r\nabc\r\n";
inline const QStringList ValueRows{Header, QStringLiteral("470Ω,黄,紫,茶,金,±5％,"),
                                   QStringLiteral("4Ω,黄,黒,金,金,±5％,"),
                                   texts::NotRecognised("abc")};

// A value file of several blocks of the copies, so that a kill can fall
// between them.
inline QByteArray ManyValues() {
  return QByteArray("470\r\n4.7\r\nabc\r\n").repeated(50000);
}

inline QByteArray Encoded(const QString &path) {
  return QFile::encodeName(path);
}

inline QByteArray SavedResult() {
  return FileOf({Header, Row4k7});
}

inline QStringList TextsOf(const platform::RecordingPlatform &platform) {
  QStringList texts;
  for (const auto &message : platform.messages)
    texts << message.text;
  return texts;
}

// Whether another open file holds the lock of one writer at a time.
inline bool LockedByOther(const QString &path) {
  const int fd = ::open(Encoded(path).constData(), O_RDWR | O_CLOEXEC);
  struct flock probe {};
  probe.l_type = F_WRLCK;
  probe.l_whence = SEEK_SET;
  const bool locked = fd >= 0 && ::fcntl(fd, F_OFD_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
  if (fd >= 0)
    ::close(fd);
  return locked;
}

// Generous: only a broken program comes near it.
constexpr int ProgramTimeoutMs = 60000;

struct ProgramRun {
  int exitCode;
  QByteArray err;
};

inline ProgramRun RunCli(const QStringList &arguments) {
  QProcess cli;
  cli.start(QStringLiteral(OHMIRA_CLI_PATH), arguments);
  cli.closeWriteChannel();
  if (!cli.waitForFinished(ProgramTimeoutMs) || cli.exitStatus() != QProcess::NormalExit)
    return {-1, {}};
  return {cli.exitCode(), cli.readAllStandardError()};
}

} // namespace testing
