// The band-and-code window answers as ohmira-cli does: the same colours for
// a value and a band count, the same refusals, the same readings of a code
// and of colours.

#include "../../cli/CliProcess.h"

#include "marking/MarkingColours.h"
#include "marking/ResistanceText.h"
#include "ui/markings/MarkingAnswers.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace {

QStringList EnglishNames(const std::vector<marking::MarkingColour> &colours) {
  QStringList names;
  for (marking::MarkingColour colour : colours)
    names << marking::FactsOf(colour).english.toString();
  return names;
}

QJsonObject Answer(const QStringList &arguments, int *exitCode) {
  const testing::CliRun run = testing::RunCli(arguments + QStringList{QStringLiteral("--json")});
  *exitCode = run.exitCode;
  return QJsonDocument::fromJson(run.out).object();
}

QStringList Strings(const QJsonValue &value) {
  QStringList strings;
  for (const QJsonValue &entry : value.toArray())
    strings << entry.toString();
  return strings;
}

} // namespace

class TestMarkingAnswers : public QObject {
  Q_OBJECT

private slots:
  void valueToBandsAsTheCompanion_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("bands");     // 0: auto
    QTest::addColumn<int>("tolerance"); // hundredths of a per cent, 0: none chosen
    QTest::addColumn<int>("tcr");       // 0: none chosen
    // clang-format off
    QTest::newRow("4.7k") << "4.7k" << 0 << 0 << 0;
    QTest::newRow("4.75k") << "4.75k" << 0 << 0 << 0;
    QTest::newRow("4.75k on four") << "4.75k" << 4 << 0 << 0;
    QTest::newRow("4.7k at ±1 %") << "4.7k" << 0 << 100 << 0;
    QTest::newRow("4.7k at ±10 % on five") << "4.7k" << 5 << 1000 << 0;
    QTest::newRow("4.7k with a TCR") << "4.7k" << 0 << 0 << 25;
    QTest::newRow("4.7k on six") << "4.7k" << 6 << 0 << 0;
    QTest::newRow("4.7k on three") << "4.7k" << 3 << 0 << 0;
    QTest::newRow("±1 % on three") << "4.7k" << 3 << 100 << 0;
    QTest::newRow("TCR on five") << "4.7k" << 5 << 0 << 50;
    QTest::newRow("R47") << "R47" << 0 << 0 << 0;
    QTest::newRow("2M2") << "2M2" << 0 << 0 << 0;
    QTest::newRow("0.01") << "0.01" << 0 << 0 << 0;
    QTest::newRow("four figures") << "4.753k" << 0 << 0 << 0;
    QTest::newRow("too large") << "990G" << 4 << 0 << 0;
    QTest::newRow("full width") << "４．７ｋ" << 0 << 0 << 0;
    // clang-format on
  }
  void valueToBandsAsTheCompanion() {
    QFETCH(QString, value);
    QFETCH(int, bands);
    QFETCH(int, tolerance);
    QFETCH(int, tcr);
    QStringList arguments{QStringLiteral("bands"), value};
    ui::markings::Request request;
    request.bands = bands;
    if (bands != 0)
      arguments << QStringLiteral("--bands") << QString::number(bands);
    if (tolerance != 0) {
      request.tolerance = tolerance;
      arguments << QStringLiteral("--tolerance")
                << QString::number(tolerance / 100.0, 'g', 4) + u'%';
    }
    if (tcr != 0) {
      request.tcr = tcr;
      arguments << QStringLiteral("--tcr") << QString::number(tcr);
    }
    int exitCode = -1;
    const QJsonObject companion = Answer(arguments, &exitCode);
    const ui::markings::Answer window = ui::markings::AnswerValueText(value, request);
    QCOMPARE(window.reading.has_value(), exitCode == 0);
    if (window.reading)
      QCOMPARE(EnglishNames(window.reading->colours), Strings(companion[u"colours"]));
    else
      QVERIFY(!window.message.isEmpty());
  }

  // A zero-ohm part: the companion answers with its one black band, which
  // the window, drawing three to six bands, names in its refusal.
  void zeroOhm() {
    int exitCode = -1;
    const QJsonObject companion = Answer({QStringLiteral("bands"), QStringLiteral("0")}, &exitCode);
    QCOMPARE(exitCode, 0);
    QCOMPARE(Strings(companion[u"colours"]), QStringList{QStringLiteral("black")});
    const ui::markings::Answer window = ui::markings::AnswerValueText(u"0", {});
    QVERIFY(!window.reading);
    QVERIFY2(window.message.contains(QStringLiteral("黒")), qPrintable(window.message));
  }

  void codesAsTheCompanion_data() {
    QTest::addColumn<QString>("code");
    for (const char *code : {"472", "4702", "4R7", "R010", "01C", "4K7J", "10R", "68X", "4m7"})
      QTest::newRow(code) << QString::fromLatin1(code);
  }
  void codesAsTheCompanion() {
    QFETCH(QString, code);
    int exitCode = -1;
    const QJsonObject companion = Answer({QStringLiteral("code"), code}, &exitCode);
    QCOMPARE(exitCode, 0);
    // The window draws the value's bands as the companion encodes it.
    const ui::markings::Answer window = ui::markings::AnswerCode(code, {});
    const QString ohms = QString::number(companion[u"ohms"].toDouble(), 'g', 15);
    QStringList bands{QStringLiteral("bands"), ohms};
    if (!companion[u"tolerance"].isNull())
      bands << QStringLiteral("--tolerance")
            << QString::number(companion[u"tolerance"].toDouble(), 'g', 4) + u'%';
    const QJsonObject encoded = Answer(bands, &exitCode);
    // 4.7 mΩ is below every colour code: refused by both.
    QCOMPARE(window.reading.has_value(), exitCode == 0);
    if (window.reading)
      QCOMPARE(EnglishNames(window.reading->colours), Strings(encoded[u"colours"]));
    QCOMPARE(window.offers.size(), std::size_t(companion[u"alternatives"].toArray().size()));
  }

  void coloursAsTheCompanion_data() {
    QTest::addColumn<QString>("colours");
    // clang-format off
    QTest::newRow("four") << "yellow violet red gold";
    QTest::newRow("five") << "yellow violet green brown brown";
    QTest::newRow("six") << "yellow violet black brown brown red";
    QTest::newRow("three") << "brown black orange";
    QTest::newRow("black first, six: the other end") << "black red red brown brown brown";
    QTest::newRow("grey tolerance") << "yellow violet black brown grey";
    // clang-format on
  }
  void coloursAsTheCompanion() {
    QFETCH(QString, colours);
    std::vector<marking::MarkingColour> given;
    for (const QString &name : colours.split(u' '))
      given.push_back(*marking::FindMarkingColour(name));
    int exitCode = -1;
    const QJsonObject companion =
        Answer(QStringList{QStringLiteral("value")} + colours.split(u' '), &exitCode);
    QCOMPARE(exitCode, 0);
    const ui::markings::Answer window = ui::markings::AnswerColours(given);
    QVERIFY(window.reading);
    QCOMPARE(EnglishNames(window.reading->colours), Strings(companion[u"colours"]));
    QCOMPARE(window.reading->reversed, companion[u"reversed"].toBool());
    const QString result = ui::markings::ResultText(*window.reading);
    QVERIFY2(
        result.startsWith(QStringLiteral("抵抗値: ") + marking::OhmsText(window.reading->value)),
        qPrintable(result));
    QCOMPARE(marking::ToDouble(window.reading->value), companion[u"ohms"].toDouble());
  }
};

QTEST_MAIN(TestMarkingAnswers)
#include "tst_markinganswers.moc"
