// The batch report module on the demo database: its script grammar, its
// formulas, and runs of a per-contract report through the real engine.

#include "base/Errors.h"
#include "batch/DMrpt.h"
#include "dialogs/DialogHook.h"
#include "engine/Rpe.h"
#include "printengine/rpe32.h"
#include "shell/Data.h"
#include "tests/support/TestProgramFolder.h"

#include <QDate>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QTest>

#include <memory>

namespace {

// One SQL parameter as a data row carries it to DMRPT_AddSqlParameter: the name with its braces, a
// type letter ("N", "S" or "D" in these rows) and the value as text.
struct Param
{
    QString name, type, value;
};
using Params = QList<Param>;

// Runs pdftotext with -layout and "-" as the output, so the text comes back on standard output,
// waits at most 30 seconds and decodes it as UTF-8. If the tool is missing or slow the result is
// short or empty, and the callers' contains() checks then fail with the text printed.
QString pdfText(const QString &file)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

// Registers the list type so QTest::addColumn<Params> and QFETCH can carry it through a QVariant.
Q_DECLARE_METATYPE(Params)

class TestDMrpt : public QObject
{
    Q_OBJECT

private slots:
    OVO_ON_BOTH_DATABASES
    void initTestCase();
    void cleanupTestCase();
    void init();
    void scriptLines_data();
    void scriptLines();
    void failingStatementsAreCollected();
    void parameterErrors();
    void formulas_data();
    void formulas();
    void withoutChangeover();
    void selectionMacros();
    void exportsPerContractPdf();
    void printsToTheFilePrinter();
    void runRefusals();

private:
    // Runs the statement and returns column 0 of every row as text, in the order the query yields;
    // an empty list means no rows.
    QStringList values(const QString &sql);
    // The script text always goes into Report/t.sql, whatever name is given. The name is only what
    // DMRPT_RunSqlFile is asked to open, so one row can pass a path in another folder and still
    // expect the report folder's file. Parameters are added in list order before the run and stay
    // registered afterwards.
    void runScript(const QString &text, const Params &params, const QString &name = QStringLiteral("t.sql"));

    // The database of the fixture: made again when the row changes.
    void setUpDatabase();
    // Handed to TestDatabases::rowChanged, which decides when the fixture database must be built
    // again.
    QString m_driver;
    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<TD> m_data;
};

QStringList TestDMrpt::values(const QString &sql)
{
    QStringList out;
    QSqlQuery q = m_data->DB.execute(sql);
    while (q.next())
        out << q.value(0).toString();
    return out;
}

void TestDMrpt::runScript(const QString &text, const Params &params, const QString &name)
{
    m_folder->writeFile(QStringLiteral("Report/t.sql"), text);
    for (const Param &p : params)
        DMRPT_AddSqlParameter(p.name, p.value, p.type);
    DMRPT_RunSqlFile(name);
}

void TestDMrpt::initTestCase() {}

void TestDMrpt::setUpDatabase()
{
    // The demo folder must exist and hold the report-run files staged from RPE_LIBRARY_DIR before
    // TD opens the demo command line.
    m_folder = std::make_unique<TestProgramFolder>(TestProgramFolder::Demo);
    QVERIFY(m_folder->stageReportRuns(QStringLiteral(RPE_LIBRARY_DIR)));
    m_data = std::make_unique<TD>(TestProgramFolder::demoCommandLine(), true);
}

void TestDMrpt::cleanupTestCase()
{
    // The module is freed first, then the data and the folder, the reverse of the order
    // setUpDatabase made them in.
    DMRPT_Free();
    m_data.reset();
    m_folder.reset();
}

void TestDMrpt::init()
{
    OVO_SKIP_UNAVAILABLE_DATABASE();
    if (TestDatabases::rowChanged(m_driver)) {
        // The old data goes before its folder, and both go before setUpDatabase builds new ones
        // for the current row.
        m_data.reset();
        m_folder.reset();
        setUpDatabase();
    }
    // Every test starts without a module instance, so TDMrpt::Instance() or the first DMRPT_ call
    // makes a fresh one with no parameters, report date or printer settings left by an earlier
    // test.
    DMRPT_Free();
    QVERIFY(DMrpt == nullptr);
    DialogHook::clearShown();
    // REPORT_SQL is emptied so each test's counts see only its own rows. The script log is removed
    // so the log read in failingStatementsAreCollected holds only that run.
    m_data->DB.execute(QStringLiteral("DELETE FROM REPORT_SQL"));
    QFile::remove(m_folder->file(QStringLiteral("Report/t.sql.log")));
}

void TestDMrpt::scriptLines_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<Params>("params");
    QTest::addColumn<QString>("rows"); // INTID:TXT1 of REPORT_SQL, ordered by INTID

    // Left open after "VALUES ({?COMPUTER}, " so each row appends its INTID, its text and the
    // closing parenthesis.
    const QString insert =
        QStringLiteral("INSERT INTO REPORT_SQL (COMPUTER, INTID, TXT1)\nVALUES ({?COMPUTER}, ");
    // A line starting with "?" is dropped when its parameter is not registered. Neither DANOD nor
    // NOPE is, so both statements run without those lines and give row 1 with 'a' and row 2 with
    // no text, shown as "1:a 2:".
    QTest::newRow("optional line without its parameter disappears")
        << insert +
               "1, 'a')\n?-- {?DANOD}\n;\nINSERT INTO REPORT_SQL (COMPUTER, INTID) SELECT {?COMPUTER}, 2 "
               "FROM DUAL\n? WHERE 1 = {?NOPE}\n;"
        << Params{} << "1:a 2:";
    // With {?JE} set to 2 the optional line stays and its condition 1 = 2 is false, so the SELECT
    // inserts nothing and only "1:a" remains.
    QTest::newRow("optional line with its parameter stays")
        << insert + "1, 'a');\nINSERT INTO REPORT_SQL (COMPUTER, INTID) SELECT {?COMPUTER}, 2 FROM DUAL\n"
                    "? WHERE 1 = {?JE}\n;"
        << Params{{"{?JE}", "N", "2"}} << "1:a";
    // The added {?computer} is used instead of the module's own value, so TXT1 becomes 'DRUGI'.
    // The row sits under COMPUTER 'X', leaving nothing under this computer; the precedence check
    // below reads that row.
    QTest::newRow("computer added explicitly takes precedence")
        << "INSERT INTO REPORT_SQL (COMPUTER, INTID, TXT1) VALUES ('" + QStringLiteral("X") +
               "', 1, {?COMPUTER});"
        << Params{{"{?computer}", "S", "DRUGI"}} << "";
    // The whole value, apostrophes and the DELETE included, must come back as the text of one row,
    // which shows it was written as a single quoted literal and not run.
    QTest::newRow("text value with an apostrophe stays one literal")
        << insert + "1, {?IME});" << Params{{"{?IME}", "S", "O'Brien'); DELETE FROM POG; --"}}
        << "1:O'Brien'); DELETE FROM POG; --";
    // The expected text is what the four macros expand to with {?DAN} set to 01.02.2008, joined
    // inside one literal.
    QTest::newRow("macros of the batch grammar") << insert + "1, '{@TCJ}{@DMCSFVP}{@NVL}{@X}');"
                                                 << Params{{"{?DAN}", "D", "01.02.2008"}} << "1:/2NVLX";
    // The last statement still runs without a closing semicolon, and the trailing comment line
    // does not become a statement of its own.
    QTest::newRow("last statement without a semicolon, comment after it")
        << insert + "1, 'a')\n-- konec" << Params{} << "1:a";
    QTest::newRow("script named with a folder is read from the report folder")
        << insert + "7, 'x');" << Params{} << "7:x";
}

void TestDMrpt::scriptLines()
{
    QFETCH(QString, script);
    QFETCH(Params, params);
    QFETCH(QString, rows);

    // Only the row whose tag mentions "folder" runs the script under a path outside the report
    // folder.
    const bool folder = QString::fromLatin1(QTest::currentDataTag()).contains(QLatin1String("folder"));
    OVO_TRY(runScript(script, params,
                      folder ? QStringLiteral("/somewhere/else/t.sql") : QStringLiteral("t.sql")));
    // Only rows of this computer are read, each as INTID:TXT1 with a NULL text shown as empty, so
    // "2:" stands for a row without text. When there are no rows the joined result is an empty
    // string.
    const QStringList got = values(
        QStringLiteral(
            "SELECT INTID || ':' || COALESCE(TXT1, '') FROM REPORT_SQL WHERE COMPUTER = '%1' ORDER BY INTID")
            .arg(m_data->ComputerName));
    QCOMPARE(got.join(QLatin1Char(' ')), rows);
    if (QString::fromLatin1(QTest::currentDataTag()).contains(QLatin1String("precedence")))
        QCOMPARE(values(QStringLiteral("SELECT TXT1 FROM REPORT_SQL WHERE COMPUTER = 'X'")),
                 QStringList{QStringLiteral("DRUGI")});
    // Every row also expects Report/Knjiga.Sql to be present after the run.
    QVERIFY(QFile::exists(m_folder->file(QStringLiteral("Report/Knjiga.Sql"))));
}

void TestDMrpt::failingStatementsAreCollected()
{
    QString message;
    try {
        // Of the four statements, the first and third name tables the demo lacks. The run keeps
        // going after each failure and throws one EError at the end.
        runScript(QStringLiteral("INSERT INTO NI_TABELE VALUES (1);\n"
                                 "INSERT INTO REPORT_SQL (COMPUTER, INTID) VALUES ({?COMPUTER}, 1);\n"
                                 "UPDATE NI_TABELE2 SET A = 1;\n"
                                 "INSERT INTO REPORT_SQL (COMPUTER, INTID) VALUES ({?COMPUTER}, 2);\n"),
                  {});
    } catch (const EError &error) {
        message = error.message();
    }
    // Both inserts ran even though a failing statement came before each of them.
    QCOMPARE(values(QStringLiteral("SELECT INTID FROM REPORT_SQL ORDER BY INTID")), (QStringList{"1", "2"}));
    // Each collected message ends with two CRs, so splitting gives the two messages and an empty
    // tail.
    const QStringList parts = message.split(QStringLiteral("\r\r"));
    QCOMPARE(parts.size(), 3); // two messages, each followed by two CRs
    QVERIFY2(parts.at(0).contains(QLatin1String("NI_TABELE")), qPrintable(message));
    QVERIFY2(parts.at(1).contains(QLatin1String("NI_TABELE2")), qPrintable(message));
    // The log holds the failing statements without their semicolons, each ended by a newline, with
    // the first one at the very start.
    const QString log = m_folder->readFile(QStringLiteral("Report/t.sql.log"));
    QVERIFY(log.startsWith(QLatin1String("INSERT INTO NI_TABELE VALUES (1)\n")));
    QVERIFY(log.contains(QLatin1String("UPDATE NI_TABELE2 SET A = 1\n")));
}

void TestDMrpt::parameterErrors()
{
    // Clears the parameters first so each case sees only its own. Returns the EError message, or
    // an empty string when the run went through.
    auto failure = [&](const QString &script, const Params &params) {
        DMRPT_ClearSqlParameters();
        try {
            runScript(script, params);
        } catch (const EError &error) {
            return error.message();
        }
        return QString();
    };
    // A referenced parameter that was never added is an internal error, and its message has no
    // trailing CRs.
    QCOMPARE(failure(QStringLiteral("DELETE FROM REPORT_SQL WHERE INTID = {?DANOD};"), {}),
             QStringLiteral("Internal error. DMRPT_GetSqlPArameter: Parameter {?DANOD} don't exists."));
    // A numeric parameter whose text is not a number is refused rather than written into the
    // statement.
    QCOMPARE(
        failure(QStringLiteral("DELETE FROM REPORT_SQL WHERE INTID = {?N};"), {{"{?N}", "N", "1 OR 1=1"}}),
        QStringLiteral("Neveljavna vrednost parametra {?N}: 1 OR 1=1\r\r"));
    // 31 February does not exist, so the date parameter is refused with the raw text quoted.
    QCOMPARE(
        failure(QStringLiteral("DELETE FROM REPORT_SQL WHERE DAN = {?D};"), {{"{?D}", "D", "31.02.2026"}}),
        QStringLiteral("Parameter {?D} nima veljavnega datuma: '31.02.2026'\r\r"));
    // An opening "{?" without its closing brace is reported together with the whole line.
    QCOMPARE(
        failure(QStringLiteral("DELETE FROM REPORT_SQL WHERE INTID = {?N;"), {}),
        QStringLiteral("Nezaključen parameter v vrstici: DELETE FROM REPORT_SQL WHERE INTID = {?N;\r\r"));
    DMRPT_ClearSqlParameters();
    DMRPT_AddSqlParameter(QStringLiteral("{?A}"), QStringLiteral("1"), QStringLiteral("N"));
    // Parameter names are compared without regard to case, so adding {?a} after {?A} throws.
    QVERIFY_THROWS_EXCEPTION(EError, DMRPT_AddSqlParameter(QStringLiteral("{?a}"), QString(), QString()));
    QString missing;
    try {
        DMRPT_RunSqlFile(QStringLiteral("ni_je.sql"));
    } catch (const EError &error) {
        missing = error.message();
    }
    // The missing file is named by ReportDir joined directly to the script name.
    QCOMPARE(missing,
             QStringLiteral("DMRPT_RunSqlFile error: File %1ni_je.sql don't exists.").arg(m_data->ReportDir));
}

void TestDMrpt::formulas_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reportDate");
    QTest::addColumn<QString>("expected");

    // These are placeholder words. "first" and "second" become the quoted 255- and 45-character
    // chunks built in formulas(), and "<unchanged>" means the formula must not apply.
    QTest::newRow("PDB chunk 1 of a 300-character column") << "F_PDB_OPOMBA1"
                                                           << ""
                                                           << "first";
    QTest::newRow("PDB chunk 2 holds characters 256 to 300") << "F_PDB_OPOMBA2"
                                                             << ""
                                                             << "second";
    QTest::newRow("PDB chunk 3 is empty") << "F_PDB_OPOMBA3"
                                          << ""
                                          << "''";
    // formulas() sets EUROOBD TECAJ to 0.5, so this checks that the number is written with a
    // point.
    QTest::newRow("numeric changeover value with a point") << "F_EUROOBD_TECAJ"
                                                           << "15.03.2008"
                                                           << "0.5";
    QTest::newRow("changeover date") << "F_EUROOBD_DANOD"
                                     << "15.03.2008"
                                     << "Date(2007,1,1)";
    // Without a report date the formula still applies, but its text is empty.
    QTest::newRow("changeover without a report date") << "F_EUROOBD_TECAJ"
                                                      << ""
                                                      << "";
    QTest::newRow("currency after the changeover") << "F_VLT"
                                                   << "15.03.2008"
                                                   << "'EUR'";
    // A lower-case name is matched like F_VLT, here for a date before the changeover.
    QTest::newRow("currency before the changeover") << "f_vlt"
                                                    << "15.03.2006"
                                                    << "'SIT'";
    QTest::newRow("filter is emptied") << "FILTER"
                                       << ""
                                       << "";
    QTest::newRow("organisation column quoted") << "F_ORG_KRT"
                                                << ""
                                                << "'LJ'";
    QTest::newRow("interactive-only name is left alone") << "PODJETJE"
                                                         << ""
                                                         << "<unchanged>";
}

void TestDMrpt::formulas()
{
    QFETCH(QString, name);
    QFETCH(QString, reportDate);
    QFETCH(QString, expected);

    // OPOMBA gets 300 characters, 255 'a' then 45 'b', so chunk 1 is the a's, chunk 2 the b's and
    // chunk 3 nothing.
    const QString first(255, QLatin1Char('a'));
    const QString second(45, QLatin1Char('b'));
    m_data->DB.execute(QStringLiteral("UPDATE PDB SET OPOMBA = '%1' WHERE SFORG = 1").arg(first + second));
    m_data->DB.execute(QStringLiteral("UPDATE EUROOBD SET TECAJ = 0.5"));
    // This is the instance made after init freed the old one. OrgCode and ReportDate are set
    // before LoadPdb so that it reads the PDB row of SFORG 1 that was just updated.
    TDMrpt &m = TDMrpt::Instance();
    m.OrgCode = QStringLiteral("1");
    m.ReportDate = reportDate;
    m.LoadPdb();
    bool applies = false;
    QString text;
    // "stored" is the formula's current text; applies reports whether FormulaText recognised the
    // name at all.
    OVO_TRY(text = m.FormulaText(name, QStringLiteral("stored"), applies));
    if (expected == QLatin1String("first"))
        expected = QLatin1Char('\'') + first + QLatin1Char('\'');
    else if (expected == QLatin1String("second"))
        expected = QLatin1Char('\'') + second + QLatin1Char('\'');
    if (expected == QLatin1String("<unchanged>")) {
        QVERIFY(!applies);
    } else {
        QVERIFY(applies);
        QCOMPARE(text, expected);
    }
    // Formula texts must be made without showing any dialog.
    QVERIFY(DialogHook::shown().isEmpty());
}

void TestDMrpt::withoutChangeover()
{
    // Without the ES changeover row the currency formula falls back to 'EUR'.
    m_data->DB.execute(QStringLiteral("DELETE FROM EUROOBD WHERE OZNAKA = 'ES'"));
    TDMrpt &m = TDMrpt::Instance();
    bool applies = false;
    // Asking with an empty report date also sets ReportDate to today in dd.MM.yyyy form.
    QCOMPARE(m.FormulaText(QStringLiteral("F_VLT"), QString(), applies), QStringLiteral("'EUR'"));
    QCOMPARE(m.ReportDate, QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
    OVO_TRY(runScript(QStringLiteral("INSERT INTO REPORT_SQL (COMPUTER, INTID, TXT1) VALUES ({?COMPUTER}, 1, "
                                     "'{@TCJ}|{@DMCSFVP}|');"),
                      {}));
    // With no changeover, {@TCJ} expands to "/" and {@DMCSFVP} to nothing between the literal
    // bars.
    QCOMPARE(values(QStringLiteral("SELECT TXT1 FROM REPORT_SQL")), QStringList{QStringLiteral("/||")});
    // Puts the deleted changeover row back, since only REPORT_SQL is reset between tests.
    m_data->DB.execute(
        QStringLiteral("INSERT INTO EUROOBD (OZNAKA, OPIS, DANOD, DANDO, SfVPFrom, SfVPTo, TECAJ) "
                       "VALUES ('ES', 'Uvedba evra', '2007-01-01', '9999-12-31', 2, 1, 239.64)"));
}

void TestDMrpt::selectionMacros()
{
    const QString today = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
    // |datum| and |KDatum| become today's date in quotes, while |MESEC| is left as written.
    QCOMPARE(TDMrpt::ZamenjajSpremenljivkeVSelectionu(
                 QStringLiteral("{A.D} = |datum| or {A.K} = |KDatum| or |MESEC|")),
             QStringLiteral("{A.D} = '%1' or {A.K} = '%1' or |MESEC|").arg(today));
}

void TestDMrpt::exportsPerContractPdf()
{
    const QString pdf = m_folder->file(QStringLiteral("potrdilo.pdf"));
    // A per-contract report goes in this order: clear the rows, register the parameters and the
    // date, run the preparation script that fills REPORT_SQL, then export with a selection on this
    // computer's rows.
    DMRPT_ClearReportSql();
    DMRPT_AddSqlParameter(QStringLiteral("{?IDPOG}"), QStringLiteral("1013"), QStringLiteral("N"));
    DMRPT_AddSqlParameter(QStringLiteral("{?DANOD}"), QStringLiteral("01.11.2026"), QStringLiteral("D"));
    DMRPT_AddSqlParameter(QStringLiteral("{?DANDO}"), QStringLiteral("30.11.2026"), QStringLiteral("D"));
    DMRPT_SetDate(QStringLiteral("01.11.2026"));
    OVO_TRY(DMRPT_RunSqlFile(QStringLiteral("potrdilo_nrc_prip.sql")));
    QCOMPARE(values(QStringLiteral("SELECT IDPOG FROM REPORT_SQL")), QStringList{QStringLiteral("1013")});
    // The true argument asks for the rows to be cleared once the report has read them, which is
    // checked below.
    OVO_TRY(DMRPT_ExportReport(QStringLiteral("potrdilo_nrc.rpt"), QStringLiteral("Potrdilo"),
                               QStringLiteral("{REPORT_SQL.COMPUTER} = '%1'").arg(m_data->ComputerName), true,
                               QString(), pdf, QStringLiteral("PDF")));
    // DMrpt exists here because the DMRPT_ calls above made the instance.
    QVERIFY(DMrpt->LastRunSucceeded);
    QCOMPARE(DMrpt->LastOutputFile, pdf);
    const QString text = pdfText(pdf);
    const QStringList name = values(QStringLiteral("SELECT NZV FROM POG WHERE IDPOG = 1013"));
    QVERIFY2(text.contains(QStringLiteral("Potrdilo o izvršenih naročilih")), qPrintable(text));
    // The contract's NZV from POG must appear in the printed text.
    QVERIFY2(text.contains(name.value(0)), qPrintable(text));
    // The report read its rows; the flag cleared them.
    QVERIFY(values(QStringLiteral("SELECT IDPOG FROM REPORT_SQL")).isEmpty());
    // After the run the job no longer names a report.
    QVERIFY(DMrpt->Job().ReportName().isEmpty());
}

void TestDMrpt::printsToTheFilePrinter()
{
    const QString pdf = m_folder->file(QStringLiteral("tiskalnik.pdf"));
    TDMrpt &m = TDMrpt::Instance();
    // RPE_FILE_PRINTER_NAME prints into the file named by PrintFile, and a successful run clears
    // PrinterName.
    m.PrinterName = QStringLiteral(RPE_FILE_PRINTER_NAME);
    m.PrintFile = pdf;
    m.Duplex = true;
    OVO_TRY(DMRPT_PrintReport(QStringLiteral("tecajna_lista.rpt"), QStringLiteral("Tečajna lista"), QString(),
                              false, QString()));
    QVERIFY(QFile::exists(pdf));
    QCOMPARE(m.LastOutputFile, pdf);
    QVERIFY(m.PrinterName.isEmpty()); // cleared after a run that went through
    QVERIFY(pdfText(pdf).contains(QStringLiteral("Tečajna lista")));

    // Without a file the print-to-file printer refuses, and the printer is kept.
    m.PrinterName = QStringLiteral(RPE_FILE_PRINTER_NAME);
    m.PrintFile.clear();
    QVERIFY_THROWS_EXCEPTION(EError, DMRPT_PrintReport(QStringLiteral("tecajna_lista.rpt"), QString(),
                                                       QString(), false, QString()));
    // The failed run keeps PrinterName and leaves LastRunSucceeded false.
    QCOMPARE(m.PrinterName, QStringLiteral(RPE_FILE_PRINTER_NAME));
    QVERIFY(!m.LastRunSucceeded);
}

void TestDMrpt::runRefusals()
{
    QString message;
    try {
        DMRPT_ExportReport(QStringLiteral("ni_ga.rpt"), QString(), QString(), false, QString(),
                           m_folder->file(QStringLiteral("x.pdf")), QStringLiteral("PDF"));
    } catch (const EError &error) {
        message = error.message();
    }
    // A missing .rpt is named by ReportDir joined directly to the report name.
    QCOMPARE(message, QStringLiteral("Ne najdem poročila na želenem mestu. Datoteka: ") + m_data->ReportDir +
                          QStringLiteral("ni_ga.rpt"));
}

QTEST_MAIN(TestDMrpt)
#include "tst_dmrpt.moc"
