/*
 * Runs the recovery of interrupted rewrites and words its outcomes as one message for the user, in
 * Japanese or English. Restored files are gathered by name into two lists, with and without
 * appended lines, and each list becomes one sentence. An outcome of another kind is looked up in a
 * table of texts whose placeholders are then filled in. Empty parts are dropped before joining, so
 * the result is empty when nothing is left to say.
 */
#include "files/RewriteRecovery.h"

#include "textfiles/ErrorText.h"
#include "textfiles/FileName.h"
#include "textfiles/JournalRecovery.h"

#include <array>

namespace files {

namespace {

using Kind = textfiles::RecoveryOutcome::Kind;

// One row of the table, found by its kind and not by its position, so the rows may stand in any
// order.
struct OutcomeText {
  Kind kind;
  // %1 the journal, %2 its file, %3 the reason of a system error, %4 its number.
  const char16_t *japanese;
  // These texts leave out %4; the number is told only in Japanese.
  const char16_t *english;
};

// What the user is told of a journal left alone.
constexpr std::array<OutcomeText, 7> OutcomeTexts{{
    {Kind::ForeignFolder,
     u"状態フォルダー %1 は、所有者が自分でアクセス権が 700 "
     u"のフォルダーではないため、中のジャーナル"
     u"は使っていません。フォルダーの所有者とアクセス権を確認して下さい。",
     u"the state folder %1 is not a folder of this user's own with mode 700, so no journal in it "
     u"was used; check its owner and permissions"},
    {Kind::ForeignJournal,
     u"ジャーナル %1 "
     u"は所有者またはアクセス権が自分のものではないため、使っていません。状態フォルダー"
     u"の中を確認して下さい。",
     u"the journal %1 is not this user's own (owner or permissions), so it was not used; look "
     u"into the state folder"},
    {Kind::OtherOwnersFile,
     u"%2 の解析前の内容は戻していません。ファイルの所有者がジャーナル %1 "
     u"の所有者と違うためです。"
     u"ジャーナルは残してあります。ファイルの内容を確認して下さい。",
     u"did not restore %2: it belongs to another user than its journal %1, which was kept"},
    {Kind::NotItsFile,
     u"%2 の解析前の内容は戻していません。ジャーナル %1 "
     u"を作ったときのファイルではないか、その後に"
     u"内容が変わったためです。ジャーナルは残してあります。ファイルの内容を確認して下さい。",
     u"did not restore %2: it is not the file its journal %1 was made of, or it changed since; the "
     u"journal was kept"},
    {Kind::FileUnavailable,
     u"%2 の解析前の内容は戻していません。ファイルを開けませんでした。%3 (エラー番号 "
     u"%4)。ジャーナル"
     u" %1 は残してあります。ファイル名を確認して下さい。",
     u"did not restore %2: %3; its journal %1 was kept"},
    {Kind::Damaged,
     u"ジャーナル %1 は壊れているため、%2 "
     u"の解析前の内容を戻せませんでした。ジャーナルはこの名前で"
     u"残してあります。ファイルの内容を確認して下さい。",
     u"the journal of %2 is damaged, so its old text was not restored; it was kept as %1"},
    {Kind::Failed,
     u"%2 の解析前の内容を戻せませんでした。%3 (エラー番号 %4)。ジャーナル %1 は残してあります。"
     u"原因を取り除いてから、もう一度起動して下さい。",
     u"could not restore %2: %3; its journal %1 was kept"},
}};

// `text` with each %N replaced by values[N - 1], in one pass: a text needs
// not use every value, and a value's own "%2" stays as it is.
QString filledIn(const QString &text, const QStringList &values) {
  QString result;
  for (qsizetype i = 0; i < text.size(); ++i) {
    // One digit is read: "%2" gives index 1, the second value. A non-digit gives -2 and "%0" gives
    // -1, so both fail the test below and the percent sign is copied as it stands.
    const int index = i + 1 < text.size() ? text[i + 1].digitValue() - 1 : -1;
    if (text[i] == u'%' && index >= 0 && index < values.size()) {
      result += values[index];
      // Steps over the digit; the loop's own step takes the percent sign.
      ++i;
    } else {
      result += text[i];
    }
  }
  return result;
}

// The order of the values in the braces below is what %1 to %4 mean in the table, so the two must
// change together.
QString outcomeText(const textfiles::RecoveryOutcome &outcome, ReasonLanguage language) {
  const bool japanese = language == ReasonLanguage::Japanese;
  // An outcome may come without a file name; a general word then keeps the sentence whole.
  const QString file = !outcome.file.isEmpty() ? textfiles::ShownFileName(outcome.file)
                       : japanese              ? QStringLiteral("ファイル")
                                               : QStringLiteral("a file");
  // Worked out for each outcome, though only the texts of FileUnavailable and Failed use it.
  const QString reason = japanese ? textfiles::DescribeError(outcome.errorNumber)
                                  : textfiles::SystemErrorText(outcome.errorNumber);
  for (const OutcomeText &text : OutcomeTexts)
    if (text.kind == outcome.kind)
      return filledIn(QString::fromUtf16(japanese ? text.japanese : text.english),
                      {textfiles::ShownFileName(outcome.journal), file, reason,
                       QString::number(outcome.errorNumber)});
  // A kind without a row gives an empty text, which the caller drops from the message.
  return {};
}

// The files restored, in one message: those with lines another program
// appended, kept after the old text, in one of their own.
QString restoredText(const QStringList &files, bool appended, ReasonLanguage language) {
  // Without this an empty list would still give a sentence, naming no file.
  if (files.isEmpty())
    return {};
  if (language == ReasonLanguage::English)
    return (appended ? QStringLiteral("restored the old text of %1, with what another program "
                                      "appended kept after it: its last rewrite did not finish; "
                                      "convert it again if needed")
                     : QStringLiteral("restored the old text of %1: its last rewrite did not "
                                      "finish; convert it again if needed"))
        .arg(files.join(QStringLiteral(", ")));
  return (appended
              ? QStringLiteral("次のファイルを解析前の内容に戻し、解析中に別のプログラムが追加"
                               "した内容はその後に残しました。前回の解析が最後まで終わらなかった"
                               "ためです。必要であれば、もう一度解析して下さい。\r\n")
              : QStringLiteral("次のファイルを解析前の内容に戻しました。前回の解析が最後まで"
                               "終わらなかったためです。必要であれば、もう一度解析して下さい。"
                               "\r\n")) +
         files.join(QStringLiteral("\r\n"));
}

} // namespace

// Restored files are not remembered between calls: a file restored again later is told of again.
QString RecoverInterruptedRewrites(ReasonLanguage language) {
  QStringList restored;
  QStringList restoredWithAppended;
  QStringList told;
  // A journal left alone stays so, and is told of once in a program's run,
  // not again before each command of the window.
  static QStringList toldBefore;
  for (const textfiles::RecoveryOutcome &outcome : textfiles::RecoverInterruptedRewrites()) {
    if (outcome.kind == Kind::Restored) {
      (outcome.appendedKept > 0 ? restoredWithAppended : restored)
          << textfiles::ShownFileName(outcome.file);
      continue;
    }
    // The kind is part of the key, so a journal told of once is told of again if it is later left
    // alone for another reason.
    const QString key = QString::number(int(outcome.kind)) + u' ' + outcome.journal;
    if (!toldBefore.contains(key)) {
      told << outcomeText(outcome, language);
      toldBefore << key;
    }
  }
  QStringList parts{restoredText(restored, false, language),
                    restoredText(restoredWithAppended, true, language)};
  parts << told;
  // Removes the texts of empty lists, which would otherwise leave stray separators in the joined
  // message.
  parts.removeAll(QString());
  return parts.join(language == ReasonLanguage::English ? QStringLiteral("; ")
                                                        : QStringLiteral("\r\n"));
}

} // namespace files
