/*
 * Checks the helpers that turn dates, numbers and text into SQL literals, formula text and display
 * strings, and read some of them back. Table-driven slots pair a _data function with a checker.
 * The other slots compare fixed inputs with literal results. Most cases use one fixed day and
 * time, so each expected string can be read off directly.
 */
#include "base/Errors.h"
#include "base/Formats.h"
#include "base/SqlLiterals.h"
#include "shell/Utils.h"

#include <QTest>

class TestLiterals : public QObject
{
    Q_OBJECT
private slots:
    void dialectLiterals_data();
    void dialectLiterals();
    void unreadableDateText();
    void formulaLiterals();
    void dateMacros_data();
    void dateMacros();
    void floatToSqlIgnoresLocale();
    void quoting();
    void indexOfCode_data();
    void indexOfCode();
    void words();
    void numberFormats_data();
    void numberFormats();
    void dateTimeFormats();
};

void TestLiterals::dialectLiterals_data()
{
    QTest::addColumn<QString>("dialect");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("dateTime");
    QTest::addColumn<QString>("fromText");
    // The day-first input text comes out month-first in every literal. The second dialect's
    // timestamp keeps the 4 ms as a three-digit fraction.
    QTest::newRow("oracle") << "ORACLE"
                            << "TO_DATE('05/07/2004','mm/dd/yyyy')"
                            << "TO_DATE('05/07/2004 13:05:09','mm/dd/yyyy hh24:mi:ss')"
                            << "TO_DATE('05/07/2004','mm/dd/yyyy')";
    QTest::newRow("db2") << "DB2"
                         << "'05/07/2004'"
                         << "'2004-05-07-13.05.09.004'"
                         << "'05/07/2004'";
}

void TestLiterals::dialectLiterals()
{
    QFETCH(QString, dialect);
    QFETCH(QString, date);
    QFETCH(QString, dateTime);
    QFETCH(QString, fromText);
    QCOMPARE(SqlDate(QDate(2004, 5, 7), dialect), date);
    QCOMPARE(SqlDateTime(QDateTime(QDate(2004, 5, 7), QTime(13, 5, 9, 4)), dialect), dateTime);
    QCOMPARE(SqlDateFromText("7.5.2004", dialect), fromText);
}

void TestLiterals::unreadableDateText()
{
    // A month of 13 and a word that is no date both throw EConvertError.
    QVERIFY_THROWS_EXCEPTION(EConvertError, SqlDateFromText("31.13.2004", "ORACLE"));
    QVERIFY_THROWS_EXCEPTION(EConvertError, SqlDateFromText("jutri", "ORACLE"));
}

void TestLiterals::formulaLiterals()
{
    QCOMPARE(FormulaDate(QDate(2004, 5, 7)), QStringLiteral("Date(2004,05,07)"));
    // An empty list gives an empty string. Each line is quoted on its own, and the lines are
    // joined with +Chr(13)+, so two lines give one separator.
    QCOMPARE(LinesToFormula({}), QString());
    QCOMPARE(LinesToFormula({"a"}), QStringLiteral("'a'"));
    QCOMPARE(LinesToFormula({"a", "b"}), QStringLiteral("'a'+Chr(13)+'b'"));
}

void TestLiterals::dateMacros_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // Macro names match in any case. A single letter gives the number without leading zeros, a
    // doubled letter gives two digits, and four y's give the full year.
    QTest::newRow("mixed case, no leading zeros") << "x%yyyy%-%m%-%D%y"
                                                  << "x2004-5-7y";
    QTest::newRow("two digits") << "%YY%%MM%%DD%.pdf"
                                << "040507.pdf";
    QTest::newRow("no macro") << "plain"
                              << "plain";
}

void TestLiterals::dateMacros()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(ExpandDateMacros(text, QDate(2004, 5, 7)), expected);
}

void TestLiterals::floatToSqlIgnoresLocale()
{
    // The default locale is saved and put back, so that the Slovene default with its decimal comma
    // does not leak into later tests.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::Slovenian, QLocale::Slovenia));
    // FloatToSql writes a point and four decimals even under a comma locale. A tiny negative value
    // rounds to zero but keeps its minus sign.
    QCOMPARE(FloatToSql(1234.5), QStringLiteral("1234.5000"));
    QCOMPARE(FloatToSql(-0.00004), QStringLiteral("-0.0000"));
    QLocale::setDefault(saved);
}

void TestLiterals::quoting()
{
    // DoubleQuotes doubles both single and double quotes. JoinQuoted doubles single quotes and
    // joins the items with no separator. SqlEscape doubles only single quotes.
    QCOMPARE(DoubleQuotes("O'Brien \"x\""), QStringLiteral("O''Brien \"\"x\"\""));
    QCOMPARE(JoinQuoted({"a'", "b"}), QStringLiteral("a''b"));
    QCOMPARE(SqlEscape("d'Este \"x\""), QStringLiteral("d''Este \"x\""));
}

void TestLiterals::indexOfCode_data()
{
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("index");
    // An item that contains a blank is matched by its first word against the trimmed code,
    // ignoring case: " ab " finds "AB Something" at index 1.
    QTest::newRow("item with a blank, padded code") << QStringList{"X y", "AB Something"} << " ab " << 1;
    QTest::newRow("plain item, plain code") << QStringList{"X", "AB"} << "ab" << 1;
    // An item without a blank is compared untrimmed.
    QTest::newRow("plain item, padded code") << QStringList{"X", "AB"} << " ab " << -1;
    QTest::newRow("missing") << QStringList{"X"} << "Y" << -1;
}

void TestLiterals::indexOfCode()
{
    QFETCH(QStringList, items);
    QFETCH(QString, code);
    QFETCH(int, index);
    QCOMPARE(IndexOfCode(items, code), index);
}

void TestLiterals::words()
{
    // FirstWord stops at the first blank and returns the whole text when there is no blank. In
    // that case AfterFirstWord returns an empty string.
    QCOMPARE(FirstWord("12 Kapitalska"), QStringLiteral("12"));
    QCOMPARE(AfterFirstWord("12 Kapitalska družba"), QStringLiteral("Kapitalska družba"));
    QCOMPARE(FirstWord("single"), QStringLiteral("single"));
    QCOMPARE(AfterFirstWord("single"), QString());
}

void TestLiterals::numberFormats_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    // In these expectations a point groups thousands and a comma marks decimals. The value
    // 1234567.891 rounds to two decimals, giving 89.
    QTest::newRow("grouping and two decimals") << "#,##0.00" << 1234567.891 << "1.234.567,89";
    QTest::newRow("negative") << "#,##0.00" << -1234.5 << "-1.234,50";
    QTest::newRow("optional decimals") << "0.##" << 2.5 << "2,5";
    QTest::newRow("leading zeros") << "000" << 7.0 << "007";
    QTest::newRow("literal suffix") << "#,##0.00 EUR" << 10.0 << "10,00 EUR";
    // With three sections separated by semicolons, the third is used for zero, here the quoted
    // literal dash.
    QTest::newRow("zero section") << "#,##0.00;-#,##0.00;'-'" << 0.0 << "-";
    // An empty format gives the plain value with a decimal comma and no grouping.
    QTest::newRow("no format") << "" << 1234.5 << "1234,5";
}

void TestLiterals::numberFormats()
{
    QFETCH(QString, format);
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(Formats::formatFloat(format, value), text);
}

void TestLiterals::dateTimeFormats()
{
    const QDateTime t(QDate(2004, 5, 7), QTime(8, 3, 9));
    // "nn" stands for minutes and "mm" for the month, but "mm" right after an hour is read as
    // minutes, which gives 8:03 in the second format.
    QCOMPARE(Formats::formatDateTime("dd.mm.yyyy hh:nn:ss", t), QStringLiteral("07.05.2004 08:03:09"));
    QCOMPARE(Formats::formatDateTime("d.m.yy h:mm", t), QStringLiteral("7.5.04 8:03"));
    QCOMPARE(Formats::shortDate(t.date()), QStringLiteral("7.5.2004"));
    QCOMPARE(Formats::readShortDate("07.05.2004"), QDate(2004, 5, 7));
    // readShortDate reports an impossible date with an invalid QDate instead of throwing, unlike
    // SqlDateFromText.
    QVERIFY(!Formats::readShortDate("31.13.2004").isValid());
}

QTEST_GUILESS_MAIN(TestLiterals)
#include "tst_literals.moc"
