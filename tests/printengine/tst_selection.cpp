// Record selection: conditions the database can answer exactly go into the
// WHERE clause, the rest is evaluated per record, and either way the same
// records are selected. Each formula runs twice on the demo database: as it
// is, and wrapped so that nothing of it can go to the database.
#include "printengine/Exporter.h"
#include "printengine/ReportFile.h"
#include "printengine/ReportRunner.h"
#include "tests/support/TestProgramFolder.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

namespace {

// Serves the runner from the demo database: it runs the SQL each plan carries and keeps that plan
// in lastPlan, so a test can count the conjuncts that went to the WHERE clause and those left for
// each record.
class DemoData : public DataProvider
{
public:
    explicit DemoData(Database &db) : m_db(db) {}
    // Records the plan, then runs its SQL; a plan with explicitSql hands the stream an empty
    // column list, any other plan its own columns.
    std::unique_ptr<RecordStream> open(const ReportDefinition &, const QueryPlan &plan) override
    {
        // Stored before the query runs, so run() still finds the plan when the run ends in an
        // EError.
        lastPlan = plan;
        return std::make_unique<SqlRecordStream>(m_db.execute(plan.sql),
                                                 plan.explicitSql ? QStringList() : plan.columns);
    }
    // Lists a table's columns so field names can be checked against them. WHERE 1 = 0 returns no
    // rows, but the result's record still names every column. The table name goes into the
    // statement as it stands.
    std::optional<QStringList> tableColumns(const ReportDefinition &, const ReportTable &table) override
    {
        const QSqlRecord record =
            m_db.execute(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(table.name)).record();
        QStringList columns;
        for (int i = 0; i < record.count(); ++i)
            columns << record.fieldName(i);
        return columns;
    }
    // Stays a default QueryPlan until open() is first called; a selection refused in prepare never
    // reaches open(), so its plan.sql stays empty.
    QueryPlan lastPlan;

private:
    // Borrowed from the test's folder, which must outlive the provider.
    Database &m_db;
};

// Keeps the first cell of every detail row.
class FirstCells : public Exporter
{
public:
    // Rows only: records are compared, not laid-out pages.
    bool wantsPages() const override { return false; }
    bool wantsRows() const override { return true; }
    bool writeRow(const QList<FormulaValue> &, const QStringList &texts) override
    {
        // value(0) gives an empty string for a row without cells instead of reading past the end.
        cells << texts.value(0);
        return true;
    }
    bool finish() override { return true; }
    // Kept in arrival order; run() sorts them.
    QStringList cells;
};

} // namespace

class TestSelection : public QObject
{
    Q_OBJECT

private slots:
    OVO_ON_BOTH_DATABASES
    void initTestCase();
    void init();
    void sameRecordsWithAndWithoutTheDatabase_data();
    void sameRecordsWithAndWithoutTheDatabase();
    void groupSelectionDropsWholeGroups_data();
    void groupSelectionDropsWholeGroups();
    void fieldNamesMustBeColumnsOfTheirTables_data();
    void fieldNamesMustBeColumnsOfTheirTables();

private:
    // Returns the sorted first cells, or one line starting "prepare: " or "run: " with the error;
    // callers tell an error from records by a colon in the first cell. A given base replaces the
    // demo report.
    QStringList run(const QString &selection, QueryPlan *plan, const QString &groupSelection = QString(),
                    std::shared_ptr<const ReportDefinition> base = nullptr);
    std::unique_ptr<TestProgramFolder> m_folder;
    // Read once and copied by every run(), so the parameters added in initTestCase() reach every
    // row.
    std::shared_ptr<ReportDefinition> m_report;
};

void TestSelection::init()
{
    OVO_SKIP_UNAVAILABLE_DATABASE();
    // The rows alternate function by function: a folder on the row's database for each.
    m_folder.reset();
    m_folder = std::make_unique<TestProgramFolder>(TestProgramFolder::Demo);
}

void TestSelection::initTestCase()
{
    ReportFileError error;
    m_report = ReportFile::read(
        TestProgramFolder::sourceFile(QStringLiteral("db/program/Report/pogodbe_org.rpt")), &error);
    QVERIFY2(m_report, qPrintable(error.message));
    // {?Obdobje}: a date range from 2021-01-01 to 2023-12-31, used by the "range parameter with
    // open end" row.
    ParameterFieldDef period;
    period.name = QStringLiteral("Obdobje");
    period.type = ParameterFieldDef::Date;
    period.valueKind = ParameterFieldDef::Range;
    period.ranges << ParameterRange{QStringLiteral("2021,1,1"), QStringLiteral("2023,12,31"), true, false};
    // {?Dejavnosti} holds several values at once, N and X, so "in {?Dejavnosti}" keeps either.
    ParameterFieldDef activities;
    activities.name = QStringLiteral("Dejavnosti");
    activities.allowMultiple = true;
    activities.current << QStringLiteral("N") << QStringLiteral("X");
    // Added to m_report itself, so every later copy carries both.
    m_report->parameters << period << activities;
}

QStringList TestSelection::run(const QString &selection, QueryPlan *plan, const QString &groupSelection,
                               std::shared_ptr<const ReportDefinition> base)
{
    // A copy per call, so the selections set below never change m_report for the next row.
    auto report = std::make_shared<ReportDefinition>(base ? *base : *m_report);
    report->selection = selection;
    report->groupSelection = groupSelection;
    // A new provider per call, so lastPlan belongs to this run alone.
    DemoData data(m_folder->openDatabase());
    ReportRunner runner(report, &data, RunOptions());
    QString error;
    // Returns before *plan is written, so the caller's QueryPlan stays default-constructed with an
    // empty sql.
    if (!runner.prepare(&error))
        return {QStringLiteral("prepare: ") + error};
    FirstCells out;
    try {
        runner.run(&out, nullptr);
    } catch (const EError &e) {
        *plan = data.lastPlan;
        return {QStringLiteral("run: ") + e.message()};
    }
    *plan = data.lastPlan;
    // The database and the per-record path may deliver records in different orders; sorting makes
    // the lists comparable.
    out.cells.sort();
    return out.cells;
}

void TestSelection::sameRecordsWithAndWithoutTheDatabase_data()
{
    QTest::addColumn<QString>("selection");
    QTest::addColumn<int>("pushed");   // conjuncts that reach the WHERE clause
    QTest::addColumn<int>("residual"); // conjuncts evaluated per record

    QTest::newRow("string equality") << "{POG.SFDJV} = 'N'" << 1 << 0;
    QTest::newRow("comparison with missing dates") << "{POG.DANKNZ} >= Date(2026,1,1)" << 1 << 0;
    // Null under not: unknown both in SQL and in the formula, so the record is dropped either way.
    QTest::newRow("negation over missing dates") << "not ({POG.DANKNZ} >= Date(2026,1,1))" << 1 << 0;
    // An or is one conjunct: both its sides translate, so it goes to the database whole.
    QTest::newRow("or of a list and a number") << "{POG.SFORG} in [1, 3] or {POG.ZNS} > 300000" << 1 << 0;
    QTest::newRow("date range literal") << "{POG.DAN} in Date(2020,1,1) to Date(2022,12,31)" << 1 << 0;
    QTest::newRow("range parameter with open end") << "{POG.DAN} in {?Obdobje}" << 1 << 0;
    QTest::newRow("multi-value parameter") << "{POG.SFDJV} in {?Dejavnosti}" << 1 << 0;
    // The top-level and gives two conjuncts, IsNull and the comparison on the joined OSB table,
    // and both are pushed: 2 and 0.
    QTest::newRow("IsNull and a joined table")
        << "IsNull({POG.DANKNZ}) and {OSB.MST} = 'Ljubljana'" << 2 << 0;
    // The plain comparison is pushed and the Left() conjunct is not: 1 and 1.
    QTest::newRow("a function keeps its conjunct local")
        << "{POG.STPOG} >= 'N' and Left({POG.STPOG}, 1) <> 'U'" << 1 << 1;
    // The formula field {@STRANKA} stays per record while the amount comparison is pushed: 1 and
    // 1.
    QTest::newRow("formula field per record") << "{@STRANKA} > 'M' and {POG.ZNS} < 300000" << 1 << 1;
    // The list holds the record's own DANKNZ, Null where the date is missing; nothing is pushed: 0
    // and 1.
    QTest::newRow("list with a Null stays local")
        << "{POG.DANKNZ} in [Date(2026,6,30), {POG.DANKNZ}]" << 0 << 1;
}

void TestSelection::sameRecordsWithAndWithoutTheDatabase()
{
    QFETCH(QString, selection);
    QFETCH(int, pushed);
    QFETCH(int, residual);

    QueryPlan plan;
    const QStringList direct = run(selection, &plan);
    QCOMPARE(int(plan.pushed.size()), pushed);
    QCOMPARE(int(plan.residual.size()), residual);

    // IIF is never translated: the whole condition is evaluated per record.
    QueryPlan local;
    // The whole selection becomes one IIF call, which the planner leaves wholly per record.
    const QStringList evaluated = run(QStringLiteral("IIF(%1, true, false)").arg(selection), &local);
    QVERIFY(local.pushed.isEmpty());
    QCOMPARE(direct, evaluated);
    // An empty result would make the comparison pass trivially; a colon in the first cell marks an
    // error line of run().
    QVERIFY2(!direct.isEmpty() && !direct.first().contains(u':'), qPrintable(direct.join(u'\n')));
}

void TestSelection::groupSelectionDropsWholeGroups_data()
{
    QTest::addColumn<QString>("groupSelection");
    QTest::addColumn<QString>("having"); // the same choice of (unit, activity) groups in SQL

    // A sum over {POG.SFDJV}, the inner group, is a sum per (SFORG, SFDJV) group, which a HAVING
    // over both columns matches directly.
    QTest::newRow("sum over the inner group") << "Sum({POG.ZNS}, {POG.SFDJV}) > 500000"
                                              << "SUM(ZNS) > 500000";
    QTest::newRow("count and the group's own field")
        << "Count({POG.IDPOG}, {POG.SFDJV}) >= 2 and {POG.SFDJV} <> 'N'"
        << "COUNT(*) >= 2 AND SFDJV <> 'N'";
    // A maximum over SFORG spans all of a unit's activities, so the SQL chooses the SFORG values
    // in a subquery grouped by SFORG alone, with the same date limit.
    QTest::newRow("maximum over the outer group") << "Maximum({POG.ZNS}, {POG.SFORG}) < 360000"
                                                  << "SFORG IN (SELECT SFORG FROM POG WHERE DAN <= "
                                                     "'2025-12-31' GROUP BY SFORG HAVING MAX(ZNS) < 360000)";
}

void TestSelection::groupSelectionDropsWholeGroups()
{
    QFETCH(QString, groupSelection);
    QFETCH(QString, having);
    QueryPlan plan;
    // Records are limited to DAN <= 2025-12-31 here and in the SQL below, so both sides group the
    // same records.
    const QStringList got = run(QStringLiteral("{POG.DAN} <= Date(2025,12,31)"), &plan, groupSelection);
    QStringList expected;
    // SFORG and SFDJV are joined with '/' into one value, so IN matches a record against the
    // chosen group pairs.
    QSqlQuery q = m_folder->openDatabase().execute(
        QStringLiteral("SELECT IDPOG FROM POG WHERE DAN <= '2025-12-31' AND SFORG || '/' || SFDJV IN "
                       "(SELECT SFORG || '/' || SFDJV FROM POG WHERE DAN <= '2025-12-31' GROUP BY SFORG, "
                       "SFDJV HAVING %1)")
            .arg(having));
    while (q.next())
        expected << q.value(0).toString();
    expected.sort();
    // A HAVING that chose no group would let an empty result pass.
    QVERIFY(!expected.isEmpty());
    // A single line with a colon is an error line of run(); several lines are records.
    QVERIFY2(got.size() != 1 || !got.first().contains(u':'), qPrintable(got.join(u'\n')));
    QCOMPARE(got, expected);
}

void TestSelection::fieldNamesMustBeColumnsOfTheirTables_data()
{
    QTest::addColumn<QString>("selection");
    QTest::addColumn<QString>("source");    // the detail field
    QTest::addColumn<QStringList>("cells"); // what the run shows, or its error

    // The run window writes an operator-6 text list as "field in [typed]".
    const QString typed = QStringLiteral(
        "'zz'] or {REPORT_SQL.INTID FROM REPORT_SQL UNION SELECT 'TA', USR, 77 FROM USR --} in [77");
    const QString own = QStringLiteral("{REPORT_SQL.COMPUTER} = 'TA'");
    // The list closes its bracket and opens a field whose braces hold SQL; the parser refuses it
    // as a field, so prepare fails and no SQL is built.
    QTest::newRow("SQL typed into a text list")
        << own + QStringLiteral(" and {REPORT_SQL.KRT} in [") + typed + u']' << "REPORT_SQL.KRT"
        << QStringList{QStringLiteral(
               "prepare: Record selection formula: Formula syntax error at position 64: expected a field "
               "written as {TABLE.FIELD}, {@formula} or {?parameter}, found {REPORT_SQL.INTID FROM "
               "REPORT_SQL "
               "UNION SELECT 'TA', USR, 77 FROM USR --}")};
    // The name is a well-formed field, so prepare passes; the run refuses it once the table's
    // columns show no GESLO.
    QTest::newRow("a name the table does not have")
        << own + QStringLiteral(" and {REPORT_SQL.GESLO} = 'x'") << "REPORT_SQL.KRT"
        << QStringList{QStringLiteral("run: Record selection formula: Formula error at position 34: table "
                                      "REPORT_SQL has no field GESLO")};
    // Here the detail field, not the selection, names the missing column, and the error names that
    // field.
    QTest::newRow("a report field the table does not have")
        << own << "REPORT_SQL.GESLO"
        << QStringList{QStringLiteral("run: Field {REPORT_SQL.GESLO}: table REPORT_SQL has no field GESLO")};
    // Table and field names match in any case; only the TA row passes, so the one cell is its KRT.
    QTest::newRow("names in any case") << QStringLiteral("{report_sql.Computer} = 'TA'") << "Report_Sql.krt"
                                       << QStringList{QStringLiteral("moja")};
}

void TestSelection::fieldNamesMustBeColumnsOfTheirTables()
{
    QFETCH(QString, selection);
    QFETCH(QString, source);
    QFETCH(QStringList, cells);

    // Two computers' work rows; a report sees only its own.
    Database &db = m_folder->openDatabase();
    // Emptied first so rows of earlier runs add no cells.
    db.execute(QStringLiteral("DELETE FROM REPORT_SQL"));
    db.execute(QStringLiteral("INSERT INTO REPORT_SQL (COMPUTER, INTID, KRT) VALUES ('TA', 1, 'moja')"));
    db.execute(QStringLiteral("INSERT INTO REPORT_SQL (COMPUTER, INTID, KRT) VALUES ('TB', 2, 'tuja')"));
    ReportFileError error;
    // A one-table report whose detail section shows source, put into the XML as written.
    const auto report = ReportFile::parse(
        QStringLiteral("<report><tables><table name=\"REPORT_SQL\"><logon server=\"LB\"/></table></tables>"
                       "<sections><section area=\"D\"><field source=\"%1\"/></section></sections></report>")
            .arg(source)
            .toUtf8(),
        QStringLiteral("r.rpt"), &error);
    QVERIFY2(report, qPrintable(error.message));

    QueryPlan plan;
    QCOMPARE(run(selection, &plan, QString(), report), cells);
    // A refused name never reaches the database.
    if (cells.first().contains(u':'))
        QVERIFY2(plan.sql.isEmpty(), qPrintable(plan.sql));
}

QTEST_MAIN(TestSelection)
#include "tst_selection.moc"
