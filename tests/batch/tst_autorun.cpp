// The unattended automatic preparation as a scheduler starts it: the real
// program with /AUTO against a temporary demo database and an SMTP server of
// the test's own, then /RPTHST for one archived report.

#include "PrintHouseFixture.h"
#include "shell/Utils.h"
#include "tests/support/SmtpTestServer.h"
#include "tests/support/TestProgramFolder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

namespace {

// What one run of the program leaves behind for the checks: the exit code, the standard error text
// and the text of the log file the run created.
struct Result
{
    // Stays -1 when run gives up waiting, so a hung program fails every exit-code check instead of
    // passing as 0.
    int exitCode = -1;
    QString err;
    // Empty when no new Auto_ or Resend_ log appeared; if several new ones appear, run keeps the
    // last in listing order.
    QString log;
};

// Pipes the PDF bytes into pdftotext on standard input ("-" for both input and output, with
// -layout) and returns its output as UTF-8. If the tool is absent or exceeds the 30-second wait,
// the text may come back empty, so a contains check fails rather than the test crashing.
QString pdfText(const QByteArray &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"),
            {QStringLiteral("-layout"), QStringLiteral("-"), QStringLiteral("-")});
    p.write(pdf);
    p.closeWriteChannel();
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The entries of a zip archive and the bytes of its only entry, by unzip.
bool unzip(const QByteArray &zip, const QString &folder, QStringList &entries, QByteArray &content)
{
    // The archive is written under a fixed name in the given folder; a failed open or a short
    // write returns false before unzip is run.
    const QString file = folder + QStringLiteral("/check.zip");
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly) || f.write(zip) != zip.size())
        return false;
    f.close();
    QProcess test;
    // unzip -t tests the archive first; a nonzero exit returns false, so a damaged archive never
    // reaches the listing.
    test.start(QStringLiteral("unzip"), {QStringLiteral("-t"), file});
    test.waitForFinished(30000);
    if (test.exitCode() != 0)
        return false;
    QProcess list;
    // -Z1 prints one entry name per line; SkipEmptyParts drops the empty piece after the final
    // newline, so one entry gives a one-element list.
    list.start(QStringLiteral("unzip"), {QStringLiteral("-Z1"), file});
    list.waitForFinished(30000);
    entries = QString::fromUtf8(list.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QProcess read;
    // -p writes the bytes of all entries to standard output back to back; callers compare entries
    // with a one-name list, so content is then that entry's bytes.
    read.start(QStringLiteral("unzip"), {QStringLiteral("-p"), file});
    read.waitForFinished(30000);
    content = read.readAllStandardOutput();
    // Removed after reading, so the next call can write the same file name again.
    QFile::remove(file);
    return true;
}

// How many of the server's messages each recipient got.
QMap<QString, int> messagesPerRecipient(const SmtpTestServer &server)
{
    // Counts once per address in each message's rcptTos list. For example, one message to a and b
    // plus one to a gives a=2, b=1, so a resent or duplicated mail shows up as a count above 1.
    QMap<QString, int> received;
    for (const QJsonObject &m : server.messages())
        for (const QJsonValue &to : m.value(QLatin1String("rcptTos")).toArray())
            ++received[to.toString()];
    return received;
}

} // namespace

// Each slot runs the real program as a child process against a freshly staged folder and database,
// then checks the database tables, the files and logs in the folder, and the messages the test's
// SMTP server captured.
class TestAutoRun : public QObject
{
    Q_OBJECT

private slots:
    OVO_ON_BOTH_DATABASES
    void init();
    void cleanup();
    void nightlyRun();
    void printHouseFileOfTheRun();
    void oneBadContractDoesNotStopTheRun();
    void unreachableMailServerStopsTheRun();
    void killedRunContinuesWithoutSendingTwice();
    void refusedMailIsResentWithTheArchivedBytes();
    void dispatchPreviewListsWhatTheRunDoes();
    void storedReportIsCheckedAgainstTheLedger();
    void threeWorkersShareOneRun();

private:
    Result run(const QStringList &switches);
    QSqlQuery query(const QString &sql);
    // The first row of a query, read and let go: an open reader would keep
    // this connection on an old snapshot of the database.
    QVariantList firstRow(const QString &sql);
    void settings(const QString &smtpHost);
    void startProgram(QProcess &p, const QStringList &switches);
    QStringList kindContracts();
    void mailEveryContract();

    // Created anew in init and dropped in cleanup, so every slot starts from an untouched demo
    // folder and database.
    std::unique_ptr<TestProgramFolder> m_folder;
    // Only constructed in init; each slot calls start with its own options (refusals, delays), and
    // an empty string from start means the server came up.
    std::unique_ptr<SmtpTestServer> m_smtp;
    // The COMPUTER key under which settings deletes and inserts RPT_SETTINGS rows.
    QString m_computer;
};

void TestAutoRun::init()
{
    OVO_SKIP_UNAVAILABLE_DATABASE();
    m_folder = std::make_unique<TestProgramFolder>(TestProgramFolder::Demo);
    // stageReportRuns must return true, otherwise init fails before anything is copied.
    QVERIFY(m_folder->stageReportRuns(QStringLiteral(RPE_LIBRARY_DIR)));
    // The built program is copied into the folder under the name startProgram launches.
    QVERIFY(QFile::copy(QStringLiteral(OVO_PROGRAM), m_folder->file(QStringLiteral("porocila"))));
    // The mail template is copied next to the program before any run.
    QVERIFY(QFile::copy(TestProgramFolder::sourceFile(QStringLiteral("db/program/Email.html")),
                        m_folder->file(QStringLiteral("Email.html"))));
    m_computer = ComputerName();
    // Not started here, because the options differ per slot.
    m_smtp = std::make_unique<SmtpTestServer>();
}

void TestAutoRun::cleanup()
{
    // Both owned objects are destroyed, so nothing from one slot's server or folder carries over
    // into the next init.
    m_smtp.reset();
    m_folder.reset();
}

QSqlQuery TestAutoRun::query(const QString &sql)
{
    // Every call goes through openDatabase and returns the executed query; whether to read rows is
    // left to the caller.
    return m_folder->openDatabase().execute(sql);
}

QVariantList TestAutoRun::firstRow(const QString &sql)
{
    // Only the first row is read; every column is copied in order into the list.
    QSqlQuery q = query(sql);
    QVariantList row;
    if (q.next())
        for (int i = 0; i < q.record().count(); ++i)
            row << q.value(i);
    // Empty when the query returns no row, so callers' value(i) gives an invalid QVariant and
    // toInt yields 0; several checks compare a row's size first for that reason.
    return row;
}

// Replaces this computer's settings rows: deleting first means a second call, such as after a
// server restart, changes the SMTP host instead of adding a duplicate row. Values are spliced into
// the SQL text with arg, so none may contain a single quote.
void TestAutoRun::settings(const QString &smtpHost)
{
    // The PDF path and the print-house file name point inside the staged folder; the tests then
    // expect the file name with an eight-digit year, month and day in place of the placeholders.
    const QList<std::pair<QString, QString>> values{
        {"PDFFile", m_folder->file(QStringLiteral("pdf/Porocilo.pdf"))},
        {"directexport", "D"},
        {"smtp", smtpHost},
        {"title", "OVO finance d.d."},
        {"email", "porocila@ovo-finance.example"},
        {"avtorizacija", "N"},
        {"zunanjetiskanje", "D"},
        {"vrstatiskanja", "XEROX"},
        {"datotekatiskanja", m_folder->file(QStringLiteral("xerox_%YYYY%%MM%%DD%.txt"))},
    };
    query(QStringLiteral("DELETE FROM RPT_SETTINGS WHERE COMPUTER = '%1'").arg(m_computer));
    for (const auto &[name, value] : values)
        query(QStringLiteral("INSERT INTO RPT_SETTINGS (COMPUTER, NAME, VALUE) VALUES ('%1', '%2', '%3')")
                  .arg(m_computer, name, value));
    // The folder the PDFFile setting points into must exist before a run writes there.
    QDir().mkpath(m_folder->file(QStringLiteral("pdf")));
}

void TestAutoRun::startProgram(QProcess &p, const QStringList &switches)
{
    // The child starts from the test's own environment minus the three display variables, so it
    // has no display to reach, as when a scheduler starts it.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    p.setProcessEnvironment(env);
    // The first element of the demo command line is dropped and the slot's switches are appended
    // after the rest. The process is only started; callers wait or kill.
    p.start(m_folder->file(QStringLiteral("porocila")),
            TestProgramFolder::demoCommandLine().mid(1) + switches);
}

Result TestAutoRun::run(const QStringList &switches)
{
    // Log names present before the start are remembered so the run's own log can be told apart
    // afterwards.
    const QStringList logs{"Auto_*.log", "Resend_*.log"};
    const QStringList before = QDir(m_folder->file(QStringLiteral("Log"))).entryList(logs);
    QProcess p;
    startProgram(p, switches);
    Result r;
    // Waits up to three minutes; on timeout the Result keeps exitCode -1 and empty texts, and the
    // QProcess destructor kills the child.
    if (!p.waitForFinished(180000))
        return r;
    r.exitCode = p.exitCode();
    r.err = QString::fromUtf8(p.readAllStandardError());
    // Any matching name absent from before counts as this run's log.
    for (const QString &name : QDir(m_folder->file(QStringLiteral("Log"))).entryList(logs))
        if (!before.contains(name))
            r.log = m_folder->readFile(QStringLiteral("Log/") + name);
    return r;
}

// The contracts of kind 2 for November 2026 and activity N, in order.
QStringList TestAutoRun::kindContracts()
{
    // DISTINCT and ORDER BY IDPOG make the list sorted and free of duplicates, so it can be
    // compared directly with RPTHST read in IDPOG order.
    QStringList contracts;
    for (QSqlQuery q =
             query(QStringLiteral("SELECT DISTINCT IDPOG FROM NRC WHERE DAN >= '2026-11-01' AND SFDJV = "
                                  "'N' ORDER BY IDPOG"));
         q.next();)
        contracts << q.value(0).toString();
    return contracts;
}

// Every contract of kind 2 gets its mail, at an address of its own.
void TestAutoRun::mailEveryContract()
{
    // Every existing instruction of report 2 is removed first, so afterwards only the rows
    // inserted below apply.
    query(QStringLiteral("DELETE FROM RPT_POG WHERE IDREPORT = 2"));
    int id = 900000;
    for (const QString &contract : kindContracts())
        query(QStringLiteral("INSERT INTO RPT_POG (IDRPTPOG, IDREPORT, IDPOG, VRSTA, NAVODILO, EMAIL, AKT) "
                             "VALUES (%1, 2, %2, '', 'EMAIL_DA', 'k%2@stranke.example', 'D')")
                  .arg(++id)
                  .arg(contract));
}

void TestAutoRun::nightlyRun()
{
    // An empty string from start means the server is listening; otherwise the text fails the
    // check.
    QVERIFY2(m_smtp->start().isEmpty(), "SMTP server");
    settings(m_smtp->host());
    const QStringList switches{"/AUTO", "/IDREPORT", "2", "/DAN", "01.11.2026", "/DJV", "N"};
    const Result first = run(switches);
    QVERIFY2(first.exitCode == 0, qPrintable(first.err + first.log));
    // The log must show the run reached its end marker; the unreachable-server slot checks the
    // marker is absent.
    QVERIFY2(first.log.contains(QLatin1String("END GENRPT")), qPrintable(first.log));

    // One archive row per contract of the kind's query, each a zip of exactly its PDF.
    const QStringList contracts = kindContracts();
    QStringList archived;
    QMap<QString, QByteArray> archives;
    // Every archive row must belong to report 2 with data type PDF; the zip bytes are kept keyed
    // by IDRPTHST as a string.
    for (QSqlQuery q =
             query(QStringLiteral("SELECT IDPOG, IDREPORT, DATATYPE, FILEDATA, IDRPTHST FROM RPTHST "
                                  "ORDER BY IDPOG"));
         q.next();) {
        archived << q.value(0).toString();
        QCOMPARE(q.value(1).toInt(), 2);
        QCOMPARE(q.value(2).toString(), QStringLiteral("PDF"));
        archives.insert(q.value(4).toString(), q.value(3).toByteArray());
    }
    // Both lists are in IDPOG order, so equality means one row per contract, none missing and none
    // extra.
    QCOMPARE(archived, contracts);
    // QMap orders string keys lexically, so firstKey is the smallest id as text, for example "10"
    // before "9".
    const QString firstId = archives.firstKey();
    QStringList entries;
    QByteArray pdf;
    // The archive must unpack and contain exactly one entry named Porocilo.pdf.
    QVERIFY(unzip(archives.value(firstId), m_folder->path(), entries, pdf));
    QCOMPARE(entries, QStringList{QStringLiteral("Porocilo.pdf")});
    // The extracted PDF's text must contain the report's heading.
    QVERIFY(pdfText(pdf).contains(QStringLiteral("Potrdilo o izvršenih naročilih")));
    // The PDF and the working archive are gone.
    QVERIFY(!QFile::exists(m_folder->file(QStringLiteral("pdf/Porocilo.pdf"))));
    QVERIFY(!QFile::exists(m_folder->file(QStringLiteral("pdf/Ovo.zip"))));

    // Mail for the contracts with an active e-mail instruction of the kind, and no other.
    const QList<QJsonObject> mails = m_smtp->messages();
    // Two messages but three recipients below: one message goes to two addresses of the same
    // contract.
    QCOMPARE(mails.size(), 2);
    QStringList recipients;
    for (const QJsonObject &m : mails) {
        for (const QJsonValue &to : m.value(QLatin1String("rcptTos")).toArray())
            recipients << to.toString();
        QCOMPARE(
            m.value(QLatin1String("structure")).toString(),
            QStringLiteral("multipart/mixed[multipart/alternative[text/plain,text/html],application/pdf]"));
    }
    recipients.sort();
    QCOMPARE(recipients, (QStringList{"andrej.vidmar@podjetje.example", "janez.novak@posta.example",
                                      "novak.janez@zasebno.example"}));
    // The log must name contract 1011 among the e-mails sent.
    QVERIFY(first.log.contains(QLatin1String("Email: IdPog=1011")));

    // The print-house file leaves out the contracts that go without post.
    const QStringList printFiles = QDir(m_folder->path()).entryList({QStringLiteral("xerox_*.txt")});
    QCOMPARE(printFiles.size(), 1);
    const QByteArray printFile = [&] {
        QFile f(m_folder->file(printFiles.front()));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    // Records end in CRLF; split on '\n' leaves a '\r' at each record's end, which the "01;"
    // prefix test ignores.
    QVERIFY(printFile.endsWith("\r\n"));
    const QList<QByteArray> records = printFile.split('\n');
    int recipientsRecords = 0;
    // Each record starting with "01;" adds 1 through the bool-to-int conversion.
    for (const QByteArray &record : records)
        recipientsRecords += record.startsWith("01;");
    QCOMPARE(recipientsRecords, contracts.size() - 2); // 1012 and 1013 have "POSTA_NE"

    // A second identical run replaces the archive rows.
    m_smtp->clear();
    const Result second = run(switches);
    QCOMPARE(second.exitCode, 0);
    QSqlQuery count = query(QStringLiteral("SELECT COUNT(*) FROM RPTHST"));
    QVERIFY(count.next());
    // A count equal to the contracts, not twice it, shows the repeat replaced rows instead of
    // adding them.
    QCOMPARE(count.value(0).toInt(), contracts.size());

    // The stored report of one row comes back as the archived bytes and is opened.
    QFile::remove(m_folder->file(QStringLiteral("pdf/Porocilo.pdf")));
    // QVERIFY on next requires that the id from the first run still has a row after the repeat;
    // its zip is unpacked to get the expected bytes.
    QSqlQuery stored = query(QStringLiteral("SELECT FILEDATA FROM RPTHST WHERE IDRPTHST = %1").arg(firstId));
    QVERIFY(stored.next());
    QVERIFY(unzip(stored.value(0).toByteArray(), m_folder->path(), entries, pdf));
    // /RPTHST with the row id must write the PDF to the PDFFile path and name that path on
    // standard error.
    const Result open = run({"/RPTHST", firstId});
    QCOMPARE(open.exitCode, 0);
    QFile extracted(m_folder->file(QStringLiteral("pdf/Porocilo.pdf")));
    QVERIFY(extracted.open(QIODevice::ReadOnly));
    QCOMPARE(extracted.readAll(), pdf);
    QVERIFY2(open.err.contains(m_folder->file(QStringLiteral("pdf/Porocilo.pdf"))), qPrintable(open.err));
}

void TestAutoRun::printHouseFileOfTheRun()
{
    // The fixture's contracts of March 2030: a run's "to" day is today, so the
    // kind's query here has no upper bound.
    for (const char *statement : PrintHouseFixture::statements())
        query(QString::fromUtf8(statement));
    // REPLACE removes the bound only when the text matches exactly, trailing space included;
    // otherwise the query is left unchanged.
    query(QStringLiteral("UPDATE RPT_SQL SET SQL_QUERY = REPLACE(SQL_QUERY, 'AND N.DAN <= %DANDO% ', '') "
                         "WHERE IDREPORT = 2"));
    // Only contracts numbered 9000 and up are left for the run.
    query(QStringLiteral("DELETE FROM NRC WHERE IDPOG < 9000"));
    // The ini file is written into the program folder before the run starts.
    m_folder->writeFile(QStringLiteral("Mavlit.ini"),
                        QStringLiteral("[XEROX]\nPodpisnik1=Marko Zupančič\nNaziv1=Vodja zaledne pisarne\n"
                                       "Podpisnik2=Mojca Kralj\nNaziv2=Borzna posrednica\n"));
    QVERIFY2(m_smtp->start().isEmpty(), "SMTP server");
    settings(m_smtp->host());
    const Result r = run({"/AUTO", "/IDREPORT", "2", "/DAN", "01.03.2030", "/DJV", "N"});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err + r.log));
    // The expected name carries the run's day in eight digits; the file must match the fixture's
    // expected bytes exactly.
    QFile file(m_folder->file(QStringLiteral("xerox_20300301.txt")));
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(r.log));
    QCOMPARE(file.readAll(), PrintHouseFixture::expectedFile());
    // The log line must name the written file by its full path.
    QVERIFY(r.log.contains(QStringLiteral("Uspešno generirana datoteka: ") + file.fileName()));
}

void TestAutoRun::oneBadContractDoesNotStopTheRun()
{
    // Contract 1011's mail is refused by the server, 1014's archive row by the database.
    QVERIFY2(m_smtp
                 ->start({QStringLiteral("--refuse"), QStringLiteral("novak.janez@zasebno.example"),
                          QStringLiteral("--refuse"), QStringLiteral("janez.novak@posta.example")})
                 .isEmpty(),
             "SMTP server");
    settings(m_smtp->host());
    // refuseInsert returns statements that make the database reject RPTHST inserts for IDPOG 1014
    // with the given message, which the log must then contain.
    for (const QString &statement : TestDatabases::refuseInsert(
             QStringLiteral("NO_1014"), QStringLiteral("RPTHST"), QStringLiteral("NEW.IDPOG = 1014"),
             QStringLiteral("arhiv ne sprejme pogodbe 1014")))
        query(statement);
    const Result r = run({"/AUTO", "/IDREPORT", "2", "/DAN", "01.11.2026", "/DJV", "N"});
    // Exit code 2 here is a run that reached its end with failures; the unreachable-server slot
    // expects 1 for a stopped run, the others 0.
    QCOMPARE(r.exitCode, 2);
    QVERIFY2(r.log.contains(QLatin1String("IdPog=1011")), qPrintable(r.log));
    QVERIFY2(r.log.contains(QLatin1String("arhiv ne sprejme pogodbe 1014")), qPrintable(r.log));
    QVERIFY(r.log.contains(QLatin1String("END GENRPT")));
    // The contracts after them went through; the refused one left no row half written.
    const QVariantList rows = firstRow(QStringLiteral(
        "SELECT COUNT(*), SUM(CASE WHEN IDPOG = 1014 THEN 1 ELSE 0 END), MAX(IDPOG) FROM RPTHST"));
    QCOMPARE(rows.value(1).toInt(), 0);
    QCOMPARE(rows.value(2).toInt(), 1021);
    // Only one of the two mails got through.
    QCOMPARE(m_smtp->messages().size(), 1); // 1013's mail
}

void TestAutoRun::unreachableMailServerStopsTheRun()
{
    // A port nobody listens on: the server that was started and stopped.
    QVERIFY2(m_smtp->start().isEmpty(), "SMTP server");
    // The host is kept from a server that is then stopped, so the settings point at a closed port.
    const QString host = m_smtp->host();
    m_smtp->stop();
    settings(host);
    const Result r = run({"/AUTO", "/IDREPORT", "2", "/DAN", "01.11.2026", "/DJV", "N"});
    // Exit code 1 with the log's abort text and no end marker: the run stopped instead of
    // continuing.
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.log.contains(QLatin1String("Obdelava je prekinjena")), qPrintable(r.log));
    QVERIFY(!r.log.contains(QLatin1String("END GENRPT")));
}

void TestAutoRun::killedRunContinuesWithoutSendingTwice()
{
    // The server holds each message a second after it has it, so the kill
    // lands while the program waits for the server's word.
    QVERIFY2(m_smtp->start({QStringLiteral("--delay"), QStringLiteral("1")}).isEmpty(), "SMTP server");
    settings(m_smtp->host());
    mailEveryContract();
    const QStringList contracts = kindContracts();
    // At least six contracts, so the kill after the third message leaves contracts still to do.
    QVERIFY(contracts.size() >= 6);
    const QStringList switches{"/AUTO", "/IDREPORT", "2", "/DAN", "01.11.2026", "/DJV", "N"};
    {
        QProcess p;
        startProgram(p, switches);
        // Polls the server until it has at least three messages, for up to two minutes, then kills
        // at once.
        QTRY_VERIFY_WITH_TIMEOUT(m_smtp->messages().size() >= 3, 120000);
        // SIGKILL gives the program no chance to tidy up, which is why the run row must still read
        // "running" afterwards.
        p.kill(); // SIGKILL
        QVERIFY(p.waitForFinished(30000));
    }
    QCOMPARE(firstRow(QStringLiteral("SELECT STATE FROM RPT_RUN")).value(0).toString(),
             QStringLiteral("running"));

    // The same switches again must continue the interrupted run, as the log text checked next
    // confirms.
    const Result second = run(switches);
    QVERIFY2(second.exitCode == 0, qPrintable(second.err + second.log));
    QVERIFY2(second.log.contains(QLatin1String("Nadaljevanje prekinjene obdelave")), qPrintable(second.log));

    // The mail the server held at the kill is uncertain and was not sent again.
    QStringList uncertain;
    for (QSqlQuery q = query(QStringLiteral("SELECT IDPOG FROM RPT_DELIVERY WHERE STATE = 'uncertain'"));
         q.next();)
        uncertain << q.value(0).toString();
    // Only the third contract's mail, which the server held when the kill landed, is marked
    // uncertain.
    QCOMPARE(uncertain, QStringList{contracts.at(2)});
    QVERIFY2(second.log.contains(QStringLiteral("Negotovo: IdPog=") + uncertain.front()),
             qPrintable(second.log));

    // Every contract's address got exactly one message and no other address got any, so the
    // uncertain mail was not sent a second time.
    const QMap<QString, int> received = messagesPerRecipient(*m_smtp);
    for (const QString &contract : contracts)
        QVERIFY2(received.value(QStringLiteral("k%1@stranke.example").arg(contract)) == 1,
                 qPrintable(contract));
    QCOMPARE(received.size(), contracts.size());

    // As many archive rows as contracts, each contract once: the resumed run did not archive
    // twice.
    const QVariantList rows = firstRow(QStringLiteral("SELECT COUNT(*), COUNT(DISTINCT IDPOG) FROM RPTHST"));
    QCOMPARE(rows.value(0).toInt(), contracts.size());
    QCOMPARE(rows.value(1).toInt(), contracts.size());
    // A single run row, finished, with one uncertain and no failed delivery: the second start
    // reused the killed run instead of opening a new one.
    const QVariantList runs = firstRow(
        QStringLiteral("SELECT COUNT(*), MAX(STATE), MAX(UNCERTAIN_COUNT), MAX(FAILED_COUNT) FROM RPT_RUN"));
    QCOMPARE(runs.value(0).toInt(), 1);
    QCOMPARE(runs.value(1).toString(), QStringLiteral("finished"));
    QCOMPARE(runs.value(2).toInt(), 1);
    QCOMPARE(runs.value(3).toInt(), 0);
}

void TestAutoRun::refusedMailIsResentWithTheArchivedBytes()
{
    QVERIFY2(
        m_smtp->start({QStringLiteral("--refuse"), QStringLiteral("novak.janez@zasebno.example")}).isEmpty(),
        "SMTP server");
    settings(m_smtp->host());
    const Result r = run({"/AUTO", "/IDREPORT", "2", "/DAN", "01.11.2026", "/DJV", "N"});
    // The refusal makes the run end with exit code 2, leaving exactly one failed delivery row.
    QCOMPARE(r.exitCode, 2);
    QCOMPARE(
        firstRow(QStringLiteral("SELECT COUNT(*) FROM RPT_DELIVERY WHERE STATE = 'failed'")).value(0).toInt(),
        1);
    const QVariantList failed =
        firstRow(QStringLiteral("SELECT IDRUN, IDPOG, SMTP_REPLY, RECIPIENTS, PDF_SHA256 FROM "
                                "RPT_DELIVERY WHERE CHANNEL = 'email' AND STATE = 'failed'"));
    // Five values mean a failed e-mail row exists; firstRow would return an empty list otherwise.
    QCOMPARE(failed.size(), 5);
    const QString runId = failed.value(0).toString();
    const QString contract = failed.value(1).toString();
    QCOMPARE(contract, QStringLiteral("1011"));
    // The SMTP reply must be the server's 550 refusal.
    QVERIFY2(failed.value(2).toString().startsWith(QLatin1String("550")),
             qPrintable(failed.value(2).toString()));
    QVERIFY(failed.value(3).toString().contains(QLatin1String("novak.janez@zasebno.example")));
    const QString sha = failed.value(4).toString();
    // A SHA-256 hex digest is 64 characters.
    QCOMPARE(sha.size(), 64);
    QCOMPARE(m_smtp->messages().size(), 1); // the other contract's mail

    // The archived PDF is the one the ledger names.
    const QVariantList archived = firstRow(
        QStringLiteral("SELECT H.FILEDATA, D.PDF_SHA256 FROM RPTHST H JOIN RPT_DELIVERY D ON D.IDRPTHST = "
                       "H.IDRPTHST WHERE D.CHANNEL = 'archive' AND D.IDPOG = %1")
            .arg(contract));
    QCOMPARE(archived.size(), 2);
    QStringList entries;
    QByteArray pdf;
    QVERIFY(unzip(archived.value(0).toByteArray(), m_folder->path(), entries, pdf));
    // The unzipped PDF's SHA-256 must equal both the archive row's and the failed e-mail row's
    // hash, so the mail refused and the archive hold the same PDF.
    const QString archivedSha =
        QString::fromLatin1(QCryptographicHash::hash(pdf, QCryptographicHash::Sha256).toHex());
    QCOMPARE(archived.value(1).toString(), archivedSha);
    QCOMPARE(sha, archivedSha);

    // The server takes the address again: only that mail goes, with those bytes.
    m_smtp = std::make_unique<SmtpTestServer>();
    QVERIFY2(m_smtp->start().isEmpty(), "SMTP server");
    // Settings are rewritten with the new server's host.
    settings(m_smtp->host());
    const Result resend = run({"/AUTO", "/RESEND", runId});
    QVERIFY2(resend.exitCode == 0, qPrintable(resend.err + resend.log));
    const QList<QJsonObject> mails = m_smtp->messages();
    QCOMPARE(mails.size(), 1);
    QStringList to;
    for (const QJsonValue &address : mails.front().value(QLatin1String("rcptTos")).toArray())
        to << address.toString();
    QVERIFY(to.contains(QLatin1String("novak.janez@zasebno.example")));
    QByteArray attached;
    // Picks the application/pdf part and decodes its base64 payload; if several such parts
    // existed, the last would win.
    for (const QJsonValue &part : mails.front().value(QLatin1String("parts")).toArray())
        if (part.toObject().value(QLatin1String("type")).toString() == QLatin1String("application/pdf"))
            attached =
                QByteArray::fromBase64(part.toObject().value(QLatin1String("payload")).toString().toLatin1());
    // The resent attachment hashes to the ledger's value, so the resend used the archived bytes.
    QCOMPARE(QString::fromLatin1(QCryptographicHash::hash(attached, QCryptographicHash::Sha256).toHex()),
             sha);
    QCOMPARE(firstRow(QStringLiteral("SELECT STATE FROM RPT_DELIVERY WHERE CHANNEL = 'email' AND IDPOG = %1")
                          .arg(contract))
                 .value(0)
                 .toString(),
             QStringLiteral("done"));

    // Nothing is left to send a second time.
    m_smtp->clear();
    // A second resend of the same run exits 0 and sends nothing, since the failed delivery is now
    // done.
    QCOMPARE(run({"/AUTO", "/RESEND", runId}).exitCode, 0);
    QCOMPARE(m_smtp->messages().size(), 0);
}

void TestAutoRun::dispatchPreviewListsWhatTheRunDoes()
{
    QVERIFY2(m_smtp->start().isEmpty(), "SMTP server");
    settings(m_smtp->host());
    // Maps the preview's channel labels to the ledger's CHANNEL values; an unknown label maps to
    // an empty string.
    const QHash<QString, QString> channels{
        {QStringLiteral("arhiv"), QStringLiteral("archive")},
        {QStringLiteral("e-pošta"), QStringLiteral("email")},
        {QStringLiteral("papirni izvod"), QStringLiteral("paper")},
        {QStringLiteral("zunanje tiskanje"), QStringLiteral("printhouse")}};
    for (const char *kind : {"1", "2", "3", "4"}) {
        // No /DJV here, unlike the other slots.
        const QStringList switches{"/AUTO", "/IDREPORT", QString::fromLatin1(kind), "/DAN", "01.11.2026"};
        // The print-house file is the order confirmations' file: the other kinds' queries lack its columns.
        query(QStringLiteral(
                  "UPDATE RPT_SETTINGS SET VALUE = '%1' WHERE COMPUTER = '%2' AND NAME = 'zunanjetiskanje'")
                  .arg(qstrcmp(kind, "2") == 0 ? QStringLiteral("D") : QString(), m_computer));
        // Existing preview tables are remembered so the new one can be found afterwards.
        const QStringList before = QDir(m_folder->file(QStringLiteral("Log"))).entryList({"Dispatch_*.tsv"});
        m_smtp->clear();
        // The preview must exit 0 without sending mail or writing archive rows.
        const Result preview = run(switches + QStringList{"/PREVIEW"});
        QVERIFY2(preview.exitCode == 0, qPrintable(preview.err));
        QCOMPARE(m_smtp->messages().size(), 0);
        QCOMPARE(firstRow(QStringLiteral("SELECT COUNT(*) FROM RPTHST")).value(0).toInt(), 0);
        QStringList tables = QDir(m_folder->file(QStringLiteral("Log"))).entryList({"Dispatch_*.tsv"});
        for (const QString &old : before)
            tables.removeAll(old);
        // Exactly one new table per preview.
        QCOMPARE(tables.size(), 1);
        QStringList previewed;
        const QStringList lines =
            m_folder->readFile(QStringLiteral("Log/") + tables.front()).split(QLatin1Char('\n'));
        // The header has eight tab-separated columns.
        QCOMPARE(lines.front().split(QLatin1Char('\t')).size(), 8);
        for (const QString &line : lines.mid(1)) {
            const QStringList f = line.split(QLatin1Char('\t'));
            // Rows with eight fields and "da" in the fifth become "IDPOG/channel", the same form
            // as the ledger rows built below.
            if (f.size() == 8 && f.at(4) == QLatin1String("da"))
                previewed << f.at(0) + QLatin1Char('/') + channels.value(f.at(3));
        }

        const Result real = run(switches);
        QVERIFY2(real.exitCode == 0, qPrintable(QString::fromLatin1(kind) + real.err + real.log));
        QStringList used;
        // Deliveries of the newest run, skipped ones left out, are compared with what the preview
        // announced.
        for (QSqlQuery q =
                 query(QStringLiteral("SELECT D.IDPOG, D.CHANNEL FROM RPT_DELIVERY D WHERE D.STATE <> "
                                      "'skipped' AND D.IDRUN = (SELECT MAX(IDRUN) FROM RPT_RUN)"));
             q.next();)
            used << q.value(0).toString() + QLatin1Char('/') + q.value(1).toString();
        previewed.sort();
        used.sort();
        QCOMPARE(previewed, used);
        // No delivery of the newest run is left in any state other than done or skipped.
        QCOMPARE(firstRow(QStringLiteral(
                              "SELECT COUNT(*) FROM RPT_DELIVERY WHERE STATE NOT IN ('done', 'skipped') "
                              "AND IDRUN = (SELECT MAX(IDRUN) FROM RPT_RUN)"))
                     .value(0)
                     .toInt(),
                 0);
        // Archive rows are cleared so the next kind's preview check of zero rows holds.
        query(QStringLiteral("DELETE FROM RPTHST"));
    }
}

void TestAutoRun::storedReportIsCheckedAgainstTheLedger()
{
    QVERIFY2(m_smtp->start().isEmpty(), "SMTP server");
    settings(m_smtp->host());
    QCOMPARE(run({"/AUTO", "/IDREPORT", "2", "/DAN", "01.11.2026", "/DJV", "N"}).exitCode, 0);
    // The lowest and highest archive ids must differ, so two different contracts' rows exist.
    const QVariantList rows = firstRow(QStringLiteral("SELECT MIN(IDRPTHST), MAX(IDRPTHST) FROM RPTHST"));
    const QString first = rows.value(0).toString();
    const QString second = rows.value(1).toString();
    QVERIFY(first != second);
    const Result same = run({"/RPTHST", first});
    QCOMPARE(same.exitCode, 0);
    // Unchanged bytes open with exit 0 and without the mismatch text on standard error.
    QVERIFY(!same.err.contains(QLatin1String("se ne ujema")));

    // Another contract's archive in the row: the bytes are not what was sent.
    query(
        QStringLiteral("UPDATE RPTHST SET FILEDATA = (SELECT FILEDATA FROM RPTHST WHERE IDRPTHST = %1) WHERE "
                       "IDRPTHST = %2")
            .arg(second, first));
    const Result changed = run({"/RPTHST", first});
    // The mismatch gives exit code 2 and its text on standard error.
    QCOMPARE(changed.exitCode, 2);
    QVERIFY2(changed.err.contains(QLatin1String("se ne ujema")), qPrintable(changed.err));
}

void TestAutoRun::threeWorkersShareOneRun()
{
    // The server takes a fifth of a second per message, so the workers overlap.
    QVERIFY2(m_smtp->start({QStringLiteral("--delay"), QStringLiteral("0.2")}).isEmpty(), "SMTP server");
    settings(m_smtp->host());
    mailEveryContract();
    const QStringList contracts = kindContracts();
    const QStringList switches{"/AUTO", "/IDREPORT", "2", "/DAN", "01.11.2026", "/DJV", "N"};
    // The print-house file carries the run's day in its name.
    const QString printFile = m_folder->file(QStringLiteral("xerox_20261101.txt"));
    const auto readPrintFile = [&] {
        QFile f(printFile);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };

    // One worker first: its print-house file is the one to match.
    const Result one = run(switches);
    QVERIFY2(one.exitCode == 0, qPrintable(one.err + one.log));
    const QByteArray expected = readPrintFile();
    QVERIFY(!expected.isEmpty());
    // Rows of all four tables are deleted, so the three-worker run starts without any earlier run
    // or delivery.
    for (const char *table : {"RPTHST", "RPT_DELIVERY", "RPT_RUN_POG", "RPT_RUN"})
        query(QStringLiteral("DELETE FROM ") + QLatin1String(table));
    // The file is removed so the final comparison reads only what the three-worker run wrote.
    QVERIFY(QFile::remove(printFile));
    m_smtp->clear();

    // /WORKERS 3 splits the same run across three workers.
    const Result three = run(switches + QStringList{"/WORKERS", "3"});
    QVERIFY2(three.exitCode == 0, qPrintable(three.err + three.log));
    const QMap<QString, int> received = messagesPerRecipient(*m_smtp);
    for (const QString &contract : contracts)
        QVERIFY2(received.value(QStringLiteral("k%1@stranke.example").arg(contract)) == 1,
                 qPrintable(contract));
    QCOMPARE(received.size(), contracts.size());
    const QVariantList archived =
        firstRow(QStringLiteral("SELECT COUNT(*), COUNT(DISTINCT IDPOG) FROM RPTHST"));
    QCOMPARE(archived.value(0).toInt(), contracts.size());
    QCOMPARE(archived.value(1).toInt(), contracts.size());
    const QVariantList runs = firstRow(QStringLiteral("SELECT COUNT(*), MAX(STATE) FROM RPT_RUN"));
    QCOMPARE(runs.value(0).toInt(), 1);
    QCOMPARE(runs.value(1).toString(), QStringLiteral("finished"));
    // Every contract has one work row, all done, and at least two distinct WORKER values show the
    // work was shared.
    const QVariantList work = firstRow(
        QStringLiteral("SELECT COUNT(*), SUM(CASE WHEN STATE = 'done' THEN 1 ELSE 0 END), COUNT(DISTINCT "
                       "WORKER) FROM RPT_RUN_POG"));
    QCOMPARE(work.value(0).toInt(), contracts.size());
    QCOMPARE(work.value(1).toInt(), contracts.size());
    QVERIFY2(work.value(2).toInt() >= 2, "the workers did not share the run");
    // The print-house file must be byte for byte the one-worker file.
    QCOMPARE(readPrintFile(), expected);
    // The workers' own folders are gone with them.
    QCOMPARE(QDir(m_folder->file(QStringLiteral("pdf"))).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
             QStringList());
}

// Expands to a main that runs the test object without a GUI application.
QTEST_GUILESS_MAIN(TestAutoRun)
#include "tst_autorun.moc"
