#pragma once

#include <QString>

// The program's own texts that the tests compare with, written out once and
// independently of the code under test, so a changed character shows.
namespace texts {

// The result table's first row.
inline const QString ResultHeader =
    QStringLiteral("抵抗値,第１色帯,第２色帯,第３色帯,第４色帯,誤差,備考");
// Asked before a file analysis overwrites the file.
inline const QString Confirmation =
    QStringLiteral("解析結果は元のファイルに上書きされます。結果出力してよろしいですか？");
// Put after the text of a line that is not a value.
inline const QString NotRecognisedRemark = QStringLiteral(",は認識できませんでした。");

inline QString NotRecognised(const QString &line) {
  return line + NotRecognisedRemark;
}
inline QString Appended(const QString &path) {
  return path + QStringLiteral("\r\nに追加保存しました。");
}
inline QString CannotAnalyse(const QString &path, const QString &reason) {
  return path + QStringLiteral("\r\nを解析できませんでした。\r\n") + reason;
}

// Why a file could not be analysed, as the message's sentences.
inline const QString NotCp932Text = QStringLiteral(
    "Shift_JIS のテキストとして読み込めないデータ (NUL 文字や不正なバイト) が含まれています。");
inline const QString NotUtf8Text = QStringLiteral(
    "UTF-8 のテキストとして読み込めないデータ (NUL 文字や不正なバイト) が含まれています。");
inline const QString NotWritable = QStringLiteral("Shift_JIS で保存できない文字が含まれています。");
inline const QString NotRegularFile = QStringLiteral("通常のファイルではありません。");
inline const QString Replaced =
    QStringLiteral("読み込んだ後で別のファイルまたはリンクに置き換えられました。");
inline const QString Locked = QStringLiteral("別のプログラムがこのファイルに書き込んでいます。書き"
                                             "込みが終わってから、もう一度実行して下さい。");
inline const QString Changed =
    QStringLiteral("解析結果は書き込んでいません。解析中に別のプログラムがファイルを変更しました。"
                   "内容を確認してから、もう一度解析して下さい。");
// At the start, after a rewrite in place was ended midway.
inline QString Restored(const QString &path) {
  return QStringLiteral("次のファイルを解析前の内容に戻しました。前回の解析が最後まで終わらなかった"
                        "ためです。必要であれば、もう一度解析して下さい。\r\n") +
         path;
}

// The same, for files another program appended to during the rewrite.
inline QString RestoredWithAppended(const QString &path) {
  return QStringLiteral("次のファイルを解析前の内容に戻し、解析中に別のプログラムが追加した内容は"
                        "その後に残しました。前回の解析が最後まで終わらなかったためです。必要であれ"
                        "ば、もう一度解析して下さい。\r\n") +
         path;
}
// At the start, of a journal left alone.
inline QString NotItsFile(const QString &path, const QString &journal) {
  return QStringLiteral("%1 の解析前の内容は戻していません。ジャーナル %2 を作ったときのファイル"
                        "ではないか、その後に内容が変わったためです。ジャーナルは残してあります。"
                        "ファイルの内容を確認して下さい。")
      .arg(path, journal);
}
inline QString OtherOwnersFile(const QString &path, const QString &journal) {
  return QStringLiteral("%1 の解析前の内容は戻していません。ファイルの所有者がジャーナル %2 の所"
                        "有者と違うためです。ジャーナルは残してあります。ファイルの内容を確認して"
                        "下さい。")
      .arg(path, journal);
}
inline QString MissingFile(const QString &path, const QString &journal) {
  return QStringLiteral("%1 の解析前の内容は戻していません。ファイルを開けませんでした。ファイルま"
                        "たはフォルダーが見つかりません (エラー番号 2)。ジャーナル %2 は残してあ"
                        "ります。ファイル名を確認して下さい。")
      .arg(path, journal);
}
inline QString DamagedJournal(const QString &path, const QString &keptAs) {
  return QStringLiteral("ジャーナル %1 は壊れているため、%2 の解析前の内容を戻せませんでした。ジ"
                        "ャーナルはこの名前で残してあります。ファイルの内容を確認して下さい。")
      .arg(keptAs, path);
}
inline QString ForeignStateFolder(const QString &folder) {
  return QStringLiteral("状態フォルダー %1 は、所有者が自分でアクセス権が 700 のフォルダーではない"
                        "ため、中のジャーナルは使っていません。フォルダーの所有者とアクセス権を確"
                        "認して下さい。")
      .arg(folder);
}
inline QString ForeignJournal(const QString &journal) {
  return QStringLiteral("ジャーナル %1 は所有者またはアクセス権が自分のものではないため、使ってい"
                        "ません。状態フォルダーの中を確認して下さい。")
      .arg(journal);
}
// Why a rewrite in place wrote nothing.
inline const QString AppendedMeanwhile =
    QStringLiteral("解析結果は書き込んでいません。書き込み中に別のプログラムがファイルに追加した"
                   "内容は、元の内容の後に残してあります。内容を確認してから、もう一度解析して下さ"
                   "い。");
inline QString StateFolderNotOwn(const QString &folder) {
  return QStringLiteral("状態フォルダー %1 は、所有者が自分でアクセス権が 700 のフォルダーではない"
                        "ため、使っていません。ファイルは書き換えていません。フォルダーの所有者とア"
                        "クセス権を確認して下さい。")
      .arg(folder);
}
inline const QString NoStateFolder =
    QStringLiteral("ホームフォルダーがわからないため、解析前の内容を記録する状態フォルダーがあり"
                   "ません。ファイルは書き換えていません。環境変数 HOME または XDG_STATE_HOME を"
                   "指定して下さい。");
inline QString StateFolderFull(const QString &folder) {
  return QStringLiteral("解析前の内容を状態フォルダー %1 に記録できないため、ファイルは書き換えて"
                        "いません。ディスクの空き領域が足りません (エラー番号 28)。状態フォルダーの"
                        "あるディスクの空き領域を増やしてから、もう一度実行して下さい。")
      .arg(folder);
}
inline QString StateFolderReadOnly(const QString &folder) {
  return QStringLiteral("解析前の内容を状態フォルダー %1 に記録できないため、ファイルは書き換えて"
                        "いません。読み取り専用のファイルシステムです (エラー番号 30)。書き込める"
                        "フォルダーを環境変数 XDG_STATE_HOME に指定して下さい。")
      .arg(folder);
}

// The value box: the message and the three titles of a value out of range.
inline const QString RangeMessage =
    QStringLiteral("0.01 ～ 990 までの数字を半角で入力して下さい。");
inline const QString NotANumberTitle = QStringLiteral("抵抗値入力アスキーエラー");
inline const QString UnderflowTitle = QStringLiteral("抵抗値入力アンダーフロー");
inline const QString OverflowTitle = QStringLiteral("抵抗値入力オーバーフロー");
inline const QString ChooseAUnit = QStringLiteral("単位を選択して下さい。");
inline const QString UpTo99Giga = QStringLiteral("９９ＧΩまでです。");

// The progress of a file analysis: counting the lines, then the rewrite.
inline const QString Counting = QStringLiteral("ファイルを読み込んでいます…");
inline const QString Analysing = QStringLiteral("解析しています…");

// Over the save dialog when the chosen name's folder does not exist.
inline QString MissingFolder(const QString &folder) {
  return folder + QStringLiteral("\nフォルダーが見つかりません。\n"
                                 "正しいフォルダー名が入力されているかを確認して下さい。");
}

} // namespace texts
