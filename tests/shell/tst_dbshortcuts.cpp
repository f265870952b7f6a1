/*
 * Checks the database shortcut helpers against a fresh program folder whose database `init` builds
 * before each test. `init` clears the recorded dialogs, creates table T with two rows and an empty
 * s_kljuci key table; `cleanup` drops the folder so no test sees another's data. The tests check
 * lookups and their empty-result values, failing statements that return false while showing one
 * dialog and writing the error log, the owner-only permissions of the statement logs, filling a
 * combo box, turning a query into text lines, and key counters with prefix and suffix.
 */
#include "base/Errors.h"
#include "dialogs/DialogHook.h"
#include "shell/DbShortcuts.h"
#include "tests/support/TestProgramFolder.h"

#include <QComboBox>
#include <QFile>
#include <QSqlQuery>
#include <QTest>

class TestDbShortcuts : public QObject
{
    Q_OBJECT
private slots:
    OVO_ON_BOTH_DATABASES
    void init();
    void cleanup();
    void lookups();
    void openSelectLogsItsError();
    void updateColumn();
    void fillCombo();
    void queryToLines();
    void nextKey();

private:
    // Made anew in `init` and reset in `cleanup`, so each test gets its own empty folder and
    // database.
    std::unique_ptr<TestProgramFolder> m_folder;
};

void TestDbShortcuts::init()
{
    OVO_SKIP_UNAVAILABLE_DATABASE();
    // Cleared here so that the dialog counts checked in a test hold only that test's dialogs.
    DialogHook::clearShown();
    m_folder = std::make_unique<TestProgramFolder>(TestProgramFolder::Empty);
    Database &db = m_folder->openDatabase();
    db.execute("CREATE TABLE T (ID INTEGER, NAME VARCHAR(20), DAN DATE, OPIS VARCHAR(40))");
    // Row 1's OPIS holds a CR LF pair, which `queryToLines` expects flattened to one space; row
    // 2's NULL OPIS is the value `updateColumn` overwrites.
    db.execute("INSERT INTO T VALUES (1, 'Novak', '2004-05-07', 'a\r\nb'), (2, 'Kos', '2006-01-31', NULL)");
    // Left empty: `nextKey` relies on NextKey adding a row for a name it has not seen.
    db.execute("CREATE TABLE s_kljuci (idkljuc VARCHAR(30), stevec INTEGER, Tip VARCHAR(1), Viden INTEGER, "
               "Predpona VARCHAR(10), Pripona VARCHAR(10))");
}

void TestDbShortcuts::cleanup()
{
    m_folder.reset();
}

void TestDbShortcuts::lookups()
{
    QCOMPARE(LookupString("LB", "T", "NAME", "ID=2"), QStringLiteral("Kos"));
    // A condition that matches no row yields an empty string, not an exception.
    QCOMPARE(LookupString("LB", "T", "NAME", "ID=9"), QString());
    QCOMPARE(LookupString("LB", "T", "NAME", ""), QStringLiteral("Novak")); // first row
    QCOMPARE(LookupInteger("LB", "T", "ID", "NAME='Kos'"), 2);
    // No matching row yields 0.
    QCOMPARE(LookupInteger("LB", "T", "ID", "NAME='nobody'"), 0);
    // The fourth argument is a select expression whose alias is read back as the field: MAX(ID)
    // over IDs 1 and 2 gives 2.
    QCOMPARE(LookupIntegerOf("LB", "T", "MAXID", "MAX(ID) AS MAXID", ""), 2);
    QCOMPARE(LookupDateTime("LB", "T", "DAN", "ID=1").date(), QDate(2004, 5, 7));
    QCOMPARE(MaxDate("LB", "T", "DAN", "").date(), QDate(2006, 1, 31));
    QCOMPARE(MinDate("LB", "T", "DAN", "").date(), QDate(2004, 5, 7));
    // No matching row gives an invalid date-time rather than a throw.
    QVERIFY(!MaxDate("LB", "T", "DAN", "ID=9").isValid());
    // A missing table, unlike a missing row, throws EDatabaseError.
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, LookupString("LB", "NO_TABLE", "X", ""));
}

void TestDbShortcuts::openSelectLogsItsError()
{
    // OpenSelect reports failure by returning false, as the next line shows, not by throwing.
    QVERIFY(OpenSelect("ID", "T", "ID=1"));
    QVERIFY(!OpenSelect("ID", "NO_TABLE", "ID > 0"));
    // The box names the statement by its first line, the log keeps all of it.
    const QString server = TestDatabases::currentDriver() == "QPSQL" ? "relation \"no_table\" does not exist"
                                                                     : "no such table: NO_TABLE";
    QCOMPARE(DialogHook::shown().size(), 1);
    // The logged statement shows the condition wrapped in parentheses and each clause on its own
    // line; the box joins the server text and the statement with a carriage return.
    QCOMPARE(DialogHook::shown().at(0).text, server + "\rStavek: Select ID …");
    QVERIFY2(m_folder->readFile("Crerror.log")
                 .endsWith(" : " + server + "\nStavek: Select ID\nFrom NO_TABLE\nWhere (ID > 0)\n"),
             qPrintable(m_folder->readFile("Crerror.log")));
}

void TestDbShortcuts::updateColumn()
{
    QVERIFY(UpdateColumn("T", "OPIS", "x", "ID=2", true));
    QCOMPARE(LookupString("LB", "T", "OPIS", "ID=2"), QStringLiteral("x"));
    // A bad column makes UpdateColumn return false and show exactly one dialog.
    QVERIFY(!UpdateColumn("T", "NO_COLUMN", "1", "ID=2", false));
    QCOMPARE(DialogHook::shown().size(), 1);
    // Its result is not checked; the loop below only needs both logs to exist by now.
    UpdateColumn("T", "OPIS", "", "ID=2", true);
    // The statement logs hold the users' data: only their owner reads them.
    const QFile::Permissions others =
        QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
    for (const char *log : {"Log/Query.log", "Log/Modify.log"}) {
        QVERIFY2(QFile::exists(m_folder->file(log)), log);
        // Only the group and other bits are masked, so any read or write right beyond the owner's
        // fails the test.
        QCOMPARE(QFile::permissions(m_folder->file(log)) & others, QFile::Permissions());
    }
}

void TestDbShortcuts::fillCombo()
{
    QComboBox combo;
    // Ordering by NAME puts Kos before Novak; item text comes from NAME and item data from ID,
    // read back as the string "2".
    FillComboFromTable(&combo, "T", "ID", "NAME", "NAME", "");
    QCOMPARE(combo.count(), 2);
    QCOMPARE(combo.itemText(0), QStringLiteral("Kos"));
    QCOMPARE(combo.itemData(0).toString(), QStringLiteral("2"));
}

void TestDbShortcuts::queryToLines()
{
    auto q = OpenQueryOrdered("LB", "T", "ID, OPIS", "ID=1", "ID");
    // With the header flag set, the first line holds the field names joined by the separator, and
    // OPIS's CR LF comes out as "a b".
    const auto lines = QueryToLines(*q, ";", true);
    QVERIFY(lines);
    QCOMPARE(*lines, (QStringList{"ID;OPIS", "1;a b"}));
    auto empty = OpenQuery("LB", "T", "ID", "ID=9");
    // A query with no rows gives a result that tests false, not an empty list.
    QVERIFY(!QueryToLines(*empty, ";", false));
}

void TestDbShortcuts::nextKey()
{
    // The stored counter holds the next number: the first call hands out 1 and leaves 2.
    QCOMPARE(NextKey("racun", true), QStringLiteral("1"));
    QCOMPARE(LookupInteger("LB", "s_kljuci", "stevec", "idkljuc='racun'"), 2);
    QCOMPARE(NextKey("racun", true), QStringLiteral("2"));
    // With false the number is read but the counter stays, so two calls both give 3.
    QCOMPARE(NextKey("racun", false), QStringLiteral("3"));
    QCOMPARE(NextKey("racun", false), QStringLiteral("3"));
    // For an unseen name, false still adds the row with counter 1, as the next lookup shows.
    QCOMPARE(NextKey("dobropis", false), QStringLiteral("1"));
    QCOMPARE(LookupInteger("LB", "s_kljuci", "stevec", "idkljuc='dobropis'"), 1);
    UpdateColumn("s_kljuci", "Predpona", "R-", "idkljuc='racun'", true);
    UpdateColumn("s_kljuci", "Pripona", "/26", "idkljuc='racun'", true);
    // Prefix and suffix wrap the number, and 3 is still next because the false calls did not
    // advance it.
    QCOMPARE(NextKey("racun", true), QStringLiteral("R-3/26"));
    // A name with an apostrophe stays a value.
    QCOMPARE(NextKey("o'hara", true), QStringLiteral("1"));
    // The second call finds the row the first one made, so the apostrophe is matched as well as
    // stored.
    QCOMPARE(NextKey("o'hara", true), QStringLiteral("2"));
}

QTEST_MAIN(TestDbShortcuts)
#include "tst_dbshortcuts.moc"
