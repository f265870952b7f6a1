/*
 * Tests CatalogueStore on its own against a fresh demo folder for each test function. init builds
 * the folder and a connected TD, and cleanup removes them, data module first. Helpers read back a
 * query's first column, the ACT activity rows, or one field of every row of a store list. The
 * cases cover reading categories and reports, adding and renaming a category, a database refusal,
 * deleting reports with and without parameters, and removing one computer's REPORT_SQL rows.
 * Adding or renaming writes no ACT row until a log method of the store is called.
 */
#include "base/Errors.h"
#include "catalogue/CatalogueStore.h"
#include "shell/Data.h"
#include "tests/support/TestProgramFolder.h"

#include <QSqlQuery>
#include <QTest>

#include <memory>

// The catalogue's tables read and changed through the store alone, with the
// data module over a temporary demo installation and no window at all.
class TestCatalogueStore : public QObject
{
    Q_OBJECT

private slots:
    OVO_ON_BOTH_DATABASES
    void init();
    void cleanup();

    void listsOfAProgramAndCategory();
    void addCategory();
    void addCategoryRefusedByTheDatabase();
    void renameCategory();
    void deleteReport_data();
    void deleteReport();
    void workRowsOfOneComputer();

private:
    QStringList column(const QString &sql);
    QStringList activity();
    static QStringList values(DataSet &list, const QString &field);

    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<TD> m_data;
};

void TestCatalogueStore::init()
{
    OVO_SKIP_UNAVAILABLE_DATABASE();
    // Each test function gets its own demo folder, so a change such as the replaced KATEGORIJE
    // table never reaches the next one.
    m_folder = std::make_unique<TestProgramFolder>(TestProgramFolder::Demo);
    m_data = std::make_unique<TD>(TestProgramFolder::demoCommandLine(), true);
    QVERIFY(m_data->DB.connected());
}

void TestCatalogueStore::cleanup()
{
    // The data module is released before the folder it was opened on.
    m_data.reset();
    m_folder.reset();
}

QStringList TestCatalogueStore::column(const QString &sql)
{
    QStringList result;
    QSqlQuery q = m_data->DB.execute(sql);
    // Values are read as strings, so a NULL reads as an empty string here.
    while (q.next())
        result.append(q.value(0).toString());
    return result;
}

// "code table id" of every activity row, oldest first.
QStringList TestCatalogueStore::activity()
{
    // Rows come in insertion order by IdAct, e.g. "+ KATEGORIJE 10000007".
    return column(QStringLiteral("SELECT SfAct || ' ' || Tbl || ' ' || Id FROM ACT ORDER BY IdAct"));
}

QStringList TestCatalogueStore::values(DataSet &list, const QString &field)
{
    QStringList result;
    // Leaves the list's cursor at eof, so a caller that reads a row afterwards must call first
    // again.
    for (list.first(); !list.eof(); list.next())
        result.append(list.fieldByName(field)->asString());
    return result;
}

void TestCatalogueStore::listsOfAProgramAndCategory()
{
    CatalogueStore store;
    OVO_TRY(store.readCategories(QStringLiteral("POROCILA")));
    // Only the given program's categories come back, in the demo's order.
    QCOMPARE(values(store.categories(), QStringLiteral("OPIS_KATEGORIJE")),
             (QStringList{"Pogodbe", "Partnerji", "Finance", "Vrednostni papirji", "Uporabniška poročila"}));
    OVO_TRY(store.readCategories(QStringLiteral("KNJIGA")));
    QCOMPARE(values(store.categories(), QStringLiteral("OPIS_KATEGORIJE")), QStringList{"Glavna knjiga"});
    // A program name is a value, never part of the statement.
    OVO_TRY(store.readCategories(QStringLiteral("X' OR '1'='1")));
    QVERIFY(store.categories().isEmpty());

    OVO_TRY(store.readReports(10000003));
    QCOMPARE(values(store.reports(), QStringLiteral("ID_POROCILA")),
             (QStringList{"8", "9", "10", "11", "12"}));
    // Read again, the list has what others added: by number, then by title.
    m_data->DB.execute(
        QStringLiteral("INSERT INTO POROCILA (ID_POROCILA, ID_KATEGORIJA, STEVILKA_POR, NASLOV_POR) "
                       "VALUES (10000002, 10000003, 2, 'Bilanca')"));
    // rereadReports repeats the last readReports; the new row with STEVILKA_POR 2 comes second, so
    // the list is ordered by number before title.
    OVO_TRY(store.rereadReports());
    QCOMPARE(values(store.reports(), QStringLiteral("ID_POROCILA")),
             (QStringList{"8", "10000002", "9", "10", "11", "12"}));
    store.reports().first();
    QCOMPARE(store.reports().fieldByName(QStringLiteral("DATOTEKA_POR"))->asString(),
             QStringLiteral("tecajna_lista.rpt")); // every column is read
}

void TestCatalogueStore::addCategory()
{
    CatalogueStore store;
    const QString name = QStringLiteral("Poročila d'Artagnan");
    qint64 id = 0;
    // The demo's highest key, 10000006, belongs to KNJIGA, so the new key is one above it.
    OVO_TRY(id = store.addCategory(name, QStringLiteral("KNJIGA")));
    QCOMPARE(id, qint64(10000007)); // after the demo's categories of every program
    QCOMPARE(column(QStringLiteral("SELECT OPIS_KATEGORIJE || '|' || PROGRAM FROM KATEGORIJE "
                                   "WHERE ID_KATEGORIJA = 10000007")),
             QStringList{name + QStringLiteral("|KNJIGA")});
    // Adding writes no activity row; logging is a separate call.
    QVERIFY(activity().isEmpty());
    OVO_TRY(store.logCategoryActivity(id, QStringLiteral("+")));
    QCOMPARE(activity(), QStringList{"+ KATEGORIJE 10000007"});
    // The change is in the log of changes, as every catalogue change is.
    QVERIFY(m_folder->readFile(QStringLiteral("Log/Modify.log"))
                .contains(QStringLiteral("Insert into KATEGORIJE")));

    // Never read before, the list has no program's condition yet: all categories.
    OVO_TRY(store.rereadCategories());
    // Seven rows: the demo's six categories and the new one.
    QCOMPARE(store.categories().recordCount(), 7);
}

void TestCatalogueStore::addCategoryRefusedByTheDatabase()
{
    // The replacement table's CHECK rejects descriptions of five or more characters, so the
    // database itself refuses the store's insert.
    m_data->DB.execute(QStringLiteral("DROP TABLE KATEGORIJE"));
    m_data->DB.execute(
        QStringLiteral("CREATE TABLE KATEGORIJE (ID_KATEGORIJA INTEGER, OPIS_KATEGORIJE VARCHAR(30) "
                       "CHECK (length(OPIS_KATEGORIJE) < 5), PROGRAM VARCHAR(30))"));
    CatalogueStore store;
    try {
        store.addCategory(QStringLiteral("Predolgo ime"), QStringLiteral("POROCILA"));
        QFAIL("added");
    } catch (const EDatabaseError &e) {
        const QString refusal =
            TestDatabases::currentDriver() == QLatin1String("QPSQL")
                ? QStringLiteral("new row for relation \"kategorije\" violates check constraint")
                : QStringLiteral("CHECK constraint failed");
        // The message starts with the driver's own refusal and ends, after a carriage return, with
        // the shortened statement.
        QVERIFY2(e.message().startsWith(refusal), qPrintable(e.message()));
        QVERIFY2(e.message().endsWith(QStringLiteral("\rStavek: Insert into KATEGORIJE …")),
                 qPrintable(e.message()));
    }
    // A refused insert leaves no row and no activity.
    QCOMPARE(column(QStringLiteral("SELECT COUNT(*) FROM KATEGORIJE")), QStringList{"0"});
    QVERIFY(activity().isEmpty());
}

void TestCatalogueStore::renameCategory()
{
    CatalogueStore store;
    const QString name = QStringLiteral("Finance in 'računovodstvo'");
    // Apostrophes in the new name are stored as given; in key order only the third entry changes.
    OVO_TRY(store.renameCategory(10000003, name));
    OVO_TRY(store.logCategoryActivity(10000003, QStringLiteral("^")));
    QCOMPARE(column(QStringLiteral("SELECT OPIS_KATEGORIJE FROM KATEGORIJE ORDER BY ID_KATEGORIJA")),
             (QStringList{"Pogodbe", "Partnerji", name, "Vrednostni papirji", "Uporabniška poročila",
                          "Glavna knjiga"}));
    QCOMPARE(activity(), QStringList{"^ KATEGORIJE 10000003"});
}

void TestCatalogueStore::deleteReport_data()
{
    QTest::addColumn<qint64>("report");
    QTest::addColumn<QString>("refusal"); // empty: deleted

    QTest::newRow("report without parameters") << qint64(10000009) << QString();
    // The database keeps a report that still has parameters.
    QTest::newRow("report with parameters")
        << qint64(1) << QStringLiteral("Ne morem brisati poročila. Morda obstajajo definirani parametri.");
}

void TestCatalogueStore::deleteReport()
{
    QFETCH(qint64, report);
    QFETCH(QString, refusal);
    // The parameterless report 10000009 is added to category 10000001 for both rows, so each row
    // finds its report in the same list.
    m_data->DB.execute(
        QStringLiteral("INSERT INTO POROCILA (ID_POROCILA, ID_KATEGORIJA, STEVILKA_POR, NASLOV_POR) "
                       "VALUES (10000009, 10000001, 9, 'Brez parametrov')"));
    CatalogueStore store;
    OVO_TRY(store.readReports(10000001));
    TLangQuery &list = store.reports();
    list.first();
    // Positions the list on the report's row, which logReportActivity reads later.
    while (!list.eof() && list.fieldByName(QStringLiteral("ID_POROCILA"))->asInteger() != report)
        list.next();
    QVERIFY(!list.eof());
    const QString title = list.fieldByName(QStringLiteral("NASLOV_POR"))->asString();
    const QString exists = QStringLiteral("SELECT COUNT(*) FROM POROCILA WHERE ID_POROCILA = %1").arg(report);

    try {
        // A refusal must throw EDatabaseError with the user's message; a delete that succeeds when
        // a refusal was expected fails the QVERIFY2.
        store.deleteReport(report);
        QVERIFY2(refusal.isEmpty(), "deleted");
    } catch (const EDatabaseError &e) {
        QCOMPARE(e.message(), refusal);
        // The log has the database's reason as well.
        QVERIFY2(e.logMessage().contains(QStringLiteral("FOREIGN KEY"), Qt::CaseInsensitive),
                 qPrintable(e.logMessage()));
    }
    // Count 0 after a delete, 1 after a refusal.
    QCOMPARE(column(exists), QStringList{refusal.isEmpty() ? "0" : "1"});
    if (!refusal.isEmpty())
        return;

    // The list still has the deleted row, which is what the activity log records.
    OVO_TRY(store.logReportActivity(list, QStringLiteral("-")));
    QCOMPARE(activity(), QStringList{QStringLiteral("- POROCILA %1").arg(report)});
    // The ACT row's Cnt holds the deleted report's title, taken from the list's row.
    QVERIFY(column(QStringLiteral("SELECT Cnt FROM ACT")).value(0).contains(title));
}

void TestCatalogueStore::workRowsOfOneComputer()
{
    // Two rows have the exact name, one has its prefix and one differs. Both exact matches go and
    // the prefix stays, so the name is matched whole and its apostrophe does not break the
    // statement.
    for (const char *computer : {"PC'1", "PC'1", "PC", "DRUGI"})
        m_data->DB.execute(QStringLiteral("INSERT INTO REPORT_SQL (COMPUTER, INTID) VALUES (:C, 1)"),
                           {{QStringLiteral("C"), QString::fromUtf8(computer)}});
    CatalogueStore store;
    OVO_TRY(store.deleteWorkRows(QStringLiteral("PC'1")));
    QCOMPARE(column(QStringLiteral("SELECT COMPUTER FROM REPORT_SQL ORDER BY COMPUTER")),
             (QStringList{"DRUGI", "PC"}));
}

QTEST_GUILESS_MAIN(TestCatalogueStore)
#include "tst_cataloguestore.moc"
