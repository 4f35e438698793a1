/*
 * Runs the textfiles recovery first and only then words its result, so the files are restored
 * whichever language is asked for.
 */
#include "files/RewriteRecovery.h"

#include "textfiles/RewriteJournal.h"

namespace files {

QString RecoverInterruptedRewrites(ReasonLanguage language) {
  const QStringList restored = textfiles::RecoverInterruptedRewrites();
  if (restored.isEmpty())
    return {};
  // English gives the names on one line, parted by commas; Japanese puts each on its own line.
  if (language == ReasonLanguage::English)
    return QStringLiteral("restored the old text of %1: its last rewrite did not finish; "
                          "convert it again if needed")
        .arg(restored.join(QStringLiteral(", ")));
  return QStringLiteral("次のファイルを解析前の内容に戻しました。前回の解析が最後まで終わらなかった"
                        "ためです。必要であれば、もう一度解析して下さい。\r\n") +
         restored.join(QStringLiteral("\r\n"));
}

} // namespace files
