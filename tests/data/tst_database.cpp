/*
 * Tests the database layer on each database the test rows select, the embedded one and the
 * PostgreSQL server. Most tests open a Database from a fresh TestProgramFolder and create their
 * own tables, so every row starts from an empty store. A few tests use other folder modes or write
 * the aliases file themselves, to check how a connection resolves and keeps its alias.
 * Expectations are written once for both databases. storedText turns date results into comparable
 * text, and serverSays picks the error wording the current driver is expected to give.
 */
#include "base/DateText.h"
#include "base/Errors.h"
#include "data/Database.h"
#include "data/Query.h"
#include "data/Table.h"
#include "tests/support/TestProgramFolder.h"

#include <QFileInfo>
#include <QSqlQuery>
#include <QTest>
#include <functional>

namespace {
// A value as the embedded database stores it: dates and date-times as text.
QString storedText(const QVariant &value)
{
    // QDate and QDateTime both go through toDateTime, so a QDate is formatted as a date-time at
    // the start of that day. Every other type, including text a driver already returns for a date,
    // falls through to toString unchanged.
    if (value.metaType().id() == QMetaType::QDateTime || value.metaType().id() == QMetaType::QDate)
        return DateText::fromDateTime(value.toDateTime());
    return value.toString();
}

// The server's own words for an error, by the database of the current row.
QString serverSays(const char *embedded, const char *postgreSql)
{
    // The driver name is compared exactly, so any driver other than QPSQL is checked against the
    // embedded wording.
    return QString::fromUtf8(TestDatabases::currentDriver() == QLatin1String("QPSQL") ? postgreSql
                                                                                      : embedded);
}
} // namespace

// init runs before each test function, so the skip check there covers every slot below.
class TestDatabase : public QObject
{
    Q_OBJECT
private slots:
    OVO_ON_BOTH_DATABASES
    void init() { OVO_SKIP_UNAVAILABLE_DATABASE(); }
    void aliasOpensWithCredentials();
    void openConnectionKeepsItsAlias();
    void openFailures_data();
    void openFailures();
    void serverStatementsRunUnchanged_data();
    void serverStatementsRunUnchanged();
    void unknownSequenceFails();
    void parametersAndRowsAffected();
    void transactions();
    void quickCommits();
    void fieldDefinitions();
    void filteredTableAppends();
    void navigationBothWays();
    void reportWithParametersCannotBeDeleted();
    void errorNamesTheStatement_data();
    void errorNamesTheStatement();
    void everyWayInNamesTheStatement();
};

void TestDatabase::aliasOpensWithCredentials()
{
    OVO_EMBEDDED_ONLY("the aliases of an embedded database file");
    TestProgramFolder folder(TestProgramFolder::Empty);
    Database db;
    // The user name and password are given as NAME=VALUE entries. The test expects the user name
    // to reach the QSqlDatabase connection, but neither entry appears among the alias parameters.
    db.setParams({"USER NAME=ovo", "PASSWORD=skrivno"});
    OVO_TRY(db.open());
    QVERIFY(db.connected());
    QCOMPARE(db.driverName(), QStringLiteral("QSQLITE"));
    // No Aliases.ini has been written yet, but the alias still resolves to QSQLITE on test.db.
    QCOMPARE(db.aliasParameters(), (QStringList{"DRIVER=QSQLITE", "DATABASE=test.db"}));
    QCOMPARE(db.connection().userName(), QStringLiteral("ovo"));
    // find with lowercase "lb" must return this very instance, while the aliases file names its
    // section LB.
    QCOMPARE(Database::find("lb"), &db);
    // The open connection keeps the driver it was opened with; the aliases
    // file is not read again for every statement that asks.
    folder.writeFile(QStringLiteral("Aliases.ini"), QStringLiteral("[LB]\nDRIVER=QPSQL\n"));
    QCOMPARE(db.driverName(), QStringLiteral("QSQLITE"));
    db.close();
    QVERIFY(!db.connected());
    // Once the connection is closed, driverName no longer reports the opened driver but the one in
    // the rewritten file.
    QCOMPARE(db.driverName(), QStringLiteral("QPSQL"));
}

void TestDatabase::openConnectionKeepsItsAlias()
{
    OVO_EMBEDDED_ONLY("the aliases of an embedded database file");
    TestProgramFolder folder(TestProgramFolder::Empty);
    folder.writeFile("Aliases.ini",
                     "[LB]\nDRIVER=QSQLITE\nDATABASE=test.db\nOPTIONS=QSQLITE_BUSY_TIMEOUT=100\n");
    Database db;
    OVO_TRY(db.open());
    // The OPTIONS line has a second equals sign in its value, yet it comes back whole as one
    // entry.
    const QStringList opened{"DRIVER=QSQLITE", "DATABASE=test.db", "OPTIONS=QSQLITE_BUSY_TIMEOUT=100"};
    QCOMPARE(db.aliasParameters(), opened);

    // Another driver and database in the file change nothing for the open
    // connection: it answers, binds dates and reads column types as opened.
    folder.writeFile("Aliases.ini", "[LB]\nDRIVER=QPSQL\nDATABASE=other.db\n");
    QCOMPARE(db.driverName(), QStringLiteral("QSQLITE"));
    QCOMPARE(db.aliasParameters(), opened);
    QVERIFY(db.embedded());
    OVO_TRY(db.execute("CREATE TABLE T (D DATE)"));
    // The date is bound by the connection as it was opened, not by the QPSQL driver now named in
    // the file, and it reads back below as a Date field.
    OVO_TRY(db.execute("INSERT INTO T VALUES (:D)", {{"D", QDate(2004, 5, 7)}}));
    Query q;
    q.setSql("SELECT D FROM T");
    OVO_TRY(q.open());
    QCOMPARE(q.fieldDefs().at(0).type, FieldType::Date);
    QCOMPARE(q.fieldByName("D")->value().toDate(), QDate(2004, 5, 7));
    // The static readAliasParameters reads the file afresh, so it shows the new content while the
    // instance still reports what it opened with.
    QCOMPARE(Database::readAliasParameters("lb"), (QStringList{"DRIVER=QPSQL", "DATABASE=other.db"}));

    // Closed, it reads the file again, and opening again takes what is there.
    db.close();
    // Once closed, the instance no longer keeps the opened parameters and reports other.db from
    // the file.
    QCOMPARE(db.aliasParameters(), (QStringList{"DRIVER=QPSQL", "DATABASE=other.db"}));
    folder.writeFile("Aliases.ini", "[LB]\nDRIVER=QSQLITE\nDATABASE=test.db\n");
    // Opening again connects with the section as it now reads, here the embedded test.db.
    OVO_TRY(db.open());
    QCOMPARE(db.aliasParameters(), (QStringList{"DRIVER=QSQLITE", "DATABASE=test.db"}));
}

void TestDatabase::openFailures_data()
{
    // The message column holds only the start of the expected text, because the test compares by
    // prefix; the file path after the colon in two rows is not checked.
    QTest::addColumn<QString>("aliases");
    QTest::addColumn<QString>("message");
    QTest::newRow("alias missing") << "[OTHER]\nDRIVER=QSQLITE\n"
                                   << "Neznan vzdevek podatkovne baze: LB";
    // nothing.db is never created, unlike empty.db, which the test writes in every row.
    QTest::newRow("database file missing") << "[LB]\nDRIVER=QSQLITE\nDATABASE=nothing.db\n"
                                           << "Datoteka podatkovne baze ne obstaja:";
    // QNOSUCH is a driver name that no Qt SQL plugin provides.
    QTest::newRow("driver missing") << "[LB]\nDRIVER=QNOSUCH\nDATABASE=test.db\n"
                                    << "Gonilnik QNOSUCH ni na voljo.";
    // A file of 0 bytes is refused like a missing one, and nothing is written into it.
    QTest::newRow("database file empty") << "[LB]\nDRIVER=QSQLITE\nDATABASE=empty.db\n"
                                         << "Datoteka podatkovne baze je prazna:";
}

void TestDatabase::openFailures()
{
    OVO_EMBEDDED_ONLY("the aliases of an embedded database file");
    QFETCH(QString, aliases);
    QFETCH(QString, message);
    TestProgramFolder folder(TestProgramFolder::Empty);
    folder.writeFile("Aliases.ini", aliases);
    // empty.db is written for every row, so the checks on it below also cover rows whose aliases
    // never name it.
    folder.writeFile("empty.db", QString());
    Database db;
    try {
        // open must throw EDatabaseError; an exception of any other type escapes this catch.
        db.open();
        QFAIL("opened");
    } catch (const EDatabaseError &e) {
        QVERIFY2(e.message().startsWith(message), qPrintable(e.message()));
    }
    QVERIFY(!db.connected());
    // The size stays 0 and no SQLite write-ahead log appears next to it, so the failed open wrote
    // nothing into the empty file.
    QCOMPARE(QFileInfo(folder.file("empty.db")).size(), 0);
    QVERIFY(!QFileInfo::exists(folder.file("empty.db-wal")));
}

void TestDatabase::serverStatementsRunUnchanged_data()
{
    // Each statement uses syntax from another SQL dialect: the dual table, SYSIBM.SYSDUMMY1,
    // format masks, NVL, DECODE and several sequence forms. The caller passes each one as written
    // and expects storedText of the first column of the first row.
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("expected");
    QTest::newRow("to_date us") << "SELECT TO_DATE('05/07/2004','mm/dd/yyyy') FROM dual"
                                << "2004-05-07";
    QTest::newRow("to_date us with time")
        << "SELECT TO_DATE('05/07/2004 13:05:09','mm/dd/yyyy hh24:mi:ss') FROM dual"
        << "2004-05-07 13:05:09";
    QTest::newRow("to_date slovene") << "SELECT TO_DATE('07.05.2004','dd.mm.yyyy') FROM dual"
                                     << "2004-05-07";
    // The condition does not use DAN. It compares a converted date with a text literal, so the
    // count is the single OBD row the test inserts, provided the comparison holds.
    QTest::newRow("to_date compares with a stored date")
        << "SELECT COUNT(*) FROM OBD WHERE TO_DATE('01/01/1900','mm/dd/yyyy') < '2004-01-01'"
        << "1";
    QTest::newRow("nvl of null") << "SELECT NVL(NULL, 'x') FROM dual"
                                 << "x";
    QTest::newRow("nvl of value") << "SELECT NVL(3, 5) FROM dual"
                                  << "3";
    QTest::newRow("coalesce") << "SELECT COALESCE(NULL, NULL, 7) FROM SYSIBM.SYSDUMMY1"
                              << "7";
    // Each row builds a fresh folder and creates TEST_SEQ with START WITH 10, so every sequence
    // form expects 10 as its first value.
    QTest::newRow("oracle sequence") << "SELECT TEST_SEQ.NEXTVAL FROM dual"
                                     << "10";
    QTest::newRow("db2 sequence") << "SELECT NEXT VALUE FOR TEST_SEQ FROM SYSIBM.SYSDUMMY1"
                                  << "10";
    QTest::newRow("db2 sequence with alias") << "SELECT NEXTVAL FOR TEST_SEQ AS NewId FROM SYSIBM.SYSDUMMY1"
                                             << "10";
    QTest::newRow("trunc of a date-time")
        << "SELECT TRUNC(TO_DATE('07.05.2004 13:05:09', 'dd.mm.yyyy hh24:mi:ss')) FROM dual"
        << "2004-05-07";
    QTest::newRow("trunc of a number") << "SELECT TRUNC(12.78) FROM dual"
                                       << "12";
    QTest::newRow("decode") << "SELECT DECODE('D', 'N', 'ne', 'D', 'da', 'drugo') FROM dual"
                            << "da";
    QTest::newRow("to_char of a date")
        << "SELECT TO_CHAR(TO_DATE('07.05.2004', 'dd.mm.yyyy'), 'dd.mm.yyyy') FROM dual"
        << "07.05.2004";
    // 2004 is a leap year, so February ends on the 29th.
    QTest::newRow("last_day") << "SELECT LAST_DAY(TO_DATE('10.02.2004', 'dd.mm.yyyy')) FROM dual"
                              << "2004-02-29";
    // 31 January plus one month has no day 31, so the result falls on the last day of February.
    QTest::newRow("add_months keeps month end")
        << "SELECT ADD_MONTHS(TO_DATE('31.01.2004', 'dd.mm.yyyy'), 1) FROM dual"
        << "2004-02-29";
    // CHR(13) and CHR(10) give a carriage return and a line feed, and the non-ASCII letter shows
    // that the text keeps its characters.
    QTest::newRow("chr joins a line break into text") << "SELECT 'a' || CHR(13) || CHR(10) || 'č' FROM dual"
                                                      << "a\r\nč";
}

void TestDatabase::serverStatementsRunUnchanged()
{
    QFETCH(QString, sql);
    QFETCH(QString, expected);
    TestProgramFolder folder(TestProgramFolder::Empty);
    Database *opened = nullptr;
    // openDatabase returns a reference. Taking its address inside OVO_TRY keeps the call within
    // the macro while the reference is used after it.
    OVO_TRY(opened = &folder.openDatabase());
    Database &db = *opened;
    OVO_TRY(db.execute("CREATE TABLE OBD (DAN DATE)"));
    OVO_TRY(db.execute("INSERT INTO OBD VALUES ('2004-01-31')"));
    OVO_TRY(db.execute("CREATE SEQUENCE TEST_SEQ START WITH 10"));
    // Any EError, not only a database error, becomes a failure that carries the server's message.
    try {
        QSqlQuery q = db.execute(sql);
        QVERIFY(q.next());
        QCOMPARE(storedText(q.value(0)), expected);
    } catch (const EError &e) {
        QFAIL(qPrintable(e.message()));
    }
}

void TestDatabase::unknownSequenceFails()
{
    TestProgramFolder folder(TestProgramFolder::Empty);
    Database &db = folder.openDatabase();
    // A NEXTVAL on a sequence that was never created must raise EDatabaseError instead of
    // returning a value.
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, db.execute("SELECT NO_SUCH_SEQ.NEXTVAL FROM dual"));
    OVO_TRY(db.execute("CREATE SEQUENCE S2"));
    // Lowercase s2 and uppercase S2 advance the same sequence. Without START WITH it begins at 1,
    // so the two calls give 1 and then 2.
    QCOMPARE(db.nextSequenceValue("s2"), 1);
    QCOMPARE(db.nextSequenceValue("S2"), 2);
}

void TestDatabase::parametersAndRowsAffected()
{
    TestProgramFolder folder(TestProgramFolder::Empty);
    Database &db = folder.openDatabase();
    OVO_TRY(db.execute("CREATE TABLE T (A INTEGER, B VARCHAR(10), C DATE)"));
    Query insert;
    insert.setSql("INSERT INTO T (A, B, C) VALUES (:New, :COMPUTER, :Dan)");
    // The three names are found in the statement text. They are set below in other letter cases
    // (New, computer, DAN), so the lookup ignores case.
    QCOMPARE(insert.params().size(), 3);
    for (int i = 1; i <= 3; ++i) {
        insert.setParam("New", i);
        // The single quote is bound as data rather than written into the SQL, and it comes back
        // intact below.
        insert.setParam("computer", "PC'1");
        insert.setParam("DAN", QDate(2004, 5, i));
        OVO_TRY(insert.execSql());
        QCOMPARE(insert.rowsAffected(), 1);
    }
    Query update;
    update.setSql("UPDATE T SET A = :New WHERE A >= :Old");
    update.setParam("New", 9);
    update.setParam("Old", 2);
    OVO_TRY(update.execSql());
    // Only the rows with A equal to 2 and 3 match A >= 2, so two rows change and row 1 keeps A =
    // 1.
    QCOMPARE(update.rowsAffected(), 2);
    Query read;
    // Only the first pass of the loop (i = 1) stored 1 May 2004, so the filter returns one row.
    read.setSql("SELECT B, C FROM T WHERE C = TO_DATE('05/01/2004','mm/dd/yyyy')");
    OVO_TRY(read.open());
    QCOMPARE(read.recordCount(), 1);
    QCOMPARE(read.fieldByName("b")->asString(), QStringLiteral("PC'1"));
    QCOMPARE(read.fieldByName("C")->value().toDate(), QDate(2004, 5, 1));
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, read.paramByName("Missing"));
}

void TestDatabase::transactions()
{
    TestProgramFolder folder(TestProgramFolder::Empty);
    Database &db = folder.openDatabase();
    OVO_TRY(db.execute("CREATE TABLE T (A INTEGER)"));
    db.startTransaction();
    OVO_TRY(db.execute("INSERT INTO T VALUES (1)"));
    db.rollback();
    db.startTransaction();
    OVO_TRY(db.execute("INSERT INTO T VALUES (2)"));
    db.commit();
    // The rolled-back 1 is gone, so a sum of 2 and a count of 1 show that only the committed row
    // remains.
    QSqlQuery q = db.execute("SELECT SUM(A), COUNT(*) FROM T");
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 2);
    QCOMPARE(q.value(1).toInt(), 1);
}

// A batch's connection stops waiting for the disk at commits, except for the
// records that must outlive a crash; a failed one leaves no transaction open.
void TestDatabase::quickCommits()
{
    TestProgramFolder folder(TestProgramFolder::Empty);
    Database &db = folder.openDatabase();
    OVO_TRY(db.execute("CREATE TABLE T (A INTEGER PRIMARY KEY)"));
    // Only the PostgreSQL connection takes the request; on the embedded database quickCommits
    // stays false after it is asked for.
    const bool server = db.postgreSql();
    // Returns the session's synchronous_commit, or an empty string if no row comes back.
    const auto setting = [&] {
        QSqlQuery q = db.execute("SHOW synchronous_commit");
        return q.next() ? q.value(0).toString() : QString();
    };
    // The earlier value is kept so the test can check that turning quick commits off restores it
    // rather than forcing a fixed value.
    const QString before = server ? setting() : QString();
    db.setQuickCommits(true);
    QCOMPARE(db.quickCommits(), server);
    if (server)
        QCOMPARE(setting(), QStringLiteral("off"));
    // The durable statement sees the waiting commit it runs in.
    OVO_TRY(db.executeDurably(server
                                  ? "INSERT INTO T SELECT CASE WHEN current_setting('synchronous_commit') = "
                                    "'on' THEN 1 ELSE 0 END"
                                  : "INSERT INTO T VALUES (1)"));
    // Inserting 1 again violates the primary key. executeDurably must throw and still leave no
    // transaction open, as the next check shows.
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, db.executeDurably("INSERT INTO T VALUES (:A)", {{"A", 1}}));
    QVERIFY(!db.inTransaction());
    // An ordinary statement after the failure still runs with the quick setting in force.
    OVO_TRY(db.execute("INSERT INTO T VALUES (2)"));
    if (server)
        QCOMPARE(setting(), QStringLiteral("off"));
    db.setQuickCommits(false);
    if (server)
        QCOMPARE(setting(), before);
    // Rows 1 and 2 give a sum of 3 and a count of 2; the failed duplicate added nothing.
    QSqlQuery q = db.execute("SELECT SUM(A), COUNT(*) FROM T");
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 3);
    QCOMPARE(q.value(1).toInt(), 2);
}

void TestDatabase::fieldDefinitions()
{
    TestProgramFolder folder(TestProgramFolder::Empty);
    Database &db = folder.openDatabase();
    OVO_TRY(
        db.execute("CREATE TABLE T (I INTEGER, S VARCHAR(30), F CHAR(5), N NUMERIC(15,2), K NUMERIC(10,0), "
                   "D DATE, TS TIMESTAMP, B BLOB)"));
    Query q;
    // T.* yields eight columns, and the computed MAXID makes nine definitions.
    q.setSql("SELECT T.*, (SELECT MAX(I) FROM T) AS MAXID FROM T");
    OVO_TRY(q.open());
    const QList<FieldDef> defs = q.fieldDefs();
    QCOMPARE(defs.size(), 9);
    // NUMERIC(15,2) is expected as Float and NUMERIC(10,0) as LargeInt, so the scale decides the
    // type. CHAR maps to FixedChar and VARCHAR to String.
    const QList<FieldType> types{
        FieldType::Integer, FieldType::String, FieldType::FixedChar, FieldType::Float, FieldType::LargeInt,
        FieldType::Date, FieldType::DateTime, FieldType::Blob,
        // Without rows the embedded database cannot tell a computed column's type.
        TestDatabases::currentDriver() == QLatin1String("QPSQL") ? FieldType::Integer : FieldType::String};
    // On a mismatch, the failure message names the column whose type differs.
    for (int i = 0; i < types.size(); ++i)
        QVERIFY2(defs.at(i).type == types.at(i), qPrintable(defs.at(i).name));
    // The VARCHAR(30) column reports its declared length as its size.
    QCOMPARE(defs.at(1).size, 30);
    QCOMPARE(defs.at(8).name, QStringLiteral("MAXID"));
}

void TestDatabase::filteredTableAppends()
{
    // This folder is built without the Empty mode, and the test relies on it providing an ACT
    // table with IdAct, SfAct and Cas.
    TestProgramFolder folder;
    Database &db = folder.openDatabase();
    // Row 5 exists, but the filter IdAct=0 hides it, so the opened table is empty.
    OVO_TRY(db.execute("INSERT INTO ACT (IdAct, SfAct) VALUES (5, '+')"));
    Table act;
    act.setTableName("ACT");
    act.setFilter("IdAct=0");
    act.setFiltered(true);
    OVO_TRY(act.open());
    QVERIFY(act.isEmpty());
    // A row appended while the filter excludes it is still posted, as the direct SELECT on IdAct 6
    // shows.
    act.append();
    act.fieldByName("IdAct")->setValue(6);
    act.fieldByName("SfAct")->setValue("^");
    act.fieldByName("Cas")->setValue(QDateTime(QDate(2004, 5, 7), QTime(13, 5, 9)));
    OVO_TRY(act.post());
    QSqlQuery q = db.execute("SELECT SfAct, Cas FROM ACT WHERE IdAct = 6");
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("^"));
    // The date-time reaches the table with its seconds.
    QCOMPARE(storedText(q.value(1)), QStringLiteral("2004-05-07 13:05:09"));
    // Once the row is posted, with no append or edit begun, setting a field must throw
    // EDatabaseError.
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, act.fieldByName("SfAct")->setValue("x"));
}

void TestDatabase::navigationBothWays()
{
    TestProgramFolder folder(TestProgramFolder::Empty);
    Database &db = folder.openDatabase();
    OVO_TRY(db.execute("CREATE TABLE T (A INTEGER)"));
    OVO_TRY(db.execute("INSERT INTO T VALUES (1), (2), (3)"));
    Query q;
    q.setSql("SELECT A FROM T ORDER BY A");
    OVO_TRY(q.open());
    // Moving to the last row and then back needs a result that can be traversed backwards.
    q.last();
    QCOMPARE(q.fieldByName("A")->asInteger(), 3);
    q.prior();
    QCOMPARE(q.fieldByName("A")->asInteger(), 2);
    q.first();
    QVERIFY(q.bof());
    // Two next calls reach row 3. The third tries to pass the end, sets eof and leaves the current
    // row at 3.
    q.next();
    q.next();
    q.next();
    QVERIFY(q.eof());
    QCOMPARE(q.fieldByName("A")->asInteger(), 3);
    // Switching an open query to one direction makes prior throw instead of moving.
    q.setUniDirectional(true);
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, q.prior());
}

void TestDatabase::reportWithParametersCannotBeDeleted()
{
    // The Demo folder is expected to hold reports that have rows in POROCILA_PAR.
    TestProgramFolder folder(TestProgramFolder::Demo);
    Database &db = folder.openDatabase();
    QSqlQuery q = db.execute("SELECT MIN(ID_POROCILA) FROM POROCILA_PAR");
    QVERIFY(q.next());
    // MIN picks the ID of a report that has at least one parameter row.
    const QString id = q.value(0).toString();
    // Deleting a report that still has parameter rows must be refused, and the refusal surfaces as
    // EDatabaseError.
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, db.execute("DELETE FROM POROCILA WHERE ID_POROCILA = " + id));
}

void TestDatabase::errorNamesTheStatement_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("shown");  // after the server's text and "\rStavek: "
    QTest::addColumn<QString>("logged"); // after the server's text and "\nStavek: "

    // This text runs past 100 characters, and its blanks let the cut fall at the end of a word.
    const QString columns = "SELECT ENA, DVA, TRI, STIRI, PET, SEST, SEDEM, OSEM, DEVET, DESET, ENAJST, "
                            "DVANAJST, TRINAJST, STIRINAJST FROM NI_TABELE";
    QTest::newRow("one line") << "SELECT * FROM NI_TABELE"
                              << "SELECT * FROM NI_TABELE"
                              << "SELECT * FROM NI_TABELE";
    // Blank lines and leading blanks are dropped. The shown form keeps the first line and marks
    // the rest with an ellipsis. The logged form keeps every non-blank line, keeps the indent
    // after the first line, and turns CRLF into LF.
    QTest::newRow("several lines, blank ones and blanks before")
        << "\n  \n   SELECT A\r\n   FROM NI_TABELE\r\n\r\n"
        << "SELECT A …"
        << "SELECT A\n   FROM NI_TABELE";
    // Cut after the last whole word within 100 characters.
    QTest::newRow("long first line") << columns
                                     << "SELECT ENA, DVA, TRI, STIRI, PET, SEST, SEDEM, OSEM, DEVET, DESET, "
                                        "ENAJST, DVANAJST, TRINAJST, …"
                                     << columns;
    // No word ends late enough: cut at 100 characters.
    QTest::newRow("long first line without blanks") << "SELECT '" + QString(120, 'x') + "' FROM NI_TABELE"
                                                    << "SELECT '" + QString(92, 'x') + "…"
                                                    << "SELECT '" + QString(120, 'x') + "' FROM NI_TABELE";
}

void TestDatabase::errorNamesTheStatement()
{
    QFETCH(QString, sql);
    QFETCH(QString, shown);
    QFETCH(QString, logged);
    TestProgramFolder folder(TestProgramFolder::Empty);
    Database &db = folder.openDatabase();
    try {
        db.execute(sql);
        QFAIL("executed");
    } catch (const EDatabaseError &e) {
        // The server's text stays first, for the messages that are checked by it.
        const QString server =
            serverSays("no such table: NI_TABELE", "relation \"ni_tabele\" does not exist");
        // The shown message separates the statement with a carriage return and the logged message
        // with a line feed. statement() returns the SQL exactly as passed, blank lines included.
        QCOMPARE(e.message(), server + "\rStavek: " + shown);
        QCOMPARE(e.logMessage(), server + "\nStavek: " + logged);
        QCOMPARE(e.statement(), sql);
    }
}

// The components over the database, a script and the layer's own refusals
// of a statement all name it, once.
void TestDatabase::everyWayInNamesTheStatement()
{
    TestProgramFolder folder(TestProgramFolder::Empty);
    Database &db = folder.openDatabase();
    OVO_TRY(db.execute("CREATE TABLE T (A INTEGER)"));
    // Runs the action and returns the message of any EDatabaseError it throws. If nothing is
    // thrown it returns a fixed marker text, so a missing error shows up as a mismatch.
    const auto messageOf = [](const std::function<void()> &action) {
        try {
            action();
        } catch (const EDatabaseError &e) {
            return e.message();
        }
        return QStringLiteral("(no error)");
    };

    Query query;
    query.setSql("SELECT B\nFROM T");
    const QString noColumn = serverSays("no such column: B", "column \"b\" does not exist");
    // The two-line statement shows only its first line followed by the ellipsis.
    QCOMPARE(messageOf([&] { query.open(); }), noColumn + QStringLiteral("\rStavek: SELECT B …"));
    query.setSql("UPDATE T SET A = 1");
    // Opening a statement that returns no rows is refused by the layer itself, and that refusal
    // names the statement too.
    QCOMPARE(messageOf([&] { query.open(); }),
             QStringLiteral("Stavek ne vrne podatkov.\rStavek: UPDATE T SET A = 1"));
    // A :New parameter with no value is refused by the layer before the statement runs, with the
    // same suffix.
    QCOMPARE(messageOf([&] { db.execute("UPDATE T SET A = :New"); }),
             QStringLiteral("Parameter New nima vrednosti.\rStavek: UPDATE T SET A = :New"));
    // The embedded database is expected to give the layer's own message, and PostgreSQL the
    // server's message.
    QCOMPARE(messageOf([&] { db.execute("SELECT NI_SEKVENCE.NEXTVAL FROM dual"); }),
             serverSays("Sekvenca NI_SEKVENCE ne obstaja.", "relation \"ni_sekvence\" does not exist") +
                 QStringLiteral("\rStavek: SELECT NI_SEKVENCE.NEXTVAL FROM dual"));

    Table table;
    table.setTableName("T");
    table.setFilter("B = 1");
    table.setFiltered(true);
    // The Table builds its SELECT from the table name and the filter, with the filter in
    // parentheses, and the error names that built statement.
    QCOMPARE(messageOf([&] { table.open(); }),
             noColumn + QStringLiteral("\rStavek: SELECT * FROM T WHERE (B = 1)"));

    try {
        // The second statement of the script fails. Its message is prefixed with the statement's
        // ordinal and names only that statement, without its semicolon, and the shown form is cut
        // to its first line.
        db.executeScript("INSERT INTO T VALUES (1);\nINSERT INTO T\nVALUES ('x', 2);");
        QFAIL("executed");
    } catch (const EDatabaseError &e) {
        const QString server = serverSays("table T has 1 columns but 2 values were supplied",
                                          "INSERT has more expressions than target columns");
        QCOMPARE(e.message(),
                 QStringLiteral("Stavek 2: ") + server + QStringLiteral("\rStavek: INSERT INTO T …"));
        QCOMPARE(e.logMessage(), QStringLiteral("Stavek 2: ") + server +
                                     QStringLiteral("\nStavek: INSERT INTO T\nVALUES ('x', 2)"));
    }
}

QTEST_GUILESS_MAIN(TestDatabase)
#include "tst_database.moc"
