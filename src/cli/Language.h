#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

namespace cli {

// Answers are Japanese unless --lang en asks for English.
enum class Language { Japanese, English };

// One text in both languages.
struct Text {
  QStringView japanese;
  QStringView english;
};

inline QString In(Language language, Text text) {
  return (language == Language::English ? text.english : text.japanese).toString();
}

// The language that --lang asks for anywhere on the command line, so that
// even the help of a command with wrong options is in it; Japanese if none
// or an unknown one (which the command's own parser then reports).
Language LanguageOf(const QStringList &arguments);

} // namespace cli
