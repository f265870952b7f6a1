/*
 * Prepares the reports of one report kind, one day and a set of ticked activity codes. Fetch reads
 * the kind's RPT_OBDELAVE and RPT_SQL rows and opens the contract query qPog from the SQL
 * template. Run opens a delivery ledger run that other workers may share, claims contracts one at
 * a time, and for each one renders a PDF through the DMRPT module, archives it, prints it and
 * mails it, marking each channel's state in the ledger. The worker that finishes last writes the
 * external print file and closes the run, and ResendFailed mails archived PDFs again. The
 * selection setters close all three queries, so Fetch must run again after any change.
 */
#include "batch/AutoPreparation.h"

#include "base/Abort.h"
#include "base/Errors.h"
#include "base/Formats.h"
#include "base/LogFiles.h"
#include "base/SqlLiterals.h"
#include "batch/ContractInstructions.h"
#include "batch/DMrpt.h"
#include "batch/ExternalPrintFile.h"
#include "batch/ReportHistory.h"
#include "data/Database.h"
#include "data/Field.h"
#include "dialogs/MessageDialog.h"
#include "engine/Rpe.h"
#include "mail/MailSending.h"
#include "mail/MailTemplates.h"
#include "mail/SmtpClient.h"
#include "run/ReportFormulas.h"
#include "run/RunProgress.h"
#include "shell/Data.h"
#include "shell/DbShortcuts.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QThread>

#include <curl/curl.h>

// Upper limit for polling until a printer writes the PDF in GenerateContractReport; 60 000 ms.
int AutoPreparation::PdfWaitMilliseconds = 60 * 1000;

namespace {

// Database alias passed to OpenQuery, Database::require and LookupString throughout this file.
const QString LB = QStringLiteral("LB");

// Frees the batch module however a run ends.
struct ModuleScope
{
    // False when ProcessContract works inside a module owned by Run, so the module is left for Run
    // to free.
    bool own = true;
    ~ModuleScope()
    {
        if (own)
            DMRPT_Free();
    }
};

// Adds the time of a scope to a counter.
class Timed
{
public:
    // Adds the scope's elapsed nanoseconds to one of the stepTimes counters, which must outlive
    // the object.
    explicit Timed(qint64 &total) : m_total(total) { m_timer.start(); }
    ~Timed() { m_total += m_timer.nsecsElapsed(); }
    Timed(const Timed &) = delete;
    Timed &operator=(const Timed &) = delete;

private:
    qint64 &m_total;
    QElapsedTimer m_timer;
};

// Removes a working file however the scope ends.
struct RemoveFile
{
    QString file;
    ~RemoveFile()
    {
        if (!file.isEmpty())
            QFile::remove(file);
    }
};

// Surrounding spaces are ignored, e.g. " 12 " gives 12; empty or non-numeric text throws
// EConvertError naming the text and the field.
qint64 requireNumber(const QString &text, const QString &what)
{
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' ni veljavna vrednost za %2.").arg(text, what));
    return value;
}

// Replaces every occurrence, ignoring letter case, so %danod% matches %DANOD%.
QString replaced(QString text, const QString &placeholder, const QString &value)
{
    return text.replace(placeholder, value, Qt::CaseInsensitive);
}

} // namespace

// Settings are kept per computer name; without a data module the name is empty.
AutoPreparation::AutoPreparation() : m_settings(D ? D->ComputerName : QString())
{
    // Both ends of the period start at today.
    m_dan = m_danDo = QDate::currentDate();
    auto kinds = OpenQuery(LB, QStringLiteral("RPT_OBDELAVE"), QStringLiteral("IDREPORT, OPIS"), QString());
    QList<Kind> list;
    for (kinds->first(); !kinds->eof(); kinds->next())
        list.append({kinds->fieldByName(QStringLiteral("IDREPORT"))->asString(),
                     kinds->fieldByName(QStringLiteral("OPIS"))->asString()});
    // Kinds are ordered by caption in the user's locale; the stable sort keeps the query order for
    // equal captions.
    std::stable_sort(list.begin(), list.end(), [](const Kind &a, const Kind &b) {
        return a.caption.localeAwareCompare(b.caption) < 0;
    });
    m_kinds = list;
    // Only the activities U, L, N, X and C are offered, each one unticked at first.
    auto activities = OpenQuery(LB, QStringLiteral("DJV"), QStringLiteral("SFDJV, NZV"),
                                QStringLiteral("SFDJV IN ('U', 'L', 'N', 'X', 'C')"));
    for (activities->first(); !activities->eof(); activities->next())
        m_activities.append({activities->fieldByName(QStringLiteral("SFDJV"))->asString().trimmed(),
                             activities->fieldByName(QStringLiteral("NZV"))->asString(), false});
    m_settings.load();
}

AutoPreparation::~AutoPreparation() = default;

// ---- Selection ----

QString AutoPreparation::kindCaption() const
{
    // A key that is not among the loaded kinds gives an empty caption.
    for (const Kind &k : m_kinds)
        if (k.key == m_kindKey)
            return k.caption;
    return {};
}

// Closing all three makes the rows of an earlier selection unusable until Fetch opens them again.
void AutoPreparation::closeQueries()
{
    qObdelave.close();
    qSql.close();
    qPog.close();
}

void AutoPreparation::setKindKey(const QString &key)
{
    // Setting the same key again keeps the open queries.
    if (key != m_kindKey)
        closeQueries();
    m_kindKey = key;
}

void AutoPreparation::setDan(const QDate &date)
{
    if (date != m_dan)
        closeQueries();
    m_dan = date;
}

void AutoPreparation::setDanDo(const QDate &date)
{
    if (date != m_danDo)
        closeQueries();
    m_danDo = date;
}

void AutoPreparation::setTicked(const QString &code, bool ticked)
{
    // A code that is not among the activities changes nothing, and the queries close only when a
    // tick really changes.
    for (Activity &a : m_activities)
        if (a.code == code && a.ticked != ticked) {
            a.ticked = ticked;
            closeQueries();
        }
}

// Only PDFFile is rewritten, and only while a work folder is set and the value is not empty:
// "C:\out\a.pdf" with work folder "w1234" gives "C:/out/w1234/a.pdf". Backslashes become '/'
// before splitting. Every other setting comes back as stored.
QString AutoPreparation::setting(const QString &name) const
{
    const QString value = m_settings.value(name);
    if (m_workFolder.isEmpty() || value.isEmpty() ||
        name.compare(QLatin1String("PDFFile"), Qt::CaseInsensitive) != 0)
        return value;
    const QFileInfo file(QString(value).replace(QLatin1Char('\\'), QLatin1Char('/')));
    return file.path() + QLatin1Char('/') + m_workFolder + QLatin1Char('/') + file.fileName();
}

// ---- Log ----

void AutoPreparation::log(const QString &text, bool blankLine)
{
    // Each line starts with a "dd.MM.yy HH:mm:ss" stamp; with blankLine an empty line follows, and
    // it also goes to m_log and to onLogLine.
    QStringList lines{QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yy HH:mm:ss")) +
                      QLatin1Char(' ') + text};
    if (blankLine)
        lines << QString();
    for (const QString &line : lines) {
        m_log << line;
        if (onLogLine)
            onLogLine(line);
    }
}

void AutoPreparation::failureLogged(const QString &text)
{
    // The text is kept as the ledger's failure reason; during a run the current contract also
    // counts as failed.
    m_lastFailure = text;
    if (m_running && hasContracts())
        m_failedContracts.insert(CurrentContract());
}

// ---- Fetch ----

void AutoPreparation::Fetch()
{
    qObdelave.close();
    if (m_kindKey.isEmpty())
        failOrLog(QStringLiteral("Najprej izberite vrsto izpisa."));
    // The kind is a number written into the statement; a key that is not one
    // fails like a missing one, with the database's error.
    const QString key =
        m_kindKey.isEmpty() ? QString() : QString::number(requireNumber(m_kindKey, "IDREPORT"));
    qObdelave.setSql(QStringLiteral("SELECT * FROM RPT_OBDELAVE WHERE IDREPORT=") + key);
    qObdelave.open();
    if (qObdelave.isEmpty())
        failOrLog(QStringLiteral("Internal error: RPT_OBDELAVE record not found."));
    qSql.close();
    // qSql must be open before BuildContractQuery, because ContractQueryText reads its SQL_QUERY
    // column.
    qSql.setSql(QStringLiteral("SELECT * FROM RPT_SQL WHERE IDREPORT=") + key);
    qSql.open();
    if (qSql.isEmpty())
        failOrLog(QStringLiteral("Internal error: RPT_SQL record not found."));
    BuildContractQuery();
}

QString AutoPreparation::ActivityList() const
{
    // Ticked codes are quoted, escaped and joined with ", ", e.g. U and L give 'U', 'L'; with none
    // ticked the result is empty.
    QStringList codes;
    for (const Activity &a : m_activities)
        if (a.ticked)
            codes << QLatin1Char('\'') + SqlEscape(a.code) + QLatin1Char('\'');
    return codes.join(QStringLiteral(", "));
}

QString AutoPreparation::ContractQueryText() const
{
    // A closed or empty qSql gives an empty template.
    QString text = qSql.active() && !qSql.isEmpty()
                       ? qSql.fieldByName(QStringLiteral("SQL_QUERY"))->asString()
                       : QString();
    text = replaced(text, QStringLiteral("%DANOD%"), SqlDate(m_dan));
    // With an invalid end day, %DANDO% stays in the text as it is.
    if (m_danDo.isValid())
        text = replaced(text, QStringLiteral("%DANDO%"), SqlDate(m_danDo));
    return replaced(text, QStringLiteral("%SFDJV%"), ActivityList());
}

void AutoPreparation::BuildContractQuery()
{
    qPog.close();
    qPog.setSql(ContractQueryText());
    qPog.open();
    // The field dictionary is applied only after the query is open and only when a data module
    // exists.
    if (D)
        D->ApplyFieldDictionary(qPog);
}

QStringList AutoPreparation::ContractColumns() const
{
    // These names come first, in this order and matched in any case; the remaining fields follow
    // in query order, each one listed once.
    static const QStringList front{"NZV", "IME", "IDPOG", "MTS", "DVS", "NSL", "MST", "PST", "KRTKDD", "KRT"};
    QStringList names;
    for (const Field *f : qPog.fields())
        names << f->fieldName();
    QStringList ordered;
    for (const QString &name : front)
        for (const QString &n : std::as_const(names))
            if (n.compare(name, Qt::CaseInsensitive) == 0 && !ordered.contains(n))
                ordered << n;
    for (const QString &n : std::as_const(names))
        if (!ordered.contains(n))
            ordered << n;
    return ordered;
}

// ---- The current contract ----

QString AutoPreparation::column(const QString &name) const
{
    // A closed or empty qObdelave gives an empty value for any column.
    return qObdelave.active() && !qObdelave.isEmpty() ? qObdelave.fieldByName(name)->asString() : QString();
}

bool AutoPreparation::isYes(const QString &name) const
{
    // Y, D or T, in any case and after trimming, count as yes; anything else, including empty,
    // counts as no.
    const QString value = column(name).trimmed().toUpper();
    return value == QLatin1String("Y") || value == QLatin1String("D") || value == QLatin1String("T");
}

qint64 AutoPreparation::CurrentContract() const
{
    return qPog.fieldByName(QStringLiteral("IDPOG"))->asInteger();
}

QString AutoPreparation::ReferenceText() const
{
    // For the kind POTRDILO the reference is the row's DAN text; for any other kind it is the
    // contract number.
    if (column(QStringLiteral("VRSTA")).trimmed() == QLatin1String("POTRDILO"))
        return qPog.fieldByName(QStringLiteral("DAN"))->asString();
    return QString::number(CurrentContract());
}

QHash<QString, QString> AutoPreparation::contractColumns() const
{
    QHash<QString, QString> columns;
    // Upper-cased field names map to display texts of the current row; with no contracts the map
    // is empty.
    if (hasContracts())
        for (const Field *f : qPog.fields())
            columns.insert(f->fieldName().toUpper(), f->displayText());
    return columns;
}

// ---- Run ----

bool AutoPreparation::Run(RunProgress *progress)
{
    // Nothing to do counts as success; false means only that the print dialog was cancelled.
    if (!hasContracts())
        return true;
    // A second Run while one is active throws, before any flag is reset.
    if (m_running)
        throw EError(QStringLiteral("Priprava izpisov že teče."));
    m_running = true;
    m_stopped = false;
    m_failedContracts.clear();
    struct Running
    {
        bool &flag;
        ~Running() { flag = false; }
    } running{m_running};
    ModuleScope module;
    // Freeing before Instance() makes the run start with a fresh module, and ModuleScope frees it
    // again at the end.
    DMRPT_Free();
    TDMrpt &dm = TDMrpt::Instance();
    if (!dm.Job().Printer()->ShowPrintDlg())
        return false;
    // UseDefaultPrinter is switched on exactly when a Printer setting is not empty.
    dm.UseDefaultPrinter = !setting(QStringLiteral("Printer")).isEmpty();
    dm.Duplex = duplex;
    // The log is emptied so that the run notification holds only this run.
    m_log.clear();
    const QString vrsta = column(QStringLiteral("VRSTA"));
    log(QStringLiteral("Start obdelave %1, za dan: %2, dejavnost: %3")
            .arg(vrsta, m_dan.toString(QStringLiteral("dd.MM.yyyy")), ActivityList()),
        true);
    m_cancelled = false;
    // Each contract takes several commits; the ledger's record of a mail on
    // its way is the one that must wait for the disk, and does.
    struct QuickCommits
    {
        Database &db;
        // Quick commits stay on for the whole run and are switched off again when the scope ends;
        // an error while switching off is swallowed so that it never replaces the run's own
        // exception.
        explicit QuickCommits(Database &d) : db(d) { db.setQuickCommits(true); }
        ~QuickCommits()
        {
            try {
                db.setQuickCommits(false);
            } catch (const std::exception &) {
                // A connection that is gone has no setting left to undo.
            }
        }
    } quickCommits{Database::require(LB)};
    // openLedger runs before the work folder is set, so the plan and the ledger key see the stored
    // settings.
    openLedger();
    // Each worker prepares its contracts in files of its own where the engine writes them.
    const bool ownFiles = setting(QStringLiteral("directexport")) == QLatin1String("D") ||
                          setting(QStringLiteral("Printer")) == QLatin1String(RPE_FILE_PRINTER_NAME);
    struct WorkFolder
    {
        AutoPreparation &run;
        QString folder;
        ~WorkFolder()
        {
            run.m_workFolder.clear();
            if (!folder.isEmpty())
                QDir().rmdir(folder);
        }
    } workFolder{*this, QString()};
    if (ownFiles && !setting(QStringLiteral("PDFFile")).isEmpty()) {
        // The folder name is set first, so setting("PDFFile") on the next line already includes
        // it, and its path() is the work folder itself, e.g. C:/out/w1234.
        m_workFolder = QStringLiteral("w%1").arg(QCoreApplication::applicationPid());
        workFolder.folder = QFileInfo(setting(QStringLiteral("PDFFile"))).path();
        QDir().mkpath(workFolder.folder);
    }
    try {
        // Without GENRPT no contract is processed, but the run still reaches the ledger's finish
        // step below.
        if (!isYes(QStringLiteral("GENRPT"))) {
            log(QStringLiteral("GENRPT=") + column(QStringLiteral("GENRPT")), true);
        } else {
            log(QStringLiteral("Generiranje poročila: ") + vrsta, true);
            runContracts(progress);
            log(QStringLiteral("END GENRPT"), true);
        }
        // takeFinish decides which worker is last; only that one writes the external print file
        // and closes the run as Finished.
        if (!DeliveryLedger::takeFinish(m_ledgerRun)) {
            // Another worker still has contracts; the last one writes what is written once.
            log(m_cancelled ? QStringLiteral("Obdelava %1 ni končana.").arg(m_ledgerRun)
                            : QStringLiteral("Obdelavo %1 končajo drugi delavci.").arg(m_ledgerRun),
                true);
            // A cancelled worker closes the run as Stopped even when others still work on it.
            if (m_cancelled)
                closeLedger(DeliveryLedger::Stopped);
            DeliveryLedger::retireWorker(m_worker);
            // Tells RunAutomaticPreparation not to send the run report from this worker.
            m_finishedRun = false;
            return true;
        }
        m_finishedRun = true;
        // Cleared so that a failure logged for some contract never becomes the reason given for
        // the print house file.
        m_lastFailure.clear();
        bool written = false;
        try {
            written = ExternalPrintFile(*this).RunExternalPrint(qPog, m_kindKey, m_dan);
        } catch (const std::exception &error) {
            // A failure of the external print marks every still planned print house row Failed
            // with the message, then goes on to the outer handler.
            DeliveryLedger::markAll(m_ledgerRun, DeliveryLedger::Channel::PrintHouse, DeliveryLedger::Planned,
                                    {DeliveryLedger::Failed, ErrorMessage(error), {}, {}, {}, 0});
            throw;
        }
        // The print house rows become Done when the file was written, otherwise Failed, with the
        // last logged failure as reason when there is one.
        DeliveryLedger::markAll(
            m_ledgerRun, DeliveryLedger::Channel::PrintHouse, DeliveryLedger::Planned,
            written ? DeliveryLedger::Change{DeliveryLedger::Done,
                                             QStringLiteral("V datoteki za zunanje tiskanje."),
                                             {},
                                             {},
                                             {},
                                             0}
                    : DeliveryLedger::Change{
                          DeliveryLedger::Failed,
                          m_lastFailure.isEmpty()
                              ? QStringLiteral("Datoteka za zunanje tiskanje ni bila zapisana.")
                              : m_lastFailure,
                          {},
                          {},
                          {},
                          0});
    } catch (const std::exception &) {
        // Any error closes the run as Stopped and retires this worker before it is passed on.
        closeLedger(DeliveryLedger::Stopped);
        DeliveryLedger::retireWorker(m_worker);
        throw;
    }
    // Only a run that went through here closes as Finished.
    closeLedger(DeliveryLedger::Finished);
    DeliveryLedger::retireWorker(m_worker);
    // The automatic mode sends the notification from RunAutomaticPreparation instead.
    if (!m_autoMode)
        SendRunNotification();
    return true;
}

// ---- Delivery ledger ----

QString AutoPreparation::ActivityCodes() const
{
    // Ticked codes joined with ',' and unquoted, e.g. "U,L"; ResendFailed splits the same text
    // back.
    QStringList codes;
    for (const Activity &a : m_activities)
        if (a.ticked)
            codes << a.code;
    return codes.join(QLatin1Char(','));
}

void AutoPreparation::openLedger()
{
    const QString computer = D ? D->ComputerName : QString();
    m_worker = DeliveryLedger::workerName(computer);
    m_uncertainOnResume.clear();
    // The time of opening, including building the plan, counts towards stepTimes.plan.
    Timed timed(stepTimes.plan);
    // The run key is kind, both days and activity codes; the plan comes from DispatchPreview, and
    // GENRPT is passed along.
    const DeliveryLedger::Opened opened = DeliveryLedger::open(
        {m_kindKey, m_dan, m_danDo, ActivityCodes()}, computer, D ? D->User : QString(),
        // The plan is what the dispatch preview shows.
        [this] { return DispatchPreview(); }, isYes(QStringLiteral("GENRPT")));
    m_ledgerRun = opened.run;
    DeliveryLedger::announceWorker(m_worker);
    log(!opened.resumed ? QStringLiteral("Obdelava %1.").arg(m_ledgerRun)
        : opened.othersWorking
            ? QStringLiteral("Pridružitev obdelavi %1, pri kateri že delajo drugi.").arg(m_ledgerRun)
            : QStringLiteral("Nadaljevanje prekinjene obdelave %1.").arg(m_ledgerRun));
    // Each contract's rows are read when a worker claims it: another worker may have changed them.
    m_ledgerRows.clear();
}

void AutoPreparation::closeLedger(const QString &state)
{
    // Nothing happens when no ledger run was opened.
    if (m_ledgerRun == 0)
        return;
    try {
        DeliveryLedger::close(m_ledgerRun, state);
    } catch (const std::exception &error) {
        // The run's own end (or its own error) is what the user must see.
        log(QStringLiteral("Evidence dostave ni bilo mogoče zaključiti: ") + ErrorMessage(error));
    }
}

// Outside a run every channel counts as planned, so previews and single-contract calls do all
// their steps. During a run a channel is planned only when the contract's cached rows hold it in
// state Planned; a missing row means not planned.
bool AutoPreparation::ledgerPlanned(DeliveryLedger::Channel channel) const
{
    if (m_ledgerRun == 0 || !m_running)
        return true;
    const auto rows = m_ledgerRows.constFind(CurrentContract());
    return rows != m_ledgerRows.cend() && rows->contains(channel) &&
           rows->value(channel).state == DeliveryLedger::Planned;
}

bool AutoPreparation::ledgerHasWork() const
{
    // PrintHouse is left out because it is handled once per run, after all contracts.
    for (DeliveryLedger::Channel c : DeliveryLedger::channels())
        if (c != DeliveryLedger::Channel::PrintHouse && ledgerPlanned(c))
            return true;
    return false;
}

void AutoPreparation::ledgerMark(DeliveryLedger::Channel channel, const DeliveryLedger::Change &change)
{
    if (m_ledgerRun == 0 || !m_running)
        return;
    // The ledger is written first and the cache mirrors it, so later ledgerPlanned calls see the
    // change. An empty hash or a zero history row keeps the cached value.
    DeliveryLedger::mark(m_ledgerRun, CurrentContract(), channel, change);
    auto &row = m_ledgerRows[CurrentContract()][channel];
    row.state = change.state;
    if (!change.sha256.isEmpty())
        row.sha256 = change.sha256;
    if (change.historyRow != 0)
        row.historyRow = change.historyRow;
}

// After a contract fails, every channel still planned for it, except PrintHouse, is marked Failed
// with the reason.
void AutoPreparation::ledgerFailRemaining(const QString &reason)
{
    if (m_ledgerRun == 0 || !m_running)
        return;
    for (DeliveryLedger::Channel c : DeliveryLedger::channels())
        if (c != DeliveryLedger::Channel::PrintHouse && ledgerPlanned(c))
            ledgerMark(c, {DeliveryLedger::Failed, reason, {}, {}, {}, 0});
}

// m_planLookups exists only while this scope lives; ContractPlan queries per contract when it is
// null.
AutoPreparation::PlanLookupsScope::PlanLookupsScope(AutoPreparation &run) : m_run(run)
{
    // One reading of the instructions for the whole plan instead of a few per contract.
    auto lookups = std::make_unique<PlanLookups>();
    lookups->noPost =
        ContractInstructions::ContractsWithInstruction(run.m_kindKey, QStringLiteral("POSTA_NE"));
    lookups->mail = ContractInstructions::ContractsWithInstruction(run.m_kindKey, QStringLiteral("EMAIL_DA"));
    Database &db = Database::require(LB);
    // The addresses of a contract's e-mail instruction of any kind, from its first one.
    for (QSqlQuery q =
             db.execute(QStringLiteral("SELECT IDPOG, EMAIL, EMAIL1, EMAIL2 FROM RPT_POG WHERE NAVODILO = "
                                       "'EMAIL_DA' AND AKT = 'D' ORDER BY IDPOG, IDRPTPOG"));
         q.next();) {
        const qint64 contract = q.value(0).toLongLong();
        // Only the first instruction row of each contract counts, by IDRPTPOG; the contract is
        // marked seen before its addresses are checked, so later rows are skipped even when that
        // first row has none.
        if (lookups->first.contains(contract))
            continue;
        lookups->first.insert(contract);
        QStringList addresses;
        // Columns 1 to 3 are EMAIL, EMAIL1 and EMAIL2; non-empty ones are joined with ';'. A
        // contract without any gets no entry and falls back to ContractRecipientsAndSource.
        for (int column = 1; column <= 3; ++column)
            if (const QString value = q.value(column).toString().trimmed(); !value.isEmpty())
                addresses << value;
        if (!addresses.isEmpty())
            lookups->addresses.insert(contract, addresses.join(QLatin1Char(';')));
    }
    run.m_planLookups = std::move(lookups);
}

AutoPreparation::PlanLookupsScope::~PlanLookupsScope()
{
    m_run.m_planLookups.reset();
}

// Gives one delivery for each of the four channels, in the order Archive, Email, Paper,
// PrintHouse. Each one is either Planned or Skipped with the reason shown to the user; order is
// the contract's position in the query.
QList<DeliveryLedger::Delivery> AutoPreparation::ContractPlan(int order)
{
    using Channel = DeliveryLedger::Channel;
    const qint64 contract = CurrentContract();
    DeliveryLedger::Delivery base;
    base.contract = contract;
    base.name = qPog.fieldByName(QStringLiteral("NZV"))->asString().trimmed();
    base.reference = ReferenceText();
    base.order = order;
    const auto planned = [&](Channel channel, bool yes, const QString &reason) {
        DeliveryLedger::Delivery d = base;
        d.channel = channel;
        d.state = yes ? DeliveryLedger::Planned : DeliveryLedger::Skipped;
        d.reason = reason;
        return d;
    };
    const bool generate = isYes(QStringLiteral("GENRPT"));
    // Archiving needs both GENRPT and SAVEPDF.
    const bool archive = generate && isYes(QStringLiteral("SAVEPDF"));
    const bool noPost =
        m_planLookups ? m_planLookups->noPost.contains(contract)
                      : ContractInstructions::HasInstruction(m_kindKey, contract, QStringLiteral("POSTA_NE"));
    const QString external = setting(QStringLiteral("zunanjetiskanje"));
    const QString noReport = QStringLiteral("Vrsta izpisa ne pripravlja poročil (GENRPT ni vklopljen).");

    QList<DeliveryLedger::Delivery> plan;
    plan << planned(Channel::Archive, archive,
                    archive    ? QStringLiteral("PDF v arhiv (SAVEPDF).")
                    : generate ? QStringLiteral("Vrsta izpisa ne shranjuje PDF (SAVEPDF ni vklopljen).")
                               : noReport);

    const bool instruction =
        m_planLookups ? m_planLookups->mail.contains(contract)
                      : ContractInstructions::HasInstruction(m_kindKey, contract, QStringLiteral("EMAIL_DA"));
    // Mail is planned only together with archiving and an EMAIL_DA instruction; the reason names
    // the first condition that is missing.
    DeliveryLedger::Delivery mail = planned(
        Channel::Email, archive && instruction,
        !instruction ? QStringLiteral("Ni navodila EMAIL_DA za to vrsto izpisa.")
        : !generate  ? noReport
        : !archive   ? QStringLiteral("Brez shranjenega PDF se e-pošta ne pošilja (SAVEPDF ni vklopljen).")
                     : QStringLiteral("Navodilo EMAIL_DA."));
    if (archive && instruction) {
        // Addresses come from the plan lookups when present, otherwise from the query, which may
        // fall back to the person's OSB.EML.
        const auto [recipients, source] =
            m_planLookups && m_planLookups->addresses.contains(contract)
                ? std::pair<QString, QString>{m_planLookups->addresses.value(contract),
                                              QStringLiteral("navodilo EMAIL_DA")}
                : ContractRecipientsAndSource();
        mail.recipients = recipients;
        mail.addressSource = source;
        // An address without '@' keeps the mail planned but records a reason saying that sending
        // will fail.
        if (!recipients.contains(QLatin1Char('@')))
            mail.reason =
                QStringLiteral("Navodilo EMAIL_DA, a ni e-poštnega naslova: pošiljanje ne bo uspelo.");
    }
    plan << mail;

    // Paper needs generation, no POSTA_NE instruction and zunanjetiskanje exactly "N".
    const bool paper = generate && !noPost && external == QLatin1String("N");
    plan << planned(
        Channel::Paper, paper,
        paper    ? QStringLiteral("Tiskanje na tiskalnik (zunanjetiskanje=N).")
        : noPost ? QStringLiteral("Navodilo POSTA_NE.")
        : !generate
            ? noReport
            : QStringLiteral("Papirni izvod pripravi zunanje tiskanje (zunanjetiskanje=%1).").arg(external));

    // The print house does not depend on GENRPT: it needs no POSTA_NE, zunanjetiskanje "D" and
    // vrstatiskanja "XEROX".
    const bool printHouse = !noPost && external == QLatin1String("D") &&
                            setting(QStringLiteral("vrstatiskanja")) == QLatin1String("XEROX");
    plan << planned(Channel::PrintHouse, printHouse,
                    printHouse ? QStringLiteral("Zapis v datoteko za zunanje tiskanje.")
                    : noPost   ? QStringLiteral("Navodilo POSTA_NE.")
                               : QStringLiteral("Zunanje tiskanje ni vklopljeno."));
    return plan;
}

QList<DeliveryLedger::Delivery> AutoPreparation::DispatchPreview()
{
    QList<DeliveryLedger::Delivery> preview;
    if (!hasContracts())
        return preview;
    const PlanLookupsScope lookups(*this);
    QSet<qint64> seen;
    int order = 0;
    // order counts query rows, so a contract on rows 1 and 2 and another on row 3 get orders 1 and
    // 3; repeated rows of a contract add no plan.
    for (qPog.first(); !qPog.eof(); qPog.next()) {
        ++order;
        if (!seen.contains(CurrentContract())) {
            seen.insert(CurrentContract());
            preview << ContractPlan(order);
        }
    }
    // qPog is left on its first row for the caller.
    qPog.first();
    return preview;
}

void AutoPreparation::runContracts(RunProgress *progress)
{
    // The first row of each contract, in the query's order.
    QHash<qint64, int> rowOf;
    // Number of query rows of each contract, used to advance the progress by rows.
    QHash<qint64, int> rowsOf;
    for (qPog.first(); !qPog.eof(); qPog.next()) {
        if (!rowOf.contains(CurrentContract()))
            rowOf.insert(CurrentContract(), qPog.recNo());
        ++rowsOf[CurrentContract()];
    }
    if (progress) {
        progress->setStep(QStringLiteral("Generiranje poročila"));
        // The maximum counts rows, not contracts, matching the row sums added to position below.
        progress->setMaximum(qPog.recordCount());
    }
    struct StepEnd
    {
        RunProgress *progress;
        ~StepEnd()
        {
            if (progress)
                progress->setStep(QString());
        }
    } stepEnd{progress};
    const QString computer = D ? D->ComputerName : QString();
    int position = 0;
    // Contracts are taken one at a time from the ledger, so any number of
    // workers, here or on other computers, share the run.
    for (;;) {
        DeliveryLedger::Claim claim;
        {
            Timed timed(stepTimes.claim);
            claim = DeliveryLedger::claim(m_ledgerRun, m_worker, computer);
        }
        // A claim with contract 0 means the run has nothing left to hand out.
        if (claim.contract == 0)
            break;
        const auto row = rowOf.constFind(claim.contract);
        // The claim is released unprocessed, so it stays with the ledger.
        if (row == rowOf.cend()) {
            // No longer in the query: nothing to prepare for it here.
            DeliveryLedger::release(m_ledgerRun, claim.contract);
            continue;
        }
        qPog.moveTo(*row);
        {
            Timed timed(stepTimes.claim);
            // The rows are read again for each claim, and the time counts towards stepTimes.claim.
            m_ledgerRows[claim.contract] = DeliveryLedger::contractRows(m_ledgerRun, claim.contract);
        }
        // Mails that were on their way when an earlier run broke off are logged and kept for
        // later, never sent again here.
        for (const DeliveryLedger::Delivery &d : claim.uncertain) {
            m_uncertainOnResume << d;
            log(QStringLiteral(
                    "Negotovo: IdPog=%1 (%2), e-pošta za %3 je bila na poti ob prekinitvi; ne pošiljam "
                    "je znova.")
                    .arg(d.contract)
                    .arg(d.name.trimmed(), d.recipients));
        }
        // When every channel except PrintHouse is already settled, the contract is only logged.
        if (!ledgerHasWork()) {
            log(QStringLiteral("Že opravljeno: IdPog=") + QString::number(claim.contract));
        } else {
            // Cleared for each contract so that one contract's failure reason never carries over
            // to the next.
            m_lastFailure.clear();
            try {
                // A real run, within Run's module and without a printer dialog.
                ProcessContract(false, false, false);
            } catch (const EAbort &) {
                // An abort always ends the run.
                throw;
            } catch (const std::exception &error) {
                // Interactive runs and fatal errors stop the run; in automatic mode other errors
                // fail the contract's remaining channels and the loop goes on.
                if (!m_autoMode || fatal(error))
                    throw;
                ledgerFailRemaining(ErrorMessage(error));
                contractFailed(error);
            }
        }
        {
            Timed timed(stepTimes.claim);
            // The claim is released whether the contract succeeded, failed or was already done.
            DeliveryLedger::release(m_ledgerRun, claim.contract);
        }
        // A contract the query returns on several rows counts them all.
        position += rowsOf.value(claim.contract);
        if (progress)
            progress->setPosition(position);
        // Events are processed so that a cancel request from the progress display reaches
        // cancelAsked.
        QCoreApplication::processEvents();
        if (progress && progress->cancelAsked()) {
            log(QStringLiteral("User Canceled."), true);
            // The claim was already released, so another worker can still finish the run.
            m_cancelled = true;
            break;
        }
    }
}

void AutoPreparation::contractFailed(const std::exception &error)
{
    const qint64 contract = CurrentContract();
    m_failedContracts.insert(contract);
    log(QStringLiteral("Napaka: IdPog=%1 (%2): %3")
            .arg(contract)
            .arg(qPog.fieldByName(QStringLiteral("NZV"))->asString().trimmed(), ErrorMessage(error)),
        true);
    // A failing contract leaves no half-prepared work behind for the next one.
    try {
        // Both are cleared; an error here is swallowed, since fatal checks the database next.
        DMRPT_ClearSqlParameters();
        DMRPT_ClearReportSql();
    } catch (const std::exception &) {
        // The fault check below tells whether the database is still there.
    }
}

// SMTP errors are fatal only for the listed curl codes (resolving, connecting, timeout, login, TLS
// and peer verification), and other SMTP errors never probe the database. Any other exception is
// fatal only when a trivial query on LB fails.
bool AutoPreparation::fatal(const std::exception &error) const
{
    if (const auto *mail = dynamic_cast<const ESmtpError *>(&error)) {
        switch (mail->curlCode()) {
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_CONNECT:
        case CURLE_OPERATION_TIMEDOUT:
        case CURLE_LOGIN_DENIED:
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
            return true; // every later contract's mail would fail the same way
        default:
            return false;
        }
    }
    // A database that no longer answers fails every contract.
    try {
        Database::require(LB).execute(QStringLiteral("SELECT 1 FROM DUAL"));
        return false;
    } catch (const std::exception &) {
        return true;
    }
}

// Returns false when there are no contracts or the printer dialog is cancelled, and true
// otherwise, including after a preview.
bool AutoPreparation::ProcessContract(bool preview, bool ownModule, bool askPrinter)
{
    if (!hasContracts())
        return false;
    using Channel = DeliveryLedger::Channel;
    // Ledger bookkeeping happens only in a real run with an open ledger run.
    const bool ledger = m_ledgerRun != 0 && m_running && !preview;
    const DeliveryLedger::Delivery archived =
        ledger ? m_ledgerRows.value(CurrentContract()).value(Channel::Archive) : DeliveryLedger::Delivery();
    // A mail left over from a broken run goes with the archived bytes, not a new rendering.
    const bool fromArchive = ledger && archived.state == DeliveryLedger::Done && archived.historyRow != 0 &&
                             !ledgerPlanned(Channel::Archive) && !ledgerPlanned(Channel::Paper);
    QString pdf;
    if (!fromArchive) {
        // The scope frees the module at the end of this block only when this call created it.
        ModuleScope module{ownModule};
        if (ownModule) {
            DMRPT_Free();
            TDMrpt &dm = TDMrpt::Instance();
            if (askPrinter) {
                if (!dm.Job().Printer()->ShowPrintDlg())
                    return false;
                dm.UseDefaultPrinter = !setting(QStringLiteral("Printer")).isEmpty();
            }
            dm.Duplex = duplex;
        }
        // GenerateContractReport reads this flag; PaperEnd resets it to true on any exit so that
        // calls outside a run print again.
        m_paperAllowed = ledgerPlanned(Channel::Paper);
        struct PaperEnd
        {
            bool &allowed;
            ~PaperEnd() { allowed = true; }
        } paperEnd{m_paperAllowed};
        pdf = GenerateContractReport(preview);
    } else {
        // The stored report is fetched by its history row into the PDFFile location.
        pdf =
            ReportHistory(*this).ExtractStoredReport(QString(), 0, QString::number(archived.historyRow),
                                                     setting(QStringLiteral("PDFFile")), QString(), QDate());
    }
    // A preview returns before any file removal or ledger work.
    if (preview)
        return true;
    // The PDF is deleted when this call ends, including on exceptions; an empty path deletes
    // nothing.
    const RemoveFile removePdf{pdf};
    QString sha;
    if (ledger && !pdf.isEmpty()) {
        sha = DeliveryLedger::fileSha256(pdf);
        // A PDF from the archive whose SHA-256 differs from the ledger's stops this contract with
        // an error.
        if (fromArchive && sha != archived.sha256)
            throw EError(QStringLiteral("Arhivirani PDF pogodbe %1 se ne ujema z evidenco dostave (SHA-256).")
                             .arg(CurrentContract()));
    }
    // Without SAVEPDF there is neither archive nor mail, even for an EMAIL_DA contract.
    if (!isYes(QStringLiteral("SAVEPDF")))
        return true;
    if (ledgerPlanned(Channel::Archive)) {
        bool saved = false;
        if (!pdf.isEmpty()) {
            ReportHistory history(*this);
            QString archive;
            {
                Timed timed(stepTimes.zip);
                // The zip is timed separately, and removeArchive deletes it once the history save
                // is done.
                archive = history.ZipPdf(pdf);
            }
            const RemoveFile removeArchive{archive};
            Timed timed(stepTimes.archive);
            if (!archive.isEmpty())
                saved = history.SaveToHistory(
                    m_kindKey, CurrentContract(), archive, QStringLiteral("PDF"), ReferenceText(),
                    HistoryDate(), [&](qint64 row) {
                        ledgerMark(Channel::Archive, {DeliveryLedger::Done, {}, {}, {}, sha, row});
                    });
        }
        // A missing PDF or a failed save marks the archive Failed, with the last logged failure as
        // reason when there is one.
        if (!saved)
            ledgerMark(
                Channel::Archive,
                {DeliveryLedger::Failed,
                 m_lastFailure.isEmpty() ? QStringLiteral("PDF datoteka ni bila generirana.") : m_lastFailure,
                 {},
                 {},
                 {},
                 0});
    }
    // In a run the plan decides; otherwise the contract's EMAIL_DA instruction does.
    const bool mail = ledger ? ledgerPlanned(Channel::Email)
                             : ContractInstructions::HasInstruction(m_kindKey, CurrentContract(),
                                                                    QStringLiteral("EMAIL_DA"));
    if (mail) {
        Timed timed(stepTimes.mail);
        sendContractMail(pdf, sha);
    }
    return true;
}

// Returns the written PDF path, or an empty string for a preview or when no PDF was found.
QString AutoPreparation::GenerateContractReport(bool preview)
{
    const QString rptFile = column(QStringLiteral("RPT_FILE")).trimmed();
    const QString sqlFile = column(QStringLiteral("SQL_FILE")).trimmed();
    // A missing RPT_FILE or SQL_FILE throws before anything is changed.
    if (rptFile.isEmpty())
        throw EError(QStringLiteral("Error: RPT file not assigned."));
    if (sqlFile.isEmpty())
        throw EError(QStringLiteral("Error: SQL file not assigned."));
    const QString pdf = setting(QStringLiteral("PDFFile"));
    if (pdf.isEmpty())
        failOrLog(QStringLiteral("Napaka: PDF datoteka ni določena."));
    // The old PDF is removed so that the existence check below reflects only this rendering.
    if (!pdf.isEmpty())
        QFile::remove(pdf);
    TDMrpt &dm = TDMrpt::Instance();
    dm.PrinterName.clear();
    // The printer name is taken whenever a Printer row exists, even an empty one.
    if (m_settings.hasRow(QStringLiteral("Printer")))
        dm.PrinterName = setting(QStringLiteral("Printer"));
    dm.PrintFile = pdf;
    const bool directExport = setting(QStringLiteral("directexport")) == QLatin1String("D");
    if (dm.PrinterName.isEmpty() && !directExport)
        failOrLog(QStringLiteral("Napaka: PDF tiskalnik ni konfiguriran ali instaliran."));

    // Parameters and report SQL of an earlier contract are cleared before new ones are added.
    DMRPT_ClearReportSql();
    DMRPT_ClearSqlParameters();
    const QString contract = QString::number(CurrentContract());
    // The contract number goes in under three parameter names, typed "N".
    for (const char *name : {"{?IDPOG}", "{?POGODBA}", "{?STRANKA}"})
        DMRPT_AddSqlParameter(QString::fromLatin1(name), contract, QStringLiteral("N"));
    // The day is written as dd.MM.yyyy, e.g. 07.05.2004, under each of the start-day names, typed
    // "D".
    const QString dan = m_dan.isValid() ? m_dan.toString(QStringLiteral("dd.MM.yyyy")) : QString();
    if (m_dan.isValid())
        for (const char *name :
             {"{?DANOD}", "{?DAN}", "{?DATUM}", "{?DATUMOD}", "{?DAN OD}", "{?DAN_OD}", "{?DATUM OD}"})
            DMRPT_AddSqlParameter(QString::fromLatin1(name), dan, QStringLiteral("D"));
    if (m_danDo.isValid())
        for (const char *name : {"{?DANDO}", "{?DATUMDO}", "{?DATUM DO}", "{?DAN DO}", "{?DAN_DO}"})
            DMRPT_AddSqlParameter(QString::fromLatin1(name), m_danDo.toString(QStringLiteral("dd.MM.yyyy")),
                                  QStringLiteral("D"));
    // The module's date is the selected day, or the contract row's DAN when that day is invalid.
    DMRPT_SetDate(m_dan.isValid() ? dan
                                  : qPog.fieldByName(QStringLiteral("DAN"))
                                        ->asDateTime()
                                        .date()
                                        .toString(QStringLiteral("dd.MM.yyyy")));
    {
        Timed timed(stepTimes.script);
        DMRPT_RunSqlFile(sqlFile);
    }

    const QString title = column(QStringLiteral("OPIS"));
    // The report's selection formula limits report_sql rows to this computer's name.
    const QString selection = QStringLiteral("{report_sql.computer}=") +
                              FormulaText::FormulaString(D ? D->ComputerName : QString());
    if (preview) {
        DMRPT_PreviewReport(rptFile, title, selection, QString());
        return QString();
    }
    // Whether something was asked to write the file, and whether it said it did.
    bool asked = false;
    bool told = false;
    if (isYes(QStringLiteral("GENRPT"))) {
        Timed timed(stepTimes.render);
        log(QStringLiteral("Gen PDF: IdPog=") + contract);
        if (!directExport)
            DMRPT_PrintReport(rptFile, title, selection, false, QString());
        else
            DMRPT_ExportReport(rptFile, title, selection, false, QString(), pdf, QStringLiteral("PDF"));
        asked = true;
        // Trusted only when the module reports success for exactly this file.
        told = dm.LastRunSucceeded && !dm.LastOutputFile.isEmpty() && dm.LastOutputFile == pdf;
    }
    // Paper needs the flag from ProcessContract, no POSTA_NE instruction and zunanjetiskanje "N".
    if (m_paperAllowed &&
        !ContractInstructions::HasInstruction(m_kindKey, CurrentContract(), QStringLiteral("POSTA_NE")) &&
        setting(QStringLiteral("zunanjetiskanje")) == QLatin1String("N")) {
        // The PDF printer name set above is cleared before the paper print, which the ledger
        // records as the default printer.
        dm.PrinterName.clear();
        log(QStringLiteral("Print: IdPog=") + contract);
        DMRPT_PrintReport(rptFile, title, selection, false, QString());
        ledgerMark(
            DeliveryLedger::Channel::Paper,
            {DeliveryLedger::Done, QStringLiteral("Natisnjeno na privzeti tiskalnik."), {}, {}, {}, 0});
    }
    DMRPT_ClearSqlParameters();
    DMRPT_ClearReportSql();

    // Only a printer that writes the file on its own is waited for: an export
    // or the print-to-file printer has written it (or failed) already.
    if (asked && !told && !pdf.isEmpty()) {
        QElapsedTimer waited;
        waited.start();
        // Polls every 50 ms for up to PdfWaitMilliseconds while processing events.
        while (!QFileInfo::exists(pdf) && waited.elapsed() < PdfWaitMilliseconds) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            QThread::msleep(50);
        }
    }
    if (pdf.isEmpty() || !QFileInfo::exists(pdf)) {
        failOrLog(QStringLiteral("Napaka: PDF datoteka ni bila generirana."));
        failOrLog(QStringLiteral("Napaka: PDF datoteka ni bila generirana ali najdena."));
        return QString();
    }
    return pdf;
}

QString AutoPreparation::ContractRecipients()
{
    return ContractRecipientsAndSource().first;
}

std::pair<QString, QString> AutoPreparation::ContractRecipientsAndSource()
{
    // The three addresses of the first instruction row, as the plan shows them.
    QStringList addresses;
    // Only the first active EMAIL_DA row, by IDRPTPOG, is read.
    QSqlQuery q = Database::require(LB).execute(
        QStringLiteral("SELECT EMAIL, EMAIL1, EMAIL2 FROM RPT_POG WHERE IDPOG = :IDPOG AND NAVODILO = "
                       "'EMAIL_DA' AND AKT = 'D' ORDER BY IDRPTPOG"),
        {{QStringLiteral("IDPOG"), CurrentContract()}});
    if (q.next())
        for (int column = 0; column < 3; ++column)
            if (const QString value = q.value(column).toString().trimmed(); !value.isEmpty())
                addresses << value;
    QString recipients = addresses.join(QLatin1Char(';'));
    if (!recipients.trimmed().isEmpty())
        return {recipients, QStringLiteral("navodilo EMAIL_DA")};
    // Without instruction addresses the person's OSB.EML is used; a non-numeric SFOSB throws
    // EConvertError.
    const qint64 person = requireNumber(qPog.fieldByName(QStringLiteral("SFOSB"))->asString(), "SFOSB");
    recipients = LookupString(LB, QStringLiteral("OSB"), QStringLiteral("EML"),
                              QStringLiteral("SFOSB=%1").arg(person));
    return {recipients, QStringLiteral("oseba %1 (OSB.EML)").arg(person)};
}

QString AutoPreparation::ContractMailHtml()
{
    return MailTemplates::ContractMailHtml(m_kindKey, kindCaption(), userText, contractColumns());
}

// Public form without a hash, so the ledger row keeps whatever hash it had.
void AutoPreparation::SendContractMail(const QString &pdfPath)
{
    sendContractMail(pdfPath, QString());
}

void AutoPreparation::sendContractMail(const QString &pdfPath, const QString &sha256)
{
    using Channel = DeliveryLedger::Channel;
    const QString recipients = ContractRecipients();
    // Nothing is returned here when the text is empty; sending continues below.
    if (recipients.trimmed().isEmpty())
        failOrLog(QStringLiteral("Ne najdem email naslova. Pogodba: %1")
                      .arg(qPog.fieldByName(QStringLiteral("NZV"))->asString()));
    const QString html = ContractMailHtml();
    const QString copy = setting(QStringLiteral("copyemail"));
    // Marked before the server hears of it: a run that breaks off now leaves
    // the mail uncertain instead of sending it twice.
    ledgerMark(Channel::Email,
               {DeliveryLedger::Sending, QStringLiteral("Pošiljanje."), recipients, {}, sha256, 0});
    QString reply;
    int sent = 0;
    try {
        // sent counts the mails the server took; the server's reply is kept for the ledger.
        sent =
            SendMail(setting(QStringLiteral("title")), setting(QStringLiteral("email")), recipients, false,
                     setting(QStringLiteral("email_password")), setting(QStringLiteral("email_username")),
                     setting(QStringLiteral("avtorizacija")) == QLatin1String("D"), true,
                     copy.isEmpty() ? QStringList() : QStringList{copy},
                     pdfPath.isEmpty() ? QStringList() : QStringList{pdfPath}, html.split(QLatin1Char('\n')),
                     setting(QStringLiteral("smtp")), kindCaption(), D ? D->MailLog : false, &reply);
    } catch (const ESmtpError &error) {
        // A server that could not be reached took nothing: the mail waits for the run that continues.
        ledgerMark(Channel::Email, {fatal(error) ? DeliveryLedger::Planned : DeliveryLedger::Failed,
                                    error.message(),
                                    {},
                                    error.serverReply(),
                                    {},
                                    0});
        throw;
    } catch (const std::exception &error) {
        ledgerMark(Channel::Email, {DeliveryLedger::Failed, ErrorMessage(error), {}, {}, {}, 0});
        throw;
    }
    // Zero sent means that no recipient held an '@'.
    if (sent == 0) {
        ledgerMark(
            Channel::Email,
            {DeliveryLedger::Failed, QStringLiteral("Ni e-poštnega naslova z znakom @."), {}, {}, {}, 0});
        return;
    }
    ledgerMark(Channel::Email,
               {DeliveryLedger::Done,
                pdfPath.isEmpty() ? QStringLiteral("Poslano brez PDF.") : QStringLiteral("Poslano."),
                {},
                reply,
                {},
                0});
    log(QStringLiteral("Email: IdPog=") + QString::number(CurrentContract()));
}

// Returns the number of mails whose ledger state became Done; errors in automatic mode are logged
// per contract.
int AutoPreparation::ResendFailed(qint64 run, bool uncertainToo)
{
    using Channel = DeliveryLedger::Channel;
    const DeliveryLedger::Run header = DeliveryLedger::find(run);
    // Failed mails, plus uncertain ones when asked.
    QStringList states{DeliveryLedger::Failed};
    if (uncertainToo)
        states << DeliveryLedger::Uncertain;
    QList<DeliveryLedger::Delivery> mails;
    for (const DeliveryLedger::Delivery &d : DeliveryLedger::rows(run, states))
        if (d.channel == Channel::Email)
            mails << d;
    log(QStringLiteral("Ponovno pošiljanje obdelave %1: %2 sporočil.").arg(run).arg(mails.size()), true);
    if (mails.isEmpty())
        return 0;

    // The mails' texts come from the contracts' rows of the run's query.
    setKindKey(header.key.kind);
    setDan(header.key.dan);
    setDanDo(header.key.danDo);
    const QStringList codes = header.key.activities.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (Activity &a : m_activities)
        setTicked(a.code, codes.contains(a.code));
    Fetch();
    QHash<qint64, DeliveryLedger::Delivery> archives;
    // Only archive rows in state Done are used, keyed by contract.
    for (const DeliveryLedger::Delivery &d : DeliveryLedger::rows(run, {DeliveryLedger::Done}))
        if (d.channel == Channel::Archive)
            archives.insert(d.contract, d);

    // m_running makes ledgerMark write; the guard clears it and restores the previous ledger run
    // on exit.
    m_running = true;
    struct Running
    {
        bool &flag;
        qint64 &run;
        qint64 previous;
        ~Running()
        {
            flag = false;
            run = previous;
        }
    } running{m_running, m_ledgerRun, m_ledgerRun};
    m_ledgerRun = run;
    m_ledgerRows = DeliveryLedger::rowsByContract(run);
    int sent = 0;
    for (const DeliveryLedger::Delivery &d : std::as_const(mails)) {
        try {
            qPog.first();
            // A linear search moves qPog to the contract's row.
            while (!qPog.eof() && CurrentContract() != d.contract)
                qPog.next();
            if (qPog.eof())
                throw EError(
                    QStringLiteral("Pogodbe %1 ni več med pogodbami te vrste izpisa.").arg(d.contract));
            const auto archive = archives.constFind(d.contract);
            if (archive == archives.cend() || archive->historyRow == 0)
                throw EError(QStringLiteral("PDF pogodbe %1 ni v arhivu te obdelave.").arg(d.contract));
            const QString pdf = ReportHistory(*this).ExtractStoredReport(
                QString(), 0, QString::number(archive->historyRow), setting(QStringLiteral("PDFFile")),
                QString(), QDate());
            const RemoveFile removePdf{pdf};
            const QString sha = DeliveryLedger::fileSha256(pdf);
            // An archived PDF whose hash differs from the ledger's is not sent.
            if (sha != archive->sha256)
                throw EError(
                    QStringLiteral("Arhivirani PDF pogodbe %1 se ne ujema z evidenco dostave (SHA-256).")
                        .arg(d.contract));
            m_lastFailure.clear();
            sendContractMail(pdf, sha);
            // Success is read back from the cached ledger row, because sendContractMail may return
            // without sending.
            if (m_ledgerRows.value(d.contract).value(Channel::Email).state == DeliveryLedger::Done)
                ++sent;
        } catch (const std::exception &error) {
            if (!m_autoMode || fatal(error))
                throw;
            m_failedContracts.insert(d.contract);
            log(QStringLiteral("Napaka: IdPog=%1 (%2): %3").arg(d.contract).arg(d.name, ErrorMessage(error)),
                true);
        }
    }
    // The run is closed again with the state it had when it was found.
    DeliveryLedger::close(run, header.state);
    return sent;
}

void AutoPreparation::SendRunNotification()
{
    const QString address = setting(QStringLiteral("porocilo_email"));
    // Sent only when porocilo_sendemail is "D" and the address holds an '@'.
    if (setting(QStringLiteral("porocilo_sendemail")) != QLatin1String("D") ||
        !address.contains(QLatin1Char('@')))
        return;
    // The template is kept in m_runReportTemplate between calls.
    m_runReportTemplate = MailTemplates::RunReportTemplate(m_runReportTemplate);
    const QString html = MailTemplates::RunReportHtml(m_runReportTemplate, m_log);
    SendMail(setting(QStringLiteral("title")), setting(QStringLiteral("email")), address, false,
             setting(QStringLiteral("email_password")), setting(QStringLiteral("email_username")),
             setting(QStringLiteral("avtorizacija")) == QLatin1String("D"), true, QStringList(),
             QStringList(), html.split(QLatin1Char('\n')), setting(QStringLiteral("smtp")),
             QStringLiteral("OVO auto printing system"), D ? D->MailLog : false);
}

QString AutoPreparation::OpenStoredReport()
{
    if (!hasContracts())
        return QString();
    ReportHistory history(*this);
    const QString file =
        history.ExtractStoredReport(m_kindKey, CurrentContract(), QString(),
                                    setting(QStringLiteral("PDFFile")), ReferenceText(), HistoryDate());
    // A mismatch between the stored file and its proof is logged and shown, but the file is still
    // returned.
    const QString problem = DeliveryLedger::proofMismatch(history.lastRow(), file);
    if (!problem.isEmpty()) {
        log(problem);
        ShowError(problem);
    }
    return file;
}

void AutoPreparation::Select(const QString &kindKey, const QString &activityCodes, const QDate &day)
{
    QString selected;
    // The kind is matched case-insensitively after trimming; no match leaves an empty key, which
    // Fetch reports.
    for (const Kind &k : std::as_const(m_kinds))
        if (k.key.compare(kindKey.trimmed(), Qt::CaseInsensitive) == 0)
            selected = k.key;
    setKindKey(selected);
    setDan(day);
    // Empty text ticks every activity; otherwise any code contained in the text is ticked, so
    // "U,L" ticks U and L. The end day is left as it was.
    const bool all = activityCodes.trimmed().isEmpty();
    for (Activity &a : m_activities)
        setTicked(a.code, all || activityCodes.contains(a.code));
    Fetch();
}

int AutoPreparation::ResendAutomatic(qint64 run, bool uncertainToo)
{
    // The automatic mode makes non-fatal errors skip a contract instead of stopping, and the guard
    // resets the mode on exit.
    m_autoMode = true;
    struct AutoModeEnd
    {
        bool &flag;
        ~AutoModeEnd() { flag = false; }
    } autoModeEnd{m_autoMode};
    m_failedContracts.clear();
    return ResendFailed(run, uncertainToo);
}

void AutoPreparation::RunAutomaticPreparation(const QString &kindKey, const QString &activityCodes,
                                              const QDate &day)
{
    m_autoMode = true;
    struct AutoModeEnd
    {
        bool &flag;
        ~AutoModeEnd() { flag = false; }
    } autoModeEnd{m_autoMode};
    try {
        Select(kindKey, activityCodes, day);
        Run(nullptr);
    } catch (const std::exception &error) {
        // A failed run is marked stopped and logged before it is passed on.
        m_stopped = true;
        log(QStringLiteral("Obdelava je prekinjena: ") + ErrorMessage(error), true);
        throw;
    }
    try {
        // The run report goes once per run, from the worker that finished it.
        if (m_finishedRun)
            SendRunNotification();
    } catch (const std::exception &error) {
        // The run itself went through; its report is a courtesy.
        log(QStringLiteral("Poročila o obdelavi ni bilo mogoče poslati: ") + ErrorMessage(error));
    }
}
