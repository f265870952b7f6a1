/*
 * Checks TLangQuery, which assembles SQL statements from clauses, fields and conditions that are
 * set one by one. The data-driven tests compare the line lists that selectLines, insertLines,
 * updateLines and deleteLines build, without touching a database. The other tests open a test
 * program folder's database and run statements through ExecInsert, ExecUpdate, ExecDelete and
 * Select. They then check the rows, the refusals, and the Query.log and Modify.log files those
 * calls write. One object can run an insert and then an update, with ClearFields or
 * ClearConditions emptying what the next statement should not reuse.
 */
#include "base/Errors.h"
#include "data/LangQuery.h"
#include "tests/support/TestProgramFolder.h"

#include <QSqlQuery>
#include <QTest>

class TestLangQuery : public QObject
{
    Q_OBJECT
private slots:
    OVO_ON_BOTH_DATABASES
    void init() { OVO_SKIP_UNAVAILABLE_DATABASE(); }
    void selectLines_data();
    void selectLines();
    void changeLines_data();
    void changeLines();
    void refusedStatements();
    void runsAndLogs();
    void noRows();
};

namespace {
// One select case. The data rows fill it by aggregate initialization, so the braces map to members
// in declaration order: columns, from, where, groupBy, having, orderBy, then conditions.
// Reordering the members would silently reshuffle every case.
struct Setup
{
    QString columns, from, where, groupBy, having, orderBy;
    // Each entry has the form field=value, and selectLines turns it into an AddCondition call, so
    // it must contain an '='.
    QStringList conditions;
};
} // namespace
// Registering the struct lets QTest::addColumn<Setup> and QFETCH carry it as row data.
Q_DECLARE_METATYPE(Setup)

void TestLangQuery::selectLines_data()
{
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("columns and from only")
        << Setup{"*", "ACT", {}, {}, {}, {}, {}} << QStringList{"Select *", "From ACT"};
    // Conditions come first, each on its own line after a bare "Where " line and each ending in "
    // and". The free where clause closes the list without parentheses.
    QTest::newRow("two conditions and a free where")
        << Setup{"*", "T", "X>0", {}, {}, {}, {"IDREPORT='5'", "DAN=1"}}
        << QStringList{"Select *", "From T", "Where ", "IDREPORT='5' and", "DAN=1 and", "X>0"};
    // With no conditions to join, the free clause goes on the Where line itself, wrapped in
    // parentheses.
    QTest::newRow("free where alone is in parentheses")
        << Setup{"A", "T", "A=1 or B=2", {}, {}, {}, {}}
        << QStringList{"Select A", "From T", "Where (A=1 or B=2)"};
    // A where clause made only of blanks counts as empty.
    QTest::newRow("blank where gives no where line")
        << Setup{"A", "T", "   ", {}, {}, {}, {}} << QStringList{"Select A", "From T"};
    QTest::newRow("one condition") << Setup{"A", "T", {}, {}, {}, {}, {"A=1"}}
                                   << QStringList{"Select A", "From T", "Where ", "A=1"};
    QTest::newRow("group, having and order")
        << Setup{"A, COUNT(*)", "T", {}, "A", "COUNT(*)>1", "A DESC", {}}
        << QStringList{"Select A, COUNT(*)", "From T", "Group by A", "Having COUNT(*)>1", "Order By A DESC"};
    // The From line still appears, with nothing after it.
    QTest::newRow("empty from is still written")
        << Setup{"1", {}, {}, {}, {}, {}, {}} << QStringList{"Select 1", "From "};
}

void TestLangQuery::selectLines()
{
    QFETCH(Setup, setup);
    QFETCH(QStringList, lines);
    TLangQuery q;
    q.setColumns(setup.columns);
    q.setFromClause(setup.from);
    q.setGroupByClause(setup.groupBy);
    q.setHavingClause(setup.having);
    q.setOrderByClause(setup.orderBy);
    // The condition text is split at the first '='. A value that opens with an apostrophe becomes
    // a string condition 'S' with its first and last character dropped. For example, IDREPORT='5'
    // gives field IDREPORT and value 5, which the query writes back quoted. Any other value goes
    // in unchanged as 'N'.
    for (const QString &c : setup.conditions) {
        const QString field = c.section('=', 0, 0);
        const QString value = c.section('=', 1);
        if (value.startsWith('\''))
            q.AddCondition({}, field, 'S', value.mid(1, value.size() - 2));
        else
            q.AddCondition({}, field, 'N', value);
    }
    q.setWhereClause(setup.where);
    QCOMPARE(q.selectLines(), lines);
}

void TestLangQuery::changeLines_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("fields"); // name|value|quoted
    QTest::addColumn<QStringList>("lines");

    // Quoted values are trimmed, so " a b " is written 'a b'. When the last value is quoted, the
    // closing line has no trailing blank. When it is unquoted, as in the next row, the line ends
    // with a blank after the parenthesis.
    QTest::newRow("insert ends quoted")
        << "insert" << QStringList{"A|5|0", "B| a b |1"}
        << QStringList{"Insert into T ", "   (A, B)", "values ", "(5, 'a b')"};
    QTest::newRow("insert ends unquoted")
        << "insert" << QStringList{"B|x|1", "A|5|0"}
        << QStringList{"Insert into T ", "   (B, A)", "values ", "('x', 5) "};
    // An empty quoted value becomes NULL, while a value of blanks trims to the empty literal '' in
    // the next row.
    QTest::newRow("empty quoted value is NULL")
        << "insert" << QStringList{"A||1"} << QStringList{"Insert into T ", "   (A)", "values ", "(NULL) "};
    QTest::newRow("blank quoted value is two apostrophes")
        << "insert" << QStringList{"A|   |1"} << QStringList{"Insert into T ", "   (A)", "values ", "('')"};
    QTest::newRow("update with one unquoted assignment")
        << "update" << QStringList{"N|5|0"} << QStringList{"Update T ", "Set ", "    N=5 "};
    // Every assignment except the last ends with a comma, and the condition follows after a bare
    // "Where " line.
    QTest::newRow("update with two assignments and a condition")
        << "update" << QStringList{"A|x|1", "N|5|0"}
        << QStringList{"Update T ", "Set ", "    A='x', ", "    N=5 ", "Where ", "ID=1"};
    QTest::newRow("delete") << "delete" << QStringList{} << QStringList{"Delete from T", "Where ", "ID=1"};
}

void TestLangQuery::changeLines()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, fields);
    QFETCH(QStringList, lines);
    TLangQuery q;
    q.setTables("T");
    for (const QString &f : fields) {
        const QStringList parts = f.split('|');
        q.AddField(parts.at(0), parts.at(1), parts.at(2) == "1");
    }
    // Whether to add a condition is read from the expected lines. Any non-insert row expecting
    // ID=1 gets an ID condition of kind 'I', which is written unquoted.
    if (kind != "insert" && lines.contains("ID=1"))
        q.AddCondition({}, "ID", 'I', "1");
    const QStringList built = kind == "insert"   ? q.insertLines()
                              : kind == "update" ? q.updateLines()
                                                 : q.deleteLines();
    QCOMPARE(built, lines);
}

void TestLangQuery::refusedStatements()
{
    // Both refusals happen before anything is logged. A missing table raises ESQLError, an update
    // without fields raises EListError, and neither log file is created.
    TestProgramFolder folder;
    folder.openDatabase();
    TLangQuery q;
    q.AddField("A", "1", false);
    try {
        q.ExecInsert();
        QFAIL("no table");
    } catch (const ESQLError &e) {
        QCOMPARE(e.message(), QStringLiteral("Table name missing."));
    }
    QVERIFY(!QFile::exists(folder.file("Log/Query.log")));
    TLangQuery empty;
    empty.setTables("T");
    QVERIFY_THROWS_EXCEPTION(EListError, empty.ExecUpdate());
    QVERIFY(!QFile::exists(folder.file("Log/Modify.log")));
}

void TestLangQuery::runsAndLogs()
{
    TestProgramFolder folder;
    Database &db = folder.openDatabase();
    TLangQuery q;
    q.setTables("KATEGORIJE");
    q.AddField("ID_KATEGORIJA", "10000001", false);
    q.AddField("OPIS_KATEGORIJE", "Pogodbe", true);
    q.AddField("PROGRAM", "POROCILA", true);
    // The insert runs first. ClearFields then drops its three fields, so the update sets only the
    // description, and the condition limits it to the inserted row.
    OVO_TRY(q.ExecInsert());
    q.ClearFields();
    q.AddField("OPIS_KATEGORIJE", "Pogodbe in aneksi", true);
    q.AddCondition({}, "ID_KATEGORIJA", 'N', "10000001");
    OVO_TRY(q.ExecUpdate());
    QCOMPARE(q.rowsAffected(), 1);
    QSqlQuery check = db.execute("SELECT OPIS_KATEGORIJE FROM KATEGORIJE");
    QVERIFY(check.next());
    QCOMPARE(check.value(0).toString(), QStringLiteral("Pogodbe in aneksi"));

    // Query.log holds only the latest statement, with its lines joined by newlines, so the insert
    // is no longer in it.
    QCOMPARE(folder.readFile("Log/Query.log"),
             QStringLiteral("Update KATEGORIJE \nSet \n    OPIS_KATEGORIJE='Pogodbe in aneksi'\nWhere "
                            "\nID_KATEGORIJA=10000001\n"));
    // Modify.log keeps each changing statement followed by a Go line and a blank line. Here that
    // gives two entries, insert then update.
    const QString modify = folder.readFile("Log/Modify.log");
    QVERIFY(modify.startsWith("Insert into KATEGORIJE \n"));
    QVERIFY(modify.endsWith("ID_KATEGORIJA=10000001\nGo\n\n"));
    QCOMPARE(modify.count("\nGo\n\n"), 2);

    // A select replaces Query.log and leaves Modify.log alone.
    TLangQuery s;
    s.setColumns("*");
    s.setFromClause("KATEGORIJE");
    OVO_TRY(s.Select());
    QCOMPARE(folder.readFile("Log/Query.log"), QStringLiteral("Select *\nFrom KATEGORIJE\n"));
    QCOMPARE(folder.readFile("Log/Modify.log"), modify);
}

void TestLangQuery::noRows()
{
    TestProgramFolder folder;
    folder.openDatabase();
    TLangQuery q;
    // A query that never ran counts as having no rows.
    QVERIFY(q.NoRows());
    q.setColumns("*");
    q.setFromClause("KATEGORIJE");
    OVO_TRY(q.Select());
    // The table is still empty at this point.
    QVERIFY(q.NoRows());
    q.setTables("KATEGORIJE");
    q.AddField("ID_KATEGORIJA", "1", false);
    OVO_TRY(q.ExecInsert());
    // The same object reruns its select after its own insert and now finds the one row.
    OVO_TRY(q.Select());
    QVERIFY(!q.NoRows());
    // Clearing first leaves the delete with only the ID condition added next.
    q.ClearConditions();
    q.AddCondition({}, "ID_KATEGORIJA", 'N', "1");
    OVO_TRY(q.ExecDelete());
    // After the delete, NoRows reports no rows again.
    QVERIFY(q.NoRows());
}

QTEST_GUILESS_MAIN(TestLangQuery)
#include "tst_langquery.moc"
