/*
 * Scans the raw arguments for «--lang en» or «--lang=en», up to a bare «--».
 */
#include "cli/Language.h"

namespace cli {

Language LanguageOf(const QStringList &arguments) {
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    const QString &argument = arguments[i];
    if (argument == u"--")
      break;
    QString value;
    if (argument.startsWith(u"--lang="))
      value = argument.mid(7);
    else if (argument == u"--lang" && i + 1 < arguments.size())
      value = arguments[i + 1];
    // Other values do not end the scan, so «--lang ja --lang en» gives English.
    if (value.compare(u"en", Qt::CaseInsensitive) == 0)
      return Language::English;
  }
  return Language::Japanese;
}

} // namespace cli
