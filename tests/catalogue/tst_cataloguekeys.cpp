#include "tests/support/TestProgramFolder.h"

#include <QProcess>
#include <QSet>
#include <QSqlQuery>
#include <QTest>

// Two users add to the catalogue at the same moment: both find the same
// highest key, and the one whose insert fails takes the next key instead of
// showing the clash.
class TestCatalogueKeys : public QObject
{
    Q_OBJECT
private slots:
    OVO_ON_BOTH_DATABASES
    void init() { OVO_SKIP_UNAVAILABLE_DATABASE(); }
    void twoUsersAddCategories();
};

void TestCatalogueKeys::twoUsersAddCategories()
{
    TestProgramFolder folder(TestProgramFolder::Demo);
    constexpr int perUser = 60;
    QProcess users[2];
    for (int i = 0; i < 2; ++i)
        users[i].start(QStringLiteral(OVO_CATALOGUE_WORKER),
                       {folder.path(), QString::number(perUser), QStringLiteral("Uporabnik %1").arg(i)});
    QSet<qint64> keys;
    for (QProcess &user : users) {
        QVERIFY(user.waitForFinished(120000));
        QVERIFY2(user.exitCode() == 0, user.readAllStandardError().constData());
        for (const QByteArray &line : user.readAllStandardOutput().split('\n'))
            if (!line.isEmpty()) {
                QVERIFY2(!keys.contains(line.toLongLong()), line.constData());
                keys.insert(line.toLongLong());
            }
    }
    QCOMPARE(keys.size(), 2 * perUser);
    QSqlQuery q = folder.openDatabase().execute(QStringLiteral(
        "SELECT COUNT(*), COUNT(DISTINCT ID_KATEGORIJA) FROM KATEGORIJE WHERE OPIS_KATEGORIJE LIKE "
        "'Uporabnik %'"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 2 * perUser);
    QCOMPARE(q.value(1).toInt(), 2 * perUser);
}

QTEST_GUILESS_MAIN(TestCatalogueKeys)
#include "tst_cataloguekeys.moc"
