/*
 * Looks an errno value up in a fixed table of Japanese texts and asks the C library for those not
 * listed. ENOENT, for example, is found in the table, while EPIPE goes on to strerror().
 */
#include "textfiles/ErrorText.h"

#include <QStringView>

#include <array>
#include <cerrno>
#include <cstring>

namespace textfiles {

namespace {

struct ErrorDescription {
  int errorNumber;
  // A view of a string literal, which lives as long as the program; DescribeError copies it into a
  // QString.
  QStringView text;
};
// The failures a user meets with files; others fall back to the system's text.
constexpr std::array<ErrorDescription, 19> ErrorDescriptions{{
    {EACCES, u"アクセスが拒否されました"},
    {EPERM, u"操作が許可されていません"},
    {ENOENT, u"ファイルまたはフォルダーが見つかりません"},
    {ENOTDIR, u"パスの途中にフォルダーではない項目があります"},
    {EISDIR, u"ファイルではなくフォルダーです"},
    {ENOSPC, u"ディスクの空き領域が足りません"},
    {EDQUOT, u"ディスク使用量の上限を超えました"},
    {EFBIG, u"ファイルが大きすぎます"},
    {EROFS, u"読み取り専用のファイルシステムです"},
    {EIO, u"入出力エラーが発生しました"},
    {ENAMETOOLONG, u"ファイル名が長すぎます"},
    {ELOOP, u"シンボリックリンクの階層が深すぎます"},
    {EMFILE, u"開いているファイルが多すぎます"},
    {ENFILE, u"開いているファイルが多すぎます"},
    {EBUSY, u"ファイルが使用中です"},
    {ETXTBSY, u"ファイルが使用中です"},
    {ENOMEM, u"メモリが足りません"},
    {EAGAIN, u"パイプなど、読み込むと待つことになる種類のファイルは読み込めません"},
    {ENXIO, u"この種類のファイルは開けません"},
}};

} // namespace

QString DescribeError(int errorNumber) {
  for (const ErrorDescription &description : ErrorDescriptions)
    if (description.errorNumber == errorNumber)
      return description.text.toString();
  return SystemErrorText(errorNumber);
}

QString SystemErrorText(int errorNumber) {
  // strerror() may reuse its buffer on the next call, so the text is copied at once, decoded from
  // the locale's encoding.
  return QString::fromLocal8Bit(std::strerror(errorNumber));
}

} // namespace textfiles
