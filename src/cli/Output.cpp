#include "cli/Output.h"

#include "files/FileAnalysis.h"
#include "textfiles/ErrorText.h"

namespace cli {

bool WriteAll(std::FILE *stream, const QByteArray &bytes) {
  const auto size = static_cast<std::size_t>(bytes.size());
  const bool whole = std::fwrite(bytes.constData(), 1, size, stream) == size;
  return std::fflush(stream) == 0 && whole;
}

namespace {

QString reason(int errorNumber, Language language) {
  // The sentences of the file commands: the reason, its number, what to do.
  return language == Language::Japanese
             ? files::AnalysisErrorSentences({files::AnalysisError::Kind::System, errorNumber})
             : textfiles::SystemErrorText(errorNumber);
}

} // namespace

QString NotWrittenText(int errorNumber, Language language) {
  return In(language,
            {u"標準出力に書き込めませんでした。%1", u"cannot write to standard output: %1"})
      .arg(reason(errorNumber, language));
}

QString NotReadText(int errorNumber, Language language) {
  return In(language, {u"標準入力を読み込めませんでした。%1", u"cannot read standard input: %1"})
      .arg(reason(errorNumber, language));
}

} // namespace cli
