/*
 * Checks that each report kind stored in the demo database has a contract query that, once filled,
 * runs on the demo tables and lists the demo run's contract. The data function reads every kind
 * from a demo folder of its own, giving each row the kind's number, its VRSTA and its query. init
 * builds the fixture's demo folder only when the database row changes, so all kinds on one
 * database share it. The test function checks the three placeholders and fills them from
 * DemoRunValues and a fixed code list. It then runs the query and checks the columns, a non-null
 * DAN and the listed contract.
 */
#include "base/SqlLiterals.h"
#include "tests/support/DemoRunValues.h"
#include "tests/support/TestProgramFolder.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

#include <memory>

// The contract queries of the demo's report kinds, filled as the automatic
// preparation fills them and run on the demo tables.
class TestReportKinds : public QObject
{
    Q_OBJECT

private slots:
    OVO_ON_BOTH_DATABASES
    void initTestCase();
    void init();
    void contractQueryRuns_data();
    void contractQueryRuns();

private:
    // The database of the fixture: made again when the row changes.
    void setUpDatabase();
    QString m_driver;
    std::unique_ptr<TestProgramFolder> m_folder;
};

void TestReportKinds::initTestCase() {}

void TestReportKinds::init()
{
    OVO_SKIP_UNAVAILABLE_DATABASE();
    // The folder is rebuilt only when TestDatabases::rowChanged reports a change against m_driver;
    // resetting first releases the old folder before the new one is made.
    if (TestDatabases::rowChanged(m_driver)) {
        m_folder.reset();
        setUpDatabase();
    }
}

void TestReportKinds::setUpDatabase()
{
    m_folder = std::make_unique<TestProgramFolder>(TestProgramFolder::Demo);
}

void TestReportKinds::contractQueryRuns_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("vrsta");
    QTest::addColumn<QString>("query");

    // The kinds as the demo holds them, from a demo folder of the data's own.
    m_folder.reset();
    // Both are cleared so that the next init compares against an empty driver and no folder from
    // an earlier row is left open while the data's own folder is read.
    m_driver.clear();
    TestProgramFolder demo(TestProgramFolder::Demo);
    QSqlQuery q = demo.openDatabase().execute(
        QStringLiteral("SELECT K.IDREPORT, K.VRSTA, S.SQL_QUERY FROM RPT_OBDELAVE K "
                       "LEFT JOIN RPT_SQL S ON S.IDREPORT = K.IDREPORT ORDER BY K.IDREPORT"));
    int kinds = 0;
    while (q.next()) {
        ++kinds;
        QTest::addRow("kind %d %s", q.value(0).toInt(), qPrintable(q.value(1).toString()))
            << q.value(0).toInt() << q.value(1).toString() << q.value(2).toString();
    }
    // Fewer than two kinds fails the data function, so an empty kind table cannot pass as a test
    // with no rows.
    QVERIFY(kinds >= 2);
}

void TestReportKinds::contractQueryRuns()
{
    QFETCH(int, kind);
    QFETCH(QString, vrsta);
    QFETCH(QString, query);

    QVERIFY2(!query.isEmpty(), "the kind has no contract query");
    // All three placeholders must appear, compared without case; a failing check names the missing
    // one.
    for (const char *placeholder : {"%DANOD%", "%DANDO%", "%SFDJV%"})
        QVERIFY2(query.contains(QLatin1String(placeholder), Qt::CaseInsensitive), placeholder);

    // The contract, first and last day of the demo's unattended run of the kind.
    const QStringList values = DemoRunValues::batchValues().value(kind);
    // The indices below rely on this order: 0 is the contract key, 1 and 2 are the first and last
    // day as dd.MM.yyyy text.
    QCOMPARE(values.size(), 3);
    const auto date = [](const QString &text) {
        return QDate::fromString(text, QStringLiteral("dd.MM.yyyy"));
    };
    // The case-insensitive expression also fills lower-case placeholders; the dates are written as
    // ORACLE-form SQL dates whatever the test's driver is.
    query.replace(QRegularExpression(QStringLiteral("%DANOD%"), QRegularExpression::CaseInsensitiveOption),
                  SqlDate(date(values.at(1)), QStringLiteral("ORACLE")));
    query.replace(QRegularExpression(QStringLiteral("%DANDO%"), QRegularExpression::CaseInsensitiveOption),
                  SqlDate(date(values.at(2)), QStringLiteral("ORACLE")));
    query.replace(QRegularExpression(QStringLiteral("%SFDJV%"), QRegularExpression::CaseInsensitiveOption),
                  QStringLiteral("'U', 'L', 'N', 'X', 'C'"));

    QSqlQuery contracts;
    OVO_TRY(contracts = m_folder->openDatabase().execute(query));
    QStringList columns;
    for (int i = 0; i < contracts.record().count(); ++i)
        columns << contracts.record().fieldName(i).toUpper();
    QStringList wanted{"IDPOG", "DAN", "NZV", "SFOSB"};
    // Confirmations go to the print house, whose file reads these of every contract row.
    if (vrsta == QLatin1String("POTRDILO"))
        wanted << QStringList{"TXTNSL",   "KRTKDD",   "STNRC",    "DOGNRC", "SPR",      "STN",      "SFTRG",
                              "SFSNR",    "SFNRC",    "LOT",      "SFVP",   "SFNRCTCJ", "SFGLVENT", "GLVTCJ",
                              "SFNRCPGJ", "LOTMIN",   "SFNRCTRM", "ROK",    "SFDJV",    "SFBRK",    "SFPRO",
                              "SFPRI",    "BESTEXEC", "LOTZPR",   "NVD"};
    // Columns were upper-cased above, so a query returning idpog still matches IDPOG.
    for (const QString &column : std::as_const(wanted))
        QVERIFY2(columns.contains(column), qPrintable(column + QStringLiteral(" is missing")));

    QList<qint64> listed;
    // Every row must have a DAN; the keys are gathered so the run's contract can be found among
    // them in any order.
    while (contracts.next()) {
        QVERIFY(!contracts.value(QStringLiteral("DAN")).isNull());
        listed << contracts.value(QStringLiteral("IDPOG")).toLongLong();
    }
    QVERIFY2(listed.contains(values.at(0).toLongLong()),
             qPrintable(QStringLiteral("contract %1 is not listed").arg(values.at(0))));
}

QTEST_MAIN(TestReportKinds)
#include "tst_reportkinds.moc"
