// The archive of prepared reports on the demo database: the ZIP archive read
// back with unzip, the rows of RPTHST and their key, extraction of archives
// made elsewhere or damaged, and the failures of a run in both modes.

#include "base/Errors.h"
#include "batch/ReportHistory.h"
#include "shell/Data.h"
#include "tests/support/TestProgramFolder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <zip.h>

namespace {

// The conventions of a run: settings from a table, log lines kept.
class TestRun : public BatchConventions
{
public:
    // Looks keys up without regard to case by a linear scan, so "PDFFile" finds a key stored as
    // "PDFFILE". An unknown name gives an empty string, which is how withoutPdfFileSetting removes
    // the setting.
    QString setting(const QString &name) const override
    {
        for (auto it = settings.cbegin(); it != settings.cend(); ++it) {
            if (it.key().compare(name, Qt::CaseInsensitive) == 0)
                return it.value();
        }
        return QString();
    }
    // A blank line is kept as an empty entry. failOrLog expects {message, ""} in automatic mode
    // for this reason.
    void log(const QString &text, bool blankLine) override
    {
        lines << text;
        if (blankLine)
            lines << QString();
    }
    // ReportHistory asks this to choose between raising an error and logging it, which failOrLog
    // and failedSaveRollsBack test in both settings.
    bool autoMode() const override { return automatic; }

    QHash<QString, QString> settings;
    QStringList lines;
    bool automatic = false;
};

// The message of the EError the call throws; empty when it throws none.
QString errorOf(const std::function<void()> &call)
{
    // Only EError is caught. Any other exception propagates and fails the test.
    try {
        call();
    } catch (const EError &e) {
        return e.message();
    }
    return QString();
}

QByteArray readAll(const QString &file)
{
    QFile f(file);
    // A file that cannot be opened gives an empty array, so it reads the same as an empty file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeAll(const QString &file, const QByteArray &bytes)
{
    // The parent folders are created first, so paths such as out/pdf/... can be written.
    QDir().mkpath(QFileInfo(file).path());
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

// Enough text that the deflated entry spans many bytes.
QByteArray pdfBytes(const QByteArray &tag)
{
    // 400 distinct lines make the deflated entry long enough that damagedArchiveLeavesNoPdf can
    // flip bytes 100 to 109 inside the compressed data and not in a header.
    QByteArray pdf = "%PDF-1.4\n";
    for (int i = 0; i < 400; ++i)
        pdf += "BT /F1 10 Tf 50 " + QByteArray::number(800 - i) + " Td (" + tag + " vrstica " +
               QByteArray::number(i) + ") Tj ET\n";
    return pdf + "%%EOF\n";
}

using Entries = QList<std::pair<QByteArray, QByteArray>>;

// An archive as another program may have made it: the entries in order.
QByteArray zipOf(const QString &file, const Entries &entries)
{
    // ZIP_CREATE opens an existing archive to add to it, so any older file is removed to start
    // from an empty archive.
    QFile::remove(file);
    int code = 0;
    zip_t *zip = zip_open(QFile::encodeName(file).constData(), ZIP_CREATE, &code);
    if (!zip)
        return QByteArray();
    for (const auto &[name, data] : entries) {
        // A name ending in '/' becomes a directory entry. libzip adds the slash itself, so it is
        // chopped off here.
        if (name.endsWith('/')) {
            zip_dir_add(zip, name.chopped(1).constData(), ZIP_FL_ENC_UTF_8);
            continue;
        }
        // The last argument 0 means libzip does not free the buffer. The data is only read at
        // zip_close, while entries is still alive.
        zip_source_t *source = zip_source_buffer(zip, data.constData(), data.size(), 0);
        zip_file_add(zip, name.constData(), source, ZIP_FL_ENC_UTF_8);
    }
    // The archive is written to disk only here, so it is read back after this call and the
    // temporary file is deleted.
    zip_close(zip);
    const QByteArray bytes = readAll(file);
    QFile::remove(file);
    return bytes;
}

struct Output
{
    int exitCode = -1;
    QByteArray text;
};

Output unzip(const QStringList &arguments)
{
    QProcess p;
    p.start(QStringLiteral("unzip"), arguments);
    p.waitForFinished(30000);
    // A crashed unzip reports -1. Only standard output is kept, which is where -Z1 and -p write.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput()};
}

// The four values that identify an RPTHST row when no row number is given: the report kind, the
// contract, the reference and the history date.
struct Key
{
    QString kind;
    qint64 contract = 0;
    QString reference;
    QDate date;
};

} // namespace

// Registered so that Key and Entries can be used as QTest data columns.
Q_DECLARE_METATYPE(Key)
Q_DECLARE_METATYPE(Entries)

class TestReportHistory : public QObject
{
    Q_OBJECT

private slots:
    OVO_ON_BOTH_DATABASES
    void initTestCase();
    void cleanupTestCase();
    void init();
    void zipPdf();
    void zipRetriesWhileThePdfCannotBeRead_data();
    void zipRetriesWhileThePdfCannotBeRead();
    void saveReplacesTheRowOfTheKey();
    void keysKeepRowsApart_data();
    void keysKeepRowsApart();
    void rowNumberIgnoresTheKey();
    void entriesWithFoldersExtractToTheWorkingName_data();
    void entriesWithFoldersExtractToTheWorkingName();
    void damagedArchiveLeavesNoPdf_data();
    void damagedArchiveLeavesNoPdf();
    void withoutPdfFileSetting();
    void failOrLog_data();
    void failOrLog();
    void failedSaveRollsBack_data();
    void failedSaveRollsBack();

private:
    QString out(const QString &name) const { return m_folder->file(QStringLiteral("out/") + name); }
    // The archive name is fixed at Ovo.zip in out/, the folder of the PDFFILE setting, whatever
    // folder the packed PDF is in.
    QString archive() const { return out(QStringLiteral("Ovo.zip")); }
    // Packs the bytes as the run does and stores them under the key; the row's id.
    qint64 store(const Key &key, const QByteArray &pdf);
    QVariant value(const QString &sql);

    // The database of the fixture: made again when the row changes.
    void setUpDatabase();
    QString m_driver;
    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<TD> m_data;
    TestRun m_run;
};

// Returns 0 if the save fails. On success it deletes the working PDF and archive so the next store
// starts from an empty out folder, then returns the id FindRow finds for the key.
qint64 TestReportHistory::store(const Key &key, const QByteArray &pdf)
{
    ReportHistory history(m_run);
    writeAll(out(QStringLiteral("Porocilo.pdf")), pdf);
    const QString zip = history.ZipPdf(out(QStringLiteral("Porocilo.pdf")));
    if (!history.SaveToHistory(key.kind, key.contract, zip, QStringLiteral("PDF"), key.reference, key.date))
        return 0;
    QFile::remove(zip);
    QFile::remove(out(QStringLiteral("Porocilo.pdf")));
    return ReportHistory::FindRow(key.kind, key.contract, key.reference, key.date);
}

// The first column of the first row, or an invalid QVariant when the query gives no row.
QVariant TestReportHistory::value(const QString &sql)
{
    QSqlQuery q = m_data->DB.execute(sql);
    return q.next() ? q.value(0) : QVariant();
}

void TestReportHistory::initTestCase() {}

void TestReportHistory::setUpDatabase()
{
    m_folder = std::make_unique<TestProgramFolder>(TestProgramFolder::Demo);
    m_data = std::make_unique<TD>(TestProgramFolder::demoCommandLine(), true);
}

void TestReportHistory::cleanupTestCase()
{
    m_data.reset();
    m_folder.reset();
}

void TestReportHistory::init()
{
    OVO_SKIP_UNAVAILABLE_DATABASE();
    // The folder and database are rebuilt only when rowChanged reports a change for m_driver.
    // Otherwise the fixture carries over between tests.
    if (TestDatabases::rowChanged(m_driver)) {
        m_data.reset();
        m_folder.reset();
        setUpDatabase();
    }
    // Removes any trigger failedSaveRollsBack left behind. PostgreSQL needs the table named in
    // DROP TRIGGER, while the embedded database does not accept it.
    m_data->DB.execute(TestDatabases::currentDriver() == QLatin1String("QPSQL")
                           ? QStringLiteral("DROP TRIGGER IF EXISTS RPTHST_LOCKED ON RPTHST")
                           : QStringLiteral("DROP TRIGGER IF EXISTS RPTHST_LOCKED"));
    // An empty archive table lets tests expect counts of 1 or 2 and find rows with no WHERE.
    m_data->DB.execute(QStringLiteral("DELETE FROM RPTHST"));
    // The out folder is recreated empty, because several tests expect it to hold nothing after a
    // failure.
    QDir(out(QString())).removeRecursively();
    QDir().mkpath(out(QString()));
    m_run.settings.clear();
    m_run.lines.clear();
    m_run.automatic = false;
    // The PDF's working path. Ovo.zip is written in the same folder, and extraction writes here
    // when no target is given.
    m_run.settings.insert(QStringLiteral("PDFFILE"), out(QStringLiteral("Porocilo.pdf")));
}

void TestReportHistory::zipPdf()
{
    // The PDF sits in a subfolder and has a space in its name. The archive still goes to
    // out/Ovo.zip, and the entry keeps only the file's base name.
    const QString pdf = out(QStringLiteral("pdf/Racun 1001.pdf"));
    writeAll(pdf, pdfBytes("1001"));
    // Placeholder bytes that are not an archive. The passing unzip -tq shows they were replaced
    // rather than added to.
    writeAll(archive(), "an older archive is replaced, not added to");

    ReportHistory history(m_run);
    QString zip;
    OVO_TRY(zip = history.ZipPdf(pdf));
    QCOMPARE(zip, archive());
    // -tq tests the archive quietly, and exit code 0 means every entry checked out.
    QCOMPARE(unzip({QStringLiteral("-tq"), zip}).exitCode, 0);
    QCOMPARE(unzip({QStringLiteral("-Z1"), zip}).text, QByteArray("Racun 1001.pdf\n"));
    QCOMPARE(unzip({QStringLiteral("-p"), zip}).text, pdfBytes("1001"));
    // Deflated with the maximum level, which the entry's flags record.
    QVERIFY(unzip({QStringLiteral("-v"), zip}).text.contains("Defl:X"));
    QVERIFY(QFile::exists(pdf)); // the run deletes it after mailing
}

void TestReportHistory::zipRetriesWhileThePdfCannotBeRead_data()
{
    QTest::addColumn<bool>("becomesReadable");
    QTest::newRow("readable at the second attempt") << true;
    QTest::newRow("never readable: an error after five attempts") << false;
}

void TestReportHistory::zipRetriesWhileThePdfCannotBeRead()
{
    QFETCH(bool, becomesReadable);
    // A folder of the PDF's name exists but cannot be read as a file, as a
    // PDF the printer still holds.
    const QString pdf = out(QStringLiteral("Porocilo.pdf"));
    // Creates a directory at the PDF's path, so opening it as a file fails until the timer
    // replaces it.
    QVERIFY(QDir().mkpath(pdf));
    if (becomesReadable) {
        // This fires at 200 ms, which can only happen while ZipPdf lets events run between its
        // attempts.
        QTimer::singleShot(200, this, [pdf] {
            QDir().rmdir(pdf);
            writeAll(pdf, pdfBytes("pozno"));
        });
    }
    ReportHistory history(m_run);
    QElapsedTimer timer;
    timer.start();
    const QString error = errorOf([&] { history.ZipPdf(pdf); });
    if (becomesReadable) {
        QCOMPARE(error, QString());
        // The second attempt follows one wait of about 500 ms. The upper bound rules out further
        // waits.
        QVERIFY(timer.elapsed() >= 500);
        QVERIFY(timer.elapsed() < 1500);
        QCOMPARE(unzip({QStringLiteral("-p"), archive()}).text, pdfBytes("pozno"));
    } else {
        QVERIFY2(
            error.startsWith(QStringLiteral("Ne morem dodati datoteke %1 v arhiv %2: ").arg(pdf, archive())),
            qPrintable(error));
        // Five attempts have four waits of 500 ms between them.
        QVERIFY(timer.elapsed() >= 4 * 500);
        // A failed pack leaves no archive behind.
        QVERIFY(!QFile::exists(archive()));
    }
}

void TestReportHistory::saveReplacesTheRowOfTheKey()
{
    const Key key{QStringLiteral("1"), 1001, QStringLiteral("1001"), QDate(2026, 1, 31)};
    ReportHistory history(m_run);
    writeAll(out(QStringLiteral("Porocilo.pdf")), pdfBytes("prvi"));
    const QString zip = history.ZipPdf(out(QStringLiteral("Porocilo.pdf")));
    QVERIFY(
        history.SaveToHistory(key.kind, key.contract, zip, QStringLiteral("TXT"), key.reference, key.date));
    const qint64 row = ReportHistory::FindRow(key.kind, key.contract, key.reference, key.date);
    QVERIFY(row != 0);
    // The creation time is set in the past so the check below shows that the second save wrote a
    // new time.
    m_data->DB.execute(QStringLiteral("UPDATE RPTHST SET CREATEDATE = '2020-05-04 03:02:01'"));

    // One second of slack, since the stored time has only whole seconds.
    const QDateTime before = QDateTime::currentDateTime().addMSecs(-1000);
    writeAll(out(QStringLiteral("Porocilo.pdf")), pdfBytes("drugi"));
    OVO_TRY(history.ZipPdf(out(QStringLiteral("Porocilo.pdf"))));
    // ZipPdf returns the same path each time, so zip now holds the second archive's bytes.
    const QByteArray second = readAll(zip);
    QVERIFY(
        history.SaveToHistory(key.kind, key.contract, zip, QStringLiteral("PDF"), key.reference, key.date));

    QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM RPTHST")).toInt(), 1);
    QSqlQuery q = m_data->DB.execute(QStringLiteral(
        "SELECT IDRPTHST, IDREPORT, IDPOG, DAN, REFSTR, DATATYPE, CREATEDATE, FILEDATA FROM RPTHST"));
    QVERIFY(q.next());
    // The row keeps its id: the save updated it and did not delete and re-insert.
    QCOMPARE(q.value(0).toLongLong(), row);
    QCOMPARE(q.value(1).toLongLong(), 1);
    QCOMPARE(q.value(2).toLongLong(), 1001);
    QCOMPARE(q.value(3).toString(), QStringLiteral("2026-01-31"));
    QCOMPARE(q.value(4).toString(), QStringLiteral("1001"));
    QCOMPARE(q.value(5).toString(), QStringLiteral("PDF"));
    // The embedded database keeps the time as text, a server as a time.
    const QVariant stamp = q.value(6);
    const QDateTime created =
        stamp.metaType().id() == QMetaType::QDateTime
            ? stamp.toDateTime()
            : QDateTime::fromString(stamp.toString(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    QVERIFY2(created >= before && created <= QDateTime::currentDateTime(), qPrintable(q.value(6).toString()));
    QCOMPARE(q.value(7).toByteArray(), second);
    // One log line for each save.
    QCOMPARE(m_run.lines,
             QStringList({QStringLiteral("Save: IdPog=1001"), QStringLiteral("Save: IdPog=1001")}));
}

void TestReportHistory::keysKeepRowsApart_data()
{
    QTest::addColumn<Key>("first");
    QTest::addColumn<Key>("second");
    const QDate day(2026, 1, 15);
    // A confirmation's reference is the contract's date, shared by contracts.
    QTest::newRow("confirmations of two contracts on one date")
        << Key{QStringLiteral("2"), 1011, QStringLiteral("15.1.2026"), day}
        << Key{QStringLiteral("2"), 1012, QStringLiteral("15.1.2026"), day};
    // Only the history date differs.
    QTest::newRow("one contract, two history dates")
        << Key{QStringLiteral("1"), 1001, QStringLiteral("1001"), day}
        << Key{QStringLiteral("1"), 1001, QStringLiteral("1001"), day.addDays(1)};
    // Only the kind differs, 1 against 3.
    QTest::newRow("one contract, two kinds") << Key{QStringLiteral("1"), 1001, QStringLiteral("1001"), day}
                                             << Key{QStringLiteral("3"), 1001, QStringLiteral("1001"), day};
    // The two references contain apostrophes and must still find their own rows.
    QTest::newRow("references with apostrophes")
        << Key{QStringLiteral("2"), 1011, QStringLiteral("d'1"), day}
        << Key{QStringLiteral("2"), 1011, QStringLiteral("d'2"), day};
}

void TestReportHistory::keysKeepRowsApart()
{
    QFETCH(Key, first);
    QFETCH(Key, second);
    qint64 firstRow = 0, secondRow = 0;
    OVO_TRY(firstRow = store(first, pdfBytes("prvi")));
    OVO_TRY(secondRow = store(second, pdfBytes("drugi")));
    QVERIFY(firstRow != 0);
    QVERIFY(secondRow != 0);
    QVERIFY(firstRow != secondRow);
    QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM RPTHST")).toInt(), 2);

    ReportHistory history(m_run);
    QString pdf;
    // With no row number and no target, the row is found by the key and written to the PDFFILE
    // path.
    OVO_TRY(pdf = history.ExtractStoredReport(first.kind, first.contract, QString(), QString(),
                                              first.reference, first.date));
    QCOMPARE(pdf, out(QStringLiteral("Porocilo.pdf")));
    QCOMPARE(readAll(pdf), pdfBytes("prvi"));
    OVO_TRY(pdf = history.ExtractStoredReport(second.kind, second.contract, QString(), QString(),
                                              second.reference, second.date));
    QCOMPARE(readAll(pdf), pdfBytes("drugi"));
}

void TestReportHistory::rowNumberIgnoresTheKey()
{
    const qint64 row =
        store({QStringLiteral("1"), 1001, QStringLiteral("1001"), QDate(2026, 1, 31)}, pdfBytes("1001"));
    QVERIFY(row != 0);
    // A stale PDF at the working path, which the extraction must overwrite.
    writeAll(out(QStringLiteral("Porocilo.pdf")), "the PDF of an earlier retrieval");

    ReportHistory history(m_run);
    QString pdf;
    // The row number is given as text. Every key value is chosen to match nothing, yet the stored
    // row is returned, so the number alone decides.
    OVO_TRY(pdf = history.ExtractStoredReport(QStringLiteral("4"), 999, QString::number(row), QString(),
                                              QStringLiteral("drugo"), QDate(2000, 1, 1)));
    QCOMPARE(pdf, out(QStringLiteral("Porocilo.pdf")));
    QCOMPARE(readAll(pdf), pdfBytes("1001"));
    // Extraction leaves no Ovo.zip behind.
    QVERIFY(!QFile::exists(archive()));
}

void TestReportHistory::entriesWithFoldersExtractToTheWorkingName_data()
{
    QTest::addColumn<Entries>("entries");
    const QByteArray pdf = pdfBytes("od drugod");
    // Each row has its PDF under a path that extraction must ignore: folders, a drive with
    // backslashes, a directory entry first, or a second file that must not be written.
    QTest::newRow("folders") << Entries{{"a/b/report.pdf", pdf}};
    QTest::newRow("backslashes and a drive") << Entries{{"C:\\x\\report.pdf", pdf}};
    QTest::newRow("a folder entry before the file") << Entries{{"a/", {}}, {"a/report.pdf", pdf}};
    QTest::newRow("only the first file is taken") << Entries{{"report.pdf", pdf}, {"second.pdf", "other"}};
}

void TestReportHistory::entriesWithFoldersExtractToTheWorkingName()
{
    QFETCH(Entries, entries);
    // Stores a row through the normal path and then replaces its FILEDATA with an archive made by
    // libzip.
    const qint64 row = store({QStringLiteral("1"), 1001, QStringLiteral("1001"), QDate(2026, 1, 31)}, "x");
    m_data->DB.execute(QStringLiteral("UPDATE RPTHST SET FILEDATA = :DATA"),
                       {{QStringLiteral("DATA"), zipOf(out(QStringLiteral("made.zip")), entries)}});
    // A given target in another folder: the entry is written there under the
    // working name, then renamed over the target.
    const QString target = m_folder->file(QStringLiteral("elsewhere/Izpis.pdf"));
    // An older copy at the target, which must be replaced.
    writeAll(target, "an older copy");

    ReportHistory history(m_run);
    QString pdf;
    OVO_TRY(pdf =
                history.ExtractStoredReport(QString(), 0, QString::number(row), target, QString(), QDate()));
    QCOMPARE(pdf, target);
    QCOMPARE(readAll(target), pdfBytes("od drugod"));
    // Only the target remains in its folder. The working-name file was renamed away rather than
    // left there.
    QCOMPARE(
        QDir(m_folder->file(QStringLiteral("elsewhere"))).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
        QStringList{QStringLiteral("Izpis.pdf")});
    QVERIFY(!QFile::exists(archive()));
}

void TestReportHistory::damagedArchiveLeavesNoPdf_data()
{
    QTest::addColumn<QString>("damage");
    QTest::newRow("altered compressed data") << "alter";
    QTest::newRow("archive cut short") << "cut";
    QTest::newRow("not an archive") << "text";
}

void TestReportHistory::damagedArchiveLeavesNoPdf()
{
    QFETCH(QString, damage);
    const qint64 row =
        store({QStringLiteral("1"), 1001, QStringLiteral("1001"), QDate(2026, 1, 31)}, pdfBytes("1001"));
    // The archive store() just packed.
    QByteArray data = value(QStringLiteral("SELECT FILEDATA FROM RPTHST")).toByteArray();
    if (damage == QLatin1String("alter")) {
        // Past the local header of the one entry, inside its deflated data.
        for (int i = 100; i < 110; ++i)
            data[i] = char(~data.at(i));
    } else if (damage == QLatin1String("cut")) {
        // Half the bytes are kept, which loses the central directory at the end.
        data.truncate(data.size() / 2);
    } else {
        data = "%PDF-1.4 stored without its archive";
    }
    m_data->DB.execute(QStringLiteral("UPDATE RPTHST SET FILEDATA = :DATA"),
                       {{QStringLiteral("DATA"), data}});
    writeAll(out(QStringLiteral("Porocilo.pdf")), "the PDF of an earlier retrieval");

    ReportHistory history(m_run);
    const QString error = errorOf([&] {
        history.ExtractStoredReport(QString(), 0, QString::number(row), QString(), QString(), QDate());
    });
    // The message must start with this prefix and carry some detail after it.
    const QString prefix = QStringLiteral("Arhiv %1 je poškodovan: ").arg(archive());
    QVERIFY2(error.startsWith(prefix) && error.size() > prefix.size(), qPrintable(error));
    // Even the stale PDF written before the call is gone, and no archive is left.
    QCOMPARE(QDir(out(QString())).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
}

void TestReportHistory::withoutPdfFileSetting()
{
    const qint64 row =
        store({QStringLiteral("1"), 1001, QStringLiteral("1001"), QDate(2026, 1, 31)}, pdfBytes("1001"));
    // Both cases of the key are handled so that setting() returns an empty string however it is
    // asked.
    m_run.settings.insert(QStringLiteral("PDFFile"), QString());
    m_run.settings.remove(QStringLiteral("PDFFILE"));
    writeAll(out(QStringLiteral("Porocilo.pdf")), pdfBytes("1001"));
    ReportHistory history(m_run);
    const QString expected =
        QStringLiteral("Ne morem pisati arhiva Ovo.zip, ker nastavitev PDFFile ni določena.");
    QCOMPARE(errorOf([&] { history.ZipPdf(out(QStringLiteral("Porocilo.pdf"))); }), expected);
    m_run.automatic = true; // a file error is raised in either mode
    QCOMPARE(errorOf([&] {
                 history.ExtractStoredReport(QString(), 0, QString::number(row), QString(), QString(),
                                             QDate());
             }),
             expected);
}

void TestReportHistory::failOrLog_data()
{
    QTest::addColumn<QString>("failure");
    QTest::addColumn<bool>("automatic");
    QTest::addColumn<QString>("message");
    // A PDF under the temporary folder that does not exist.
    const QString missing =
        QStringLiteral("Napaka: ZIP ne najdem ") + QDir::tempPath() + QStringLiteral("/ni.pdf");
    const QString noRow = QStringLiteral("Napaka! Ne najdem shranjenega zapisa.");
    const QString noData = QStringLiteral("Internal error: Saved report does not exists.");
    // Each failure is listed twice, once raised and once logged in automatic mode.
    for (bool automatic : {false, true}) {
        const char *mode = automatic ? "logged in /AUTO" : "raised";
        QTest::addRow("PDF to pack missing, %s", mode) << "pdf" << automatic << missing;
        QTest::addRow("no row of the key, %s", mode) << "key" << automatic << noRow;
        QTest::addRow("no row of the number, %s", mode) << "number" << automatic << noRow;
        QTest::addRow("row without data, %s", mode) << "null" << automatic << noData;
    }
}

void TestReportHistory::failOrLog()
{
    QFETCH(QString, failure);
    QFETCH(bool, automatic);
    QFETCH(QString, message);
    // Row 7 has no FILEDATA, which gives the "null" case. Row 8 does not exist, and no row matches
    // contract 1002.
    m_data->DB.execute(QStringLiteral("INSERT INTO RPTHST (IDRPTHST, IDREPORT, IDPOG, DAN, REFSTR, DATATYPE) "
                                      "VALUES (7, 1, 1001, '2026-01-31', '1001', 'PDF')"));
    m_run.automatic = automatic;
    ReportHistory history(m_run);
    // The starting text shows that an empty result really came back from the call.
    QString result = QStringLiteral("not called");
    const QString error = errorOf([&] {
        if (failure == QLatin1String("pdf"))
            result = history.ZipPdf(QDir::tempPath() + QStringLiteral("/ni.pdf"));
        else if (failure == QLatin1String("key"))
            result = history.ExtractStoredReport(QStringLiteral("1"), 1002, QString(), QString(),
                                                 QStringLiteral("1002"), QDate(2026, 1, 31));
        else
            result = history.ExtractStoredReport(QString(), 0, failure == QLatin1String("null") ? "7" : "8",
                                                 QString(), QString(), QDate());
    });
    // In automatic mode nothing is thrown, the call returns an empty string, and the message is
    // logged followed by a blank line.
    if (automatic) {
        QCOMPARE(error, QString());
        QCOMPARE(result, QString());
        QCOMPARE(m_run.lines, QStringList({message, QString()}));
    } else {
        QCOMPARE(error, message);
        QCOMPARE(m_run.lines, QStringList());
    }
    // No failure leaves a PDF or an archive in the out folder.
    QCOMPARE(QDir(out(QString())).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
}

void TestReportHistory::failedSaveRollsBack_data()
{
    QTest::addColumn<bool>("existing");
    QTest::addColumn<bool>("automatic");
    QTest::newRow("new row, raised") << false << false;
    QTest::newRow("new row, logged in /AUTO") << false << true;
    QTest::newRow("existing row, raised") << true << false;
    QTest::newRow("existing row, logged in /AUTO") << true << true;
}

void TestReportHistory::failedSaveRollsBack()
{
    QFETCH(bool, existing);
    QFETCH(bool, automatic);
    const Key key{QStringLiteral("1"), 1001, QStringLiteral("1001"), QDate(2026, 1, 31)};
    QByteArray before;
    // The row is stored first and its lines cleared, so only the failing save's lines are counted.
    if (existing) {
        QVERIFY(store(key, pdfBytes("prvi")) != 0);
        before = value(QStringLiteral("SELECT FILEDATA FROM RPTHST")).toByteArray();
        m_run.lines.clear();
    }
    // FAIL keeps what the statement wrote before the trigger: only the
    // transaction's rollback takes the row back.
    const QString event = existing ? QStringLiteral("UPDATE") : QStringLiteral("INSERT");
    if (TestDatabases::currentDriver() == QLatin1String("QPSQL")) {
        // PostgreSQL triggers call a function, and RAISE EXCEPTION in it aborts the statement with
        // the given text.
        m_data->DB.execute(
            QStringLiteral("CREATE OR REPLACE FUNCTION RPTHST_LOCKED() RETURNS TRIGGER LANGUAGE "
                           "plpgsql AS $$ BEGIN RAISE EXCEPTION 'Arhiv je zaklenjen'; END $$"));
        m_data->DB.execute(
            QStringLiteral("CREATE TRIGGER RPTHST_LOCKED AFTER %1 ON RPTHST FOR EACH ROW EXECUTE FUNCTION "
                           "RPTHST_LOCKED()")
                .arg(event));
    } else {
        // The trigger fires after the write event of the given kind: UPDATE when the row exists,
        // INSERT when it does not.
        m_data->DB.execute(QStringLiteral("CREATE TRIGGER RPTHST_LOCKED AFTER %1 ON RPTHST "
                                          "BEGIN SELECT RAISE(FAIL, 'Arhiv je zaklenjen'); END")
                               .arg(event));
    }
    m_run.automatic = automatic;
    ReportHistory history(m_run);
    writeAll(out(QStringLiteral("Porocilo.pdf")), pdfBytes("drugi"));
    const QString zip = history.ZipPdf(out(QStringLiteral("Porocilo.pdf")));
    // Starts at true so that !saved proves SaveToHistory returned false.
    bool saved = true;
    const QString error = errorOf([&] {
        saved = history.SaveToHistory(key.kind, key.contract, zip, QStringLiteral("PDF"), key.reference,
                                      key.date);
    });

    // In automatic mode the error is the second log line, after "Save: IdPog=1001" and before the
    // blank line, which makes three lines. When raised, only the save line is logged.
    const QString message = automatic ? m_run.lines.value(1) : error;
    QVERIFY2(message.contains(QStringLiteral("Arhiv je zaklenjen")), qPrintable(message));
    if (automatic) {
        QVERIFY(!saved);
        QCOMPARE(m_run.lines.size(), 3);
        QCOMPARE(m_run.lines.last(), QString());
    } else {
        QCOMPARE(m_run.lines.size(), 1);
    }
    QCOMPARE(m_run.lines.first(), QStringLiteral("Save: IdPog=1001"));
    // The failed save leaves no transaction open.
    QVERIFY(!m_data->DB.inTransaction());
    // The rollback leaves no row when none existed and leaves an existing row's archive unchanged.
    QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM RPTHST")).toInt(), existing ? 1 : 0);
    if (existing)
        QCOMPARE(value(QStringLiteral("SELECT FILEDATA FROM RPTHST")).toByteArray(), before);
}

QTEST_MAIN(TestReportHistory)
#include "tst_reporthistory.moc"
