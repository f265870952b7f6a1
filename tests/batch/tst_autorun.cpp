// The unattended automatic preparation as a scheduler starts it: the real
// program with /AUTO against a temporary demo database and an SMTP server of
// the test's own, then /RPTHST for one archived report.

#include "PrintHouseFixture.h"
#include "shell/Utils.h"
#include "tests/support/SmtpTestServer.h"
#include "tests/support/TestProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QSqlQuery>
#include <QTest>

namespace {

struct Result
{
    int exitCode = -1;
    QString err;
    QString log;
};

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
    const QString file = folder + QStringLiteral("/check.zip");
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly) || f.write(zip) != zip.size())
        return false;
    f.close();
    QProcess test;
    test.start(QStringLiteral("unzip"), {QStringLiteral("-t"), file});
    test.waitForFinished(30000);
    if (test.exitCode() != 0)
        return false;
    QProcess list;
    list.start(QStringLiteral("unzip"), {QStringLiteral("-Z1"), file});
    list.waitForFinished(30000);
    entries = QString::fromUtf8(list.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QProcess read;
    read.start(QStringLiteral("unzip"), {QStringLiteral("-p"), file});
    read.waitForFinished(30000);
    content = read.readAllStandardOutput();
    QFile::remove(file);
    return true;
}

} // namespace

class TestAutoRun : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void nightlyRun();
    void printHouseFileOfTheRun();
    void oneBadContractDoesNotStopTheRun();
    void unreachableMailServerStopsTheRun();

private:
    Result run(const QStringList &switches);
    QSqlQuery query(const QString &sql);
    void settings(const QString &smtpHost);

    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<SmtpTestServer> m_smtp;
    QString m_computer;
};

void TestAutoRun::init()
{
    m_folder = std::make_unique<TestProgramFolder>(TestProgramFolder::Demo);
    QVERIFY(m_folder->stageReportRuns(QStringLiteral(RPE_LIBRARY_DIR)));
    QVERIFY(QFile::copy(QStringLiteral(OVO_PROGRAM), m_folder->file(QStringLiteral("porocila"))));
    QVERIFY(QFile::copy(TestProgramFolder::sourceFile(QStringLiteral("db/program/Email.html")),
                        m_folder->file(QStringLiteral("Email.html"))));
    m_computer = ComputerName();
    m_smtp = std::make_unique<SmtpTestServer>();
}

void TestAutoRun::cleanup()
{
    m_smtp.reset();
    m_folder.reset();
}

QSqlQuery TestAutoRun::query(const QString &sql)
{
    return m_folder->openDatabase().execute(sql);
}

void TestAutoRun::settings(const QString &smtpHost)
{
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
    QDir().mkpath(m_folder->file(QStringLiteral("pdf")));
}

Result TestAutoRun::run(const QStringList &switches)
{
    const QStringList before = QDir(m_folder->file(QStringLiteral("Log"))).entryList({"Auto_*.log"});
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    p.setProcessEnvironment(env);
    p.start(m_folder->file(QStringLiteral("porocila")),
            TestProgramFolder::demoCommandLine().mid(1) + switches);
    Result r;
    if (!p.waitForFinished(180000))
        return r;
    r.exitCode = p.exitCode();
    r.err = QString::fromUtf8(p.readAllStandardError());
    for (const QString &name : QDir(m_folder->file(QStringLiteral("Log"))).entryList({"Auto_*.log"}))
        if (!before.contains(name))
            r.log = m_folder->readFile(QStringLiteral("Log/") + name);
    return r;
}

void TestAutoRun::nightlyRun()
{
    QVERIFY2(m_smtp->start().isEmpty(), "SMTP server");
    settings(m_smtp->host());
    const QStringList switches{"/AUTO", "/IDREPORT", "2", "/DAN", "01.11.2026", "/DJV", "N"};
    const Result first = run(switches);
    QVERIFY2(first.exitCode == 0, qPrintable(first.err + first.log));
    QVERIFY2(first.log.contains(QLatin1String("END GENRPT")), qPrintable(first.log));

    // One archive row per contract of the kind's query, each a zip of exactly its PDF.
    QStringList contracts;
    for (QSqlQuery q =
             query(QStringLiteral("SELECT DISTINCT IDPOG FROM NRC WHERE DAN >= '2026-11-01' AND SFDJV = "
                                  "'N' ORDER BY IDPOG"));
         q.next();)
        contracts << q.value(0).toString();
    QStringList archived;
    QMap<QString, QByteArray> archives;
    for (QSqlQuery q =
             query(QStringLiteral("SELECT IDPOG, IDREPORT, DATATYPE, FILEDATA, IDRPTHST FROM RPTHST "
                                  "ORDER BY IDPOG"));
         q.next();) {
        archived << q.value(0).toString();
        QCOMPARE(q.value(1).toInt(), 2);
        QCOMPARE(q.value(2).toString(), QStringLiteral("PDF"));
        archives.insert(q.value(4).toString(), q.value(3).toByteArray());
    }
    QCOMPARE(archived, contracts);
    const QString firstId = archives.firstKey();
    QStringList entries;
    QByteArray pdf;
    QVERIFY(unzip(archives.value(firstId), m_folder->path(), entries, pdf));
    QCOMPARE(entries, QStringList{QStringLiteral("Porocilo.pdf")});
    QVERIFY(pdfText(pdf).contains(QStringLiteral("Potrdilo o izvršenih naročilih")));
    // The PDF and the working archive are gone.
    QVERIFY(!QFile::exists(m_folder->file(QStringLiteral("pdf/Porocilo.pdf"))));
    QVERIFY(!QFile::exists(m_folder->file(QStringLiteral("pdf/Ovo.zip"))));

    // Mail for the contracts with an active e-mail instruction of the kind, and no other.
    const QList<QJsonObject> mails = m_smtp->messages();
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
    QVERIFY(first.log.contains(QLatin1String("Email: IdPog=1011")));

    // The print-house file leaves out the contracts that go without post.
    const QStringList printFiles = QDir(m_folder->path()).entryList({QStringLiteral("xerox_*.txt")});
    QCOMPARE(printFiles.size(), 1);
    const QByteArray printFile = [&] {
        QFile f(m_folder->file(printFiles.front()));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    QVERIFY(printFile.endsWith("\r\n"));
    const QList<QByteArray> records = printFile.split('\n');
    int recipientsRecords = 0;
    for (const QByteArray &record : records)
        recipientsRecords += record.startsWith("01;");
    QCOMPARE(recipientsRecords, contracts.size() - 2); // 1012 and 1013 have "POSTA_NE"

    // A second identical run replaces the archive rows.
    m_smtp->clear();
    const Result second = run(switches);
    QCOMPARE(second.exitCode, 0);
    QSqlQuery count = query(QStringLiteral("SELECT COUNT(*) FROM RPTHST"));
    QVERIFY(count.next());
    QCOMPARE(count.value(0).toInt(), contracts.size());

    // The stored report of one row comes back as the archived bytes and is opened.
    QFile::remove(m_folder->file(QStringLiteral("pdf/Porocilo.pdf")));
    QSqlQuery stored = query(QStringLiteral("SELECT FILEDATA FROM RPTHST WHERE IDRPTHST = %1").arg(firstId));
    QVERIFY(stored.next());
    QVERIFY(unzip(stored.value(0).toByteArray(), m_folder->path(), entries, pdf));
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
    query(QStringLiteral("UPDATE RPT_SQL SET SQL_QUERY = REPLACE(SQL_QUERY, 'AND N.DAN <= %DANDO% ', '') "
                         "WHERE IDREPORT = 2"));
    query(QStringLiteral("DELETE FROM NRC WHERE IDPOG < 9000"));
    m_folder->writeFile(QStringLiteral("Mavlit.ini"),
                        QStringLiteral("[XEROX]\nPodpisnik1=Marko Zupančič\nNaziv1=Vodja zaledne pisarne\n"
                                       "Podpisnik2=Mojca Kralj\nNaziv2=Borzna posrednica\n"));
    QVERIFY2(m_smtp->start().isEmpty(), "SMTP server");
    settings(m_smtp->host());
    const Result r = run({"/AUTO", "/IDREPORT", "2", "/DAN", "01.03.2030", "/DJV", "N"});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err + r.log));
    QFile file(m_folder->file(QStringLiteral("xerox_20300301.txt")));
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(r.log));
    QCOMPARE(file.readAll(), PrintHouseFixture::expectedFile());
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
    query(QStringLiteral("CREATE TRIGGER NO_1014 BEFORE INSERT ON RPTHST WHEN NEW.IDPOG = 1014 "
                         "BEGIN SELECT RAISE(ABORT, 'arhiv ne sprejme pogodbe 1014'); END"));
    const Result r = run({"/AUTO", "/IDREPORT", "2", "/DAN", "01.11.2026", "/DJV", "N"});
    QCOMPARE(r.exitCode, 2);
    QVERIFY2(r.log.contains(QLatin1String("IdPog=1011")), qPrintable(r.log));
    QVERIFY2(r.log.contains(QLatin1String("arhiv ne sprejme pogodbe 1014")), qPrintable(r.log));
    QVERIFY(r.log.contains(QLatin1String("END GENRPT")));
    // The contracts after them went through; the refused one left no row half written.
    QSqlQuery rows = query(QStringLiteral("SELECT COUNT(*), SUM(IDPOG = 1014), MAX(IDPOG) FROM RPTHST"));
    QVERIFY(rows.next());
    QCOMPARE(rows.value(1).toInt(), 0);
    QCOMPARE(rows.value(2).toInt(), 1021);
    QCOMPARE(m_smtp->messages().size(), 1); // 1013's mail
}

void TestAutoRun::unreachableMailServerStopsTheRun()
{
    // A port nobody listens on: the server that was started and stopped.
    QVERIFY2(m_smtp->start().isEmpty(), "SMTP server");
    const QString host = m_smtp->host();
    m_smtp->stop();
    settings(host);
    const Result r = run({"/AUTO", "/IDREPORT", "2", "/DAN", "01.11.2026", "/DJV", "N"});
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.log.contains(QLatin1String("Obdelava je prekinjena")), qPrintable(r.log));
    QVERIFY(!r.log.contains(QLatin1String("END GENRPT")));
}

QTEST_GUILESS_MAIN(TestAutoRun)
#include "tst_autorun.moc"
