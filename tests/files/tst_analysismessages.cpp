// The message of a failed file analysis: the file, what went wrong in
// Japanese sentences with the error number and what to do next, and where
// the old text was kept.

#include "files/FileAnalysis.h"
#include "support/ShownTexts.h"

#include <QTest>

#include <cerrno>

using files::AnalysisError;

Q_DECLARE_METATYPE(AnalysisError::Kind)

class TestAnalysisMessages : public QObject {
  Q_OBJECT

private slots:
  void message_data() {
    QTest::addColumn<AnalysisError::Kind>("kind");
    QTest::addColumn<int>("errorNumber");
    QTest::addColumn<QString>("keptOriginal");
    QTest::addColumn<QString>("reason");
    const auto system = AnalysisError::Kind::System;
    // clang-format off
    QTest::newRow("access denied") << system << EACCES << "" << "アクセスが拒否されました (エラー番号 13)。ファイルのアクセス権を確認して下さい。";
    QTest::newRow("nothing to do next") << system << EFBIG << "" << "ファイルが大きすぎます (エラー番号 27)。";
    QTest::newRow("no Japanese text") << system << EINTR << "" << "システムエラーが発生しました (エラー番号 4)。";
    QTest::newRow("not text") << AnalysisError::Kind::NotText << 0 << "" << texts::NotCp932Text;
    QTest::newRow("old text kept") << system << ENOSPC << "/tmp/値.csv.kept" << "ディスクの空き領域が足りません (エラー番号 28)。ディスクの空き領域を増やしてから、もう一度実行して下さい。\r\n元の内容は /tmp/値.csv.kept に残してあります。";
    QTest::newRow("cancelled") << AnalysisError::Kind::Cancelled << 0 << "" << "";
    // clang-format on
  }

  void message() {
    QFETCH(AnalysisError::Kind, kind);
    QFETCH(int, errorNumber);
    QFETCH(QString, keptOriginal);
    QFETCH(QString, reason);
    const QString path = QStringLiteral("/home/user/抵抗値.txt");
    QCOMPARE(files::AnalysisErrorMessage(path, {kind, errorNumber, keptOriginal}),
             texts::CannotAnalyse(path, reason));
  }
};

QTEST_APPLESS_MAIN(TestAnalysisMessages)
#include "tst_analysismessages.moc"
