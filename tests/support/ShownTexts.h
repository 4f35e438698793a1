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
