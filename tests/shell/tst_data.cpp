/*
 * Tests the TD object that a command line and a program folder produce: how it reads the switches,
 * refuses incomplete ones, traces its start, reads settings files, checks rights, hands out ids,
 * writes the activity log, copies report files and writes alias info. Most tests build a
 * TestProgramFolder, often the demo installation, change its files or database first, then
 * construct TD and check its fields, the files it leaves behind and the dialogs DialogHook
 * recorded. init clears those recorded dialogs before every test, so each count starts at zero.
 * Where the two databases word an error differently, serverSays picks the expected text for the
 * current row.
 */
#include "base/Errors.h"
#include "dialogs/DialogHook.h"
#include "shell/Data.h"
#include "tests/support/TestProgramFolder.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTest>

namespace {
// Index 2 is the application user, which withUser replaces; "/CR ORACLE LB" gives the driver name
// and the server alias, as the first row of switches_data expects.
const QStringList demoSwitches{"porocila", "/LOG",     "ADMIN", "ovo",    "ovo",
                               "/PRG",     "POROCILA", "/CR",   "ORACLE", "LB"};

// Only the value after /LOG changes, so the rights and name tests run as another user with the
// same database user and password.
QStringList withUser(const QString &user)
{
    QStringList args = demoSwitches;
    args[2] = user;
    return args;
}

// A value as text, NULL as nothing (a server's NULL number would read as 0).
QString text(const QVariant &value)
{
    // The null check comes first because toString on a server's NULL number would give "0" and
    // hide the difference.
    return value.isNull() ? QString() : value.toString();
}

// A query with no row and a NULL first value both give an empty string, so the tests cannot tell
// these apart.
QString scalar(Database &db, const QString &sql)
{
    QSqlQuery q = db.execute(sql);
    return q.next() ? text(q.value(0)) : QString();
}

// The server's own words for an error, by the database of the current row.
QString serverSays(const QString &embedded, const QString &postgreSql)
{
    // Any driver other than QPSQL counts as the embedded database.
    return TestDatabases::currentDriver() == QLatin1String("QPSQL") ? postgreSql : embedded;
}

// Readable and writable by its owner, by nobody else.
bool ownerOnly(const QString &file)
{
    // Example: mode 0600 passes, 0640 fails on ReadGroup, and 0400 fails because the owner must
    // also be able to write.
    const QFile::Permissions p = QFile::permissions(file);
    const QFile::Permissions others =
        QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
    return p.testFlags(QFile::ReadOwner | QFile::WriteOwner) && !(p & others);
}

// The file is opened read-write because QFileDevice::setFileTime works on an open file.
void setTime(const QString &file, const QDateTime &time)
{
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.setFileTime(time, QFileDevice::FileModificationTime));
}
} // namespace

class TestData : public QObject
{
    Q_OBJECT
private slots:
    OVO_ON_BOTH_DATABASES
    void init()
    {
        // Clearing the recorded dialogs here keeps one test's message boxes out of the next test's
        // counts.
        OVO_SKIP_UNAVAILABLE_DATABASE();
        DialogHook::clearShown();
    }
    void switches_data();
    void switches();
    void incompleteSwitches_data();
    void incompleteSwitches();
    void failedOpenHidesPassword();
    void notAnExeReadsNoSwitches();
    void aliasInfoOfAnOpenConnection();
    void traceAndSteps();
    void badTraceLevel();
    void settingsFiles();
    void entryRight_data();
    void entryRight();
    void entryRightUndefined();
    void deniedAndNotAllowed();
    void userFullName_data();
    void userFullName();
    void idsFromSequences();
    void idsFromTable();
    void idErrors();
    void activityLog();
    void activityLogWithoutComputerColumn();
    void reportFilesFromServer();
    void signaturesAndCaptions();
};

// Each expected list has eight entries in the order of the comment below; the database column
// stays empty unless the driver name contains DB2, and the dialect is DB2 in that case, ORACLE
// otherwise.
void TestData::switches_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QStringList>(
        "expected"); // user, dbuser, dbpass, program, driver, server, database, dialect

    QTest::newRow("upper-case switches")
        << demoSwitches << QStringList{"ADMIN", "ovo", "ovo", "POROCILA", "ORACLE", "LB", "", "ORACLE"};
    QTest::newRow("lower and mixed case switches")
        << QStringList{"p", "/log", "ADMIN", "u", "pw", "/Prg", "X", "/cR", "ORA", "SRV"}
        << QStringList{"ADMIN", "u", "pw", "X", "ORA", "SRV", "", "ORACLE"};
    // The words "IBM DB2 ODBC DRIVER" are joined with single blanks into one driver name, and the
    // next word, DBSRV, becomes both server and database.
    QTest::newRow("odbc form with server")
        << QStringList{"p",   "/LOG", "ADMIN", "u",    "pw",     "/PRG", "X",
                       "/CR", "IBM",  "DB2",   "ODBC", "DRIVER", "DBSRV"}
        << QStringList{"ADMIN", "u", "pw", "X", "IBM DB2 ODBC DRIVER", "DBSRV", "DBSRV", "DB2"};
    // With no word after the driver, both server and database come out as DB2.
    QTest::newRow("odbc form without server")
        << QStringList{"p", "/LOG", "ADMIN", "u", "pw", "/PRG", "X", "/CR", "IBM", "DB2", "ODBC", "DRIVER"}
        << QStringList{"ADMIN", "u", "pw", "X", "IBM DB2 ODBC DRIVER", "DB2", "DB2", "DB2"};
    // The odbc words are case-sensitive, and "ibm" contains no DB2.
    QTest::newRow("odbc words in lower case")
        << QStringList{"p", "/LOG", "ADMIN", "u", "pw", "/PRG", "X", "/CR", "ibm", "db2", "odbc", "x", "y"}
        << QStringList{"ADMIN", "u", "pw", "X", "ibm", "db2", "", "ORACLE"};
    // Any driver name containing DB2 picks the DB2 dialect, and the server name is then also used
    // as the database.
    QTest::newRow("driver containing DB2")
        << QStringList{"p", "/LOG", "ADMIN", "u", "pw", "/PRG", "X", "/CR", "MYDB2DRV", "SRV"}
        << QStringList{"ADMIN", "u", "pw", "X", "MYDB2DRV", "SRV", "SRV", "DB2"};
    // Values are not consumed: /PRG is both the user and the identification switch.
    QTest::newRow("a value that is a switch")
        << QStringList{"p", "/LOG", "/PRG", "X", "pw", "/CR", "ORA", "SRV"}
        << QStringList{"/PRG", "X", "pw", "X", "ORA", "SRV", "", "ORACLE"};
}

// Besides the parsed fields, each row checks that the connection opened, that the global D points
// at the new object and that no dialog appeared.
void TestData::switches()
{
    QFETCH(QStringList, args);
    QFETCH(QStringList, expected);
    TestProgramFolder folder(TestProgramFolder::Demo);
    // A server checks the database user of the switches.
    if (TestDatabases::currentDriver() == QLatin1String("QPSQL"))
        TestDatabases::createPostgreSqlRole(expected.at(1), expected.at(2));
    std::unique_ptr<TD> d;
    OVO_TRY(d = std::make_unique<TD>(args, true));
    const QStringList actual{d->User,      d->DbUser,    d->DbPassword,  d->ProgramId,
                             d->RpeDriver, d->RpeServer, d->RpeDatabase, d->Dialect};
    QCOMPARE(actual, expected);
    QVERIFY(d->DB.connected());
    QCOMPARE(D, d.get());
    QVERIFY(DialogHook::shown().isEmpty());
}

// Each row leaves out at least one required switch or value; the lines column joins the driver,
// server and database parts with \r, as the message box shows them.
void TestData::incompleteSwitches_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("lines");  // the three lines after the usage text
    QTest::addColumn<QString>("logged"); // the line of Mavlit.log: the password hidden
    // With only the program name, the log line is just that name and all three parts are empty.
    QTest::newRow("no arguments") << QStringList{"porocila"} << "DRIVER=\rSERVERNAME=\rDATABASE="
                                  << "porocila";
    QTest::newRow("driver without server")
        << QStringList{"p", "/LOG", "A", "u", "pw", "/PRG", "X", "/CR", "ORA"}
        << "DRIVER=ORA\rSERVERNAME=\rDATABASE="
        << "p /LOG A u ******** /PRG X /CR ORA";
    // Here the password would follow "u" but the arguments end, so the logged line has nothing to
    // mask.
    QTest::newRow("password missing") << QStringList{"p", "/PRG", "X", "/CR", "ORA", "SRV", "/LOG", "A", "u"}
                                      << "DRIVER=ORA\rSERVERNAME=SRV\rDATABASE="
                                      << "p /PRG X /CR ORA SRV /LOG A u";
    // A password with a blank in it is still one argument and becomes one run of eight asterisks.
    QTest::newRow("program missing, switch in lower case")
        << QStringList{"p", "/log", "A", "u", "Zelo skrivno", "/CR", "MYDB2", "SRV"}
        << "DRIVER=MYDB2\rSERVERNAME=SRV\rDATABASE=SRV"
        << "p /log A u ******** /CR MYDB2 SRV";
}

void TestData::incompleteSwitches()
{
    QFETCH(QStringList, args);
    QFETCH(QString, lines);
    QFETCH(QString, logged);
    TestProgramFolder folder;
    // An incomplete command line makes the constructor show one dialog and throw EProcessExit with
    // exit code 0, so no TD is left and D stays null.
    try {
        TD d(args, true);
        QFAIL("created");
    } catch (const EProcessExit &e) {
        QCOMPARE(e.exitCode(), 0);
    }
    QCOMPARE(DialogHook::shown().size(), 1);
    QCOMPARE(DialogHook::shown().at(0).caption, QStringLiteral("Napaka"));
    QCOMPARE(DialogHook::shown().at(0).text,
             QStringLiteral(
                 "Program je treba startati s parametri /LOG UPORABNIK DBUSER DBPASS /PRG IDENTSTRING /CR "
                 "DRIVERNAME SERVERNAME [/AUTO /IDREPORT IdReport] [/DAN Datum] [/DJV Dejavnosti] \r") +
                 lines);
    QCOMPARE(folder.readFile("Log/Mavlit.log"), logged + '\n');
    // The log holds the command line, so it must be readable and writable by its owner only.
    QVERIFY(ownerOnly(folder.file("Log/Mavlit.log")));
    QCOMPARE(D, nullptr);
}

void TestData::failedOpenHidesPassword()
{
    // The alias points an embedded driver at a file that does not exist, which only the embedded
    // database can show.
    OVO_EMBEDDED_ONLY("an embedded database file that is missing");
    TestProgramFolder folder;
    folder.writeFile("Aliases.ini", "[LB]\nDRIVER=QSQLITE\nDATABASE=missing.db\n");
    // LOG=1 turns on the start trace into Crprint.log; the trace ends after 0b3 because opening
    // the database fails there.
    folder.writeFile("RpeConf.ini", "[RPEPRINT]\nLOG=1\n");
    try {
        TD d({"p", "/LOG", "ADMIN", "ovo", "Zelo$krivno", "/PRG", "X", "/CR", "ORA", "SRV"}, true);
        QFAIL("created");
    } catch (const EProcessExit &e) {
        QCOMPARE(e.exitCode(), 0);
    }
    const QString trace = folder.readFile("Crprint.log");
    QVERIFY(trace.startsWith("d1\nd2\nd3\nd4\nob1\nob2\n0b3\n"));
    // The database user may appear in the trace, but neither the trace nor Crerror.log may contain
    // the password; the error log names the missing file instead.
    QVERIFY(trace.contains("ovo"));
    QVERIFY(!trace.contains("Zelo$krivno"));
    QVERIFY(!folder.readFile("Crerror.log").contains("Zelo$krivno"));
    QVERIFY(folder.readFile("Crerror.log").contains("missing.db"));
    QCOMPARE(DialogHook::shown().size(), 1);
    QVERIFY(DialogHook::shown().at(0).text.startsWith(
        "Napaka pri odpiranju podatkovne povezave: \r\r\rDatoteka"));
}

// With false as the second argument, IsExe is false, no switches are read and no connection is
// made, yet the defaults below are still set.
void TestData::notAnExeReadsNoSwitches()
{
    TestProgramFolder folder;
    TD d({"host"}, false);
    QVERIFY(!d.IsExe);
    QVERIFY(!d.DB.connected());
    QVERIFY(d.User.isEmpty());
    QCOMPARE(d.Dialect, QStringLiteral("ORACLE"));
    QCOMPARE(d.EngineVersion, QStringLiteral("8.5"));
    QVERIFY(!d.FileVersion.isEmpty());
    QCOMPARE(d.ReportDir, folder.file("Report/"));
    QCOMPARE(d.TodayText, QDate::currentDate().toString("dd.MM.yyyy"));
    QVERIFY(DialogHook::shown().isEmpty());
}

// Aliases.ini is rewritten after connecting, so Bde.txt must show the file's new contents while
// the open connection keeps its old driver and still answers queries.
void TestData::aliasInfoOfAnOpenConnection()
{
    TestProgramFolder folder(TestProgramFolder::Demo);
    TD d(demoSwitches, true);
    QVERIFY(d.DB.connected());
    // Saved is what the file holds now; the open connection keeps what it opened with.
    const QString opened = TestDatabases::currentDriver();
    const QString other = opened == "QPSQL" ? "QSQLITE" : "QPSQL";
    // The password in the alias and the one in the command line are both written as eight
    // asterisks.
    folder.writeFile("Aliases.ini", "[LB]\nDRIVER=" + other + "\nDATABASE=drugje\nPASSWORD=skrivno\n");
    d.SaveAliasInfo();
    QCOMPARE(folder.readFile("Bde.txt"),
             "DRIVER=" + other +
                 "\nDATABASE=drugje\nPASSWORD=********\n"
                 "porocila /LOG ADMIN ovo ******** /PRG POROCILA /CR ORACLE LB\n");
    QCOMPARE(d.DB.driverName(), opened);
    QCOMPARE(scalar(d.DB, "SELECT COUNT(*) FROM USR WHERE USR = 'ADMIN'"), QStringLiteral("1"));
}

void TestData::traceAndSteps()
{
    TestProgramFolder folder(TestProgramFolder::Demo);
    // Blanks around a value do not change it.
    folder.writeFile("RpeConf.ini", "[RPEPRINT]\nSPOROCILA=1 \nLOG= 2\n");
    TD d(demoSwitches, true);
    QVERIFY(d.ShowSteps);
    QCOMPARE(d.TraceLevel, 2);
    QCOMPARE(folder.readFile("Crprint.log"),
             QStringLiteral("d1\nd2\nd3\nd4\nob1\nob2\n0b3\nob3a\nob4\nob5\n"));
    QStringList boxes;
    for (const ShownDialog &s : DialogHook::shown())
        boxes.append(s.text);
    // The step boxes show method names: two on entering and leaving Create, two around opening the
    // database.
    QCOMPARE(boxes, (QStringList{"Data.Create", "Data.Odpribazo", "Data.Odpribazo", "Data.Create"}));
}

void TestData::badTraceLevel()
{
    TestProgramFolder folder;
    // A trace level that is not a number throws EConvertError even when no switches are read, so
    // RpeConf.ini is read in that case too.
    folder.writeFile("RpeConf.ini", "[RPEPRINT]\nLOG=veliko\n");
    QVERIFY_THROWS_EXCEPTION(EConvertError, TD({"p"}, false));
}

void TestData::settingsFiles()
{
    TestProgramFolder folder(TestProgramFolder::Demo);
    // Mavlit.ini turns on the mail log and forces server PROD; the forced server leaves the
    // database empty.
    folder.writeFile("Mavlit.ini", "[EMAIL]\nLOG=D\n[FORCESERVER]\nCUSTOMSERVER=YES\nSERVERNAME=PROD\n");
    folder.writeFile("Mavlit85test.ini", "[FORCESERVER]\nCUSTOMSERVER=yes\nSERVERNAME=TEST\n");
    {
        TD d(demoSwitches, true);
        QVERIFY(d.MailLog);
        QCOMPARE(d.RpeServer, QStringLiteral("PROD"));
        QCOMPARE(d.RpeDatabase, QString());
    }
    // The /test switch makes TD read Mavlit85test.ini instead; that file has no EMAIL section, so
    // MailLog is off.
    QStringList test = demoSwitches;
    test.append("/test");
    TD d(test, true);
    QCOMPARE(d.SettingsFile, folder.file("Mavlit85test.ini"));
    QVERIFY(!d.MailLog);
    QCOMPARE(d.RpeServer, QStringLiteral("LB")); // lower-case yes is not honoured
}

void TestData::entryRight_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("granted to the user") << "ADMIN" << true;
    QTest::newRow("granted through a group") << "JANEZ" << true;
    QTest::newRow("not granted") << "MOJCA" << false;
    QTest::newRow("user unknown") << "NEZNAN" << false;
}

void TestData::entryRight()
{
    QFETCH(QString, user);
    QFETCH(bool, allowed);
    TestProgramFolder folder(TestProgramFolder::Demo);
    TD d(withUser(user), true);
    QCOMPARE(d.HasEntryRight(), allowed);
    // A message box appears exactly when entry is refused, and it is the first one recorded.
    QCOMPARE(DialogHook::shown().isEmpty(), allowed);
    if (!allowed)
        QCOMPARE(DialogHook::shown().at(0).text, QStringLiteral("Ni pravice za vnos (Porocila vnos)."));
}

void TestData::entryRightUndefined()
{
    TestProgramFolder folder(TestProgramFolder::Demo);
    // Rows that refer to right 090 are deleted before its definition in SFRGT; with the right
    // undefined, MOJCA, refused in entryRight, is let in.
    folder.openDatabase().execute("DELETE FROM GRPRGT WHERE SFRGT='090'");
    folder.openDatabase().execute("DELETE FROM RGT WHERE SFRGT='090'");
    folder.openDatabase().execute("DELETE FROM SFRGT WHERE SFRGT='090'");
    TD d(withUser("MOJCA"), true);
    QVERIFY(d.HasEntryRight());
}

void TestData::deniedAndNotAllowed()
{
    TestProgramFolder folder(TestProgramFolder::Demo);
    // Report.ini refuses 12 and 40; the inserted group row denies report 9 a second time through
    // right 220.
    folder.writeFile("Report.ini", "[REPORT]\nNOT_ALLOWED=;12;40;\n");
    // The same report denied twice is listed once.
    folder.openDatabase().execute("INSERT INTO RGTGRPDATA (IDGRP, SFRGT, IDDATA) VALUES (2, '220', '9')");
    TD d(withUser("MOJCA"), true);
    // 9 appears once although two rows deny it, and 10 comes from the demo's own rows.
    QCOMPARE(d.DeniedReports, (QStringList{"9", "10"}));
    QCOMPARE(d.NotAllowed, QStringLiteral(";12;40;"));
    for (const char *id : {"12", "40", "9", "10"})
        QVERIFY2(!d.IsReportAllowed(id), id);
    // These ids pass because matching is by whole id: "1" is not caught by "12" or "10", "4" not
    // by "40", and "120" not by "12".
    for (const char *id : {"4", "120", "1"})
        QVERIFY2(d.IsReportAllowed(id), id);
    // After reading it, TD empties NOT_ALLOWED in Report.ini.
    QVERIFY(folder.readFile("Report.ini").contains("NOT_ALLOWED=\n"));
}

void TestData::userFullName_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("name");
    QTest::newRow("person with both names") << "ADMIN"
                                            << "Marko Zupančič";
    QTest::newRow("user without person") << "GOST"
                                         << "";
    QTest::newRow("no user row") << "NEZNAN"
                                 << "";
    QTest::newRow("empty surname") << "MOJCA"
                                   << "Mojca";
}

void TestData::userFullName()
{
    QFETCH(QString, user);
    QFETCH(QString, name);
    TestProgramFolder folder(TestProgramFolder::Demo);
    // Person 4 loses its surname, so MOJCA's full name is just the first name, with no trailing
    // blank.
    folder.openDatabase().execute("UPDATE OSB SET NZV = NULL WHERE SFOSB = 4");
    TD d(withUser(user), true);
    QCOMPARE(d.UserFullName, name);
}

void TestData::idsFromSequences()
{
    TestProgramFolder folder(TestProgramFolder::Demo);
    TD d(demoSwitches, true);
    // OVOSEQ rows are loaded into Sequences under upper-case keys, so GetNewId finds them in any
    // case: "idrpthst" and "IdRptHst" draw 1 and 2 from RPTHST_SEQ.
    QVERIFY(d.Sequences.contains("IDRPTHST"));
    QCOMPARE(d.Sequences.value("IDRPTHST").SeqName, QStringLiteral("RPTHST_SEQ"));
    QCOMPARE(d.GetNewId("idrpthst"), 1);
    QCOMPARE(d.GetNewId("IdRptHst"), 2);
    QCOMPARE(d.GetNewId("IdAct"), 1);
    // Changing the dialect afterwards does not restart a sequence: IdAct goes from 1 to 2 and
    // IDRPTHST from 2 to 3.
    d.Dialect = "DB2";
    QCOMPARE(d.GetNewId("IdAct"), 2);
    QCOMPARE(d.GetNewId("IDRPTHST"), 3);
    QCOMPARE(scalar(d.DB, "SELECT IdRptHst FROM ID WHERE Id = 1"), QString()); // the table is left alone
}

void TestData::idsFromTable()
{
    TestProgramFolder folder(TestProgramFolder::Demo);
    // With OVOSEQ empty, every id comes from a counter column in the ID row with Id = 1, read,
    // raised by one and written back.
    folder.openDatabase().execute("DELETE FROM OVOSEQ");
    TD d(demoSwitches, true);
    QVERIFY(d.Sequences.isEmpty());
    QCOMPARE(d.GetNewId("idrpthst"), 1); // a null counter yields 1 and stores 1
    QCOMPARE(scalar(d.DB, "SELECT IdRptHst FROM ID WHERE Id = 1"), QStringLiteral("1"));
    // The demo's IdRptPog counter holds 14, so the next two ids are 15 and 16, and 16 is left
    // stored.
    QCOMPARE(d.GetNewId("IdRptPog"), 15);
    QCOMPARE(d.GetNewId("IdRptPog"), 16);
    QCOMPARE(scalar(d.DB, "SELECT IdRptPog FROM ID WHERE Id = 1"), QStringLiteral("16"));
}

void TestData::idErrors()
{
    TestProgramFolder folder(TestProgramFolder::Demo);
    // Every OVOSEQ row is pointed at a sequence that does not exist, and the sequence for IdAct is
    // dropped.
    folder.openDatabase().execute("UPDATE OVOSEQ SET SeqName = 'NO_SUCH_SEQ'");
    folder.openDatabase().execute("DROP SEQUENCE ACT_IDACT_SEQ");
    TD d(demoSwitches, true);
    try {
        d.GetNewId("IDRPTHST");
        QFAIL("no error");
    } catch (const EDatabaseError &e) {
        // The message names the sequence, the server's own error text and the statement that
        // failed, separated by \r.
        QCOMPARE(e.message(), "EDatabaseError: napaka pri sekvenci NO_SUCH_SEQ. Sporočilo: " +
                                  serverSays("Sekvenca NO_SUCH_SEQ ne obstaja.",
                                             "relation \"no_such_seq\" does not exist") +
                                  "\rStavek: SELECT NO_SUCH_SEQ.NEXTVAL AS NewId FROM dual");
    }
    try {
        d.GetNewId("IdAct");
        QFAIL("no error");
    } catch (const EDatabaseError &e) {
        // IdAct fails under ACT_IDACT_SEQ, not NO_SUCH_SEQ, so its sequence name does not come
        // from the OVOSEQ rows, and the message is a shorter one.
        QCOMPARE(e.message(), QStringLiteral("Napaka pri sekvenci ACT_IDACT_SEQ !"));
    }
    // A name carrying SQL text and a column the ID table lacks both end in EDatabaseError.
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, d.GetNewId("IdRptPog = 0; --"));
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, d.GetNewId("NoSuchColumn"));
}

void TestData::activityLog()
{
    TestProgramFolder folder(TestProgramFolder::Demo);
    Database &setup = folder.openDatabase();
    // The test table has the column names ACT copies into its own columns, and its one row leaves
    // IdPog NULL.
    setup.execute("CREATE TABLE LOGTEST (A INTEGER, B VARCHAR(10), SfVp INTEGER, IdPog INTEGER, Dan DATE)");
    setup.execute("INSERT INTO LOGTEST VALUES (7, 'x y', 3, NULL, '2004-05-07')");
    TD d(demoSwitches, true);
    // The source row is selected by the filter A=7 and stays open until CloseActivitySource.
    d.OpenActivitySource("LOGTEST", "A=7");
    d.LogActivity(d.Act, "^", "A", "LOGTEST");
    d.CloseActivitySource();
    QSqlQuery q =
        d.DB.execute("SELECT IdAct, SfAct, Db, Tbl, Usr, Cmp, Id, SfApp, SfOrg, SfVp, SfDog, IdPog, Dan, "
                     "Cnt, Cas FROM ACT");
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 1);
    QStringList values;
    for (int i = 1; i <= 12; ++i)
        values.append(text(q.value(i)));
    // "I" in SfApp and "1" in SfOrg are values TD fills in itself; the NULL IdPog and the empty
    // SfDog read as empty.
    QCOMPARE(values, (QStringList{"^", "LB", "LOGTEST", "ADMIN", d.ComputerName, "7", "I", "1", "3", "", "",
                                  "2004-05-07"}));
    // The names as the database reports them: a server in capitals, the embedded one as declared.
    QCOMPARE(q.value(13).toString(), serverSays("7#|A#|x y#|B#|3#|SfVp#|#|IdPog#|7.5.2004#|Dan#|",
                                                "7#|A#|x y#|B#|3#|SFVP#|#|IDPOG#|7.5.2004#|DAN#|"));
    // Cas is the time of logging, so only today's date is checked.
    QVERIFY(q.value(14).toString().startsWith(QDate::currentDate().toString("yyyy-MM-dd")));
    QVERIFY(!q.next());
    QVERIFY(!d.bAct.active());
}

void TestData::activityLogWithoutComputerColumn()
{
    TestProgramFolder folder(TestProgramFolder::Demo);
    Database &setup = folder.openDatabase();
    // ACT is rebuilt without the Cmp column; logging must still write its row and leave SfOrg
    // NULL.
    setup.execute("DROP TABLE ACT");
    setup.execute(
        "CREATE TABLE ACT (IdAct INTEGER, SfAct CHAR(1), Db VARCHAR(30), Tbl VARCHAR(30), Usr VARCHAR(20), "
        "Cas TIMESTAMP, Id VARCHAR(50), SfApp CHAR(1), SfOrg INTEGER, SfVp INTEGER, SfDog INTEGER, "
        "IdPog INTEGER, Dan TIMESTAMP, Cnt TEXT)");
    TD d(withUser("GOST"), true);
    d.OpenActivitySource("KATEGORIJE", "");
    d.LogActivity(d.Act, "+", "ID_KATEGORIJA", "KATEGORIJE");
    d.CloseActivitySource();
    QCOMPARE(scalar(d.DB, "SELECT COUNT(*) FROM ACT WHERE SfAct='+' AND SfOrg IS NULL"), QStringLiteral("1"));
}

void TestData::reportFilesFromServer()
{
    TestProgramFolder folder(TestProgramFolder::Demo);
    // The Update folder is missing under the installation folder but stands beside it.
    const QString install = folder.file("server/inst");
    QDir().mkpath(install);
    QDir().mkpath(folder.file("server/Update/RECYCLER"));
    QDir().mkpath(folder.file("Report"));
    folder.openDatabase().execute("UPDATE INI SET InstallDir = '" + install + "'");
    const QDateTime serverTime = QDateTime::currentDateTime().addDays(-3);
    for (const char *name : {"new.rpt", "same.rpt", "newer.rpt"}) {
        folder.writeFile(QStringLiteral("server/Update/") + name, QStringLiteral("server ") + name);
        // All three server files get a time three days back; the local same.rpt gets the same time
        // and newer.rpt keeps the present time.
        setTime(folder.file(QStringLiteral("server/Update/") + name), serverTime);
    }
    folder.writeFile("Report/same.rpt", "local same");
    setTime(folder.file("Report/same.rpt"), serverTime);
    folder.writeFile("Report/newer.rpt", "local newer");
    QFile::setPermissions(folder.file("Report/newer.rpt"), QFileDevice::ReadOwner);
    TD d(demoSwitches, true);
    QCOMPARE(folder.readFile("Report/new.rpt"), QStringLiteral("server new.rpt"));
    QCOMPARE(folder.readFile("Report/same.rpt"), QStringLiteral("local same"));
    // A local file whose time differs is replaced even when it is newer and read-only; the one
    // with an equal time is kept.
    QCOMPARE(folder.readFile("Report/newer.rpt"),
             QStringLiteral("server newer.rpt")); // read-only, newer: replaced
    QVERIFY(!QFile::exists(folder.file("Report/RECYCLER")));
    // The copy keeps the server file's modification time, so the next start sees the two as equal.
    QCOMPARE(QFileInfo(folder.file("Report/new.rpt")).lastModified(),
             QFileInfo(folder.file("server/Update/new.rpt")).lastModified());
    QVERIFY(DialogHook::shown().isEmpty());
}

void TestData::signaturesAndCaptions()
{
    TestProgramFolder folder(TestProgramFolder::Demo);
    TD d(demoSwitches, true);
    QDir().mkpath(d.ReportDir);
    folder.writeFile("Report/PodpisnikL_2.bmp", "left 2");
    folder.writeFile("Report/Podpisnik_desni.bmp", "old right");
    // For "2" the left file is copied to the fixed name, and the right one is removed because no
    // right-hand file for 2 was written.
    d.PrepareSignatures("2");
    QCOMPARE(folder.readFile("Report/Podpisnik_levi.bmp"), QStringLiteral("left 2"));
    QVERIFY(!QFile::exists(folder.file("Report/Podpisnik_desni.bmp")));
    // An empty id removes the left signature as well.
    d.PrepareSignatures("");
    QVERIFY(!QFile::exists(folder.file("Report/Podpisnik_levi.bmp")));

    QComboBox combo;
    // DeliveryCaption returns the caption for a code and fills the combo with all four options,
    // keeping each code as item data.
    QCOMPARE(d.DeliveryCaption("EMAIL_NE", &combo), QStringLiteral("Email - Ne Pošlji"));
    QCOMPARE(combo.count(), 4);
    QCOMPARE(combo.itemData(0).toString(), QStringLiteral("POSTA_DA"));
    QCOMPARE(combo.itemText(1), QStringLiteral("Pošta - Ne Pošlji"));
    // A lower-case code finds no caption, so codes are matched case-sensitively.
    QCOMPARE(d.DeliveryCaption("posta_da"), QString());

    // Neither the command line nor a password of the alias is written in clear.
    folder.writeFile("Aliases.ini", "[LB]\nDRIVER=QSQLITE\nDATABASE=test.db\nPASSWORD=skrivno\n");
    d.SaveAliasInfo();
    QCOMPARE(folder.readFile("Bde.txt"),
             QStringLiteral("DRIVER=QSQLITE\nDATABASE=test.db\nPASSWORD=********\n"
                            "porocila /LOG ADMIN ovo ******** /PRG POROCILA /CR ORACLE LB\n"));
    // Bde.txt holds the alias and the command line, so only its owner may read or write it.
    QVERIFY(ownerOnly(folder.file("Bde.txt")));
}

QTEST_MAIN(TestData)
#include "tst_data.moc"
