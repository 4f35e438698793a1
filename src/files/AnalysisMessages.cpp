/*
 * Words an AnalysisError for the user. The kind decides where the words come from: faults of the
 * temporary folder and the state folder have their own texts, system errors are described by their
 * number, and the rest are looked up in a table. AnalysisErrorReason gives a bare reason in
 * Japanese or English, without a closing stop; AnalysisErrorSentences gives full Japanese
 * sentences, with advice where there is some; AnalysisErrorMessage puts the path in front and adds
 * where the old content was kept.
 */
#include "files/FileAnalysis.h"

#include "textfiles/ErrorText.h"
#include "textfiles/FileName.h"
#include "textfiles/TemporaryFiles.h"

#include <array>
#include <cerrno>

namespace files {

namespace {

// What is said of a kind of error, in Japanese and in English.
struct KindText {
  // Two tables share this type and differ in form: ReasonTexts holds reasons without a closing
  // stop, while the Japanese texts of FolderTexts are whole sentences that end in 。.
  AnalysisError::Kind kind;
  const char16_t *japanese;
  const char16_t *english;
};

// The reasons that are the program's own; a system error is told by its number.
constexpr std::array<KindText, 9> ReasonTexts{{
    {AnalysisError::Kind::NotText,
     u"Shift_JIS のテキストとして読み込めないデータ (NUL 文字や不正なバイト) が含まれています",
     u"it holds bytes that are not Shift_JIS text (NUL or invalid bytes)"},
    {AnalysisError::Kind::NotUtf8Text,
     u"UTF-8 のテキストとして読み込めないデータ (NUL 文字や不正なバイト) が含まれています",
     u"it holds bytes that are not UTF-8 text (NUL or invalid bytes)"},
    {AnalysisError::Kind::NotWritable, u"Shift_JIS で保存できない文字が含まれています",
     u"it holds characters that Shift_JIS cannot write"},
    {AnalysisError::Kind::NotRegularFile, u"通常のファイルではありません",
     u"it is not a regular file"},
    {AnalysisError::Kind::Replaced, u"読み込んだ後で別のファイルまたはリンクに置き換えられました",
     u"it was replaced by another file or a link after it was read"},
    {AnalysisError::Kind::Locked,
     u"別のプログラムがこのファイルに書き込んでいます。書き込みが終わってから、もう一度実行して下さ"
     u"い",
     u"another program is writing to it; try again once it is done"},
    {AnalysisError::Kind::Changed,
     u"解析結果は書き込んでいません。解析中に別のプログラムがファイルを変更しました。"
     u"内容を確認してから、もう一度解析して下さい",
     u"it changed during the analysis, so nothing was written"},
    {AnalysisError::Kind::Appended,
     u"解析結果は書き込んでいません。書き込み中に別のプログラムがファイルに追加した内容は、元の内容"
     u"の"
     u"後に残してあります。内容を確認してから、もう一度解析して下さい",
     u"another program appended to it during the rewrite, so nothing was written; what it "
     u"appended was kept after the old text"},
    {AnalysisError::Kind::Cancelled, u"", u"stopped"},
}};

// Pairs an errno value with a whole Japanese sentence, stop included, since it is appended to a
// finished sentence as it stands.
struct ErrorAdvice {
  int errorNumber;
  const char16_t *japanese;
};

// What the user can do next after a system error, where there is something.
constexpr std::array<ErrorAdvice, 10> ErrorAdvices{{
    {EACCES, u"ファイルのアクセス権を確認して下さい。"},
    {EPERM, u"ファイルのアクセス権を確認して下さい。"},
    {ENOENT, u"ファイル名を確認して下さい。"},
    {ENOTDIR, u"ファイル名を確認して下さい。"},
    {EISDIR, u"ファイル名を確認して下さい。"},
    {ENOSPC, u"ディスクの空き領域を増やしてから、もう一度実行して下さい。"},
    {EDQUOT, u"不要なファイルを削除してから、もう一度実行して下さい。"},
    {EROFS, u"書き込める場所にファイルをコピーしてから解析して下さい。"},
    {EBUSY, u"ファイルを使っているプログラムを終了してから、もう一度実行して下さい。"},
    {ETXTBSY, u"ファイルを使っているプログラムを終了してから、もう一度実行して下さい。"},
}};

// The state folder at fault, %1 its path: what happened and what to do,
// in Japanese sentences and in English.
constexpr std::array<KindText, 2> FolderTexts{{
    {AnalysisError::Kind::NoStateFolder,
     u"ホームフォルダーがわからないため、解析前の内容を記録する状態フォルダーがありません。ファイル"
     u"は"
     u"書き換えていません。環境変数 HOME または XDG_STATE_HOME を指定して下さい。",
     u"there is no home folder for the state folder that keeps its old text, so nothing was "
     u"written; set HOME or XDG_STATE_HOME"},
    {AnalysisError::Kind::ForeignStateFolder,
     u"状態フォルダー %1 は、所有者が自分でアクセス権が 700 "
     u"のフォルダーではないため、使っていません。"
     u"ファイルは書き換えていません。フォルダーの所有者とアクセス権を確認して下さい。",
     u"the state folder %1 is not a folder of this user's own with mode 700, so nothing was "
     u"written; check its owner and permissions"},
}};

// What to do about a state folder that could not be written.
constexpr std::array<ErrorAdvice, 5> FolderAdvices{{
    {ENOSPC, u"状態フォルダーのあるディスクの空き領域を増やしてから、もう一度実行して下さい。"},
    {EDQUOT, u"不要なファイルを削除してから、もう一度実行して下さい。"},
    {EROFS, u"書き込めるフォルダーを環境変数 XDG_STATE_HOME に指定して下さい。"},
    {EACCES, u"状態フォルダーのアクセス権を確認するか、書き込めるフォルダーを環境変数 "
             u"XDG_STATE_HOME に指定して下さい。"},
    {EPERM, u"状態フォルダーのアクセス権を確認するか、書き込めるフォルダーを環境変数 "
            u"XDG_STATE_HOME に指定して下さい。"},
}};

// These kinds go to stateFolderText. The first two have fixed texts in FolderTexts; the third
// depends on the error number.
bool isStateFolderFault(AnalysisError::Kind kind) {
  return kind == AnalysisError::Kind::NoStateFolder ||
         kind == AnalysisError::Kind::ForeignStateFolder ||
         kind == AnalysisError::Kind::StateFolderFailed;
}

// Looks for a fixed text first and otherwise builds one from the error number. The fixed texts are
// filled by replace(), which does nothing where there is no %1; arg() would print a warning.
QString stateFolderText(const AnalysisError &error, ReasonLanguage language) {
  const bool japanese = language == ReasonLanguage::Japanese;
  const QString folder = textfiles::ShownFileName(error.stateFolder);
  // Not every text names the folder: there may be none.
  for (const KindText &text : FolderTexts)
    if (text.kind == error.kind)
      return QString::fromUtf16(japanese ? text.japanese : text.english)
          .replace(QStringLiteral("%1"), folder);
  const int number = error.errorNumber;
  // English gives the same advice for every number; only Japanese goes on to choose it by number.
  if (!japanese)
    return QStringLiteral("the state folder %1 cannot keep its old text: %2, so nothing was "
                          "written; make room there or set XDG_STATE_HOME to a writable folder")
        .arg(folder, textfiles::SystemErrorText(number));
  // The general advice stands unless the number is listed: ENOSPC replaces it with the one about
  // disk space, for example.
  QString advice = QStringLiteral("状態フォルダーを確認して下さい。");
  for (const ErrorAdvice &known : FolderAdvices)
    if (known.errorNumber == number)
      advice = QString::fromUtf16(known.japanese);
  return QStringLiteral("解析前の内容を状態フォルダー %1 に記録できないため、ファイルは書き換えて"
                        "いません。%2 (エラー番号 %3)。")
             .arg(folder, textfiles::DescribeError(number))
             .arg(number) +
         advice;
}

// The folder at fault, named by the variable that chose it.
QString temporaryFolderName() {
  // The folder is asked for when the message is made, as the error itself is not consulted for it.
  return textfiles::ShownFileName(textfiles::DecodeFileName(textfiles::TemporaryFolder()));
}

QString temporaryFolderSentence() {
  return QStringLiteral("一時フォルダー %1 を使えません。").arg(temporaryFolderName());
}

// Added to the full sentences only. The Japanese reason goes without it, while the English reason
// carries its own hint about TMPDIR.
constexpr QStringView TemporaryFolderAdvice =
    u"環境変数 TMPDIR に、書き込めるフォルダーを指定して下さい。";

} // namespace

// The folder kinds and System are settled before the table is searched, because ReasonTexts has no
// entry for them and the search would end in an empty text.
QString AnalysisErrorReason(const AnalysisError &error, ReasonLanguage language) {
  const bool japanese = language == ReasonLanguage::Japanese;
  if (error.kind == AnalysisError::Kind::TemporaryFolder)
    return japanese
               ? QStringLiteral("一時フォルダー %1 を使えません (%2、エラー番号 %3)")
                     .arg(temporaryFolderName(), textfiles::DescribeError(error.errorNumber))
                     .arg(error.errorNumber)
               : QStringLiteral("the temporary folder %1 cannot be used (%2); set TMPDIR to "
                                "a folder you may write to")
                     .arg(temporaryFolderName(), textfiles::SystemErrorText(error.errorNumber));
  if (isStateFolderFault(error.kind)) {
    // Every Japanese text from there must end in 。, because the last character is cut off below
    // whatever it is.
    QString text = stateFolderText(error, language);
    if (japanese)
      text.chop(1); // a reason, without its last 。
    return text;
  }
  // Japanese shows the number after the description, such as (13) for EACCES on Linux; English
  // gives the description alone.
  if (error.kind == AnalysisError::Kind::System)
    return japanese ? textfiles::DescribeError(error.errorNumber) +
                          QStringLiteral(" (%1)").arg(error.errorNumber)
                    : textfiles::SystemErrorText(error.errorNumber);
  for (const KindText &text : ReasonTexts)
    if (text.kind == error.kind)
      return QString::fromUtf16(japanese ? text.japanese : text.english);
  // A kind without an entry gives an empty reason, which callers have to expect.
  return {};
}

QString AnalysisErrorSentences(const AnalysisError &error) {
  if (isStateFolderFault(error.kind))
    return stateFolderText(error, ReasonLanguage::Japanese);
  // Handled apart from the other kinds because the reason alone would lack the advice about
  // TMPDIR.
  if (error.kind == AnalysisError::Kind::TemporaryFolder)
    return temporaryFolderSentence() + textfiles::DescribeError(error.errorNumber) +
           QStringLiteral(" (エラー番号 %1)。").arg(error.errorNumber) +
           TemporaryFolderAdvice.toString();
  if (error.kind != AnalysisError::Kind::System) {
    const QString reason = AnalysisErrorReason(error);
    // An empty reason stays empty and does not become a lone 。. Cancelled has such an empty text
    // in Japanese.
    return reason.isEmpty() ? reason : reason + u'。';
  }
  const int number = error.errorNumber;
  const QString described = textfiles::DescribeError(number);
  // Equal texts mean that DescribeError has no wording of its own for this number. A general
  // sentence with the number then takes its place, and no advice follows.
  if (described == textfiles::SystemErrorText(number))
    return QStringLiteral("システムエラーが発生しました (エラー番号 %1)。").arg(number);
  // «reason (エラー番号 N)。what to do next。», as every message says it.
  QString sentences = described + QStringLiteral(" (エラー番号 %1)。").arg(number);
  // With EACCES the advice about access rights follows the number; a number that is not listed
  // leaves the sentence as it is.
  for (const ErrorAdvice &advice : ErrorAdvices)
    if (advice.errorNumber == number)
      sentences += QString::fromUtf16(advice.japanese);
  return sentences;
}

QString AnalysisErrorMessage(const QString &path, const AnalysisError &error) {
  // Lines are parted by CR and LF throughout, including the one before the note below.
  QString message =
      path + QStringLiteral("\r\nを解析できませんでした。\r\n") + AnalysisErrorSentences(error);
  // The note appears only when the error names a kept copy; an empty name would leave a sentence
  // about nothing.
  if (!error.keptOriginal.isEmpty())
    message += QStringLiteral("\r\n") + KeptOriginalNote(error.keptOriginal);
  return message;
}

QString KeptOriginalNote(const QString &keptOriginal) {
  return QStringLiteral("元の内容は %1 に残してあります。")
      .arg(textfiles::ShownFileName(keptOriginal));
}

} // namespace files
