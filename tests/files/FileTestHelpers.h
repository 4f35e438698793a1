#pragma once

#include "model/BandState.h"
#include "model/Selection.h"
#include "support/ShownTexts.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QStringList>

// Small helpers shared by the result-file tests.
namespace testing {

// Everything in a folder, hidden and special files too: what a command may
// have left beside the user's file.
inline QStringList FolderEntries(const QString &folder) {
  return QDir(folder).entryList(
      QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

inline QByteArray Cp932(const QString &text) {
  QStringEncoder encoder("CP932");
  return encoder.encode(text);
}

inline QString FromCp932(const QByteArray &bytes) {
  QStringDecoder decoder("CP932");
  return decoder.decode(bytes);
}

// The file the program writes for these lines: CP932, each line ended by CR LF.
inline QByteArray FileOf(const QStringList &lines) {
  QByteArray bytes;
  for (const QString &line : lines)
    bytes += Cp932(line) + "\r\n";
  return bytes;
}

inline QByteArray ReadBytes(const QString &path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return QByteArrayLiteral("<unreadable>");
  return file.readAll();
}

inline bool WriteBytes(const QString &path, const QByteArray &bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

inline bool AppendBytes(const QString &path, const QByteArray &bytes) {
  QFile file(path);
  return file.open(QIODevice::Append) && file.write(bytes) == bytes.size();
}

// Bands yellow, violet, red and gold: 4.7 ＫΩ ±5％.
inline model::BandState StateOf4k7() {
  model::BandState state;
  model::InitialiseBands(state);
  model::SelectColour(state, 1, 4);
  model::SelectColour(state, 2, 7);
  model::SelectColour(state, 3, 2);
  return state;
}

inline const QString Header = texts::ResultHeader;
inline const QString Row4k7 = QStringLiteral("4.7ＫΩ,黄,紫,赤,金,±5％");

} // namespace testing
