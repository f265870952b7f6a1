#include "tests/support/TestProgramFolder.h"

#include <QProcess>
#include <QSqlQuery>
#include <QTest>

// Two computers store archives under the same keys at the same moment: each
// key keeps one row, the last archive stored, and no store fails.
class TestHistoryConcurrent : public QObject
{
    Q_OBJECT
private slots:
    OVO_ON_BOTH_DATABASES
    void init() { OVO_SKIP_UNAVAILABLE_DATABASE(); }
    void twoComputersReplaceOneRowPerKey();
};

void TestHistoryConcurrent::twoComputersReplaceOneRowPerKey()
{
    TestProgramFolder folder(TestProgramFolder::Demo);
    folder.openDatabase().execute(QStringLiteral("DELETE FROM RPTHST"));
    constexpr int perComputer = 40;
    QProcess computers[2];
    for (int i = 0; i < 2; ++i)
        computers[i].start(QStringLiteral(OVO_HISTORY_WORKER), {folder.path(), QString::number(perComputer),
                                                                QStringLiteral("racunalnik%1-").arg(i)});
    for (QProcess &computer : computers) {
        QVERIFY(computer.waitForFinished(120000));
        QVERIFY2(computer.exitCode() == 0, computer.readAllStandardError().constData());
    }
    QSqlQuery rows = folder.openDatabase().execute(
        QStringLiteral("SELECT IDPOG, COUNT(*), MAX(DATATYPE) FROM RPTHST GROUP BY IDPOG ORDER BY IDPOG"));
    QList<qint64> contracts;
    while (rows.next()) {
        contracts << rows.value(0).toLongLong();
        QCOMPARE(rows.value(1).toInt(), 1);
    }
    QCOMPARE(contracts, (QList<qint64>{1001, 1002, 1003, 1004, 1005}));
    // What a row holds is one computer's last archive of that key.
    QSqlQuery data = folder.openDatabase().execute(QStringLiteral("SELECT IDPOG, FILEDATA FROM RPTHST"));
    while (data.next()) {
        const QByteArray bytes = data.value(1).toByteArray();
        const int last = perComputer - 5 + int(data.value(0).toLongLong() - 1001);
        QVERIFY2(bytes.endsWith(QByteArray::number(last)), bytes.constData());
    }
}

QTEST_GUILESS_MAIN(TestHistoryConcurrent)
#include "tst_historyconcurrent.moc"
