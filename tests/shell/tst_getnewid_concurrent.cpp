/*
 * Checks that ids handed out for one name stay unique and leave no gaps when several processes
 * draw on the same counter at once. The test starts three worker programs on one demo program
 * folder and collects every id they print, one per line. It then reads the counter back from the
 * database. Each data row names one kind of counter and gives two queries, one for the embedded
 * database and one for the server, because the two keep sequences in different places.
 */
#include "tests/support/TestProgramFolder.h"

#include <QProcess>
#include <QSet>
#include <QSqlQuery>
#include <QTest>

// Three programs take ids for the same name from one database at the same time.
class TestGetNewIdConcurrent : public QObject
{
    Q_OBJECT
private slots:
    OVO_ON_BOTH_DATABASES
    void init() { OVO_SKIP_UNAVAILABLE_DATABASE(); }
    void noIdTwiceNoneLost_data();
    void noIdTwiceNoneLost();
};

void TestGetNewIdConcurrent::noIdTwiceNoneLost_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("check");       // the counter after the run, on the embedded database
    QTest::addColumn<QString>("serverCheck"); // the same on the server
    QTest::newRow("counter in table ID") << "IdRptPog"
                                         << "SELECT IdRptPog - 14 FROM ID WHERE Id = 1"
                                         << "SELECT IdRptPog - 14 FROM ID WHERE Id = 1";
    QTest::newRow("sequence") << "IdAct"
                              << "SELECT VALUE FROM OVO_SEQUENCES WHERE NAME = 'ACT_IDACT_SEQ'"
                              << "SELECT last_value FROM ACT_IDACT_SEQ";
}

void TestGetNewIdConcurrent::noIdTwiceNoneLost()
{
    QFETCH(QString, name);
    QFETCH(QString, check);
    QFETCH(QString, serverCheck);
    TestProgramFolder folder(TestProgramFolder::Demo);
    constexpr int perWorker = 150;
    QProcess workers[3];
    // All three workers are started before any is waited on, so their requests overlap in the
    // database.
    for (QProcess &w : workers)
        w.start(QStringLiteral(OVO_WORKER), {folder.path(), name, QString::number(perWorker)});
    QSet<qint64> ids;
    for (QProcess &w : workers) {
        // Each worker gets up to two minutes, so a worker that hangs fails the test instead of
        // blocking it.
        QVERIFY(w.waitForFinished(120000));
        QVERIFY2(w.exitCode() == 0, w.readAllStandardError().constData());
        // Each id arrives as one decimal line. The final newline leaves an empty last piece, which
        // the loop skips.
        const QList<QByteArray> lines = w.readAllStandardOutput().split('\n');
        int taken = 0;
        for (const QByteArray &line : lines) {
            if (line.isEmpty())
                continue;
            ++taken;
            const qint64 id = line.toLongLong();
            QVERIFY2(!ids.contains(id), qPrintable(QStringLiteral("id %1 handed out twice").arg(id)));
            ids.insert(id);
        }
        QCOMPARE(taken, perWorker);
    }
    // Both queries yield the number of ids taken. With 150 per worker the counter must read 3 ×
    // 150 = 450.
    QSqlQuery q = folder.openDatabase().execute(folder.serverDatabase().isEmpty() ? check : serverCheck);
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 3 * perWorker); // no id was lost either
}

QTEST_GUILESS_MAIN(TestGetNewIdConcurrent)
#include "tst_getnewid_concurrent.moc"
