/*
 * Checks the SQL dialect handling. SqlRewriter::rewrite replaces sequence, dummy-table and date
 * phrasing, either in a plain form when its flag is set or in PostgreSQL form with
 * Target::PostgreSql. It also replaces named parameters with '?' markers and reports their names
 * in order. SqlLexer::splitStatements cuts a script at semicolons, and DateText parses text
 * against format masks. Each rewrite case is a row of input, expected text and expected parameter
 * names, so quoted literals, comments and lookalike names are shown passing through unchanged
 * beside the rewritten parts.
 */
#include "base/DateText.h"
#include "base/Errors.h"
#include "data/SqlLexer.h"
#include "data/SqlRewriter.h"

#include <QTest>

class TestSqlRewriter : public QObject
{
    Q_OBJECT
private slots:
    void rewrite_data();
    void rewrite();
    void serverDriverKeepsDialect();
    void postgreSql_data();
    void postgreSql();
    void deeplyNestedDecodeIsRefused();
    void parameterNames();
    void splitStatements();
    void dateFormats_data();
    void dateFormats();
};

void TestSqlRewriter::rewrite_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QStringList>("parameters");

    // Each sequence reference becomes the number the callback returns, 41 here, and dual becomes a
    // one-row subquery.
    QTest::newRow("oracle nextval from dual") << "SELECT ACT_IDACT_SEQ.NEXTVAL FROM dual"
                                              << "SELECT 41 FROM (SELECT 'X' AS DUMMY)" << QStringList();
    QTest::newRow("oracle nextval with alias")
        << "SELECT S1.NEXTVAL AS NewId FROM dual"
        << "SELECT 41 AS NewId FROM (SELECT 'X' AS DUMMY)" << QStringList();
    // The NEXT VALUE FOR and NEXTVAL FOR forms end up the same way, and SYSIBM.SYSDUMMY1 becomes a
    // subquery with its own column name.
    QTest::newRow("db2 next value for") << "SELECT NEXT VALUE FOR ACT_IDACT_SEQ FROM SYSIBM.SYSDUMMY1"
                                        << "SELECT 41 FROM (SELECT 'Y' AS IBMREQD)" << QStringList();
    QTest::newRow("db2 nextval for with alias")
        << "SELECT NEXTVAL FOR S1 AS NewId FROM SYSIBM.SYSDUMMY1"
        << "SELECT 41 AS NewId FROM (SELECT 'Y' AS IBMREQD)" << QStringList();
    // Matching works on tokens, so text inside a quoted literal or a comment stays as written.
    QTest::newRow("literal that looks like a sequence stays")
        << "SELECT 'X.NEXTVAL FROM dual' FROM T"
        << "SELECT 'X.NEXTVAL FROM dual' FROM T" << QStringList();
    QTest::newRow("comment untouched") << "SELECT 1 -- SYSDATE\nFROM T"
                                       << "SELECT 1 -- SYSDATE\nFROM T" << QStringList();
    // SYSDATE becomes a call with empty parentheses.
    QTest::newRow("sysdate becomes a call")
        << "update prevod_forme set dt_change=SYSDATE where id_prevoda=1"
        << "update prevod_forme set dt_change=SYSDATE() where id_prevoda=1" << QStringList();
    // CURRENT DATE becomes that call wrapped in TRUNC.
    QTest::newRow("db2 current date")
        << "SELECT CURRENT DATE FROM SYSIBM.SYSDUMMY1"
        << "SELECT TRUNC(SYSDATE()) FROM (SELECT 'Y' AS IBMREQD)" << QStringList();
    // Each :name becomes '?', and the names are listed in order of appearance, one per marker.
    QTest::newRow("named parameters become markers")
        << "UPDATE ID SET IdX = :New WHERE Id = 1 AND IdX = :Old"
        << "UPDATE ID SET IdX = ? WHERE Id = 1 AND IdX = ?" << QStringList{"New", "Old"};
    // Colons inside a quoted literal start no parameter, so only :COMPUTER is replaced.
    QTest::newRow("colon inside a time literal is no parameter")
        << "SELECT TO_DATE('05/07/2004 13:05:09','mm/dd/yyyy hh24:mi:ss') FROM T WHERE C=:COMPUTER"
        << "SELECT TO_DATE('05/07/2004 13:05:09','mm/dd/yyyy hh24:mi:ss') FROM T WHERE C=?"
        << QStringList{"COMPUTER"};
    // A double colon is a cast and starts no parameter.
    QTest::newRow("cast is no parameter") << "SELECT x::text FROM T"
                                          << "SELECT x::text FROM T" << QStringList();
    // The sequence becomes a row of OVO_SEQUENCES with its name in upper case and VALUE equal to
    // START WITH minus INCREMENT BY, so 100 minus 5 gives 95.
    QTest::newRow("create sequence")
        << "CREATE SEQUENCE rpthst_seq START WITH 100 INCREMENT BY 5"
        << "INSERT INTO OVO_SEQUENCES (NAME, VALUE, INCREMENT) VALUES ('RPTHST_SEQ', 95, 5)" << QStringList();
    // The name is upper-cased here too, so x matches the stored X.
    QTest::newRow("drop sequence") << "DROP SEQUENCE x"
                                   << "DELETE FROM OVO_SEQUENCES WHERE NAME = 'X'" << QStringList();
}

void TestSqlRewriter::rewrite()
{
    QFETCH(QString, sql);
    QFETCH(QString, expected);
    QFETCH(QStringList, parameters);
    // The callback receives a sequence name and returns the number written in its place; every
    // case here gets 41.
    const auto result = SqlRewriter::rewrite(sql, true, [](const QString &) { return qint64(41); });
    QCOMPARE(result.text, expected);
    QCOMPARE(result.parameterNames, parameters);
}

void TestSqlRewriter::serverDriverKeepsDialect()
{
    // With the flag false, sequence and dummy-table syntax stay as written, yet named parameters
    // are still replaced.
    const auto result = SqlRewriter::rewrite("SELECT S.NEXTVAL FROM dual WHERE a=:A", false);
    QCOMPARE(result.text, QStringLiteral("SELECT S.NEXTVAL FROM dual WHERE a=?"));
}

void TestSqlRewriter::postgreSql_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QStringList>("parameters");

    // For PostgreSQL a sequence becomes a nextval call on its name in quotes, and dual is kept as
    // written.
    QTest::newRow("oracle nextval, dual stays a view")
        << "SELECT ACT_IDACT_SEQ.NEXTVAL AS NewId FROM dual"
        << "SELECT nextval('ACT_IDACT_SEQ') AS NewId FROM dual" << QStringList();
    QTest::newRow("db2 nextval") << "SELECT NEXT VALUE FOR S FROM SYSIBM.SYSDUMMY1"
                                 << "SELECT nextval('S') FROM SYSIBM.SYSDUMMY1" << QStringList();
    // SYSDATE maps to LOCALTIMESTAMP(0), CURRENT DATE to CURRENT_DATE, and CURRENT TIMESTAMP to
    // LOCALTIMESTAMP.
    QTest::newRow("sysdate and current date")
        << "SELECT SYSDATE, CURRENT DATE, CURRENT TIMESTAMP FROM dual"
        << "SELECT LOCALTIMESTAMP(0), CURRENT_DATE, LOCALTIMESTAMP FROM dual" << QStringList();
    // NVL becomes COALESCE and TO_DATE becomes OVO_TO_DATE, both keeping their arguments.
    QTest::newRow("nvl and to_date") << "SELECT NVL(A, 0) FROM T WHERE D >= TO_DATE(:DAN, 'dd.mm.yyyy')"
                                     << "SELECT COALESCE(A, 0) FROM T WHERE D >= OVO_TO_DATE(?, 'dd.mm.yyyy')"
                                     << QStringList{"DAN"};
    // A qualified column, a string literal and a double-quoted identifier are not function calls,
    // so they stay.
    QTest::newRow("names that only look alike stay")
        << "SELECT T.NVL, 'SYSDATE', \"DECODE\" FROM T"
        << "SELECT T.NVL, 'SYSDATE', \"DECODE\" FROM T" << QStringList();
    // DECODE(e, v1, r1, v2, r2, d) becomes a CASE with one "WHEN (e) IS NOT DISTINCT FROM (v) THEN
    // (r)" per pair, plus ELSE (d) for an odd last argument. Because e is copied into every WHEN,
    // :V yields two markers and two names. The inner DECODE has no default, so it gets no ELSE.
    QTest::newRow("decode with a default, nested, value repeated")
        << "SELECT DECODE(:V, 'N', NVL(B, 'ne'), 'D', DECODE(C, 1, 'x'), 'drugo') FROM T"
        << "SELECT CASE WHEN (?) IS NOT DISTINCT FROM ( 'N') THEN ( COALESCE(B, 'ne')) WHEN (?) IS NOT "
           "DISTINCT FROM ( 'D') THEN ( CASE WHEN (C) IS NOT DISTINCT FROM ( 1) THEN ( 'x') END) ELSE ( "
           "'drugo') END FROM T"
        << QStringList{"V", "V"};
    // BLOB becomes BYTEA.
    QTest::newRow("blob column type") << "CREATE TABLE T (F BLOB)"
                                      << "CREATE TABLE T (F BYTEA)" << QStringList();
    // On this target a sequence statement stays as written instead of becoming an OVO_SEQUENCES
    // row.
    QTest::newRow("sequences are the server's own") << "CREATE SEQUENCE X START WITH 5"
                                                    << "CREATE SEQUENCE X START WITH 5" << QStringList();
}

void TestSqlRewriter::postgreSql()
{
    QFETCH(QString, sql);
    QFETCH(QString, expected);
    QFETCH(QStringList, parameters);
    const auto result = SqlRewriter::rewrite(sql, SqlRewriter::Target::PostgreSql);
    QCOMPARE(result.text, expected);
    QCOMPARE(result.parameterNames, parameters);
}

void TestSqlRewriter::deeplyNestedDecodeIsRefused()
{
    // Each pass wraps the text once more. After two passes it reads DECODE(A, 1, DECODE(A, 1, 1,
    // 0), 0), so forty passes nest forty levels, which rewrite refuses with EDatabaseError.
    QString sql = QStringLiteral("1");
    for (int i = 0; i < 40; ++i)
        sql = QStringLiteral("DECODE(A, 1, %1, 0)").arg(sql);
    QVERIFY_THROWS_EXCEPTION(EDatabaseError,
                             SqlRewriter::rewrite(QStringLiteral("SELECT ") + sql + QStringLiteral(" FROM T"),
                                                  SqlRewriter::Target::PostgreSql));
    // A few levels are the everyday case.
    QVERIFY(SqlRewriter::rewrite(QStringLiteral("SELECT DECODE(A, 1, DECODE(B, 2, 'x')) FROM T"),
                                 SqlRewriter::Target::PostgreSql)
                .text.startsWith(QStringLiteral("SELECT CASE")));
}

void TestSqlRewriter::parameterNames()
{
    // Names come back in order, a repeated name once for each occurrence, and :b inside quotes is
    // skipped.
    QCOMPARE(SqlRewriter::parameterNames("SELECT * FROM T WHERE A=:a AND B=':b' AND C=:a"),
             (QStringList{"a", "a"}));
}

void TestSqlRewriter::splitStatements()
{
    const QStringList statements = SqlLexer::splitStatements(
        "INSERT INTO T VALUES ('a;b');\n-- only a comment;\n\nUPDATE T SET X=1 /* ; */ ;  ;");
    // The ';' inside the comment does not end a statement, so the comment leads the update.
    QCOMPARE(statements.size(), 2);
    // The ';' inside the quoted literal keeps the insert whole, and the terminating ';' is
    // dropped.
    QCOMPARE(statements.at(0), QStringLiteral("INSERT INTO T VALUES ('a;b')"));
    // The pieces are trimmed and the one holding only blanks before the last ';' is dropped, which
    // leaves two statements.
    QCOMPARE(statements.at(1), QStringLiteral("-- only a comment;\n\nUPDATE T SET X=1 /* ; */"));
}

void TestSqlRewriter::dateFormats_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("stored"); // empty: refused

    // Masks use mm, dd, yyyy, hh24, mi and ss. A parsed value is stored as yyyy-mm-dd text, with
    // the time after a blank when one is given.
    QTest::newRow("us date") << "05/07/2004"
                             << "mm/dd/yyyy"
                             << "2004-05-07";
    QTest::newRow("us date and time") << "05/07/2004 13:05:09"
                                      << "mm/dd/yyyy hh24:mi:ss"
                                      << "2004-05-07 13:05:09";
    // A midnight time leaves only the date part.
    QTest::newRow("midnight equals the date") << "05/07/2004 00:00:00"
                                              << "mm/dd/yyyy hh24:mi:ss"
                                              << "2004-05-07";
    // dd and mm also accept a single digit.
    QTest::newRow("slovene date") << "7.5.2004"
                                  << "dd.mm.yyyy"
                                  << "2004-05-07";
    // Month 13, the 31st of February and trailing characters are all refused, and fromDateTime
    // writes the refused value as an empty string.
    QTest::newRow("month 13") << "13/07/2004"
                              << "mm/dd/yyyy"
                              << "";
    QTest::newRow("31 February") << "31.02.2004"
                                 << "dd.mm.yyyy"
                                 << "";
    QTest::newRow("trailing text") << "05/07/2004x"
                                   << "mm/dd/yyyy"
                                   << "";
}

void TestSqlRewriter::dateFormats()
{
    QFETCH(QString, text);
    QFETCH(QString, format);
    QFETCH(QString, stored);
    const QDateTime value = DateText::parseWithFormat(text, format);
    QCOMPARE(DateText::fromDateTime(value), stored);
}

QTEST_GUILESS_MAIN(TestSqlRewriter)
#include "tst_sqlrewriter.moc"
