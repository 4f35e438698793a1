/*
 * Checks the conversions between numbers and text and the rounding that the model relies on.
 * NumberText must write a float in plain decimal notation whatever the process locale,
 * TextToSingle must accept a narrow number syntax and return nothing for the rest, and
 * RoundHalfEven must send ties to the even neighbour. The locale test changes process-wide state,
 * so it saves the numeric locale before it begins.
 */
#include "model/NumberText.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <clocale>

class TestNumberText : public QObject {
  Q_OBJECT

private slots:
  void numberText_data() {
    QTest::addColumn<float>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("4.7") << 4.7f << "4.7";
    QTest::newRow("0.47") << 0.47f << "0.47";
    QTest::newRow("0.01") << 0.01f << "0.01";
    QTest::newRow("0.05") << 0.05f << "0.05";
    QTest::newRow("470") << 470.0f << "470";
    QTest::newRow("zero") << 0.0f << "0";
    // The sign of a negative zero must not show.
    QTest::newRow("negative zero") << -0.0f << "0";
    QTest::newRow("47.5") << 47.5f << "47.5";
    QTest::newRow("99.9") << 99.9f << "99.9";
    QTest::newRow("seven digits") << 1234567.0f << "1234567";
    // Seven significant digits are kept and the remaining places are filled with zeros: 12345678
    // rounds to 1234568 and is written as 12345680.
    QTest::newRow("eight digits round") << 12345678.0f << "12345680";
    QTest::newRow("tiny") << 0.000012345f << "0.000012345";
    QTest::newRow("long fraction") << (1.0f / 3.0f) << "0.3333333";
    QTest::newRow("negative") << -4.7f << "-4.7";
    // Large and tiny values are written out in full, never with an exponent.
    QTest::newRow("1e10") << 1e10f << "10000000000";
  }
  void numberText() {
    QFETCH(float, value);
    QFETCH(QString, text);
    QCOMPARE(model::NumberText(value), text);
  }

  // Qt sets the process locale from the environment; a comma locale must not
  // leak into the files we write.
  void numberTextIgnoresLocale() {
    const char *old = std::setlocale(LC_NUMERIC, nullptr);
    // The text returned by setlocale may be overwritten by the next call, so it is copied before
    // the locale changes.
    const QByteArray saved = old ? QByteArray(old) : QByteArray("C");
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) {
      // Most machines have no German locale compiled: make one of our own.
      QVERIFY(localeFolder_.isValid());
      // --no-archive makes localedef write a plain folder instead of adding to the system's locale
      // archive.
      const int made =
          QProcess::execute(QStringLiteral("localedef"),
                            {QStringLiteral("--no-archive"), QStringLiteral("-i"),
                             QStringLiteral("de_DE"), QStringLiteral("-f"), QStringLiteral("UTF-8"),
                             localeFolder_.filePath(QStringLiteral("de_DE.UTF-8"))});
      // A negative result means that the program did not start or crashed. A positive exit code
      // passes here, because the setlocale call below decides whether the locale is usable.
      QVERIFY2(made >= 0, "localedef (package locales) is needed for this test");
      // glibc looks for locales in LOCPATH, so it must be set before setlocale is tried again.
      qputenv("LOCPATH", QFile::encodeName(localeFolder_.path()));
      QVERIFY2(std::setlocale(LC_NUMERIC, "de_DE.UTF-8"), "no German locale could be made");
    }
    // Proves that the comma locale is in force; without this the next comparison could pass for
    // the wrong reason.
    QCOMPARE(QByteArray(std::localeconv()->decimal_point), QByteArray(","));
    QCOMPARE(model::NumberText(4.7f), QStringLiteral("4.7"));
    std::setlocale(LC_NUMERIC, saved.constData());
  }

  void textToSingle_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<float>("value");
    QTest::newRow("integer") << "47" << true << 47.0f;
    QTest::newRow("decimal") << "4.7" << true << 4.7f;
    QTest::newRow("blanks") << "  4.7\t" << true << 4.7f;
    QTest::newRow("plus") << "+5" << true << 5.0f;
    QTest::newRow("minus") << "-5" << true << -5.0f;
    QTest::newRow("leading point") << ".5" << true << 0.5f;
    QTest::newRow("trailing point") << "5." << true << 5.0f;
    QTest::newRow("empty") << "" << false << 0.0f;
    QTest::newRow("blank only") << "   " << false << 0.0f;
    QTest::newRow("point only") << "." << false << 0.0f;
    QTest::newRow("letters") << "abc" << false << 0.0f;
    QTest::newRow("trailing garbage") << "4.7k" << false << 0.0f;
    QTest::newRow("two points") << "4.7.1" << false << 0.0f;
    QTest::newRow("inner blank") << "4 7" << false << 0.0f;
    QTest::newRow("sign only") << "-" << false << 0.0f;
    // Exponents, "inf" and "nan" are refused although the usual C conversions accept them.
    QTest::newRow("exponent") << "1e3" << false << 0.0f;
    QTest::newRow("comma decimal") << "4,7" << false << 0.0f;
    QTest::newRow("full-width digits") << "４７" << false << 0.0f;
    // Forty nines are about 1e40, beyond the largest float of about 3.4e38; the result must be
    // empty, not infinity.
    QTest::newRow("too large for float") << QString(40, u'9') << false << 0.0f;
    QTest::newRow("inf") << "inf" << false << 0.0f;
    QTest::newRow("nan") << "nan" << false << 0.0f;
  }
  void textToSingle() {
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(float, value);
    const std::optional<float> parsed = model::TextToSingle(text);
    QCOMPARE(parsed.has_value(), ok);
    // The comparison above has already returned on a mismatch, so the optional holds a value here.
    // The 0.0f of the refused rows is not compared.
    if (ok)
      QCOMPARE(*parsed, value);
  }

  void roundHalfEven_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("rounded");
    // Ties go to the even neighbour, not away from zero: 12.5 gives 12 while 13.5 gives 14, and
    // -2.5 gives -2. The rows at 12.49 and 12.51 show that other values simply go to the nearest.
    QTest::newRow("12.5") << 12.5 << 12.0;
    QTest::newRow("13.5") << 13.5 << 14.0;
    QTest::newRow("47.5") << 47.5 << 48.0;
    QTest::newRow("99.5") << 99.5 << 100.0;
    QTest::newRow("12.49") << 12.49 << 12.0;
    QTest::newRow("12.51") << 12.51 << 13.0;
    QTest::newRow("-2.5") << -2.5 << -2.0;
    QTest::newRow("-3.5") << -3.5 << -4.0;
  }
  void roundHalfEven() {
    QFETCH(double, value);
    QFETCH(double, rounded);
    QCOMPARE(model::RoundHalfEven(value), rounded);
  }

private:
  // A member, so that the folder LOCPATH points to lasts as long as the test object; QTemporaryDir
  // deletes it afterwards.
  QTemporaryDir localeFolder_;
};

QTEST_APPLESS_MAIN(TestNumberText)
#include "tst_numbertext.moc"
