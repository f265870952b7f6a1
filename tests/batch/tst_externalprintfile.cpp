// The print-house file over the demo installation with a small fixture of
// four contracts in March 2030, read through the contract query of the demo
// kind 2 ("POTRDILO") as the automatic preparation opens it.

#include "PrintHouseFixture.h"
#include "base/Errors.h"
#include "base/SqlLiterals.h"
#include "batch/BatchConventions.h"
#include "batch/ExternalPrintFile.h"
#include "data/Query.h"
#include "dialogs/DialogHook.h"
#include "shell/Data.h"
#include "tests/support/TestProgramFolder.h"

#include <QDate>
#include <QFile>
#include <QHash>
#include <QSqlQuery>
#include <QTest>

#include <memory>

namespace {

// The run as the step sees it: settings by name without regard to letter
// case, log lines without their time, a blank line written as an empty one.
class TestRun : public BatchConventions
{
public:
    // Each "name=value" entry is split at its first '=' and stored under the lower-cased name.
    // setting() lowers the name it is asked for, so any letter case finds the same value, and an
    // unknown name gives an empty string.
    explicit TestRun(const QStringList &nameValues = {}, bool unattended = false) : m_unattended(unattended)
    {
        for (const QString &nameValue : nameValues)
            m_settings.insert(nameValue.section(QLatin1Char('='), 0, 0).toLower(),
                              nameValue.section(QLatin1Char('='), 1));
    }
    QString setting(const QString &name) const override { return m_settings.value(name.toLower()); }
    // Collects lines in order. A blank line is an extra empty entry, so expected logs list ""
    // after each such line.
    void log(const QString &text, bool blankLine) override
    {
        lines << text;
        if (blankLine)
            lines << QString();
    }
    bool autoMode() const override { return m_unattended; }

    // Public so that tests can compare the whole log with QCOMPARE.
    QStringList lines;

private:
    QHash<QString, QString> m_settings;
    bool m_unattended;
};

// Serves as the end of the period (%DANDO%) and as the date handed to the writer. File names built
// from it read 20300331 or 31.3.30.
const QDate kDan(2030, 3, 31);

// Returns an empty array when the file cannot be opened, so a missing file never equals the
// non-empty expected content.
QByteArray readBytes(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray expectedFile()
{
    return PrintHouseFixture::expectedFile();
}

} // namespace

class TestExternalPrintFile : public QObject
{
    Q_OBJECT

private slots:
    OVO_ON_BOTH_DATABASES
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void fileMatchesByteForByte();
    void rowsOfAContractApart();
    void address_data();
    void address();
    void taxNumber_data();
    void taxNumber();
    void keysWrittenIntoLookups_data();
    void keysWrittenIntoLookups();
    void run_data();
    void run();
    void unwritableFileRaises();
    void saveDialog_data();
    void saveDialog();
    void noContracts();
    void codePage_data();
    void codePage();

private:
    // The contract query of kind 2 for March 2030 and the activity N;
    // replacements change its text first (column expressions, the order).
    std::unique_ptr<Query> contracts(const QList<QPair<QString, QString>> &replacements = {});
    // Builds the records of the unchanged query for kind "2" and returns the first one split at
    // ';', or an empty list when there are no records.
    QStringList firstRecordFields();
    void execute(const QString &sql) { m_data->DB.execute(sql); }

    // The database of the fixture: made again when the row changes.
    void setUpDatabase();
    QString m_driver;
    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<TD> m_data;
};

void TestExternalPrintFile::initTestCase() {}

void TestExternalPrintFile::setUpDatabase()
{
    m_folder = std::make_unique<TestProgramFolder>(TestProgramFolder::Demo);
    // The [XEROX] signatories are written before TD opens the folder; the fixture statements then
    // add the contracts the tests read.
    m_folder->writeFile(QStringLiteral("Mavlit.ini"),
                        QStringLiteral("[XEROX]\nPodpisnik1=Marko Zupančič\nNaziv1=Vodja zaledne pisarne\n"
                                       "Podpisnik2=Mojca Kralj\nNaziv2=Borzna posrednica\n"));
    m_data = std::make_unique<TD>(TestProgramFolder::demoCommandLine(), true);
    for (const char *statement : PrintHouseFixture::statements())
        OVO_TRY(execute(QString::fromUtf8(statement)));
}

void TestExternalPrintFile::cleanupTestCase()
{
    m_data.reset();
    m_folder.reset();
}

// Every test's changes to the fixture go with its transaction.
void TestExternalPrintFile::init()
{
    OVO_SKIP_UNAVAILABLE_DATABASE();
    if (TestDatabases::rowChanged(m_driver)) {
        m_data.reset();
        m_folder.reset();
        setUpDatabase();
    }
    // Each test's updates go into this transaction and cleanup() rolls it back, so all tests of a
    // row share the fixture from setUpDatabase.
    m_data->DB.startTransaction();
    // A previous test's answerer must not reply to this test's dialogs.
    DialogHook::clearAnswerer();
    DialogHook::clearShown();
}

void TestExternalPrintFile::cleanup()
{
    m_data->DB.rollback();
    DialogHook::clearAnswerer();
}

std::unique_ptr<Query> TestExternalPrintFile::contracts(const QList<QPair<QString, QString>> &replacements)
{
    // The stored text holds %DANOD%, %DANDO% and %SFDJV%, which are filled below with the March
    // 2030 dates and 'N' as SQL literals.
    QSqlQuery stored = m_data->DB.execute(QStringLiteral("SELECT SQL_QUERY FROM RPT_SQL WHERE IDREPORT = 2"));
    if (!stored.next())
        qFatal("the demo has no contract query of kind 2");
    QString sql = stored.value(0).toString();
    sql.replace(QStringLiteral("%DANOD%"), SqlDate(QDate(2030, 3, 1)))
        .replace(QStringLiteral("%DANDO%"), SqlDate(kDan))
        .replace(QStringLiteral("%SFDJV%"), QStringLiteral("'N'"));
    // Each replacement must be found or the run stops with qFatal, so a change to the stored query
    // cannot silently skip a test's edit. QString::replace changes every occurrence.
    for (const auto &[from, to] : replacements) {
        if (!sql.contains(from))
            qFatal("the contract query has no %s", qPrintable(from));
        sql.replace(from, to);
    }
    auto query = std::make_unique<Query>();
    query->setSql(sql);
    query->open();
    return query;
}

QStringList TestExternalPrintFile::firstRecordFields()
{
    TestRun run;
    ExternalPrintFile file(run);
    const auto q = contracts();
    const QStringList records = file.Records(*q, QStringLiteral("2"));
    return records.isEmpty() ? QStringList() : records.first().split(QLatin1Char(';'));
}

void TestExternalPrintFile::fileMatchesByteForByte()
{
    TestRun run;
    ExternalPrintFile file(run);
    const auto q = contracts();
    // The cursor is moved to the last row first. Afterwards recNo reads 0, which shows the writer
    // does not start from wherever the cursor stood.
    q->last();
    const QString target = m_folder->file(QStringLiteral("xerox.txt"));
    bool written = false;
    OVO_TRY(written = file.WriteExternalPrintFile(*q, QStringLiteral("2"), kDan, target));
    QVERIFY(written);
    QCOMPARE(q->recNo(), 0);
    // With an explicit target nothing is logged and no dialog is shown.
    QCOMPARE(readBytes(target), expectedFile());
    QVERIFY(run.lines.isEmpty());
    QVERIFY(DialogHook::shown().isEmpty());
}

// Rows of one contract that are not adjacent open and close it each time.
void TestExternalPrintFile::rowsOfAContractApart()
{
    TestRun run;
    ExternalPrintFile file(run);
    // Ordering by order key instead of by contract separates the rows of one contract, so each
    // contract is opened and closed once per run of adjacent rows.
    const auto q = contracts(
        {{QStringLiteral("ORDER BY P.IDPOG, N.DAN, N.STNRC"), QStringLiteral("ORDER BY N.SFNRC, N.STNRC")}});
    QStringList outline;
    for (const QString &record : file.Records(*q, QStringLiteral("2"))) {
        const QStringList fields = record.split(QLatin1Char(';'));
        // Record types 01 and 02 keep their second field, the name or the contract number; the
        // others are shown by type alone.
        outline << (fields.at(0) == QLatin1String("01") || fields.at(0) == QLatin1String("02")
                        ? fields.at(0) + QLatin1Char(' ') + fields.at(1)
                        : fields.at(0));
    }
    // There are five groups of 01 to 04. The first and fourth groups share a name, and so do the
    // third and fifth.
    QCOMPARE(outline, (QStringList{"01 Jože Čebašek",      "02 30011/2030", "03", "04",
                                   "01 Žaga Kovač d.o.o.", "02 30013/2030", "03", "04",
                                   "01 Alpenhof GmbH",     "02 30016/2030", "03", "04",
                                   "01 Jože Čebašek",      "02 30012/2030", "03", "04",
                                   "01 Alpenhof GmbH",     "02 30015/2030", "03", "04"}));
}

void TestExternalPrintFile::address_data()
{
    QTest::addColumn<QString>("txtnsl"); // SQL expression; CRLF is a line break
    QTest::addColumn<QString>("fields"); // name|street|post code|place

    // Of four lines, the first two are name and street, the third is skipped, and the fourth is
    // split at its first space into post code and place.
    QTest::newRow("four lines, the third skipped")
        << "'Ana Novak' || CRLF || 'Cesta 1' || CRLF || 'v roke' || CRLF || '1000 Ljubljana'"
        << "Ana Novak|Cesta 1|1000|Ljubljana";
    QTest::newRow("two lines: no post code and place") << "'Ana Novak' || CRLF || 'Cesta 1'"
                                                       << "Ana Novak|Cesta 1||";
    QTest::newRow("one line") << "'Ana Novak'"
                              << "Ana Novak|||";
    // Only the first space splits, so "Ljubljana Šiška" stays whole as the place.
    QTest::newRow("fourth line with two spaces keeps the rest as the place")
        << "'Ana Novak' || CRLF || 'Cesta 1' || CRLF || '' || CRLF || '1000 Ljubljana Šiška'"
        << "Ana Novak|Cesta 1|1000|Ljubljana Šiška";
    QTest::newRow("fourth line without a space is the place")
        << "'Ana Novak' || CRLF || 'Cesta 1' || CRLF || '' || CRLF || 'Ljubljana'"
        << "Ana Novak|Cesta 1||Ljubljana";
    QTest::newRow("lines trimmed, line feeds alone")
        << "'  Ana Novak ' || CHR(10) || ' Cesta 1 ' || CHR(10) || 'x' || CHR(10) || ' 1000   Ljubljana '"
        << "Ana Novak|Cesta 1|1000|Ljubljana";
    // The line break after the third line ends it; there is no empty fourth line.
    QTest::newRow("line break at the end") << "'A' || CRLF || 'B' || CRLF || 'C' || CRLF"
                                           << "A|B||";
    // A text of blank lines counts as none, and the person's own address is used instead.
    QTest::newRow("blank text: the person's address") << "'  ' || CRLF || ' '"
                                                      << "Jože Čebašek|Šmartinska cesta 152|1000|Ljubljana";
    QTest::newRow("no text: the person's address") << "NULL"
                                                   << "Jože Čebašek|Šmartinska cesta 152|1000|Ljubljana";
}

void TestExternalPrintFile::address()
{
    QFETCH(QString, txtnsl);
    QFETCH(QString, fields);

    // The CRLF shorthand becomes CHR(13) || CHR(10), so the stored text holds a real CR LF pair.
    txtnsl.replace(QStringLiteral("|| CRLF"), QStringLiteral("|| CHR(13) || CHR(10)"));
    // IDPOG 9001 is the contract whose record firstRecordFields reads.
    OVO_TRY(execute(QStringLiteral("UPDATE POG SET TXTNSL = %1 WHERE IDPOG = 9001").arg(txtnsl)));
    QStringList record;
    OVO_TRY(record = firstRecordFields());
    // Takes fields 1 to 4, the ones after the record type, joined by '|' as in the data column.
    QCOMPARE(record.mid(1, 4).join(QLatin1Char('|')), fields);
}

void TestExternalPrintFile::taxNumber_data()
{
    QTest::addColumn<QString>("dz");
    QTest::addColumn<QString>("sfdrz");
    QTest::addColumn<QString>("dvs");
    QTest::addColumn<QString>("taxNumber");
    QTest::addColumn<QString>("taxClass");

    // Only DZ D with SFDRZ SI gives the "SI" prefix, with the spaces around DVS trimmed, and class
    // P. The other combinations pass DVS as it is, with class F.
    QTest::newRow("DZ D in Slovenia: SI form") << "D"
                                               << "SI"
                                               << " 12345678 "
                                               << "SI12345678"
                                               << "P";
    QTest::newRow("DZ D in Austria: bare number") << "D"
                                                  << "AT"
                                                  << "ATU12345678"
                                                  << "ATU12345678"
                                                  << "F";
    QTest::newRow("DZ N in Slovenia: bare number") << "N"
                                                   << "SI"
                                                   << "12345678"
                                                   << "12345678"
                                                   << "F";
}

void TestExternalPrintFile::taxNumber()
{
    QFETCH(QString, dz);
    QFETCH(QString, sfdrz);
    QFETCH(QString, dvs);
    QFETCH(QString, taxNumber);
    QFETCH(QString, taxClass);

    // SFOSB 901 is the person behind the first record.
    OVO_TRY(execute(QStringLiteral("UPDATE OSB SET DZ = '%1', SFDRZ = '%2', DVS = '%3' WHERE SFOSB = 901")
                        .arg(dz, sfdrz, dvs)));
    QStringList record;
    OVO_TRY(record = firstRecordFields());
    // value() gives an empty string for a short record, so a missing field fails the comparison
    // instead of aborting.
    QCOMPARE(record.value(7), taxNumber);
    QCOMPARE(record.value(11), taxClass);
}

void TestExternalPrintFile::keysWrittenIntoLookups_data()
{
    QTest::addColumn<QString>("update"); // of the first order, IDNRC 9101
    QTest::addColumn<bool>("marketAsText");
    QTest::addColumn<QString>("error"); // empty: the records are built

    // A NULL or non-numeric key is refused with its value and its column named.
    QTest::newRow("empty security") << "SFVP = NULL" << false << "Vrednost '' polja SFVP ni število.";
    QTest::newRow("market that is not a number")
        << "SFTRG = '1 OR 1=1'" << true << "Vrednost '1 OR 1=1' polja SFTRG ni število.";
    // Codes with apostrophes still build the records, with the looked-up fields left empty.
    QTest::newRow("apostrophes in codes are only text")
        << "SFBRK = 'B''01', SFPRO = 'Z''', SFNRC = ''''" << false << "";
}

void TestExternalPrintFile::keysWrittenIntoLookups()
{
    QFETCH(QString, update);
    QFETCH(bool, marketAsText);
    QFETCH(QString, error);

    // Only SQLite lets a number column hold this text, so other drivers skip the row.
    if (marketAsText && TestDatabases::currentDriver() != QLatin1String("QSQLITE"))
        QSKIP("a server's number column cannot hold text; the text comes through a text key only");
    OVO_TRY(execute(QStringLiteral("UPDATE NRC SET %1 WHERE IDNRC = 9101").arg(update)));
    QList<QPair<QString, QString>> replacements;
    // As a text column the value reaches the step unchanged, as it would from a text key.
    if (marketAsText)
        replacements.append({QStringLiteral("N.SFTRG,"), QStringLiteral("CAST(N.SFTRG AS TEXT) AS SFTRG,")});
    const auto q = contracts(replacements);
    TestRun run;
    ExternalPrintFile file(run);
    try {
        // If the build succeeds where an error was expected, QVERIFY2 fails and names the expected
        // message.
        const QStringList records = file.Records(*q, QStringLiteral("2"));
        QVERIFY2(error.isEmpty(), qPrintable(QStringLiteral("no error, expected: ") + error));
        // No broker or code name is found for such keys.
        const QStringList detail = records.at(2).split(QLatin1Char(';'));
        QCOMPARE(detail.at(1), QString());
        QCOMPARE(detail.at(11), QString());
        QCOMPARE(detail.at(12), QString());
    } catch (const EError &e) {
        // Reached only when the build throws; the message must match the expected one exactly.
        QCOMPARE(e.message(), error);
    }
}

void TestExternalPrintFile::run_data()
{
    QTest::addColumn<QStringList>("settings"); // <folder> is the test's program folder
    QTest::addColumn<bool>("unattended");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<QString>("written");

    // %YYYY%%mm%%DD% is filled from kDan, giving xerox_20300331.txt.
    const QStringList xerox{"zunanjetiskanje=D", "vrstatiskanja=XEROX",
                            "datotekatiskanja=<folder>xerox_%YYYY%%mm%%DD%.txt"};
    // The log is a heading and a success line, each followed by a blank line.
    const QStringList done{"Generiranje zunanje datoteke za sistem XEROX", "",
                           "Uspešno generirana datoteka: <folder>xerox_20300331.txt", ""};
    const QStringList noName{"zunanjetiskanje=D", "vrstatiskanja=XEROX"};
    const QString missing = QStringLiteral("Datoteka za zunanji izvoz Xerox ne obstaja.");

    QTest::newRow("attended") << xerox << false << true << "" << done << "xerox_20300331.txt";
    QTest::newRow("unattended") << xerox << true << true << "" << done << "xerox_20300331.txt";
    // Without vrstatiskanja, or with zunanjetiskanje=N, the step returns false, writes nothing and
    // logs nothing.
    QTest::newRow("no print system: no file, no log")
        << QStringList{"zunanjetiskanje=D", "datotekatiskanja=<folder>x.txt"} << true << false << ""
        << QStringList() << "";
    QTest::newRow("external printing off")
        << QStringList{"zunanjetiskanje=N", "vrstatiskanja=XEROX", "datotekatiskanja=<folder>x.txt"} << true
        << false << "" << QStringList() << "";
    // With no datotekatiskanja, an attended run throws the message. An unattended one logs it with
    // a blank line and returns false.
    QTest::newRow("no file name, attended: the error")
        << noName << false << false << missing << QStringList() << "";
    QTest::newRow("no file name, unattended: logged, no dialog")
        << noName << true << false << "" << QStringList{missing, ""} << "";
}

void TestExternalPrintFile::run()
{
    QFETCH(QStringList, settings);
    QFETCH(bool, unattended);
    QFETCH(bool, result);
    QFETCH(QString, error);
    QFETCH(QStringList, log);
    QFETCH(QString, written);

    // <folder> stands for the test's program folder, in the settings and in the expected log lines
    // alike.
    settings.replaceInStrings(QStringLiteral("<folder>"), m_folder->path());
    log.replaceInStrings(QStringLiteral("<folder>"), m_folder->path());
    TestRun run(settings, unattended);
    ExternalPrintFile file(run);
    const auto q = contracts();
    try {
        // When the call returns, its result must match and no error may have been expected; when
        // it throws, the message must match.
        QCOMPARE(file.RunExternalPrint(*q, QStringLiteral("2"), kDan), result);
        QVERIFY(error.isEmpty());
    } catch (const EError &e) {
        QCOMPARE(e.message(), error);
    }
    // The log is compared in both cases, and no row may show a dialog.
    QCOMPARE(run.lines, log);
    QVERIFY(DialogHook::shown().isEmpty());
    if (!written.isEmpty()) {
        QCOMPARE(readBytes(m_folder->file(written)), expectedFile());
        // Removed so the next row does not find the previous row's file.
        QVERIFY(QFile::remove(m_folder->file(written)));
    }
    // Rows that name x.txt must never create it.
    QVERIFY(!QFile::exists(m_folder->file(QStringLiteral("x.txt"))));
}

void TestExternalPrintFile::unwritableFileRaises()
{
    // The target lies in the subfolder ni_mape, which the fixture folder is expected not to
    // contain, so opening the file fails.
    const QString target = m_folder->file(QStringLiteral("ni_mape/xerox.txt"));
    TestRun run({"zunanjetiskanje=D", "vrstatiskanja=XEROX", "datotekatiskanja=" + target}, true);
    ExternalPrintFile file(run);
    const auto q = contracts();
    // The unattended run logs its heading and then throws EInOutError.
    QVERIFY_THROWS_EXCEPTION(EInOutError, file.RunExternalPrint(*q, QStringLiteral("2"), kDan));
    try {
        // Called directly, the writer throws with the target named at the start of the message.
        file.WriteExternalPrintFile(*q, QStringLiteral("2"), kDan, target);
        QFAIL("the file was written");
    } catch (const EInOutError &e) {
        QVERIFY2(e.message().startsWith(QStringLiteral("Ne morem pisati datoteke ") + target + ": "),
                 qPrintable(e.message()));
    }
    // Only the run's heading was logged; the direct write added no lines.
    QCOMPARE(run.lines, (QStringList{"Generiranje zunanje datoteke za sistem XEROX", ""}));
}

void TestExternalPrintFile::saveDialog_data()
{
    QTest::addColumn<QString>("typed"); // what the user leaves in the dialog; <cancel> cancels it
    QTest::addColumn<QString>("written");

    // The dialog proposes the datotekatiskanja pattern filled from kDan: %D%.%M%.%yy% gives
    // 31.3.30.
    QTest::newRow("proposed name taken") << "<proposed>"
                                         << "izvoz_31.3.30.txt";
    // A name without an extension is written with ".TXT" added.
    QTest::newRow("name without an extension gets TXT") << "<folder>drugo"
                                                        << "drugo.TXT";
    // Cancelling writes no file, yet WriteExternalPrintFile still returns true.
    QTest::newRow("cancelled: nothing written") << "<cancel>"
                                                << "";
}

void TestExternalPrintFile::saveDialog()
{
    QFETCH(QString, typed);
    QFETCH(QString, written);

    // No zunanjetiskanje or vrstatiskanja is set, and the empty target passed below makes the
    // writer ask for a file name.
    TestRun run({"datotekatiskanja=" + m_folder->path() + "izvoz_%D%.%M%.%yy%.txt"});
    ExternalPrintFile file(run);
    const auto q = contracts();
    QString proposed;
    // The answerer records the proposed name. It then cancels, keeps that name, or puts the typed
    // name into request.value before answering OK.
    DialogHook::setAnswerer([&](const DialogRequest &request) {
        proposed = *request.value;
        if (typed == QLatin1String("<cancel>"))
            return MsgResult::Cancel;
        if (typed != QLatin1String("<proposed>"))
            *request.value = QString(typed).replace(QStringLiteral("<folder>"), m_folder->path());
        return MsgResult::OK;
    });
    bool result = false;
    OVO_TRY(result = file.WriteExternalPrintFile(*q, QStringLiteral("2"), kDan, QString()));
    QVERIFY(result);
    // Every row shows exactly one dialog, with this caption.
    QCOMPARE(DialogHook::shown().size(), 1);
    QCOMPARE(DialogHook::shown().first().caption, QStringLiteral("Xerox izvozna datoteka"));
    QCOMPARE(proposed, m_folder->file(QStringLiteral("izvoz_31.3.30.txt")));
    if (written.isEmpty()) {
        QVERIFY(!QFile::exists(proposed));
    } else {
        QCOMPARE(readBytes(m_folder->file(written)), expectedFile());
        QVERIFY(QFile::remove(m_folder->file(written)));
    }
    QVERIFY(run.lines.isEmpty());
}

void TestExternalPrintFile::noContracts()
{
    TestRun run({"datotekatiskanja=" + m_folder->path() + "prazno.txt"});
    ExternalPrintFile file(run);
    // Pairs a Query that was never opened with an opened query whose condition is made false.
    // Every "WHERE " in the stored text gets the 1 = 0 prefix.
    Query closed;
    const auto empty = contracts({{QStringLiteral("WHERE "), QStringLiteral("WHERE 1 = 0 AND ")}});
    QVERIFY(empty->active() && empty->isEmpty());
    // Both sets give no records and no file, and no dialog asks for a name even though the target
    // is empty.
    for (DataSet *set : {static_cast<DataSet *>(&closed), static_cast<DataSet *>(empty.get())}) {
        QVERIFY(file.Records(*set, QStringLiteral("2")).isEmpty());
        QVERIFY(!file.WriteExternalPrintFile(*set, QStringLiteral("2"), kDan, QString()));
    }
    QVERIFY(DialogHook::shown().isEmpty());
    QVERIFY(!QFile::exists(m_folder->file(QStringLiteral("prazno.txt"))));
}

void TestExternalPrintFile::codePage_data()
{
    // FileBytes encodes the records in windows-1250 with CR LF after each one, and an empty list
    // gives no bytes.
    QTest::addColumn<QStringList>("records");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("error");

    QTest::newRow("Slovene and Croatian letters")
        << QStringList{"ČčŠšŽžĆćĐđ"} << QByteArray("\xC8\xE8\x8A\x9A\x8E\x9E\xC6\xE6\xD0\xF0\r\n") << "";
    QTest::newRow("euro sign and quotation marks")
        << QStringList{"€„“”"} << QByteArray("\x80\x84\x93\x94\r\n") << "";
    // A letter outside the code page is written without its accent, and a ligature as its separate
    // letters.
    QTest::newRow("letter outside the code page loses its accent")
        << QStringList{"Muñoz;"} << QByteArray("Munoz;\r\n") << "";
    QTest::newRow("ligature becomes its letters") << QStringList{"ﬁrma"} << QByteArray("firma\r\n") << "";
    QTest::newRow("no records, no bytes") << QStringList() << QByteArray() << "";
    // A character with no written form fails with EConvertError, which names the character, its
    // code point and the 1-based record number.
    QTest::newRow("character without a written form fails")
        << QStringList{"01;", "a→b;"} << QByteArray()
        << "Znaka '→' (U+2192) v 2. vrstici ni mogoče zapisati v kodni tabeli windows-1250.";
    QTest::newRow("character beyond the basic plane fails")
        << QStringList{"😀"} << QByteArray()
        << "Znaka '😀' (U+1F600) v 1. vrstici ni mogoče zapisati v kodni tabeli windows-1250.";
}

void TestExternalPrintFile::codePage()
{
    QFETCH(QStringList, records);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, error);

    try {
        // When the call returns, the bytes must match and no error may have been expected; when it
        // throws, the message must match.
        QCOMPARE(ExternalPrintFile::FileBytes(records), bytes);
        QVERIFY(error.isEmpty());
    } catch (const EConvertError &e) {
        QCOMPARE(e.message(), error);
    }
}

QTEST_MAIN(TestExternalPrintFile)
#include "tst_externalprintfile.moc"
