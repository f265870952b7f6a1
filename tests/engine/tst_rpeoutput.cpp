// The output sub-objects of the print-job component over the real engine
// library: every export format the engine has, printing to a file with
// copies, collation, page range and orientation, the print dialog's page
// range, the export records the engine cannot check, the cursor codes and
// the live preview window.
#include "dialogs/DialogHook.h"
#include "engine/Rpe.h"
#include "engine/RpeDynamic.h"
#include "engine/RpeUtl.h"
#include "tests/support/TestProgramFolder.h"

#include <QFile>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScrollArea>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>

#include <cstring>
#include <functional>

namespace dyn = RpeDynamic;

using ExportSetup = std::function<void(TRpeExportOptions &)>;
// Drives the print-job component TRpe against a demo program folder and checks each output path
// from end to end. Export files are read back as bytes or through pdftotext, printed PDFs are
// inspected with the external pdfinfo and pdftotext tools, and the engine's own records are read
// back with RpeGetTrackCursorInfo and RpeGetWindowOptions. Before each test function, init
// rebuilds the folder with 120 extra clients and installs a dialog answerer that returns None, so
// no modal box blocks a test unless the test installs its own answerer. Several tests lower
// dyn::RpeMajor to probe version gates, and cleanup restores 8.5 afterwards. The metatype
// declarations let std::function setups and the engine enums serve as columns in the data tables.
Q_DECLARE_METATYPE(ExportSetup)
Q_DECLARE_METATYPE(TRpeExportType)
Q_DECLARE_METATYPE(TRpeExportDestination)
Q_DECLARE_METATYPE(TRpeOrientation)
Q_DECLARE_METATYPE(TRpeWindowCursor)

class TestRpeOutput : public QObject
{
    Q_OBJECT

private slots:
    OVO_ON_BOTH_DATABASES
    void cleanupTestCase();
    void init();
    void cleanup();
    void everyFormatOfTheEngineWritesItsFile_data();
    void everyFormatOfTheEngineWritesItsFile();
    void formatsTheEngineLacksFailInSend_data();
    void formatsTheEngineLacksFailInSend();
    void promptOnOverwriteAsksBeforeExport();
    void exportRecord_data();
    void exportRecord();
    void exportOptionFields();
    void excelAreaMustBeASectionName();
    void printToFile_data();
    void printToFile();
    void printDialogPageRange_data();
    void printDialogPageRange();
    void cursorCodes_data();
    void cursorCodes();
    void cursorsReachTheEngine();
    void newerButtonBarOptionsWaitForTheirEngine();
    void livePreviewFollowsStyleSizeZoomAndButtons();

private:
    void setUpFolder();
    std::unique_ptr<TRpe> openedJob();
    // Runs an external tool and returns only its standard output; pdfPages and pdfPageText use it
    // for pdfinfo and pdftotext.
    static QString run(const QString &program, const QStringList &arguments);
    static int pdfPages(const QString &file);
    static QString pdfPageText(const QString &file, int page);

    // Recreated by init before every test function and released in cleanupTestCase, so the last
    // folder and its database are torn down while the test harness is still running.
    std::unique_ptr<TestProgramFolder> m_folder;
    // Path of the client list report that every job from openedJob loads; setUpFolder sets it.
    QString m_report;
};

// The first arg fills both %1 slots with i and the second fills %2 with i zero-padded to three
// digits, so i = 7 gives SFOSB 7, name 'Stranka 007' and address 'Cesta 7'; that name is the mark
// several tests look for.
void TestRpeOutput::setUpFolder()
{
    m_folder = std::make_unique<TestProgramFolder>(TestProgramFolder::Demo);
    Database &db = m_folder->openDatabase();
    // Enough clients for three pages of the list.
    for (int i = 1; i <= 120; ++i)
        db.execute(QStringLiteral("INSERT INTO REPORT_SQL (COMPUTER, SFOSB, NZV, IME, NSL, PST, MST) "
                                  "VALUES ('A', %1, 'Stranka %2', 'Ana', 'Cesta %1', '1000', 'Ljubljana')")
                       .arg(i)
                       .arg(i, 3, 10, QLatin1Char('0')));
    // The report is resolved by TestProgramFolder::sourceFile, not taken from inside m_folder.
    m_report = TestProgramFolder::sourceFile(QStringLiteral("db/program/Report/partnerji_seznam.rpt"));
}

void TestRpeOutput::cleanupTestCase()
{
    m_folder.reset();
}

void TestRpeOutput::init()
{
    // Skips the function when the row's database is not available, before any folder is built.
    OVO_SKIP_UNAVAILABLE_DATABASE();
    // The rows alternate function by function: a folder on the row's database for each.
    m_folder.reset();
    setUpFolder();
    // If building the folder recorded a failure, the dialog hook is left alone.
    if (QTest::currentTestFailed())
        return;
    // Because every dialog answers None and the shown list starts empty, a test can compare
    // DialogHook::shown() with exactly the dialogs its own calls raised.
    DialogHook::setAnswerer([](const DialogRequest &) { return MsgResult::None; });
    DialogHook::clearShown();
}

void TestRpeOutput::cleanup()
{
    // Tests set dyn::RpeMajor to 5, 6 or 7; restoring 8.5 here keeps a check that failed mid-test
    // from leaking a lower engine version into the next function.
    DialogHook::clearAnswerer();
    dyn::RpeMajor = 8;
    dyn::RpeMinor = 5;
}

std::unique_ptr<TRpe> TestRpeOutput::openedJob()
{
    // The setup callback configures the new job so the engine is not loaded on use; the caller
    // owns the job, and it is destroyed when the test returns.
    std::unique_ptr<TRpe> job(TRpe::createLoaded(nullptr, [](TRpe &j) { j.setLoadEngineOnUse(false); }));
    job->setReportName(m_report);
    return job;
}

QString TestRpeOutput::run(const QString &program, const QStringList &arguments)
{
    QProcess p;
    p.start(program, arguments);
    // The wait is capped at 30 seconds. If the tool is missing or times out, the output is just
    // empty: pdfPages then returns -1, and a text check fails on contains.
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

int TestRpeOutput::pdfPages(const QString &file)
{
    // Parses the 'Pages:' line of pdfinfo. The result is -1 when that line is missing, which never
    // equals a list size, so the page count check fails.
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(run(QStringLiteral("pdfinfo"), {file}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

QString TestRpeOutput::pdfPageText(const QString &file, int page)
{
    const QString n = QString::number(page);
    // Setting -f and -l to the same page extracts exactly that page, and '-' sends the text to
    // standard output where run captures it.
    return run(QStringLiteral("pdftotext"),
               {QStringLiteral("-f"), n, QStringLiteral("-l"), n, file, QStringLiteral("-")});
}

// ---- Export ----

void TestRpeOutput::everyFormatOfTheEngineWritesItsFile_data()
{
    // Each row names an export type, a file suffix and a byte mark the written file must contain;
    // for PDF the mark is searched in page 1's extracted text instead.
    QTest::addColumn<TRpeExportType>("type");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QByteArray>("mark"); // in the file, or in the PDF's text

    // Client 7 was added by setUpFolder, and its zero-padded name appears in most formats.
    const QByteArray client = "Stranka 007";
    QTest::newRow("records") << Records << "rec" << client;
    // Both fields are quoted, so the mark pairs the number 7 and the name across a tab.
    QTest::newRow("tab-separated values") << TabSeparated << "tsv" << QByteArray("\"7\"\t\"Stranka 007\"");
    QTest::newRow("plain text") << Ascii << "txt" << client;
    QTest::newRow("DIF") << Dif << "dif" << QByteArray("\"Stranka 007\"");
    QTest::newRow("comma-separated values") << Csv << "csv" << QByteArray("\"Stranka 007\"");
    // The delimiter ' and separator ; come from the options the test body sets on every row.
    QTest::newRow("character-separated values")
        << CharacterSeparated << "txt" << QByteArray("'Stranka 007';");
    QTest::newRow("tab-separated text") << TabSeparatedText << "txt" << client;
    QTest::newRow("report file") << ReportFileRPT << "rpt" << client;
    QTest::newRow("RTF") << RichTextFormat << "rtf" << QByteArray("{\\rtf");
    QTest::newRow("Word") << WordForWindows << "doc" << QByteArray("{\\rtf");
    QTest::newRow("Excel workbook") << ExcelXLS << "xlsx" << QByteArray("PK\x03\x04");
    QTest::newRow("HTML 3.0") << HTML30 << "html" << client;
    QTest::newRow("HTML 3.2 extended") << HTML32ext << "html" << client;
    QTest::newRow("HTML 3.2 standard") << HTML32std << "html" << client;
    QTest::newRow("HTML 4") << HTML4 << "html" << client;
    // With LinesPerPage set to 20 in the body, the paginated text must contain a form feed.
    QTest::newRow("paginated text") << PaginatedText << "txt" << QByteArray("\f");
    // The report definition is checked for a field name of the report, not for client data.
    QTest::newRow("report definition") << ReportDefinition << "txt" << QByteArray("REPORT_SQL.NZV");
    QTest::newRow("PDF") << AdobeAcrobatPDF << "pdf" << client;
    QTest::newRow("XML") << XML1 << "xml" << client;
}

void TestRpeOutput::everyFormatOfTheEngineWritesItsFile()
{
    QFETCH(TRpeExportType, type);
    QFETCH(QString, suffix);
    QFETCH(QByteArray, mark);

    std::unique_ptr<TRpe> job = openedJob();
    // The numeric export type goes into the name, as in izvoz_<n>.txt, so rows sharing txt or html
    // never share a file; removing the old file first keeps a stale one from passing.
    const QString file = m_folder->file(QStringLiteral("izvoz_%1.%2").arg(int(type)).arg(suffix));
    QFile::remove(file);
    job->setOutput(toExport);
    TRpeExportOptions &x = *job->ExportOptions();
    x.FileType = type;
    x.FileName = file;
    // These options are set on every row, but only the character-separated and paginated rows are
    // checked for their effect.
    x.CharSepDelimiter = '\'';
    x.CharSepSeparator = QStringLiteral(";");
    x.LinesPerPage = 20;
    OVO_TRY(QVERIFY2(job->Execute(), qPrintable(job->LastErrorString())));

    QFile out(file);
    QVERIFY2(out.open(QIODevice::ReadOnly), qPrintable(file));
    // PDF text is read through pdftotext; the open above still proves the file was written.
    const QByteArray content = type == AdobeAcrobatPDF ? pdfPageText(file, 1).toUtf8() : out.readAll();
    // On failure the first 400 bytes show what the engine wrote instead.
    QVERIFY2(content.contains(mark), content.left(400).constData());
}

void TestRpeOutput::formatsTheEngineLacksFailInSend_data()
{
    // Each row is an export that Execute must refuse: a format or destination the engine lacks, or
    // a request for the engine's options dialog. The context column is the part of the error text
    // that names the failing step.
    QTest::addColumn<TRpeExportType>("type");
    QTest::addColumn<TRpeExportDestination>("destination");
    QTest::addColumn<bool>("promptForOptions");
    QTest::addColumn<QString>("context");
    const QString exportTo = QStringLiteral("Export.Send <RpeExportTo>");
    QTest::newRow("Lotus spreadsheet") << LotusWK1 << toFile << false << exportTo;
    QTest::newRow("database table") << ODBCTable << toFile << false << exportTo;
    // A supported format with an unsupported destination fails in the same RpeExportTo step.
    QTest::newRow("notes database") << AdobeAcrobatPDF << toLotusNotes << false << exportTo;
    // The engine has no options dialog of its own.
    QTest::newRow("options asked of the engine")
        << AdobeAcrobatPDF << toFile << true << QStringLiteral("Export.Send <RpeGetExportOptions>");
}

void TestRpeOutput::formatsTheEngineLacksFailInSend()
{
    QFETCH(TRpeExportType, type);
    QFETCH(TRpeExportDestination, destination);
    QFETCH(bool, promptForOptions);
    QFETCH(QString, context);
    std::unique_ptr<TRpe> job = openedJob();
    QString reported;
    // The handler keeps the text and answers errIgnore; Execute must still return false.
    job->OnError = [&](TRpe *, int, const QString &text, TRpeErrorResult &result) {
        reported = text;
        result = errIgnore;
    };
    job->setOutput(toExport);
    job->ExportOptions()->FileType = type;
    job->ExportOptions()->Destination = destination;
    job->ExportOptions()->PromptForOptions = promptForOptions;
    job->ExportOptions()->FileName = m_folder->file(QStringLiteral("nothing"));
    QVERIFY(!job->Execute());
    QVERIFY2(reported.contains(context), qPrintable(reported));
}

void TestRpeOutput::promptOnOverwriteAsksBeforeExport()
{
    std::unique_ptr<TRpe> job = openedJob();
    const QString file = m_folder->file(QStringLiteral("obstaja.csv"));
    // The file exists before the export, so PromptOnOverwrite has something to ask about.
    m_folder->writeFile(QStringLiteral("obstaja.csv"), QStringLiteral("old"));
    job->setOutput(toExport);
    job->ExportOptions()->FileType = Csv;
    job->ExportOptions()->FileName = file;
    job->ExportOptions()->PromptOnOverwrite = true;

    // Cancel must stop the export: Execute fails, exactly one dialog with this title and text is
    // shown, and the file keeps its old content.
    DialogHook::setAnswerer([](const DialogRequest &) { return MsgResult::Cancel; });
    QVERIFY(!job->Execute());
    const ShownDialog asked{QStringLiteral("Export Warning"),
                            QStringLiteral("Export FileName already exists.  Overwrite?")};
    QCOMPARE(DialogHook::shown(), QList<ShownDialog>{asked});
    QCOMPARE(m_folder->readFile(QStringLiteral("obstaja.csv")), QStringLiteral("old"));

    // Answering OK on the same job lets the second Execute overwrite the file with real CSV data.
    DialogHook::setAnswerer([](const DialogRequest &) { return MsgResult::OK; });
    QVERIFY2(job->Execute(), qPrintable(job->LastErrorString()));
    QVERIFY(m_folder->readFile(QStringLiteral("obstaja.csv")).contains(QStringLiteral("Stranka 007")));
}

void TestRpeOutput::exportRecord_data()
{
    // Each row holds a setup of the options, the engine major version, and the record BuildRecord
    // must produce: the format library, type and options size, then the destination library, type
    // and options size. A size of 0 means the options pointer must be null.
    QTest::addColumn<ExportSetup>("setup");
    QTest::addColumn<int>("engine");
    QTest::addColumn<QString>("format");
    QTest::addColumn<uint>("formatType");
    QTest::addColumn<int>("formatSize"); // 0 = no options
    QTest::addColumn<QString>("destination");
    QTest::addColumn<uint>("destinationType");
    QTest::addColumn<int>("destinationSize");

    // type builds a setup that changes only FileType, so every other field keeps the default of a
    // fresh TRpe.
    auto type = [](TRpeExportType t) { return ExportSetup([t](TRpeExportOptions &x) { x.FileType = t; }); };
    QTest::newRow("tab-separated values")
        << type(TabSeparated) << 8 << "rxfsepv.dll" << 1u << 10 << "rxddisk.dll" << 0u << 10;
    // Character-separated values use the same library as tab-separated values but with type 2 and
    // 15 bytes instead of 10.
    QTest::newRow("character-separated values adds delimiter and separator")
        << type(CharacterSeparated) << 8 << "rxfsepv.dll" << 2u << 15 << "rxddisk.dll" << 0u << 10;
    QTest::newRow("tab-separated text")
        << type(TabSeparatedText) << 8 << "rxftext.dll" << 1u << 0 << "rxddisk.dll" << 0u << 10;
    // The one library named without an extension.
    QTest::newRow("paginated text") << type(PaginatedText) << 8 << "rxftext" << 2u << 4 << "rxddisk.dll" << 0u
                                    << 10;
    QTest::newRow("HTML 3.2 standard")
        << type(HTML32std) << 8 << "rxfhtml.dll" << 2u << 10 << "rxddisk.dll" << 0u << 10;
    QTest::newRow("HTML 4") << type(HTML4) << 8 << "rxfhtml.dll" << 3u << 14 << "rxddisk.dll" << 0u << 10;
    QTest::newRow("Lotus WK3") << type(LotusWK3) << 8 << "rxfwks.dll" << 2u << 0 << "rxddisk.dll" << 0u << 10;
    // The database table has type 0 but the largest format record here, 34 bytes.
    QTest::newRow("database table") << type(ODBCTable) << 8 << "rxfodbc.dll" << 0u << 34 << "rxddisk.dll"
                                    << 0u << 10;
    // When RTF uses the older library or prompts, the library name differs (rxfrtf.dll or
    // rxf_rtf.dll), and in both cases no format options are sent.
    QTest::newRow("RTF with the older library sends no options") << ExportSetup([](TRpeExportOptions &x) {
        x.FileType = RichTextFormat;
        x.RTF.UseOlderDll = true;
    }) << 8 << "rxfrtf.dll" << 0u << 0 << "rxddisk.dll" << 0u << 10;
    QTest::newRow("RTF that prompts sends no options") << ExportSetup([](TRpeExportOptions &x) {
        x.FileType = RichTextFormat;
        x.RTF.Prompt = true;
    }) << 8 << "rxf_rtf.dll" << 0u << 0 << "rxddisk.dll"
                                                       << 0u << 10;
    // PDF behaves differently: with the older library it still gets a 12-byte record, while
    // prompting sends none.
    QTest::newRow("PDF with the older library keeps its options") << ExportSetup([](TRpeExportOptions &x) {
        x.FileType = AdobeAcrobatPDF;
        x.PDF.UseOlderDll = true;
    }) << 8 << "rxfpdf.dll" << 0u << 12 << "rxddisk.dll" << 0u << 10;
    QTest::newRow("PDF that prompts leaves the options to the engine")
        << ExportSetup([](TRpeExportOptions &x) {
               x.FileType = AdobeAcrobatPDF;
               x.PDF.Prompt = true;
           })
        << 8 << "rxf_pdf.dll" << 0u << 0 << "rxddisk.dll" << 0u << 10;

    // Excel rows also fix the engine version, because the options shrink on older engines: 30
    // bytes on 7, 20 on 6 and 4 on 5. Excel 5 sends none on 8.
    auto excel = [](TRpeExportExcelType kind) {
        return ExportSetup([kind](TRpeExportOptions &x) {
            x.FileType = ExcelXLS;
            x.Excel.XlsType = kind;
        });
    };
    QTest::newRow("Excel 5 has no options")
        << excel(Excel5) << 8 << "rxfxls.dll" << 3u << 0 << "rxddisk.dll" << 0u << 10;
    QTest::newRow("Excel 8 tabular on engine 7")
        << excel(Excel8Tab) << 7 << "rxfxls.dll" << 8u << 30 << "rxddisk.dll" << 0u << 10;
    QTest::newRow("Excel 7 on engine 6 stops before the worksheet functions")
        << excel(Excel7) << 6 << "rxfxls.dll" << 5u << 20 << "rxddisk.dll" << 0u << 10;
    QTest::newRow("Excel on engine 5 has column headings only")
        << excel(Excel5Extended) << 5 << "rxfxls.dll" << 4u << 4 << "rxddisk.dll" << 0u << 10;

    // to builds a CSV setup with a destination and an optional application name, so the format
    // side of these rows is always the 10-byte separated-values record.
    auto to = [](TRpeExportDestination d, const QString &app = QString()) {
        return ExportSetup([d, app](TRpeExportOptions &x) {
            x.FileType = Csv;
            x.Destination = d;
            x.AppName = app;
        });
    };
    QTest::newRow("mail") << to(toEmailViaMapi) << 8 << "rxfsepv.dll" << 0u << 10 << "rxdmapi.dll" << 0u
                          << 34;
    // VIM needs 42 destination bytes against 34 for MAPI, and SMI is mapped onto the same VIM
    // library.
    QTest::newRow("mail with blind copies")
        << to(toEmailViaVIM) << 8 << "rxfsepv.dll" << 0u << 10 << "rxdvim.dll" << 0u << 42;
    QTest::newRow("SMI goes the VIM way")
        << to(toEmailViaSMI) << 8 << "rxfsepv.dll" << 0u << 10 << "rxdvim.dll" << 0u << 42;
    QTest::newRow("mail server folder")
        << to(toMSExchange) << 8 << "rxfsepv.dll" << 0u << 10 << "rxdpost.dll" << 0u << 28;
    // Lotus Notes is the only destination here with a nonzero destination type, 3.
    QTest::newRow("notes database") << to(toLotusNotes) << 8 << "rxfsepv.dll" << 0u << 10 << "rxdnotes.dll"
                                    << 3u << 26;
    QTest::newRow("application chosen by the engine")
        << to(toApplication) << 8 << "rxfsepv.dll" << 0u << 10 << "rxdapp.dll" << 0u << 10;
    // With AppName set, the record uses the disk library, the same as for a file.
    QTest::newRow("named application: the component opens the file")
        << to(toApplication, QStringLiteral("libreoffice")) << 8 << "rxfsepv.dll" << 0u << 10 << "rxddisk.dll"
        << 0u << 10;
    // On engine 6, toApplication also falls back to the disk library.
    QTest::newRow("engine 6 cannot open an application")
        << to(toApplication) << 6 << "rxfsepv.dll" << 0u << 10 << "rxddisk.dll" << 0u << 10;
}

namespace {
// Reads the leading 16-bit field of an options record so it can be compared with the declared byte
// count. memcpy copies the bytes out rather than reading the field in place, and null gives 0,
// which matches rows without options.
uint16_t sizeOf(const void *options)
{
    uint16_t size = 0;
    if (options)
        std::memcpy(&size, options, sizeof size);
    return size;
}
} // namespace

void TestRpeOutput::exportRecord()
{
    QFETCH(ExportSetup, setup);
    QFETCH(int, engine);
    QFETCH(QString, format);
    QFETCH(uint, formatType);
    QFETCH(int, formatSize);
    QFETCH(QString, destination);
    QFETCH(uint, destinationType);
    QFETCH(int, destinationSize);

    // Set before BuildRecord because the expected sizes depend on the engine version. A bare TRpe
    // is enough here, with no report loaded.
    dyn::RpeMajor = engine;
    TRpe rpe;
    TRpeExportOptions &x = *rpe.ExportOptions();
    // A file name is set first so the disk destination has one, and setup may then change any
    // field.
    x.FileName = QStringLiteral("out.file");
    setup(x);
    QVERIFY(x.BuildRecord());
    const RpeExportOptions &r = x.Record();
    QCOMPARE(QString::fromLatin1(r.FormatDLLName), format);
    QCOMPARE(r.FormatType, formatType);
    QCOMPARE(int(r.NFormatOptionsBytes), formatSize);
    // The declared count and the size stored in the options' own first field must both match, and
    // the pointer is null exactly when the size is 0.
    QCOMPARE(int(sizeOf(r.FormatOptions)), formatSize);
    QCOMPARE(r.FormatOptions == nullptr, formatSize == 0);
    QCOMPARE(QString::fromLatin1(r.DestinationDLLName), destination);
    QCOMPARE(r.DestinationType, destinationType);
    QCOMPARE(int(r.NDestinationOptionsBytes), destinationSize);
    QCOMPARE(int(sizeOf(r.DestinationOptions)), destinationSize);
}

void TestRpeOutput::exportOptionFields()
{
    TRpe rpe;
    TRpeExportOptions &x = *rpe.ExportOptions();
    // The spaces around the name must be gone in the disk record's FileName.
    x.FileName = QStringLiteral("  izvoz.xlsx ");
    x.FileType = ExcelXLS;
    x.Excel.XlsType = Excel8;
    x.Excel.ColumnWidth = ByConstant;
    x.Excel.Constant = 1440;
    x.Excel.Area = QStringLiteral("GH2");
    x.Excel.WorksheetFunctions = false;
    x.Excel.ColumnHeadings = true;
    QVERIFY(x.BuildRecord());
    RpeExcelOptions excel{};
    std::memcpy(&excel, x.Record().FormatOptions, sizeof excel);
    // Booleans travel as -1 and 0.
    QCOMPARE(excel.ColumnHeadings, int16_t(-1));
    QCOMPARE(excel.UseConstantColumnWidth, int16_t(-1));
    QCOMPARE(double(excel.ColumnWidth), 1440.0);
    QCOMPARE(excel.WorksheetFunctions, int16_t(0));
    QCOMPARE(excel.TabularFormat, int16_t(0));
    int16_t gh2 = 0;
    // GH2 is converted with StrToSectionCode; the record must hold its area type and its section
    // number plus one.
    QVERIFY(RpeUtl::StrToSectionCode(QStringLiteral("GH2"), gh2));
    QCOMPARE(int(excel.BaseAreaType), dyn::SectionAreaType(gh2));
    QCOMPARE(int(excel.BaseAreaGroupNum), dyn::SectionN(gh2) + 1);
    RpeDiskOptions disk{};
    std::memcpy(&disk, x.Record().DestinationOptions, sizeof disk);
    // Pointers of the packed records are read by value, never bound by reference.
    const char *diskFile = disk.FileName;
    QCOMPARE(QString::fromUtf8(diskFile), QStringLiteral("izvoz.xlsx"));

    // After Clear, the same options object builds a second record for the mail server destination,
    // and the non-ASCII profile must survive as UTF-8.
    x.Clear();
    x.Destination = toMSExchange;
    x.Exchange.Profile = QStringLiteral("Pošta");
    QVERIFY(x.BuildRecord());
    RpeExchangeOptions exchange{};
    std::memcpy(&exchange, x.Record().DestinationOptions, sizeof exchange);
    const char *profile = exchange.Profile;
    QCOMPARE(QString::fromUtf8(profile), QStringLiteral("Pošta"));
    // ItemType holds 1011 even though the test never sets it.
    QCOMPARE(uint16_t(exchange.ItemType), uint16_t(1011));
}

void TestRpeOutput::excelAreaMustBeASectionName()
{
    TRpe rpe;
    int number = 0;
    QString context;
    // An area that is no section code makes BuildRecord fail with error 360, and the text names
    // both the message and the failing step.
    rpe.OnError = [&](TRpe *, int n, const QString &text, TRpeErrorResult &result) {
        number = n;
        context = text;
        result = errIgnore;
    };
    rpe.ExportOptions()->FileType = ExcelXLS;
    rpe.ExportOptions()->Excel.Area = QStringLiteral("XY");
    QVERIFY(!rpe.ExportOptions()->BuildRecord());
    QCOMPARE(number, 360);
    QVERIFY2(context.contains(QStringLiteral("Invalid Section Code or String")), qPrintable(context));
    QVERIFY2(context.contains(QStringLiteral("Export.Send <StrToSectionCode>")), qPrintable(context));
}

// ---- Printing ----

void TestRpeOutput::printToFile_data()
{
    // Each row sets copies, collation, a page range and an orientation, and lists the footer page
    // number of each output page in order. Start and stop of 0 print the whole report: two
    // collated copies of 1 to 2 print 1, 2, 1, 2, while uncollated copies of 2 to 3 print 2, 2, 3,
    // 3.
    QTest::addColumn<int>("copies");
    QTest::addColumn<bool>("collation");
    QTest::addColumn<int>("startPage");
    QTest::addColumn<int>("stopPage");
    QTest::addColumn<TRpeOrientation>("orientation");
    QTest::addColumn<QStringList>("pageFooters"); // "n" stands for "Stran n od"
    QTest::addColumn<bool>("landscape");

    QTest::newRow("the report as it is")
        << 1 << true << 0 << 0 << orDefault << QStringList{"1", "2", "3"} << false;
    QTest::newRow("page range") << 1 << true << 2 << 3 << orDefault << QStringList{"2", "3"} << false;
    QTest::newRow("two collated copies of a range")
        << 2 << true << 1 << 2 << orDefault << QStringList{"1", "2", "1", "2"} << false;
    QTest::newRow("two copies uncollated")
        << 2 << false << 2 << 3 << orDefault << QStringList{"2", "2", "3", "3"} << false;
    // Only this row chooses an orientation, so only here does OnPrinterSend receive a device mode.
    QTest::newRow("landscape on the report's own printer")
        << 1 << true << 2 << 2 << orLandscape << QStringList{"2"} << true;
}

void TestRpeOutput::printToFile()
{
    QFETCH(int, copies);
    QFETCH(bool, collation);
    QFETCH(int, startPage);
    QFETCH(int, stopPage);
    QFETCH(TRpeOrientation, orientation);
    QFETCH(QStringList, pageFooters);
    QFETCH(bool, landscape);

    std::unique_ptr<TRpe> job = openedJob();
    const QString pdf =
        m_folder->file(QStringLiteral("tisk_%1.pdf").arg(QTest::currentDataTag()).replace(u' ', u'_'));
    QFile::remove(pdf);
    TRpePrintOptions &options = *job->PrintOptions();
    options.setOutputFileName(pdf);
    options.setCopies(uint16_t(copies));
    options.setCollation(collation);
    options.setStopPage(uint16_t(stopPage));
    options.setStartPage(uint16_t(startPage));
    job->Printer()->Orientation = orientation;
    // What the engine holds comes back through the getters.
    QCOMPARE(options.OutputFileName(), pdf);
    QCOMPARE(int(options.Copies()), copies);
    QCOMPARE(options.Collation(), collation);
    QCOMPARE(int(options.StartPage()), startPage);

    std::optional<RpeDeviceMode> sent;
    // The handler copies the device mode sent to the engine; sent stays empty if no printer is
    // sent.
    job->OnPrinterSend = [&](TRpe *, RpeDeviceMode &mode, bool &) { sent = mode; };
    job->setOutput(toPrinter);
    OVO_TRY(QVERIFY2(job->Execute(), qPrintable(job->LastErrorString())));

    // The page count must equal the footer list, and PDF page i must show 'Stran n od ' for the n
    // at position i.
    QCOMPARE(pdfPages(pdf), int(pageFooters.size()));
    for (int i = 0; i < pageFooters.size(); ++i) {
        const QString footer = QStringLiteral("Stran %1 od ").arg(pageFooters[i]);
        const QString text = pdfPageText(pdf, i + 1);
        QVERIFY2(text.contains(footer),
                 qPrintable(QStringLiteral("page %1 lacks %2: %3").arg(i + 1).arg(footer, text)));
    }
    // Landscape is judged from the page size pdfinfo reports: width greater than height.
    const QRegularExpressionMatch size =
        QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+)"))
            .match(run(QStringLiteral("pdfinfo"), {pdf}));
    QVERIFY(size.hasMatch());
    QCOMPARE(size.captured(1).toDouble() > size.captured(2).toDouble(), landscape);

    // The printer goes to the engine only when something was chosen; then
    // the device mode carries the copies of an engine from 7 on.
    QCOMPARE(sent.has_value(), orientation != orDefault);
    if (sent) {
        // Only the landscape row gets here, so the orientation field must be 2, and the copies
        // field must match with its flag set in Fields.
        QCOMPARE(sent->Orientation, int16_t(2));
        QCOMPARE(sent->Copies, int16_t(copies));
        QVERIFY(sent->Fields & RPE_DM_COPIES);
        // Without an installed printer the report's printer is the print file.
        if (QPrinterInfo::defaultPrinterName().isEmpty()) {
            QCOMPARE(job->Printer()->Name, QStringLiteral(RPE_FILE_PRINTER_NAME));
            QCOMPARE(job->Printer()->Port, QStringLiteral("FILE:"));
        }
    }
}

void TestRpeOutput::printDialogPageRange_data()
{
    // Rows give the range before the dialog and the range it must hold after OK. A start of 0
    // becomes 1 and a stop of 0 becomes 65535, the top of uint16_t, so 0 to 5 becomes 1 to 5 and 2
    // to 0 becomes 2 to 65535.
    QTest::addColumn<int>("startPage");
    QTest::addColumn<int>("stopPage");
    QTest::addColumn<int>("startAfter");
    QTest::addColumn<int>("stopAfter");
    QTest::newRow("nothing set is all pages") << 0 << 0 << 1 << 65535;
    QTest::newRow("from the first page to the end is all pages") << 1 << 65535 << 1 << 65535;
    QTest::newRow("a range stays") << 2 << 3 << 2 << 3;
    QTest::newRow("up to a page starts at the first") << 0 << 5 << 1 << 5;
    QTest::newRow("from a page to the end stays a range") << 2 << 0 << 2 << 65535;
}

void TestRpeOutput::printDialogPageRange()
{
    QFETCH(int, startPage);
    QFETCH(int, stopPage);
    QFETCH(int, startAfter);
    QFETCH(int, stopAfter);

    TRpe rpe;
    TRpePrintOptions &options = *rpe.PrintOptions();
    options.setCopies(2);
    options.setCollation(false);
    options.setStartPage(uint16_t(startPage));
    options.setStopPage(uint16_t(stopPage));

    // Cancel returns false and leaves the start page as it was.
    DialogHook::setAnswerer([](const DialogRequest &) { return MsgResult::Cancel; });
    QVERIFY(!rpe.Printer()->ShowPrintDlg());
    QCOMPARE(int(options.StartPage()), startPage);

    // OK rewrites the range but must keep the two copies and the collation setting made before.
    DialogHook::setAnswerer([](const DialogRequest &) { return MsgResult::OK; });
    QVERIFY(rpe.Printer()->ShowPrintDlg());
    QCOMPARE(int(options.StartPage()), startAfter);
    QCOMPARE(int(options.StopPage()), stopAfter);
    QCOMPARE(int(options.Copies()), 2);
    QVERIFY(!options.Collation());
}

// ---- Preview window ----

void TestRpeOutput::cursorCodes_data()
{
    // The check runs both ways, so code and fromCode must be inverses for every listed cursor. The
    // standard codes here run from 0 to 13 and the engine's own from 94 to 99.
    QTest::addColumn<TRpeWindowCursor>("cursor");
    QTest::addColumn<int>("code");
    QTest::newRow("default") << wcDefault << 0;
    QTest::newRow("arrow") << wcArrow << 1;
    QTest::newRow("size north-east to south-west") << wcSizeNESW << 7;
    QTest::newRow("help, the last standard one") << wcHelp << 13;
    QTest::newRow("magnify is the top code") << wcMagnify << 99;
    QTest::newRow("background process") << wcBackgroundProcess << 94;
    QTest::newRow("grab hand") << wcGrabHand << 95;
    QTest::newRow("zoom in") << wcZoomIn << 96;
    QTest::newRow("report section") << wcReportSection << 97;
    QTest::newRow("hand") << wcHand << 98;
}

void TestRpeOutput::cursorCodes()
{
    QFETCH(TRpeWindowCursor, cursor);
    QFETCH(int, code);
    QCOMPARE(TRpeWindowCursors::code(cursor), code);
    QCOMPARE(TRpeWindowCursors::fromCode(code), cursor);
}

void TestRpeOutput::cursorsReachTheEngine()
{
    // Codes between the standard and the engine's own stand for nothing.
    QCOMPARE(TRpeWindowCursors::fromCode(50), wcDefault);
    // 14 is the first code past wcHelp's 13.
    QCOMPARE(TRpeWindowCursors::fromCode(14), wcDefault);

    std::unique_ptr<TRpe> job = openedJob();
    TRpeWindowCursors &cursors = *job->WindowCursor();
    // Cursors set on a loaded job show up in the engine's record right away: wcHand as 98 and
    // wcCross as 2.
    cursors.setCursor(TRpeWindowCursors::DetailAreaField, wcHand);
    cursors.setCursor(TRpeWindowCursors::Graph, wcCross);
    RpeTrackCursorInfo info{};
    QVERIFY(dyn::RpeGetTrackCursorInfo(job->JobNumber(), &info));
    QCOMPARE(info.DetailAreaFieldCursor, 98);
    QCOMPARE(info.GraphCursor, 2);

    // The subreport and hyperlink cursors came with engine 8.
    dyn::RpeMajor = 7;
    // On engine 7 the object keeps the cursor, but the record read back after restoring 8 still
    // lacks 96. Send then pushes the stored cursors, and the on-demand subreport cursor reads back
    // as 99, the wcMagnify code.
    cursors.setCursor(TRpeWindowCursors::HyperLink, wcZoomIn);
    QCOMPARE(cursors.cursor(TRpeWindowCursors::HyperLink), wcZoomIn);
    dyn::RpeMajor = 8;
    QVERIFY(dyn::RpeGetTrackCursorInfo(job->JobNumber(), &info));
    QVERIFY(info.HyperlinkCursor != 96);
    QVERIFY(cursors.Send());
    QVERIFY(dyn::RpeGetTrackCursorInfo(job->JobNumber(), &info));
    QCOMPARE(info.HyperlinkCursor, int16_t(96));
    QCOMPARE(info.OnDemandSubreportCursor, int16_t(99));
}

void TestRpeOutput::newerButtonBarOptionsWaitForTheirEngine()
{
    std::unique_ptr<TRpe> job = openedJob();
    TRpeWindowButtonBar &bar = *job->WindowButtonBar();
    // The search button set on engine 8 reaches the engine. The launch button set on engine 7 is
    // kept by the bar, but the engine's record still shows 0, and the print button and group tree
    // show their defaults.
    bar.setOption(TRpeWindowButtonBar::SearchBtn, true);
    dyn::RpeMajor = 7;
    bar.setOption(TRpeWindowButtonBar::LaunchBtn, true);
    QVERIFY(bar.option(TRpeWindowButtonBar::LaunchBtn));
    dyn::RpeMajor = 8;
    RpeWindowOptions options{};
    QVERIFY(dyn::RpeGetWindowOptions(job->JobNumber(), &options));
    QCOMPARE(options.HasSearchButton, int16_t(-1));
    QCOMPARE(options.HasLaunchButton, int16_t(0));
    QCOMPARE(options.HasPrintButton, int16_t(-1));
    QCOMPARE(options.HasGroupTree, int16_t(0));
}

void TestRpeOutput::livePreviewFollowsStyleSizeZoomAndButtons()
{
    std::unique_ptr<TRpe> job = openedJob();
    job->setOutput(toWindow);
    job->WindowStyle()->setTitle(QStringLiteral("Stranke"));
    job->WindowSize()->setWidth(600);
    job->WindowSize()->setHeight(500);
    // Magnification 10 falls in the 3 to 24 band named below, so fullSize is the unzoomed page
    // width.
    job->WindowZoom()->setMagnification(10);
    QCOMPARE(job->WindowZoom()->Preview(), pwDefault);

    bool checked = false;
    // The checks run from a timer 300 ms after Execute starts with the window open; the scope
    // guard closes the window so that Execute returns.
    QTimer::singleShot(300, this, [&] {
        // A failed check must still end Execute.
        const auto close = qScopeGuard([&] { job->CloseWindow(); });
        // The handle is the preview QWidget itself, so its scroll area is found with findChild.
        auto *window = static_cast<QWidget *>(job->ReportWindowHandle());
        QVERIFY(window);
        // The zoom shows in the size of the page the window scrolls.
        auto *scroll = window->findChild<QScrollArea *>();
        QVERIFY(scroll && scroll->widget());
        auto pageWidth = [&] { return scroll->widget()->width(); };
        QCOMPARE(window->windowTitle(), QStringLiteral("Stranke"));
        QCOMPARE(int(job->WindowSize()->Width()), window->width());
        const int fullSize = pageWidth();

        // Style and size changes take effect on the open window at once: title, disabled state,
        // left edge and width.
        job->WindowStyle()->setTitle(QStringLiteral("Stranke 2"));
        job->WindowStyle()->setDisabled(true);
        job->WindowSize()->setLeft(40);
        job->WindowSize()->setWidth(700);
        QCOMPARE(window->windowTitle(), QStringLiteral("Stranke 2"));
        QVERIFY(!window->isEnabled());
        QCOMPARE(window->geometry().left(), 40);
        QCOMPARE(int(job->WindowSize()->Width()), 700);

        // 3 to 24 mean no zoom at all; 25 and up are percent.
        job->WindowZoom()->setMagnification(12);
        QCOMPARE(pageWidth(), fullSize);
        job->WindowZoom()->setMagnification(75);
        // A 2-pixel tolerance allows for rounding; for example, a full width of 800 must give 598
        // to 602.
        QVERIFY2(qAbs(pageWidth() - fullSize * 0.75) <= 2,
                 qPrintable(QStringLiteral("%1 of %2").arg(pageWidth()).arg(fullSize)));
        // Whole-page preview changes the page size again and reads back as magnification 2.
        job->WindowZoom()->setPreview(pwWholePage);
        QVERIFY(pageWidth() != int(fullSize * 0.75));
        QCOMPARE(int(job->WindowZoom()->Magnification()), 2);

        // An open window's record changes one field at a time.
        job->WindowButtonBar()->setOption(TRpeWindowButtonBar::ExportBtn, false);
        RpeWindowOptions options{};
        QVERIFY(dyn::RpeGetWindowOptions(job->JobNumber(), &options));
        QCOMPARE(options.HasExportButton, int16_t(0));
        QCOMPARE(options.HasPrintButton, int16_t(-1));
        checked = true;
    });
    job->OnWindowClose = [](TRpe *) {};
    // Execute must succeed after CloseWindow. checked proves that every check in the timer ran,
    // because a failed QVERIFY returns from the lambda before checked is set.
    QVERIFY2(job->Execute(), qPrintable(job->LastErrorString()));
    QVERIFY(checked);
}

// Generates main with the application object that the preview window's widgets need.
QTEST_MAIN(TestRpeOutput)
#include "tst_rpeoutput.moc"
