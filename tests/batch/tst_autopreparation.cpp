// The rules of the automatic preparation without its window: the contract
// query, the activities of an unattended run, confirmations of several rows,
// archive and mail by the kind's flags and the contracts' instructions.

#include "base/Errors.h"
#include "base/SqlLiterals.h"
#include "batch/AutoPreparation.h"
#include "dialogs/DialogHook.h"
#include "run/RunProgress.h"
#include "shell/Data.h"
#include "tests/support/SmtpTestServer.h"
#include "tests/support/TestProgramFolder.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSqlQuery>
#include <QTest>

namespace {

// Remembers only the last maximum and position it was given, so a test can check after a run that
// the count reached its end.
class Positions : public RunProgress
{
public:
    int maximum = 0;
    int position = 0;
    void setStep(const QString &) override {}
    void setMaximum(int value) override { maximum = value; }
    void setPosition(int value) override { position = value; }
};

} // namespace

class TestAutoPreparation : public QObject
{
    Q_OBJECT

private slots:
    OVO_ON_BOTH_DATABASES
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void contractQuery_data();
    void contractQuery();
    void activitiesOfAnUnattendedRun_data();
    void activitiesOfAnUnattendedRun();
    void confirmationOfSeveralRows();
    void kindFlagsAndInstructions_data();
    void kindFlagsAndInstructions();
    void recipients();

private:
    // Returns the first column of every row of sql as text, in the order the database returns
    // them; an empty result gives an empty list.
    QStringList values(const QString &sql);
    void selectKind(AutoPreparation &p, const QString &kind, const QDate &dan, const QStringList &codes);

    // The database of the fixture: made again when the row changes.
    void setUpDatabase();
    // The database row last built for; TestDatabases::rowChanged decides from it whether init must
    // rebuild the fixture.
    QString m_driver;
    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<TD> m_data;
    // One server for the whole test case: started only while its port is 0, and its received
    // messages are cleared before each test.
    SmtpTestServer m_smtp;
};

QStringList TestAutoPreparation::values(const QString &sql)
{
    QStringList out;
    for (QSqlQuery q = m_data->DB.execute(sql); q.next();)
        out << q.value(0).toString();
    return out;
}

void TestAutoPreparation::initTestCase() {}

// Builds a demo folder with the report runs staged, opens its data and writes this computer's
// settings: a PDF path inside the folder, direct export "D", the test server as mail host and a
// return address. The computer's old rows are deleted first, so the inserts never add a second row
// of one name.
void TestAutoPreparation::setUpDatabase()
{
    m_folder = std::make_unique<TestProgramFolder>(TestProgramFolder::Demo);
    QVERIFY(m_folder->stageReportRuns(QStringLiteral(RPE_LIBRARY_DIR)));
    m_data = std::make_unique<TD>(TestProgramFolder::demoCommandLine(), true);
    if (m_smtp.port() == 0)
        QVERIFY2(m_smtp.start().isEmpty(), "SMTP server");
    const QString computer = m_data->ComputerName;
    m_data->DB.execute(QStringLiteral("DELETE FROM RPT_SETTINGS WHERE COMPUTER = '%1'").arg(computer));
    const QList<std::pair<QString, QString>> settings{
        {"PDFFile", m_folder->file(QStringLiteral("Porocilo.pdf"))},
        {"directexport", "D"},
        {"smtp", m_smtp.host()},
        {"email", "porocila@ovo-finance.example"}};
    for (const auto &[name, value] : settings)
        m_data->DB.execute(
            QStringLiteral("INSERT INTO RPT_SETTINGS (COMPUTER, NAME, VALUE) VALUES ('%1', '%2', '%3')")
                .arg(computer, name, value));
}

void TestAutoPreparation::cleanupTestCase()
{
    // The data opened over the folder is released before the folder itself.
    m_data.reset();
    m_folder.reset();
}

void TestAutoPreparation::init()
{
    OVO_SKIP_UNAVAILABLE_DATABASE();
    // The fixture is rebuilt only when the database row changes, so every test of one row shares
    // one database; the data is dropped before the folder it was opened over.
    if (TestDatabases::rowChanged(m_driver)) {
        m_data.reset();
        m_folder.reset();
        setUpDatabase();
    }
    // Each test starts with no recorded dialogs, no received mail and an empty history table, so
    // counts of RPTHST rows and messages belong to that test alone.
    DialogHook::clearShown();
    m_smtp.clear();
    m_data->DB.execute(QStringLiteral("DELETE FROM RPTHST"));
}

void TestAutoPreparation::cleanup()
{
    // kindFlagsAndInstructions may turn SAVEPDF off for kind 2; restoring "Y" after every test
    // keeps later tests archiving.
    m_data->DB.execute(QStringLiteral("UPDATE RPT_OBDELAVE SET SAVEPDF = 'Y' WHERE IDREPORT = 2"));
}

// Ticks exactly the listed codes and unticks every other activity of the kind, so a code missing
// from codes is cleared even if the kind ticked it before.
void TestAutoPreparation::selectKind(AutoPreparation &p, const QString &kind, const QDate &dan,
                                     const QStringList &codes)
{
    p.setKindKey(kind);
    p.setDan(dan);
    for (const AutoPreparation::Activity &a : std::as_const(p.activities()))
        p.setTicked(a.code, codes.contains(a.code));
}

void TestAutoPreparation::contractQuery_data()
{
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<bool>("withDanDo");
    QTest::addColumn<QString>("fragment"); // of kind 2's query once filled

    // A single ticked "U" fills the activity list with 'U'; with nothing ticked the parentheses
    // stay empty.
    QTest::newRow("one activity") << QStringList{"U"} << true << "N.SFDJV IN ('U')";
    QTest::newRow("no activity ticked leaves the list empty") << QStringList{} << true << "N.SFDJV IN ()";
    // The query then cannot run: the database says so.
    QTest::newRow("a cleared 'to' day stays a placeholder")
        << QStringList{"N"} << false << "N.DAN <= %DANDO%";
}

void TestAutoPreparation::contractQuery()
{
    QFETCH(QStringList, codes);
    QFETCH(bool, withDanDo);
    QFETCH(QString, fragment);

    AutoPreparation p;
    selectKind(p, QStringLiteral("2"), QDate(2026, 11, 1), codes);
    p.setDanDo(withDanDo ? QDate(2026, 11, 30) : QDate());
    bool failed = false;
    try {
        p.Fetch();
    } catch (const EDatabaseError &) {
        failed = true;
    }
    // An empty list is SQL only to the embedded database; a server refuses it, as it refuses the placeholder.
    const bool server = TestDatabases::currentDriver() != QLatin1String("QSQLITE");
    // Fetch must fail when the "to" day is cleared, because the placeholder stays in the SQL, and
    // on a server when no activity is ticked. For example, "one activity" never fails and "no
    // activity ticked" fails everywhere except on QSQLITE.
    QCOMPARE(failed, !withDanDo || (server && codes.isEmpty()));
    // The text is checked even after a failed Fetch, so the filled query is kept whether the
    // database accepted it or not.
    const QString text = p.ContractQueryText();
    QVERIFY2(text.contains(fragment), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("N.DAN >= ") + SqlDate(QDate(2026, 11, 1))));
    // Without a "to" day the history date falls back to the "from" day.
    QCOMPARE(p.HistoryDate(), withDanDo ? QDate(2026, 11, 30) : QDate(2026, 11, 1));
}

void TestAutoPreparation::activitiesOfAnUnattendedRun_data()
{
    QTest::addColumn<QString>("codes");
    QTest::addColumn<QString>("ticked");

    QTest::newRow("U and L") << "UL"
                             << "LU";
    // Two blanks as codes tick all five activities; the comparison is made on sorted codes.
    QTest::newRow("blank ticks all five") << "  "
                                          << "CLNUX";
}

void TestAutoPreparation::activitiesOfAnUnattendedRun()
{
    QFETCH(QString, codes);
    QFETCH(QString, ticked);

    // Kind 4 prepares nothing (no PDFs): only the choice of activities counts here.
    AutoPreparation p;
    OVO_TRY(p.RunAutomaticPreparation(QStringLiteral("4"), codes, QDate(2026, 11, 1)));
    QString got;
    for (const AutoPreparation::Activity &a : std::as_const(p.activities()))
        if (a.ticked)
            got += a.code;
    // Sorting makes the order of activities() irrelevant: ticked "U" then "L" becomes "LU".
    std::sort(got.begin(), got.end());
    QCOMPARE(got, ticked);
    // After an unattended run returns, the object reports automatic mode off again.
    QVERIFY(!p.autoMode());
}

void TestAutoPreparation::confirmationOfSeveralRows()
{
    // Contract 1013 has four orders in November: one PDF, one archive row with
    // the first order's day as reference, one mail; the progress counts rows.
    AutoPreparation p;
    selectKind(p, QStringLiteral("2"), QDate(2026, 11, 1), {QStringLiteral("N")});
    p.setDanDo(QDate(2026, 12, 31));
    p.Fetch();
    Positions progress;
    QVERIFY(p.Run(&progress));
    // The maximum is the number of fetched contract rows, and a final position equal to it means
    // every row was counted.
    QCOMPARE(progress.maximum, p.contracts().recordCount());
    QCOMPARE(progress.position, progress.maximum);
    // The first order day of contract 1013 from the range start is read from NRC in ISO form. The
    // contract's one history row must carry it as dd.MM.yyyy.
    const QDate first = QDate::fromString(
        values(QStringLiteral("SELECT MIN(DAN) FROM NRC WHERE IDPOG = 1013 AND DAN >= '2026-11-01'"))
            .value(0),
        Qt::ISODate);
    QCOMPARE(values(QStringLiteral("SELECT REFSTR FROM RPTHST WHERE IDPOG = 1013")),
             QStringList{first.toString(QStringLiteral("dd.MM.yyyy"))});
    // Counts the messages whose rcptTos array holds the contract's address; with four orders the
    // contract still receives exactly one mail.
    int toVidmar = 0;
    for (const QJsonObject &m : m_smtp.messages())
        toVidmar += m.value(QLatin1String("rcptTos"))
                        .toArray()
                        .contains(QStringLiteral("andrej.vidmar@podjetje.example"));
    QCOMPARE(toVidmar, 1);
}

void TestAutoPreparation::kindFlagsAndInstructions_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("savePdf");
    QTest::addColumn<int>("archived");
    QTest::addColumn<int>("mails");

    // Over two months with SAVEPDF "Y", kind 2 archives 11 rows and sends 2 mails; with "N" it
    // does neither.
    QTest::newRow("archive and mail") << "2"
                                      << "Y" << 11 << 2;
    QTest::newRow("SAVEPDF off: neither archive nor mail") << "2"
                                                           << "N" << 0 << 0;
}

void TestAutoPreparation::kindFlagsAndInstructions()
{
    QFETCH(QString, kind);
    QFETCH(QString, savePdf);
    QFETCH(int, archived);
    QFETCH(int, mails);

    m_data->DB.execute(
        QStringLiteral("UPDATE RPT_OBDELAVE SET SAVEPDF = '%1' WHERE IDREPORT = %2").arg(savePdf, kind));
    AutoPreparation p;
    selectKind(p, kind, QDate(2026, 11, 1), {QStringLiteral("N")});
    p.setDanDo(QDate(2026, 12, 31));
    p.Fetch();
    QVERIFY(p.Run(nullptr));
    QCOMPARE(values(QStringLiteral("SELECT COUNT(*) FROM RPTHST")).value(0).toInt(), archived);
    QCOMPARE(m_smtp.messages().size(), mails);
}

void TestAutoPreparation::recipients()
{
    AutoPreparation p;
    selectKind(p, QStringLiteral("2"), QDate(2026, 11, 1), {QStringLiteral("N")});
    p.setDanDo(QDate(2026, 12, 31));
    p.Fetch();
    // Walks the fetched contracts from the first until CurrentContract matches, and returns a
    // marker text for a contract that is not listed, which then fails the comparison.
    auto recipientsOf = [&](qint64 contract) {
        Query &q = p.contracts();
        for (q.first(); !q.eof(); q.next())
            if (p.CurrentContract() == contract)
                return p.ContractRecipients();
        return QStringLiteral("<not listed>");
    };
    // The instruction's addresses, blanks left out; without one the person's address.
    QCOMPARE(recipientsOf(1011), QStringLiteral("janez.novak@posta.example;novak.janez@zasebno.example"));
    // Contract 1014 has no instruction, so its recipients are the address of the person joined
    // from POG to OSB.
    QCOMPARE(
        recipientsOf(1014),
        values(QStringLiteral("SELECT O.EML FROM POG P JOIN OSB O ON O.SFOSB = P.SFOSB WHERE P.IDPOG = 1014"))
            .value(0));
}

QTEST_MAIN(TestAutoPreparation)
#include "tst_autopreparation.moc"
