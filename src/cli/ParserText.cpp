#include "cli/ParserText.h"

#include "cli/Command.h"
#include "cli/TextWidth.h"

#include "marking/MarkingColours.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <variant>
#include <vector>

namespace cli {

namespace {

// Qt's own texts, which its parser writes untranslated, and ours.
struct ParserMessage {
  QStringView pattern; // with the option's name in single quotes
  Text text;           // %1 the option with its dashes, %2 the command
};
constexpr std::array<ParserMessage, 3> ParserMessages{{
    {u"^Unknown options?:? '?([^']*)'?\\.$",
     {u"「%1」というオプションはありません。%2 --help で一覧を表示できます。",
      u"No option '%1'; %2 --help lists them."}},
    {u"^Missing value after '([^']*)'\\.$",
     {u"%1 の値を指定して下さい。", u"Missing value after '%1'."}},
    {u"^Unexpected value after '([^']*)'\\.$",
     {u"%1 には値を指定できません。", u"Unexpected value after '%1'."}},
}};

struct Heading {
  QStringView english;
  QStringView japanese;
};
constexpr std::array<Heading, 4> Headings{{
    {u"Usage: ", u"使い方: "},
    {u" [options]", u" [オプション]"},
    {u"\nOptions:\n", u"\nオプション:\n"},
    {u"\nArguments:\n", u"\n引数:\n"},
}};

QString withDashes(const QString &name) {
  if (name.startsWith(u'-'))
    return name;
  return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

// Edits that turn one name into the other, a swap of neighbours counting one.
qsizetype editDistance(QStringView a, QStringView b) {
  std::vector<std::vector<qsizetype>> d(std::size_t(a.size() + 1),
                                        std::vector<qsizetype>(std::size_t(b.size() + 1)));
  for (qsizetype i = 0; i <= a.size(); ++i)
    d[std::size_t(i)][0] = i;
  for (qsizetype j = 0; j <= b.size(); ++j)
    d[0][std::size_t(j)] = j;
  for (qsizetype i = 1; i <= a.size(); ++i)
    for (qsizetype j = 1; j <= b.size(); ++j) {
      const auto I = std::size_t(i), J = std::size_t(j);
      const qsizetype cost = a[i - 1] == b[j - 1] ? 0 : 1;
      d[I][J] = std::min({d[I - 1][J] + 1, d[I][J - 1] + 1, d[I - 1][J - 1] + cost});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
        d[I][J] = std::min(d[I][J], d[I - 2][J - 2] + 1);
    }
  return d[std::size_t(a.size())][std::size_t(b.size())];
}

// Of the candidates forEach offers, the first with the fewest edits from
// typed, under limit edits.
template <typename ForEach>
std::optional<QStringView> nearestName(QStringView typed, qsizetype limit, ForEach forEach) {
  std::optional<QStringView> nearest;
  qsizetype distance = limit;
  forEach([&](QStringView candidate) {
    const qsizetype own = editDistance(typed, candidate);
    if (own < distance) {
      distance = own;
      nearest = candidate;
    }
  });
  return nearest;
}

// Where a line may break: at a space, or between two characters of which one
// is CJK, but never before a closing mark.
bool breakBefore(const QString &text, qsizetype i) {
  static const QString closing = QStringLiteral("。、，．」』）)］]・ー：:");
  if (i <= 0 || i >= text.size() || closing.contains(text[i]))
    return false;
  if (text[i] == u' ' || text[i - 1] == u' ')
    return true;
  return (DisplayWidth(text[i]) == 2 || DisplayWidth(text[i - 1]) == 2) && text[i - 1] != u'「' &&
         text[i - 1] != u'(';
}

// `text` in lines of at most `width` columns, the later ones after `indent`.
QString wrapped(const QString &text, qsizetype width, const QString &indent) {
  QStringList lines;
  qsizetype start = 0;
  while (start < text.size()) {
    qsizetype columns = 0;
    qsizetype end = start;
    qsizetype lastBreak = -1;
    while (end < text.size() && columns + DisplayWidth(text[end]) <= width) {
      columns += DisplayWidth(text[end]);
      ++end;
      if (breakBefore(text, end))
        lastBreak = end;
    }
    if (end < text.size() && lastBreak > start)
      end = lastBreak;
    lines.append(text.mid(start, end - start).trimmed());
    start = end;
    while (start < text.size() && text[start] == u' ')
      ++start;
  }
  return lines.join(u'\n' + indent);
}

// Qt wraps help at spaces, counting characters: Japanese lines come out too
// long or broken at the wrong place. Its entries are joined again (Qt breaks
// only at spaces, so a space rejoins them) and wrapped by columns.
} // namespace

QString WrapHelp(const QString &help) {
  constexpr qsizetype Width = 79;
  const QStringList lines = help.split(u'\n');
  // Each line, or an entry («  --bands ‹3|4|5|6|auto›   description») with
  // its description joined again.
  struct Entry {
    QString name;
    QString description;
  };
  std::vector<std::variant<QString, Entry>> items;
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const QString &line = lines[i];
    static const QRegularExpression entry(QStringLiteral("^(  \\S.*?)(  +)(\\S.*)$"));
    const QRegularExpressionMatch match = entry.match(line);
    if (!match.hasMatch()) {
      items.emplace_back(line);
      continue;
    }
    // Qt's column, counted in characters.
    const QString indent(match.capturedLength(1) + match.capturedLength(2), u' ');
    QString description = match.captured(3);
    while (i + 1 < lines.size() && lines[i + 1].startsWith(indent) &&
           lines[i + 1].size() > indent.size() && lines[i + 1][indent.size()] != u' ')
      description += u' ' + lines[++i].mid(indent.size());
    items.emplace_back(Entry{match.captured(1), description});
  }
  // The descriptions of a run of entries start in one column, counted in
  // terminal columns: a Japanese name takes two for each character.
  QStringList out;
  for (std::size_t i = 0; i < items.size();) {
    if (const QString *line = std::get_if<QString>(&items[i])) {
      out.append(line->startsWith(u' ') ? *line : wrapped(*line, Width, QString()));
      ++i;
      continue;
    }
    std::size_t end = i;
    qsizetype column = 0;
    for (; end < items.size() && std::holds_alternative<Entry>(items[end]); ++end)
      column = std::max(column, DisplayWidth(std::get<Entry>(items[end]).name) + 2);
    const QString indent(column, u' ');
    for (; i < end; ++i) {
      const Entry &entry = std::get<Entry>(items[i]);
      const QString head = entry.name + QString(column - DisplayWidth(entry.name), u' ');
      out.append(head + wrapped(entry.description, Width - column, indent));
    }
  }
  return out.join(u'\n');
}

QString HelpText(const QCommandLineParser &parser, const QString &usage, Language language) {
  QString text = parser.helpText();
  // Qt names the program by its path; the usage line shows the command.
  const qsizetype end = text.indexOf(QStringLiteral(" [options]"));
  const qsizetype start = text.indexOf(u' ');
  if (start >= 0 && end > start)
    text.replace(start + 1, end - start - 1, usage);
  if (language == Language::Japanese) {
    for (const Heading &heading : Headings)
      text.replace(heading.english.toString(), heading.japanese.toString());
    // Qt writes an option's value as «<許容差>»; the manual's 書式 and the
    // help set a Japanese placeholder in ‹›, which never reads as a shell's
    // redirection.
    static const QRegularExpression placeholder(QStringLiteral("<([^<>\\s]+)>"));
    text.replace(placeholder, QStringLiteral("‹\\1›"));
  }
  return WrapHelp(text);
}

QString ParserErrorText(const QCommandLineParser &parser, const QString &usage, Language language) {
  const QString error = parser.errorText();
  // Every unknown option, not only the first; «-bogus» is -b -o -g …, which
  // the user meant as one.
  const QStringList unknown = parser.unknownOptionNames();
  for (const ParserMessage &message : ParserMessages) {
    const QRegularExpression pattern(message.pattern.toString());
    const QRegularExpressionMatch match = pattern.match(error);
    if (!match.hasMatch())
      continue;
    QString name = withDashes(match.captured(1));
    if (&message == ParserMessages.data() && unknown.size() > 1)
      name = u'-' + unknown.join(QString());
    return In(language, message.text).replace(QStringLiteral("%2"), usage).arg(name);
  }
  return error;
}

std::optional<QStringView> NearestCommand(const QString &name) {
  // Two edits at most.
  return nearestName(name.toLower(), 3, [](const auto &consider) {
    for (const Command &command : Commands())
      consider(command.name);
  });
}

std::optional<QStringView> NearestColourName(const QString &name) {
  // Only a word of letters; one edit in a short name, two in a longer one,
  // so that «rde» meets red but «xyz» meets nothing.
  const QString typed = name.toLower();
  if (typed.size() < 3 ||
      !std::all_of(typed.begin(), typed.end(), [](QChar c) { return c >= u'a' && c <= u'z'; }))
    return std::nullopt;
  return nearestName(typed, typed.size() <= 4 ? 2 : 3, [](const auto &consider) {
    for (const marking::MarkingColourFacts &facts : marking::MarkingColourTable)
      consider(facts.english);
    for (const marking::ColourAlias &alias : marking::ColourAliases)
      consider(alias.name);
  });
}

} // namespace cli
