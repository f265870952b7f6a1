/*
 * Runs one report job for a host. start picks the output (preview window, printer or export),
 * copies the report definition into a snapshot that the run can alter, and hands it to runTo.
 * runTo drives ReportRunner into a page collector, a PrinterExporter or a format exporter, and
 * maps engine errors to RpeError codes. Database connections are opened per server and user, and
 * when closed they may be parked in a process-wide idle pool for later jobs. Preview hooks look
 * the job up by number on every call, so they do nothing once the job is gone.
 */
#include "printengine/PrintJob.h"

#include "data/Database.h"
#include "printengine/DifExporter.h"
#include "printengine/ExcelExporter.h"
#include "printengine/HtmlExporter.h"
#include "printengine/PageCollector.h"
#include "printengine/PdfExporter.h"
#include "printengine/PreviewWindow.h"
#include "printengine/PrintEngine.h"
#include "printengine/PrinterExporter.h"
#include "printengine/RecordsExporter.h"
#include "printengine/ReportFileExporter.h"
#include "printengine/RpeError.h"
#include "printengine/RtfExporter.h"
#include "printengine/SeparatedValuesExporter.h"
#include "printengine/TextExporter.h"
#include "printengine/XmlExporter.h"

#include "dialogs/CaptionedMessageBox.h"
#include "dialogs/DialogHook.h"
#include "dialogs/FileDialogs.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPageSetupDialog>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressDialog>
#include <QSqlQuery>
#include <QSqlRecord>

#include <optional>

// Sets each host struct's StructSize, turns on the preview's standard controls and toolbar tips,
// and asks for one collated copy. It also takes the report's saved-data flag and printer name as
// starting values.
PrintJob::PrintJob(int number, std::shared_ptr<ReportDefinition> report, PrintJob *parent,
                   const QString &subreport)
    : m_number(number), m_report(std::move(report)), m_parent(parent), m_subreportName(subreport)
{
    windowOptions.StructSize = sizeof(RpeWindowOptions);
    windowOptions.HasNavigationControls = 1;
    windowOptions.HasPrintButton = 1;
    windowOptions.HasExportButton = 1;
    windowOptions.HasZoomControl = 1;
    windowOptions.HasCloseButton = 1;
    windowOptions.HasProgressControls = 1;
    windowOptions.ShowToolbarTips = 1;
    printOptions.StructSize = sizeof(RpePrintOptions);
    printOptions.NReportCopies = 1;
    printOptions.Collation = 1;
    deviceMode.StructSize = sizeof(RpeDeviceMode);
    reportOptions.StructSize = sizeof(RpeReportOptions);
    reportOptions.SaveDataWithReport = m_report->hasSavedData ? 1 : 0;
    reportOptions.CanSelectDistinctRecords = 0;
    cursorInfo.StructSize = sizeof(RpeTrackCursorInfo);
    enabledEvents.StructSize = sizeof(RpeEnableEventInfo);
    printerName = m_report->printerName;
}

PrintJob::~PrintJob()
{
    // The preview is created with WA_DeleteOnClose off, so the job deletes it itself, before its
    // connections are closed.
    if (m_preview)
        delete m_preview.data();
    closeConnections();
}

namespace {
// Connections of finished jobs, by server, user and password, for the next job.
std::map<QString, std::vector<std::unique_ptr<Database>>> &idleConnections()
{
    // The pool is created on first use. The initializer of cleared registers the post routine
    // exactly once.
    static std::map<QString, std::vector<std::unique_ptr<Database>>> idle;
    static const bool cleared = [] {
        // Before the application and its SQL drivers are gone.
        qAddPostRoutine([] { idleConnections().clear(); });
        return true;
    }();
    Q_UNUSED(cleared);
    return idle;
}

// At most four idle connections are kept per key, and at most four keys.
constexpr std::size_t IdlePerKey = 4;
constexpr std::size_t IdleKeys = 4;

// What a connection was opened with: the job's server and user, the password, and the alias as the
// aliases file gives it now (a folder or alias that changed is another database).
QString poolKey(const QString &jobKey, const QString &password)
{
    // The server is the part of jobKey before the first '|', as connection() builds that key.
    const QString server = jobKey.section(u'|', 0, 0);
    // The key joins the job key, the password, the alias file name and the server's alias
    // parameters separated by newlines. Any change to the alias file therefore gives a new key,
    // and older pooled connections are no longer matched.
    return jobKey + u'|' + password + u'|' + Database::aliasFileName() + u'|' +
           Database::readAliasParameters(server).join(u'\n');
}
} // namespace

// An empty server drops every idle connection. Otherwise the keys starting with the trimmed,
// upper-cased server and '|' are dropped, which matches the upper-casing in connection().
void PrintJob::closeIdleConnections(const QString &server)
{
    auto &idle = idleConnections();
    for (auto it = idle.begin(); it != idle.end();)
        if (server.isEmpty() || it->first.startsWith(server.trimmed().toUpper() + u'|'))
            it = idle.erase(it);
        else
            ++it;
}

void PrintJob::closeConnections(bool keepForReuse)
{
    // Connections are offered to the pool only with keepForReuse; each is filed under the key made
    // from the job key and its stored password.
    if (keepForReuse)
        for (auto &[key, db] : m_connections) {
            const QString kind = poolKey(key, m_passwords.value(key));
            auto &idle = idleConnections();
            // Few ways of logging on are in use at a time; others are from folders long gone.
            if (idle.find(kind) == idle.end() && idle.size() >= IdleKeys)
                idle.clear();
            auto &kept = idle[kind];
            // Only a live connection outside a transaction is kept, up to four per key. Any other
            // is destroyed when m_connections is cleared.
            if (db && db->connected() && !db->inTransaction() && kept.size() < IdlePerKey)
                kept.push_back(std::move(db));
        }
    m_connections.clear();
    m_passwords.clear();
}

// Gives the job one connection per upper-cased server and user. A missing connection is taken from
// the idle pool, discarding pooled ones that are no longer connected; failing that, a new one is
// opened. A logon failure throws RpeError with the database code.
Database &PrintJob::connection(const ReportTable &table)
{
    // An empty or blank server name is replaced by "LB".
    const QString server = table.server.trimmed().isEmpty() ? QStringLiteral("LB") : table.server.trimmed();
    const QString key = server.toUpper() + u'|' + table.user;
    auto &db = m_connections[key];
    // The same server and user with another password is another logon, so the job's connection is
    // dropped and found again.
    if (db && m_passwords.value(key) != table.password)
        db.reset();
    if (!db) {
        auto &kept = idleConnections()[poolKey(key, table.password)];
        while (!kept.empty() && !db) {
            db = std::move(kept.back());
            kept.pop_back();
            if (!db->connected())
                db.reset();
        }
        // The password is recorded even when the pool had nothing, so the connection created below
        // is filed under it.
        m_passwords.insert(key, table.password);
    }
    if (!db) {
        // The name joins this object's address in hex, the job number and a per-job counter, so no
        // two of the job's connections share a Qt SQL connection name.
        auto created = std::make_unique<Database>(QStringLiteral("RPE_%1_%2_%3")
                                                      .arg(reinterpret_cast<quintptr>(this), 0, 16)
                                                      .arg(m_number)
                                                      .arg(++m_connectionCounter));
        created->setAliasName(server);
        created->setParams(
            {QStringLiteral("USER NAME=") + table.user, QStringLiteral("PASSWORD=") + table.password});
        try {
            created->open();
        } catch (const EError &e) {
            // Removes the null entry that operator[] created, so the next call tries again.
            m_connections.erase(key);
            throw RpeError(RPE_ERR_DATABASE,
                           QStringLiteral("Cannot log on to server %1: %2").arg(server, e.message()));
        }
        db = std::move(created);
    }
    return *db;
}

// Checks that a report table can be read. The name must pass isTableName before it is put into
// SQL, and a zero-row select proves read access. Success is stored in a dynamic property of the
// connection, so a pooled connection skips tables it has already tested, matched
// case-insensitively.
void PrintJob::testTable(int index)
{
    const ReportTable &t = m_report->tables.at(index);
    if (!QueryPlanner::isTableName(t.name))
        throw RpeError(RPE_ERR_DATABASE, QStringLiteral("Table %1 is not a table name").arg(t.name));
    Database &db = connection(t);
    // A kept connection has read the table for an earlier job already.
    const char *tested = "rpeTestedTables";
    QStringList testedTables = db.property(tested).toStringList();
    if (testedTables.contains(t.name, Qt::CaseInsensitive))
        return;
    try {
        // WHERE 1 = 0 returns no rows, so only the statement and the right to read are tested.
        db.execute(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(t.name));
        testedTables << t.name;
        db.setProperty(tested, testedTables);
    } catch (const EError &e) {
        throw RpeError(RPE_ERR_DATABASE,
                       QStringLiteral("Table %1 cannot be read on server %2: %3")
                           .arg(t.name, t.server.isEmpty() ? QStringLiteral("LB") : t.server, e.message()));
    }
}

// Saved data is used only while the report has it and the host has not discarded it.
bool PrintJob::usesSavedData(const ReportDefinition &report) const
{
    return report.hasSavedData && !savedDataDiscarded;
}

// Opens the records of a run: the saved rows when usesSavedData, otherwise the plan's SQL. The
// logon comes from the given report's first table, else the main report's first table, else a
// default ReportTable. lastSql holds the statement even when it fails, and a database failure
// comes back as EDatabaseError with the SQL appended.
std::unique_ptr<RecordStream> PrintJob::open(const ReportDefinition &report, const QueryPlan &plan)
{
    if (usesSavedData(report))
        return std::make_unique<SavedRecordStream>(report.savedColumns, report.savedRows);
    // The statement runs on the connection of the report's first table.
    ReportTable logon;
    if (!report.tables.isEmpty())
        logon = report.tables.first();
    else if (!m_report->tables.isEmpty())
        logon = m_report->tables.first();
    Database &db = connection(logon);
    lastSql = plan.sql;
    try {
        QSqlQuery q = db.execute(plan.sql);
        return std::make_unique<SqlRecordStream>(std::move(q),
                                                 plan.explicitSql ? QStringList() : plan.columns);
    } catch (const EError &e) {
        throw EDatabaseError(QStringLiteral("Database error: %1\nSQL: %2").arg(e.message(), plan.sql));
    }
}

// Returns a table's column names. It uses the connection's list when the name is a table name and
// that list is not empty, and otherwise the field names of a zero-row select. Every path shown
// returns a list or throws.
std::optional<QStringList> PrintJob::tableColumns(const ReportDefinition &report, const ReportTable &table)
{
    // Asked where the statement will run: on the first table's connection.
    Database &db = connection(report.tables.isEmpty() ? table : report.tables.first());
    // The connection's own list where it has one (a server's is kept); a table it cannot name is read, for
    // the database's word on it.
    if (QueryPlanner::isTableName(table.name))
        if (const QStringList known = db.columnNames(table.name); !known.isEmpty())
            return known;
    const QString sql = QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(table.name);
    try {
        const QSqlRecord record = db.execute(sql).record();
        QStringList columns;
        for (int i = 0; i < record.count(); ++i)
            columns << record.fieldName(i);
        return columns;
    } catch (const EError &e) {
        throw EDatabaseError(QStringLiteral("Database error: %1\nSQL: %2").arg(e.message(), sql));
    }
}

// Returns the report's own SQL when it has one. Otherwise a runner with default options prepares
// the report and returns the statement it planned; a failed preparation throws RpeError with the
// formula code.
QString PrintJob::builtSql()
{
    if (!m_report->sql.isEmpty())
        return m_report->sql;
    ReportRunner runner(m_report, this, RunOptions());
    QString error;
    if (!runner.prepare(&error))
        throw RpeError(RPE_ERR_FORMULA, error);
    return runner.plannedSql();
}

// Copies the definition and, recursively, every subreport. A run can then change its copy, as
// print does with page size and orientation, without touching the job's report.
static std::shared_ptr<ReportDefinition> snapshotOf(const ReportDefinition &report)
{
    auto copy = std::make_shared<ReportDefinition>(report);
    for (auto it = copy->subreports.begin(); it != copy->subreports.end(); ++it)
        it.value() = snapshotOf(*it.value());
    return copy;
}

// Maps an event id to the flag that enables it. Button events between PRINT_BUTTON and
// REFRESH_BUTTON are enabled by either the button flag or the start/stop flag; any other unknown
// id is disabled.
bool PrintJob::eventEnabled(int16_t id) const
{
    switch (id) {
    case RPE_EVENT_CLOSE_WINDOW:
        return enabledEvents.CloseWindowEvent;
    case RPE_EVENT_ACTIVATE_WINDOW:
    case RPE_EVENT_DEACTIVATE_WINDOW:
        return enabledEvents.ActivateWindowEvent;
    case RPE_EVENT_READING_RECORDS:
        return enabledEvents.ReadingRecordEvent;
    case RPE_EVENT_START:
    case RPE_EVENT_STOP:
        return enabledEvents.StartStopEvent;
    default:
        if (id >= RPE_EVENT_PRINT_BUTTON && id <= RPE_EVENT_REFRESH_BUTTON)
            return enabledEvents.WindowButtonEvent || enabledEvents.StartStopEvent;
        return false;
    }
}

// With no callback, or with the event disabled, the action goes ahead. Otherwise a nonzero return
// from the callback allows it.
bool PrintJob::fireEvent(int16_t id, void *record)
{
    if (!callback || !eventEnabled(id))
        return true;
    // A host's callback that throws cancels the action; nothing it throws
    // may unwind through the engine or the window's event loop.
    try {
        return callback(id, record, callbackData) != 0;
    } catch (...) {
        return false;
    }
}

// Runs the job once to its output. A running job throws busy, and a refused START throws cancelled
// before any state changes. On an RpeError the status becomes cancelled or failed, STOP is fired
// and the error is rethrown. On success a final READING_RECORDS reports the counts, then STOP
// follows.
void PrintJob::start()
{
    if (status == RPE_JOB_IN_PROGRESS)
        throw RpeError(RPE_ERR_JOB_BUSY, QStringLiteral("The print job is already running"));
    // NoOutput is reported as the window destination and also shows a preview.
    const int destination = output == ToPrinter  ? RPE_TO_PRINTER
                            : output == ToExport ? RPE_TO_EXPORT
                                                 : RPE_TO_WINDOW;
    RpeStartEventInfo startInfo{sizeof(RpeStartEventInfo), int16_t(destination)};
    if (!fireEvent(RPE_EVENT_START, &startInfo))
        throw RpeError(RPE_ERR_CANCELLED, QStringLiteral("The print job was cancelled"));
    status = RPE_JOB_IN_PROGRESS;
    printEnded = false;
    recordsRead = recordsSelected = 0;
    pagesPrinted = 0;
    // The snapshot keeps this run apart from later changes to m_report and lets print() alter its
    // page settings.
    auto snapshot = snapshotOf(*m_report);
    try {
        switch (output) {
        case NoOutput:
        case ToWindow: {
            PageCollector pages;
            runTo(&pages, snapshot);
            showPreview(pages.takePages());
            break;
        }
        case ToPrinter:
            print(snapshot);
            break;
        case ToExport:
            exportReport(snapshot);
            break;
        }
    } catch (const RpeError &e) {
        status = e.code() == RPE_ERR_CANCELLED ? RPE_JOB_CANCELLED : RPE_JOB_FAILED;
        printEnded = true;
        RpeStopEventInfo stop{sizeof(RpeStopEventInfo), int16_t(destination), int16_t(status)};
        fireEvent(RPE_EVENT_STOP, &stop);
        throw;
    }
    status = RPE_JOB_COMPLETED;
    printEnded = true;
    RpeReadingRecordsEventInfo reading{sizeof(RpeReadingRecordsEventInfo), 0, uint32_t(recordsRead),
                                       uint32_t(recordsSelected), 1};
    fireEvent(RPE_EVENT_READING_RECORDS, &reading);
    RpeStopEventInfo stop{sizeof(RpeStopEventInfo), int16_t(destination), int16_t(status)};
    fireEvent(RPE_EVENT_STOP, &stop);
}

// Runs the report into out with the job's print date, first page number and detail copies. Engine
// exceptions become RpeError: formula, database, printer or export I/O, and any other EError as a
// report-file error. An RpeError passes through unchanged.
void PrintJob::runTo(Exporter *out, const std::shared_ptr<ReportDefinition> &snapshot)
{
    RunOptions options;
    options.printDate = printDate;
    options.startPageNumber = startPageNumber;
    options.detailCopies = detailCopies;
    // A print or an export shows its progress once it takes a while; the
    // dialog's cancel button ends the job.
    std::unique_ptr<QProgressDialog> progress;
    QElapsedTimer running;
    QElapsedTimer sinceEvents;
    // Progress is offered only for the printer and export outputs when progressDialog is set; a
    // preview run gets no callback.
    if (progressDialog && (output == ToPrinter || output == ToExport)) {
        running.start();
        sinceEvents.start();
        // Returning false cancels the run. The callback does its work at most every 100 ms, and
        // the dialog appears once the run has taken 500 ms. Example: a call at 80 ms returns true
        // at once, while a call at 600 ms creates the dialog, sets its label and processes events
        // so Cancel can be clicked.
        options.progress = [&](qint64 records) {
            if (sinceEvents.elapsed() < 100)
                return true;
            sinceEvents.restart();
            if (!progress && running.elapsed() >= 500) {
                progress =
                    std::make_unique<QProgressDialog>(QStringLiteral("Priprava izpisa ..."),
                                                      QStringLiteral("Prekliči"), 0, 0, dialogParent.data());
                progress->setWindowTitle(snapshot->title.isEmpty() ? snapshot->summary.title
                                                                   : snapshot->title);
                progress->setWindowModality(Qt::ApplicationModal);
                progress->setMinimumDuration(0);
                progress->show();
            }
            if (progress)
                progress->setLabelText(QStringLiteral("Prebrani zapisi: %1").arg(records));
            QCoreApplication::processEvents();
            return !progress || !progress->wasCanceled();
        };
    }
    try {
        ReportRunner runner(snapshot, this, options);
        QString error;
        if (!runner.prepare(&error))
            throw RpeError(RPE_ERR_FORMULA, error);
        // When the page total is needed, runner serves only to learn that: a counting runner
        // paginates the whole report, then a second runner, given the total, makes the output.
        // This reads the data twice.
        if (runner.usesTotalPages()) {
            // "Page n of m" needs the page count first: a run that only paginates.
            RunOptions counting = options;
            counting.countPagesOnly = true;
            ReportRunner counter(snapshot, this, counting);
            counter.prepare(&error);
            int total = 0;
            counter.run(nullptr, &total);
            options.totalPages = total;
            ReportRunner second(snapshot, this, options);
            second.prepare(&error);
            second.run(out, &pagesPrinted);
            // Both counters get the record count of the output run.
            recordsRead = recordsSelected = second.recordCount();
            return;
        }
        runner.run(out, &pagesPrinted);
        recordsRead = recordsSelected = runner.recordCount();
    } catch (const RpeError &) {
        throw;
    } catch (const EFormulaError &e) {
        throw RpeError(RPE_ERR_FORMULA, e.message());
    } catch (const EDatabaseError &e) {
        throw RpeError(RPE_ERR_DATABASE, e.message());
    } catch (const EInOutError &e) {
        throw RpeError(output == ToPrinter ? RPE_ERR_PRINTER : RPE_ERR_EXPORT, e.message());
    } catch (const EError &e) {
        throw RpeError(RPE_ERR_REPORT_FILE, e.message());
    }
}

// The preview counts as the job's window only while it exists and has not been closed.
QWidget *PrintJob::window() const
{
    return m_preview && !m_preview->isClosed() ? m_preview.data() : nullptr;
}

void PrintJob::closeWindow()
{
    if (window())
        m_preview->close();
}

void PrintJob::zoomWindow(int level)
{
    zoomLevel = level;
    if (window())
        m_preview->setZoom(level);
}

namespace {

// The pages of a refresh, handed to the window at the end; between pages the
// window gets its events, so that Cancel can stop the run.
class RefreshCollector : public PageCollector
{
public:
    explicit RefreshCollector(PreviewWindow *window) : m_window(window) {}
    bool writePage(const RenderedPage &page) override
    {
        PageCollector::writePage(page);
        QCoreApplication::processEvents();
        // A deleted window or a Cancel request fails the write, which ends the run. refreshPreview
        // then tells a cancellation from a failure through its guard.
        if (!m_window || m_window->cancelRequested())
            return fail(QStringLiteral("The print job was cancelled"));
        return true;
    }

private:
    QPointer<PreviewWindow> m_window;
};

// The standard dialogs of the preview go through the dialog hook, so that a
// run without a display answers them instead of waiting for a user; nullopt
// means the real dialog opens.
std::optional<bool> answeredDialog(const QString &caption, const QString &text)
{
    // An OK or None answer accepts, and any other answer refuses.
    const DialogRequest request{caption, text, MsgKind::Custom, MsgButton::OK | MsgButton::Cancel, nullptr};
    if (const std::optional<MsgResult> answer = DialogHook::answer(request))
        return *answer == MsgResult::OK || *answer == MsgResult::None;
    return std::nullopt;
}

} // namespace

// Made once per job and shared by printing and page setup, so a setup chosen in the preview
// applies to the next print from it. A printer name that is not found leaves QPrinter's own
// default printer. The page comes from the report in points, using the full page.
QPrinter &PrintJob::previewPrinter()
{
    if (!m_previewPrinter) {
        m_previewPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
        QPrinter &printer = *m_previewPrinter;
        const QPrinterInfo info =
            printerName.isEmpty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(printerName);
        if (!info.isNull())
            printer.setPrinterName(info.printerName());
        printer.setPageSize(QPageSize(QSizeF(m_report->pageWidth, m_report->pageHeight), QPageSize::Point));
        printer.setPageOrientation(m_report->landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
        printer.setFullPage(true);
    }
    return *m_previewPrinter;
}

// Prints the pages the preview already holds, without running the report again. The dialog offers
// pages 1 to the page count, and a chosen range becomes the exporter's range. The first failing
// step stops the loop, and one message box shows the exporter's error.
void PrintJob::printPreviewPages(PreviewWindow *preview)
{
    QPrinter &printer = previewPrinter();
    bool accepted = false;
    if (const std::optional<bool> answer =
            answeredDialog(QStringLiteral("Tiskanje"), printer.printerName())) {
        accepted = *answer;
    } else {
        QPrintDialog dialog(&printer, preview);
        dialog.setMinMax(1, qMax(1, preview->pageCount()));
        accepted = dialog.exec() == QDialog::Accepted;
    }
    if (!accepted)
        return;
    PrinterExporter out(&printer);
    ExportSettings s;
    if (printer.printRange() == QPrinter::PageRange) {
        s.usePageRange = true;
        s.firstPage = printer.fromPage();
        s.lastPage = printer.toPage();
    }
    bool ok = out.open(s);
    for (const RenderedPage &p : preview->pages()) {
        if (!ok)
            break;
        ok = out.writePage(p);
    }
    // finish is skipped once any step has failed.
    ok = ok && out.finish();
    if (!ok)
        CaptionedMessageBox(QStringLiteral("Tiskanje"), out.errorText(), MsgKind::Error, MsgButton::OK);
}

void PrintJob::setUpPreviewPrinter(PreviewWindow *preview)
{
    QPrinter &printer = previewPrinter();
    // Any hooked answer, accept or refuse, skips the page setup dialog.
    if (answeredDialog(QStringLiteral("Nastavitve tiskanja"), printer.printerName()))
        return;
    QPageSetupDialog dialog(&printer, preview);
    dialog.exec();
}

// Runs the report again into a RefreshCollector while the window stays open. It returns at once
// when a run is in progress or START is refused. On success the window gets the new pages. A
// failure that is not a cancellation is recorded on the engine for this job and shown; a
// cancellation keeps the old pages without a message.
void PrintJob::refreshPreview(PreviewWindow *window)
{
    if (status == RPE_JOB_IN_PROGRESS)
        return;
    QPointer<PreviewWindow> guard(window);
    RpeStartEventInfo startInfo{sizeof(RpeStartEventInfo), int16_t(RPE_TO_WINDOW)};
    if (!fireEvent(RPE_EVENT_START, &startInfo))
        return;
    status = RPE_JOB_IN_PROGRESS;
    printEnded = false;
    RefreshCollector pages(window);
    window->setRunning(true);
    QString failure;
    int failureCode = 0;
    try {
        runTo(&pages, snapshotOf(*m_report));
        status = RPE_JOB_COMPLETED;
    } catch (const RpeError &e) {
        failureCode = e.code();
        failure = e.message();
    } catch (const EError &e) {
        failureCode = RPE_ERR_INTERNAL;
        failure = e.message();
    }
    // A failed run counts as cancelled when the window is gone or asked to cancel, the two cases
    // in which RefreshCollector fails the run.
    const bool cancelled = status != RPE_JOB_COMPLETED && (!guard || guard->cancelRequested());
    if (status != RPE_JOB_COMPLETED)
        status = cancelled ? RPE_JOB_CANCELLED : RPE_JOB_FAILED;
    printEnded = true;
    RpeStopEventInfo stop{sizeof(RpeStopEventInfo), int16_t(RPE_TO_WINDOW), int16_t(status)};
    fireEvent(RPE_EVENT_STOP, &stop);
    if (!guard)
        return;
    guard->setRunning(false);
    if (status == RPE_JOB_COMPLETED) {
        guard->setPages(pages.takePages());
    } else if (!cancelled) {
        // The pages shown stay; the reason is the job's error as well.
        PrintEngine::instance().setError(m_number, failureCode, failure);
        CaptionedMessageBox(QStringLiteral("Osveževanje"), failure, MsgKind::Error, MsgButton::OK);
    }
}

// Creates and shows a preview for the pages, replacing any earlier one. The window is not deleted
// on close, so m_preview stays usable for window() and zoomWindow. The hooks capture only the job
// number.
void PrintJob::showPreview(std::vector<RenderedPage> pages)
{
    if (m_preview) {
        // A second start replaces the earlier preview.
        m_preview->close();
        m_preview = nullptr;
    }
    QWidget *parent = windowParent.data();
    // Opened from a modal window (the run window, a batch window), the
    // preview must not be blocked by it: it becomes that window's own
    // window, modal in its turn, and goes with it.
    QWidget *modalOpener = QApplication::activeModalWidget();
    const bool implicitParent = !parent && modalOpener;
    if (implicitParent)
        parent = modalOpener;
    auto *w = new PreviewWindow(std::move(pages), parent);
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    PreviewWindow::Buttons b;
    b.toolbar = printControls;
    b.navigation = windowOptions.HasNavigationControls;
    b.print = windowOptions.HasPrintButton;
    b.exportButton = windowOptions.HasExportButton;
    b.zoom = windowOptions.HasZoomControl;
    b.close = windowOptions.HasCloseButton;
    b.cancel = windowOptions.HasCancelButton;
    b.printSetup = windowOptions.HasPrintSetupButton;
    b.refresh = windowOptions.HasRefreshButton;
    w->setButtons(b);
    const int job = m_number;
    w->setEventHook([job](int id, int param) {
        PrintJob *self = PrintEngine::instance().findJob(job);
        if (!self)
            return true;
        // The hook's parameter and the job number reach the host in a general event record.
        RpeGeneralEventInfo info{sizeof(RpeGeneralEventInfo), int16_t(param), uint16_t(job), 0};
        return self->fireEvent(int16_t(id), &info);
    });
    w->setPrintHook([job](QWidget *parentWidget) {
        PrintJob *self = PrintEngine::instance().findJob(job);
        auto *preview = qobject_cast<PreviewWindow *>(parentWidget);
        if (self && preview)
            self->printPreviewPages(preview);
    });
    w->setPrintSetupHook([job](QWidget *parentWidget) {
        PrintJob *self = PrintEngine::instance().findJob(job);
        auto *preview = qobject_cast<PreviewWindow *>(parentWidget);
        if (self && preview)
            self->setUpPreviewPrinter(preview);
    });
    w->setRefreshHook([job](PreviewWindow *preview) {
        if (PrintJob *self = PrintEngine::instance().findJob(job))
            self->refreshPreview(preview);
    });
    // Asks for a file and picks the format from its suffix: "htm" counts as html, and any suffix
    // not listed exports PDF. The job is switched to export output with a fresh request for that
    // file. Output and request are restored afterwards, also when the export throws an EError,
    // which is shown in a message box.
    w->setExportHook([job](QWidget *parentWidget) {
        PrintJob *self = PrintEngine::instance().findJob(job);
        if (!self)
            return;
        // The formats the export button offers, as its file dialog lists them.
        static const std::pair<RpeExport, const char *> offered[] = {
            {RpeExport::Pdf, "PDF"},     {RpeExport::Rtf, "RTF"}, {RpeExport::Html4, "HTML"},
            {RpeExport::Excel, "Excel"}, {RpeExport::Csv, "CSV"}, {RpeExport::Text, "Besedilo"},
            {RpeExport::Xml, "XML"}};
        QStringList filters;
        for (const auto &[format, label] : offered)
            filters << QStringLiteral("%1 (*.%2)")
                           .arg(QLatin1String(label), QLatin1String(rpeExportFormat(format).extension));
        const QString file = SaveFileName(parentWidget, QStringLiteral("Izvoz poročila"), QString(),
                                          filters.join(QStringLiteral(";;")), QStringLiteral("pdf"));
        if (file.isEmpty())
            return;
        QString suffix = QFileInfo(file).suffix().toLower();
        if (suffix == QLatin1String("htm"))
            suffix = QStringLiteral("html");
        // A file of another kind is a PDF.
        ExportFormat chosen = RpeExport::Pdf;
        for (const auto &entry : offered) {
            if (suffix == QLatin1String(rpeExportFormat(entry.first).extension))
                chosen = entry.first;
        }
        // Saved so that exporting from the preview does not change what the job's next start does.
        const Output savedOutput = self->output;
        const ExportRequest savedRequest = self->exportRequest;
        self->output = ToExport;
        self->exportRequest = ExportRequest();
        self->exportRequest.settings.fileName = file;
        self->exportRequest.format = chosen;
        try {
            self->exportReport(snapshotOf(self->report()));
        } catch (const EError &e) {
            CaptionedMessageBox(QStringLiteral("Izvoz"), e.message(), MsgKind::Error, MsgButton::OK);
        }
        self->output = savedOutput;
        self->exportRequest = savedRequest;
    });
    if (!windowTitle.isEmpty())
        w->setWindowTitle(windowTitle);
    else
        w->setWindowTitle(m_report->title.isEmpty() ? QFileInfo(m_report->fileName).fileName()
                                                    : m_report->title);
    // The preview is embedded in the host's window only when the host gave the parent and asked
    // for no caption. With any other parent it becomes a top-level window, and opened from a modal
    // window it is application modal.
    const bool embedded = parent && !implicitParent && !(windowStyle & RPE_WS_CAPTION);
    if (parent && !embedded)
        w->setWindowFlags(Qt::Window);
    if (modalOpener && !embedded)
        w->setWindowModality(Qt::ApplicationModal);
    // A negative left or top and a non-positive width or height keep the window's own value.
    // Example: windowLeft 0 moves the window to the left edge, while -1 leaves it where it is.
    QRect geometry = w->geometry();
    if (windowLeft >= 0)
        geometry.moveLeft(windowLeft);
    if (windowTop >= 0)
        geometry.moveTop(windowTop);
    if (windowWidth > 0)
        geometry.setWidth(windowWidth);
    if (windowHeight > 0)
        geometry.setHeight(windowHeight);
    w->setGeometry(geometry);
    if (zoomLevel >= 0)
        w->setZoom(zoomLevel);
    if (windowStyle & RPE_WS_DISABLED)
        w->setEnabled(false);
    // Stored before showing, so window() already finds the preview while show delivers events.
    m_preview = w;
    if (windowStyle & RPE_WS_MAXIMIZE)
        w->showMaximized();
    else if (windowStyle & RPE_WS_MINIMIZE)
        w->showMinimized();
    else
        w->show();
    w->activateWindow();
    w->raise();
}

// Sends the snapshot to a printer or, when OutputFileName is set, to a PDF file through QPrinter.
// A named printer that is not installed throws; with no printer named, a missing default printer
// throws. The device mode can override orientation, paper and duplex. The chosen paper is written
// into the snapshot, so the pages are laid out on the paper they print on.
void PrintJob::print(const std::shared_ptr<ReportDefinition> &snapshot)
{
    QPrinter printer(QPrinter::HighResolution);
    const QString outputFile = QString::fromUtf8(printOptions.OutputFileName).trimmed();
    if (!outputFile.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(outputFile);
    } else {
        QPrinterInfo info;
        if (!printerName.isEmpty()) {
            info = QPrinterInfo::printerInfo(printerName);
            if (info.isNull())
                throw RpeError(RPE_ERR_PRINTER,
                               QStringLiteral("Printer \"%1\" is not installed").arg(printerName));
        } else {
            info = QPrinterInfo::defaultPrinter();
            if (info.isNull())
                throw RpeError(RPE_ERR_NO_PRINTER,
                               QStringLiteral("No printer is installed and no print file is named"));
        }
        printer.setPrinterName(info.printerName());
    }
    bool landscape = snapshot->landscape;
    if (deviceMode.Fields & RPE_DM_ORIENTATION)
        landscape = deviceMode.Orientation == 2;
    // A chosen paper replaces the report's, and the pages are laid out on
    // the paper and in the orientation they are printed in.
    std::optional<QPageSize> chosen;
    // Paper width and length are in tenths of a millimetre, so 2100 by 2970 gives 210 by 297 mm,
    // matched fuzzily to a standard size. Explicit dimensions win over a paper number. A paper
    // number is used only inside QPageSize's id range and not as Custom.
    if ((deviceMode.Fields & RPE_DM_PAPERWIDTH) && (deviceMode.Fields & RPE_DM_PAPERLENGTH) &&
        deviceMode.PaperWidth > 0 && deviceMode.PaperLength > 0)
        chosen = QPageSize(QSizeF(deviceMode.PaperWidth / 10.0, deviceMode.PaperLength / 10.0),
                           QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
    else if ((deviceMode.Fields & RPE_DM_PAPERSIZE) && deviceMode.PaperSize >= 0 &&
             deviceMode.PaperSize <= QPageSize::LastPageSize && deviceMode.PaperSize != QPageSize::Custom)
        chosen = QPageSize(QPageSize::PageSizeId(deviceMode.PaperSize));
    if (chosen) {
        const QSizeF points = chosen->size(QPageSize::Point);
        // Stored as portrait, with the shorter side as width; the orientation is applied
        // separately.
        snapshot->pageWidth = qMin(points.width(), points.height());
        snapshot->pageHeight = qMax(points.width(), points.height());
    }
    snapshot->landscape = landscape;
    printer.setPageSize(QPageSize(QSizeF(snapshot->pageWidth, snapshot->pageHeight), QPageSize::Point));
    printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer.setFullPage(true);
    // A copy count of zero means one, and printerCopies above 1 overrides the print options.
    int copies = qMax(1, int(printOptions.NReportCopies));
    if (printerCopies > 1)
        copies = printerCopies;
    printer.setCopyCount(copies);
    printer.setCollateCopies(printOptions.Collation != 0);
    if (deviceMode.Fields & RPE_DM_DUPLEX)
        printer.setDuplex(deviceMode.Duplex > 1 ? QPrinter::DuplexAuto : QPrinter::DuplexNone);
    PrinterExporter out(&printer);
    ExportSettings s;
    // A range is used when a start page is given or a stop page below 65535. A stop of 65535 means
    // the last page, stored as 0. Example: start 2 and stop 65535 print from page 2 to the end.
    if (printOptions.StartPageN > 0 || (printOptions.StopPageN > 0 && printOptions.StopPageN < 65535)) {
        s.usePageRange = true;
        s.firstPage = printOptions.StartPageN;
        s.lastPage = printOptions.StopPageN == 65535 ? 0 : printOptions.StopPageN;
    }
    out.open(s);
    runTo(&out, snapshot);
}

// Maps an export format to its exporter; several formats share one, such as the two rich-text
// entries and the four HTML entries. The three spreadsheet entries and the database table export
// throw not available, and a value outside the enum throws unknown format.
std::unique_ptr<Exporter> PrintJob::makeExporter(ExportFormat format) const
{
    switch (format) {
    case RpeExport::Records:
        return std::make_unique<RecordsExporter>();
    case RpeExport::TabSeparated:
        return std::make_unique<SeparatedValuesExporter>(SeparatedValuesExporter::TabSeparated);
    case RpeExport::Text:
        return std::make_unique<TextExporter>(TextExporter::Plain);
    case RpeExport::Dif:
        return std::make_unique<DifExporter>();
    case RpeExport::Csv:
        return std::make_unique<SeparatedValuesExporter>(SeparatedValuesExporter::Csv);
    case RpeExport::CharacterSeparated:
        return std::make_unique<SeparatedValuesExporter>(SeparatedValuesExporter::CharacterSeparated);
    case RpeExport::TabSeparatedText:
        return std::make_unique<TextExporter>(TextExporter::TabSeparated);
    case RpeExport::ReportFile:
        return std::make_unique<ReportFileExporter>();
    case RpeExport::Rtf:
    case RpeExport::Word:
        return std::make_unique<RtfExporter>();
    case RpeExport::Excel:
        return std::make_unique<ExcelExporter>();
    case RpeExport::Html30:
    case RpeExport::Html32Extended:
    case RpeExport::Html32Standard:
    case RpeExport::Html4:
        return std::make_unique<HtmlExporter>();
    case RpeExport::PaginatedText:
        return std::make_unique<TextExporter>(TextExporter::Paginated);
    case RpeExport::ReportDefinition:
        return std::make_unique<DefinitionExporter>();
    case RpeExport::Pdf:
        return std::make_unique<PdfExporter>();
    case RpeExport::Xml:
        return std::make_unique<XmlExporter>();
    case RpeExport::LotusWk1:
    case RpeExport::LotusWk3:
    case RpeExport::LotusWks:
        throw RpeError(RPE_ERR_NOT_AVAILABLE,
                       QStringLiteral("Export to the WK1, WK3 and WKS spreadsheet formats is not available "
                                      "in this engine; use the Excel format"));
    case RpeExport::Odbc:
        throw RpeError(RPE_ERR_NOT_AVAILABLE,
                       QStringLiteral("Export to a database table is not available in this engine"));
    }
    throw RpeError(RPE_ERR_NOT_AVAILABLE, QStringLiteral("Unknown export format"));
}

// Exports the snapshot as exportRequest says. Mail, and the application destination without a file
// name, use a file in the engine's temporary folder named after the title or the report's file
// name. After the run the file is opened by an application or mailed as an attachment, and a
// failure of either throws an export error.
void PrintJob::exportReport(const std::shared_ptr<ReportDefinition> &snapshot)
{
    if (exportRequest.destination == DestExchange)
        throw RpeError(RPE_ERR_NOT_AVAILABLE,
                       QStringLiteral("Export to a mail server folder is not available in this engine; use "
                                      "the file or mail destination"));
    if (exportRequest.destination == DestLotusNotes)
        throw RpeError(RPE_ERR_NOT_AVAILABLE,
                       QStringLiteral("Export to a notes database is not available in this engine; use the "
                                      "file or mail destination"));
    std::unique_ptr<Exporter> exporter = makeExporter(exportRequest.format);
    const QLatin1String extension(rpeExportFormat(exportRequest.format).extension);
    ExportSettings settings = exportRequest.settings;
    if (exportRequest.destination == DestMail ||
        (exportRequest.destination == DestApplication && settings.fileName.trimmed().isEmpty())) {
        QString base =
            snapshot->title.isEmpty() ? QFileInfo(snapshot->fileName).completeBaseName() : snapshot->title;
        // Characters that file names cannot hold become '_'. Example: a title "Sales 1/2" exported
        // as PDF gives "Sales 1_2.pdf".
        for (const QChar bad : QStringLiteral("/\\:*?\"<>|"))
            base.replace(bad, u'_');
        settings.fileName = QDir(PrintEngine::instance().tempPath()).filePath(base + u'.' + extension);
    }
    if (settings.fileName.trimmed().isEmpty())
        throw RpeError(RPE_ERR_NO_DESTINATION, QStringLiteral("No export file name is given"));
    // An exporter that cannot open its file throws before any record is read.
    if (!exporter->open(settings))
        throw RpeError(RPE_ERR_EXPORT, exporter->errorText());
    runTo(exporter.get(), snapshot);
    QString error;
    if (exportRequest.destination == DestApplication &&
        !PrintEngine::instance().openFile(settings.fileName, &error))
        throw RpeError(RPE_ERR_EXPORT, error);
    if (exportRequest.destination == DestMail) {
        MailHandOver mail;
        mail.to = exportRequest.to;
        mail.cc = exportRequest.cc;
        mail.bcc = exportRequest.bcc;
        mail.subject = exportRequest.subject;
        mail.message = exportRequest.message;
        mail.attachment = settings.fileName;
        if (!PrintEngine::instance().sendMail(mail, &error))
            throw RpeError(RPE_ERR_EXPORT, error);
    }
}
