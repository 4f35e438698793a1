#pragma once

#include <QByteArray>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>
#include <QTest>

// Runs the built ohmira-cli as a user's shell would, and keeps what it said.
namespace testing {

struct CliRun {
  int exitCode = -1;
  QByteArray out;
  QByteArray err;
};

inline CliRun RunCli(const QStringList &arguments, const QByteArray &input = {}) {
  QProcess process;
  process.start(QStringLiteral(OHMIRA_CLI_PATH), arguments);
  process.waitForStarted();
  if (!input.isEmpty())
    process.write(input);
  process.closeWriteChannel();
  process.waitForFinished(60000);
  CliRun run;
  run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  run.out = process.readAllStandardOutput();
  run.err = process.readAllStandardError();
  return run;
}

// What a command answers with --json. A failure ends the run: every check
// after it would read an empty object.
inline QJsonObject RunCliJson(const QString &command, const QStringList &arguments) {
  const CliRun run = RunCli(QStringList{command} + arguments + QStringList{"--json"});
  if (run.exitCode != 0)
    qFatal("%s failed: %s", qPrintable(command), run.err.constData());
  return QJsonDocument::fromJson(run.out).object();
}

// A file's bytes, none when it cannot be read.
inline QByteArray ReadBytes(const QString &path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return {};
  return file.readAll();
}

inline void WriteBytes(const QString &path, const QByteArray &bytes) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  QCOMPARE(file.write(bytes), bytes.size());
}

} // namespace testing
