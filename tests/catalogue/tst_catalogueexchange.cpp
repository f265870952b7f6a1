/*
 * Tests carrying the report catalogue between databases as an SQL file of INSERT statements. The
 * first group needs no database: ScriptLiterals::Value turns a value of a field type into an SQL
 * literal, and SqlFileReader::parse splits a file into numbered statements or refuses it with an
 * EInOutError. The second group works over temporary program folders. start builds a folder and a
 * connected TD, and answerFile scripts the file dialogs through DialogHook. The commands are
 * driven from the TFPorocila menu or called through CatalogueExport, SqlFileRunner and
 * CatalogueExchange. cleanup resets the data module, folder, dialog hook and CatalogueServices, so
 * no row inherits another's answerer or installed commands.
 */
#include "base/Errors.h"
#include "catalogue/CatalogueExchange.h"
#include "catalogue/CatalogueExport.h"
#include "catalogue/Porocila.h"
#include "catalogue/SqlFileRunner.h"
#include "data/ScriptLiterals.h"
#include "data/SqlFileReader.h"
#include "dialogs/DialogHook.h"
#include "shell/Data.h"
#include "tests/support/TestProgramFolder.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>

// Registers FieldType so it can serve as a column type of the sqlValue data table.
Q_DECLARE_METATYPE(FieldType)

namespace {
// Returns an empty array when the file cannot be opened, so a missing file differs from any
// expected non-empty content.
QByteArray readBytes(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Truncates any earlier content; a file that cannot be opened ends the whole test run through
// qFatal rather than failing one row.
void writeBytes(const QString &file, const QByteArray &bytes)
{
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(file));
    f.write(bytes);
}

// "line: text" of each statement, its lines joined by '|'.
QStringList described(const QList<SqlFileStatement> &statements)
{
    QStringList out;
    for (const SqlFileStatement &s : statements)
        out.append(QString::number(s.line) + QStringLiteral(": ") + s.lines.join(QLatin1Char('|')));
    return out;
}

// Title holds an apostrophe, double quotes and a line feed. Filter holds a semicolon, CR LF and a
// line that looks like an SQL comment. The round trip thus meets each literal rule that sqlValue
// checks.
const QString Title = QStringLiteral("Pregled O'Neil \"A\"\nza leto ");
const QString Filter = QStringLiteral(" {POG.TIP} = 'X';\r\n-- ni komentar");
} // namespace

// The catalogue carried from one database to another as an SQL file: the
// export's literals, the import's reading of outside files, and the two menu
// commands over temporary installations through the real database layer.
class TestCatalogueExchange : public QObject
{
    Q_OBJECT

private slots:
    OVO_ON_BOTH_DATABASES
    void init();
    void cleanup();

    void sqlValue_data();
    void sqlValue();
    void readerSplitsStatements_data();
    void readerSplitsStatements();
    void readerRefuses_data();
    void readerRefuses();

    void roundTripThroughAFreshDatabase();
    void failingStatementsAreSkippedAndReported();
    void exportAppendsOrReportsTheFileError();
    void otherColumnTypesReadBack();
    void archiveReplacesAnOlderCopy();

private:
    void start(TestProgramFolder::Content content);
    void answerFile(const QString &file);
    QStringList column(const QString &sql);

    std::optional<QTemporaryDir> m_files; // per row: an export appends to its file
    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<TD> m_data;
};

void TestCatalogueExchange::init()
{
    OVO_SKIP_UNAVAILABLE_DATABASE();
    // emplace destroys the previous row's directory and its files before making a fresh one.
    m_files.emplace();
}

void TestCatalogueExchange::cleanup()
{
    // The data module goes before the folder it was opened on.
    m_data.reset();
    m_folder.reset();
    DialogHook::clearAnswerer();
    DialogHook::clearShown();
    // Assigning a default-constructed CatalogueServices undoes InstallCatalogueExchange, so the
    // next row starts without the commands.
    CatalogueServices::instance() = CatalogueServices();
}

void TestCatalogueExchange::start(TestProgramFolder::Content content)
{
    // Data module and folder are released, data first, before the new folder is made; the test
    // stops if the new TD does not connect.
    m_data.reset();
    m_folder.reset();
    m_folder = std::make_unique<TestProgramFolder>(content);
    m_data = std::make_unique<TD>(TestProgramFolder::demoCommandLine(), true);
    QVERIFY(m_data->DB.connected());
}

// The file dialogs ("Export", "Import") answer with the file; other boxes
// with their default button.
void TestCatalogueExchange::answerFile(const QString &file)
{
    // The file is captured by value, so the answerer stays valid after the caller's string is
    // gone; only requests that carry a value pointer are filled.
    DialogHook::setAnswerer([file](const DialogRequest &request) {
        if (request.value &&
            (request.caption == QLatin1String("Export") || request.caption == QLatin1String("Import")))
            *request.value = file;
        return MsgResult::None;
    });
}

QStringList TestCatalogueExchange::column(const QString &sql)
{
    QStringList values;
    QSqlQuery q = m_data->DB.execute(sql);
    while (q.next())
        values.append(q.value(0).isNull() ? QStringLiteral("<null>") : q.value(0).toString());
    return values;
}

void TestCatalogueExchange::sqlValue_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<FieldType>("type");
    QTest::addColumn<QString>("expected");

    // A null QVariant gives NULL whatever the field type.
    QTest::newRow("null text") << QVariant(QMetaType(QMetaType::QString)) << FieldType::String << "NULL";
    QTest::newRow("null number") << QVariant(QMetaType(QMetaType::LongLong)) << FieldType::Integer << "NULL";
    QTest::newRow("integer bare") << QVariant(qint64(-10000001)) << FieldType::Integer << "-10000001";
    // Floats get four decimals unless that drops digits: 1234.5 becomes 1234.5000, while 7.534567
    // keeps its six.
    QTest::newRow("float with four decimals") << QVariant(1234.5) << FieldType::Float << "1234.5000";
    // Four decimals would lose the rate's last digits.
    QTest::newRow("float needing more decimals") << QVariant(7.534567) << FieldType::Float << "7.534567";
    QTest::newRow("date in ISO form") << QVariant(QDate(2004, 2, 29)) << FieldType::Date << "'2004-02-29'";
    QTest::newRow("date-time in ISO form") << QVariant(QDateTime(QDate(2004, 5, 7), QTime(13, 5, 9)))
                                           << FieldType::DateTime << "'2004-05-07 13:05:09'";
    // Only the apostrophe is escaped, by doubling; double quotes, blanks and tabs stay as they are
    // inside the quotes.
    QTest::newRow("apostrophe doubled") << QVariant("O'Neil") << FieldType::String << "'O''Neil'";
    // Inside an SQL literal a double quote is an ordinary character.
    QTest::newRow("double quote kept") << QVariant("\"A\"") << FieldType::Memo << "'\"A\"'";
    QTest::newRow("blanks kept") << QVariant(" a ") << FieldType::FixedChar << "' a '";
    QTest::newRow("empty text") << QVariant("") << FieldType::String << "''";
    // CR and LF are never written inside quotes but as CHR(13) and CHR(10) joined with ||.
    // "a\r\nb" gives three parts, and a text that begins or ends with a line break has no empty ''
    // part at that end.
    QTest::newRow("line break joined in")
        << QVariant("a\r\nb") << FieldType::String << "'a' || CHR(13) || CHR(10) || 'b'";
    QTest::newRow("line break at both ends")
        << QVariant("\nx'\n") << FieldType::String << "CHR(10) || 'x''' || CHR(10)";
    QTest::newRow("tab stays inside") << QVariant("a\tb") << FieldType::String << "'a\tb'";
}

void TestCatalogueExchange::sqlValue()
{
    QFETCH(QVariant, value);
    QFETCH(FieldType, type);
    QFETCH(QString, expected);
    QCOMPARE(ScriptLiterals::Value(value, type), expected);
}

void TestCatalogueExchange::readerSplitsStatements_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("comments and empty lines skipped, lines trimmed")
        << QByteArray("-- glava\n\n  insert into A values (1);  \n\t--x\ninsert into A values (2);\n")
        << QStringList{"3: insert into A values (1)", "5: insert into A values (2)"};
    QTest::newRow("a statement over lines keeps them") << QByteArray("update A\n  set B = 1\nwhere C = 2;\n")
                                                       << QStringList{"1: update A|set B = 1|where C = 2"};
    // A file ending without ';' still yields its last statement, with all its lines.
    QTest::newRow("last statement without ';' runs whole")
        << QByteArray("insert into A values (1);\ninsert into A\nvalues (2)")
        << QStringList{"1: insert into A values (1)", "2: insert into A|values (2)"};
    // The byte order mark is dropped and each CR LF counts as one line ending.
    QTest::newRow("CR LF lines and a byte order mark")
        << QByteArray("\xEF\xBB\xBFinsert into A values ('č');\r\ninsert into A values (2);\r\n")
        << QStringList{"1: insert into A values ('č')", "2: insert into A values (2)"};
    QTest::newRow("';' only at the end of a line ends a statement")
        << QByteArray("insert into A values (';', 1);\nselect 1; select 2\n;\n")
        << QStringList{"1: insert into A values (';', 1)", "2: select 1; select 2|"};
    // A statement made of ';' alone is dropped, so this file yields no statement.
    QTest::newRow("a lone ';' runs nothing") << QByteArray(";\n ; \n") << QStringList{};
    QTest::newRow("empty file") << QByteArray() << QStringList{};
}

void TestCatalogueExchange::readerSplitsStatements()
{
    QFETCH(QByteArray, content);
    QFETCH(QStringList, expected);
    QList<SqlFileStatement> statements;
    OVO_TRY(statements = SqlFileReader::parse(content, QStringLiteral("a.por")));
    QCOMPARE(described(statements), expected);
}

void TestCatalogueExchange::readerRefuses_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("message");

    QTest::newRow("not UTF-8") << QByteArray("insert into A values (1);\n\ninsert into A values ('\xE8');\n")
                               << "Datoteke a.por ne morem uvoziti: vrstica 3 ni besedilo v kodiranju UTF-8.";
    QTest::newRow("line ends inside a character")
        << QByteArray("insert into A values ('\xC4\n\x8D');\n")
        << "Datoteke a.por ne morem uvoziti: vrstica 1 ni besedilo v kodiranju UTF-8.";
    // The length 17 keeps the NUL bytes up to the last ';'; without it the constructor would stop
    // at the first NUL.
    QTest::newRow("binary file")
        << QByteArray("select 1;\nPK\x03\x04\0\0;\n", 17)
        << "Datoteke a.por ne morem uvoziti: vrstica 2 vsebuje znak NUL, datoteka ni "
           "besedilo SQL.";
    // An unterminated statement is named by its first line, not by the line
    // where it grew too long.
    QTest::newRow("statement too long")
        << (QByteArray("select 1;\n-- x\ninsert into A values (\n") +
            QByteArray(SqlFileReader::MaxStatementChars / 2, 'x') + "\n" +
            QByteArray(SqlFileReader::MaxStatementChars / 2, 'y') + "\n);\n")
        << "Datoteke a.por ne morem uvoziti: vrstica 3 začenja stavek, daljši od 1048576 znakov.";
}

void TestCatalogueExchange::readerRefuses()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    try {
        // parse must throw before QFAIL is reached; the message is compared whole.
        SqlFileReader::parse(content, QStringLiteral("a.por"));
        QFAIL("the file was read");
    } catch (const EInOutError &error) {
        QCOMPARE(error.message(), message);
    }
}

void TestCatalogueExchange::roundTripThroughAFreshDatabase()
{
    // The demo catalogue, with an added report that needs escaping, is exported. It is then
    // imported through the menu into a schema-only folder. The archive copy and a re-export are
    // checked, and a second import tests the report of duplicates.
    const QString first = m_files->filePath(QStringLiteral("prvi.por"));
    const QString second = m_files->filePath(QStringLiteral("drugi.por"));

    start(TestProgramFolder::Demo);
    // Title and Filter are bound as parameters, so the database holds them unescaped and the
    // export alone must quote them.
    OVO_TRY(m_data->DB.execute(
        QStringLiteral("INSERT INTO POROCILA (ID_POROCILA, ID_KATEGORIJA, STEVILKA_POR, NASLOV_POR, "
                       "FILTER_POROCILA) VALUES (10000090, 10000005, 7, :T, :F)"),
        {{QStringLiteral("T"), Title}, {QStringLiteral("F"), Filter}}));
    InstallCatalogueExchange();
    answerFile(first);
    OVO_TRY(CatalogueServices::instance().exportCatalogue());
    // A successful export shows no message box.
    QVERIFY(DialogHook::shown().size() == 1); // the save dialog alone
    const QByteArray exported = readBytes(first);
    QVERIFY(exported.startsWith("Insert into Kategorije (ID_KATEGORIJA,OPIS_KATEGORIJE,PROGRAM) values "
                                "(10000001,'Pogodbe','POROCILA');\n"));
    // Each table's block ends in three line feeds, so the Porocila inserts follow the categories
    // after two empty lines.
    QVERIFY(exported.contains("\n\n\nInsert into Porocila (ID_POROCILA,"));
    // The expected line shows the rules together: the apostrophe doubled, Title's LF as CHR(10),
    // Filter's CR LF as CHR(13) || CHR(10), and the unset DATOTEKA_POR and OPIS_POROCILA as NULL.
    QVERIFY(exported.contains("\nInsert into Porocila "
                              "(ID_POROCILA,ID_KATEGORIJA,STEVILKA_POR,NASLOV_POR,DATOTEKA_POR,OPIS_POROCILA,"
                              "FILTER_POROCILA) values (10000090,10000005,7,'Pregled O''Neil \"A\"' || "
                              "CHR(10) || 'za leto ',NULL,NULL,"
                              "' {POG.TIP} = ''X'';' || CHR(13) || CHR(10) || '-- ni komentar');\n"));
    QVERIFY(exported.endsWith(");\n\n\n"));

    // The window offers the commands once they are installed, and the import
    // runs from its menu.
    start(TestProgramFolder::Schema);
    // start does not touch the services, so they are reset before being installed again for the
    // new folder.
    CatalogueServices::instance() = CatalogueServices();
    InstallCatalogueExchange();
    auto window = std::make_unique<TFPorocila>();
    QVERIFY(window->ui.SqlIzvoz1->isEnabled());
    QVERIFY(window->ui.SqlUvoz1->isEnabled());
    // Cancelled, the import runs nothing.
    DialogHook::setAnswerer([](const DialogRequest &) { return MsgResult::Cancel; });
    window->ui.SqlUvoz1->trigger();
    QVERIFY(column(QStringLiteral("SELECT ID_KATEGORIJA FROM KATEGORIJE")).isEmpty());
    answerFile(first);
    // Cleared so that shown() lists only this import's dialogs: the file dialog alone, with no
    // message on success.
    DialogHook::clearShown();
    window->ui.SqlUvoz1->trigger();
    QCOMPARE(DialogHook::shown(), (QList<ShownDialog>{{QStringLiteral("Import"), QStringLiteral("Odpri")}}));
    QCOMPARE(column(QStringLiteral("SELECT NASLOV_POR FROM POROCILA WHERE ID_POROCILA = 10000090")),
             QStringList{Title});
    QCOMPARE(column(QStringLiteral("SELECT FILTER_POROCILA FROM POROCILA WHERE ID_POROCILA = 10000090")),
             QStringList{Filter});
    // A successful import leaves a byte-identical copy in Sql_arhiv beside the file and writes no
    // .log, since nothing failed.
    QCOMPARE(readBytes(m_files->filePath(QStringLiteral("Sql_arhiv/prvi.por"))), exported);
    QVERIFY(!QFile::exists(first + QStringLiteral(".log")));

    answerFile(second);
    // Exporting the imported catalogue gives the same bytes, so nothing is lost on the way.
    window->ui.SqlIzvoz1->trigger();
    QCOMPARE(readBytes(second), exported);

    // Again into the filled database: every row is a duplicate, all of them
    // are named in one message and none is inserted twice.
    const QStringList counts = column(QStringLiteral(
        "SELECT (SELECT COUNT(*) FROM KATEGORIJE) || '/' || (SELECT COUNT(*) FROM POROCILA) || '/' || "
        "(SELECT COUNT(*) FROM POROCILA_PAR)"));
    // Each exported row is one Insert statement, so rows is the number of failures the second
    // import must report.
    const int rows = int(exported.count("Insert into "));
    answerFile(first);
    DialogHook::clearShown();
    window->ui.SqlUvoz1->trigger();
    const QList<ShownDialog> shown = DialogHook::shown();
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown.at(1).caption, QStringLiteral("Napaka"));
    const QString message = shown.at(1).text;
    QVERIFY2(message.startsWith(QStringLiteral("Uvoz datoteke %1: %2 od %2 stavkov ni uspelo.\n\nVrstica 1: ")
                                    .arg(first)
                                    .arg(rows)),
             qPrintable(message));
    // The error texts come from the database, so they differ by driver; each failed statement adds
    // one.
    const bool server = TestDatabases::currentDriver() == QLatin1String("QPSQL");
    QCOMPARE(message.count(server ? QStringLiteral("duplicate key value violates unique constraint")
                                  : QStringLiteral("UNIQUE constraint failed")),
             rows);
    // The file ends with the last statement's line feed and two empty lines, so that statement, a
    // POROCILA_PAR row, is on line feed count minus 2.
    QVERIFY(message.contains(
        QStringLiteral("Vrstica %1: ").arg(exported.count('\n') - 2) +
        (server ? QStringLiteral("duplicate key value violates unique constraint \"porocila_par_pkey\"")
                : QStringLiteral("UNIQUE constraint failed: POROCILA_PAR.ID_PARAMETRA"))));
    // The counts match those from before the import, so no row was inserted twice.
    QCOMPARE(
        column(QStringLiteral(
            "SELECT (SELECT COUNT(*) FROM KATEGORIJE) || '/' || (SELECT COUNT(*) FROM POROCILA) || '/' || "
            "(SELECT COUNT(*) FROM POROCILA_PAR)")),
        counts);
}

void TestCatalogueExchange::failingStatementsAreSkippedAndReported()
{
    start(TestProgramFolder::Schema);
    const QString file = m_files->filePath(QStringLiteral("roke.sql"));
    writeBytes(file, "-- ročno napisano\n"
                     "insert into KATEGORIJE (ID_KATEGORIJA, OPIS_KATEGORIJE) values (1, 'a');\n"
                     "insert into NI_TABELE\n"
                     "  values (2);\n"
                     "insert into KATEGORIJE (ID_KATEGORIJA, OPIS_KATEGORIJE)\n"
                     "values (3, 'c')");
    SqlFileRunResult result;
    OVO_TRY(result = SqlFileRunner::RunSqlFile(file));
    // One failure does not stop the statements after it.
    QCOMPARE(result.statements, 3);
    QCOMPARE(result.failed, 1);
    const QString noTable = TestDatabases::currentDriver() == QLatin1String("QPSQL")
                                ? QStringLiteral("relation \"ni_tabele\" does not exist")
                                : QStringLiteral("no such table: NI_TABELE");
    QCOMPARE(result.errors, "Vrstica 3: " + noTable);
    QCOMPARE(column(QStringLiteral("SELECT ID_KATEGORIJA FROM KATEGORIJE ORDER BY 1")),
             (QStringList{"1", "3"}));
    // The .log beside the file repeats each failed statement's trimmed lines, then its error, then
    // an empty line.
    QCOMPARE(QString::fromUtf8(readBytes(file + QStringLiteral(".log"))),
             "insert into NI_TABELE\nvalues (2)\nVrstica 3: " + noTable + "\n\n");
    // The statement that ran last, as the log folder keeps it.
    QCOMPARE(m_folder->readFile(QStringLiteral("Log/Knjiga.sql")),
             QStringLiteral("insert into KATEGORIJE (ID_KATEGORIJA, OPIS_KATEGORIJE)\nvalues (3, 'c')\n"));

    // A file that cannot be read runs nothing and says so.
    try {
        // Only the start of the message, with the file's path, is checked.
        SqlFileRunner::RunSqlFile(m_files->filePath(QStringLiteral("ni.sql")));
        QFAIL("a missing file was run");
    } catch (const EInOutError &error) {
        QVERIFY(error.message().startsWith(
            QStringLiteral("Ne morem brati datoteke %1: ").arg(m_files->filePath(QStringLiteral("ni.sql")))));
    }
}

void TestCatalogueExchange::exportAppendsOrReportsTheFileError()
{
    start(TestProgramFolder::Demo);
    const QString file = m_files->filePath(QStringLiteral("star.por"));
    // The old content has no final line feed; the expected bytes show that the export adds one and
    // then appends, keeping what was there.
    writeBytes(file, "-- prej\nselect 1 from dual");
    OVO_TRY(CatalogueExport::ExportTableAsInserts(file, QStringLiteral("Kategorije"),
                                                  QStringLiteral("select * from kategorije where "
                                                                 "program = 'KNJIGA'")));
    // An empty result writes no insert, only the "\n\n" at the end of the expected bytes.
    OVO_TRY(CatalogueExport::ExportTableAsInserts(file, QStringLiteral("Prazna"),
                                                  QStringLiteral("select * from kategorije where 1 = 0")));
    QCOMPARE(readBytes(file),
             QByteArray("-- prej\nselect 1 from dual\n"
                        "Insert into Kategorije (ID_KATEGORIJA,OPIS_KATEGORIJE,PROGRAM) values "
                        "(10000006,'Glavna knjiga','KNJIGA');\n\n\n"
                        "\n\n"));

    // A file that cannot be written is an error, never a silent export elsewhere.
    try {
        // The temporary directory's path serves as the file name, so opening it for writing must
        // fail with EInOutError naming that path.
        CatalogueExport::ExportCatalogue(m_files->path());
        QFAIL("a folder was written as a file");
    } catch (const EInOutError &error) {
        QVERIFY2(error.message().startsWith(
                     QStringLiteral("Ne morem pisati v datoteko %1: ").arg(m_files->path())),
                 qPrintable(error.message()));
    }
}

// The workers serve any table: dates, time stamps and numbers come back as
// they were, and the second export equals the first.
void TestCatalogueExchange::otherColumnTypesReadBack()
{
    start(TestProgramFolder::Schema);
    const QString first = m_files->filePath(QStringLiteral("tipi1.sql"));
    const QString second = m_files->filePath(QStringLiteral("tipi2.sql"));
    const QString select = QStringLiteral("select * from TIPI order by 1");
    // Row 2 mixes NULLs, a time stamp without a time and a negative fraction to cover the other
    // literal forms.
    OVO_TRY(m_data->DB.executeScript(QStringLiteral(
        "CREATE TABLE TIPI (ID INTEGER, DAN DATE, CAS TIMESTAMP, TECAJ DOUBLE PRECISION, "
        "ZNESEK NUMERIC(12,2), OZNAKA CHAR(3));"
        "INSERT INTO TIPI VALUES (1, '2004-02-29', '2004-05-07 13:05:09', 7.534567, 1234.5, 'A');"
        "INSERT INTO TIPI VALUES (2, NULL, '2004-05-07', -0.25, NULL, NULL);")));
    OVO_TRY(CatalogueExport::ExportTableAsInserts(first, QStringLiteral("TIPI"), select));
    // 7.534567 keeps its digits, while -0.25 and 1234.5 get four decimals, and row 2's time stamp
    // is written without a time part.
    QCOMPARE(readBytes(first), QByteArray("Insert into TIPI (ID,DAN,CAS,TECAJ,ZNESEK,OZNAKA) values "
                                          "(1,'2004-02-29','2004-05-07 13:05:09',7.534567,1234.5000,'A');\n"
                                          "Insert into TIPI (ID,DAN,CAS,TECAJ,ZNESEK,OZNAKA) values "
                                          "(2,NULL,'2004-05-07',-0.2500,NULL,NULL);\n\n\n"));
    OVO_TRY(m_data->DB.execute(QStringLiteral("DELETE FROM TIPI")));
    SqlFileRunResult result;
    OVO_TRY(result = SqlFileRunner::RunSqlFile(first));
    QCOMPARE(result.failed, 0);
    // Row 2 reads as <null> because DAN is NULL, and || over a NULL gives NULL.
    QCOMPARE(
        column(QStringLiteral("SELECT ID || '|' || DAN || '|' || CAS || '|' || TECAJ FROM TIPI ORDER BY ID")),
        (QStringList{"1|2004-02-29|2004-05-07 13:05:09|7.534567", "<null>"}));
    OVO_TRY(CatalogueExport::ExportTableAsInserts(second, QStringLiteral("TIPI"), select));
    // A second export equal byte for byte to the first shows that the import restored each value.
    QCOMPARE(readBytes(second), readBytes(first));
}

void TestCatalogueExchange::archiveReplacesAnOlderCopy()
{
    // Archive puts the copy in Sql_arhiv beside the file; the second call must replace the first
    // copy, not add another file.
    QVERIFY(QDir().mkpath(m_files->filePath(QStringLiteral("arhiv"))));
    const QString file = m_files->filePath(QStringLiteral("arhiv/x.por"));
    const QString copy = m_files->filePath(QStringLiteral("arhiv/Sql_arhiv/x.por"));
    writeBytes(file, "select 1;\n");
    QVERIFY(CatalogueExchange::Archive(file));
    writeBytes(file, "select 2;\n");
    QVERIFY(CatalogueExchange::Archive(file));
    QCOMPARE(readBytes(copy), QByteArray("select 2;\n"));
    QCOMPARE(QDir(m_files->filePath(QStringLiteral("arhiv/Sql_arhiv"))).entryList(QDir::Files),
             QStringList{"x.por"});
}

QTEST_MAIN(TestCatalogueExchange)
#include "tst_catalogueexchange.moc"
