#pragma once

#include "batch/AutoPrintSettings.h"
#include "batch/BatchConventions.h"
#include "batch/DeliveryLedger.h"
#include "data/Query.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class RunProgress;

// The automatic preparation of one kind of report for every contract that
// the kind's stored query returns: the fetch of the contracts, and the run
// that prepares, archives, prints and mails each one and writes the
// print-house file. The window "Avtomatska priprava izpisov" and the
// unattended run drive this one class; the window shows its log and
// progress, the unattended run writes them to a file.
//
// Unattended, a contract whose step fails is logged with the contract and
// the error and the run goes on with the next one; only a fault no contract
// can survive (the database or the mail server unreachable) ends the run.
class AutoPreparation : public BatchConventions
{
public:
    struct Kind
    {
        QString key;
        QString caption;
    };
    struct Activity
    {
        QString code;
        QString caption;
        bool ticked = false;
    };

    AutoPreparation();
    ~AutoPreparation() override;
    AutoPreparation(const AutoPreparation &) = delete;
    AutoPreparation &operator=(const AutoPreparation &) = delete;

    // ---- Selection ----
    // Kinds ordered by caption, and the activities U, L, N, X, C of DJV.
    const QList<Kind> &kinds() const { return m_kinds; }
    QList<Activity> &activities() { return m_activities; }
    // The selected kind; empty when none. Changing it (or the dates or the
    // ticks, through the setters) closes the queries.
    QString kindKey() const { return m_kindKey; }
    QString kindCaption() const;
    void setKindKey(const QString &key);
    QDate dan() const { return m_dan; }
    void setDan(const QDate &date);
    QDate danDo() const { return m_danDo; }
    void setDanDo(const QDate &date);
    void setTicked(const QString &code, bool ticked);
    QString userText;
    bool duplex = false;

    // ---- Settings ----
    void loadSettings() { m_settings.load(); }
    // "PDFFile" in a run that prepares in files of its own lies in the worker's folder beside it.
    QString setting(const QString &name) const override;
    AutoPrintSettings &settings() { return m_settings; }

    // ---- Log ----
    void log(const QString &text, bool blankLine = false) override;
    bool autoMode() const override { return m_autoMode; }
    const QStringList &logLines() const { return m_log; }
    // Each line as it is logged (the window's memo, the unattended log file).
    std::function<void(const QString &line)> onLogLine;

    // ---- Fetch ----
    // "Naberi podatke": the kind's rows of RPT_OBDELAVE and RPT_SQL, then the contracts.
    void Fetch();
    // The ticked activities quoted and joined by ", "; empty when none.
    QString ActivityList() const;
    // The kind's contract query with its placeholders filled.
    QString ContractQueryText() const;
    void BuildContractQuery();
    Query &contracts() { return qPog; }
    Query &kind() { return qObdelave; }
    bool hasContracts() const { return qPog.active() && !qPog.isEmpty(); }
    // The front of the contract grid, then the other columns of the query.
    QStringList ContractColumns() const;

    // ---- Run ----
    // "Generiranje poročil": every contract, then the print-house file and,
    // unless unattended, the run report. Refused while a run is going on.
    // Returns false when the printer dialog was cancelled.
    bool Run(RunProgress *progress);
    bool running() const { return m_running; }
    // The current contract: a preview (true), or a PDF that is archived and
    // mailed by its instructions. ownModule: a batch module of its own;
    // askPrinter: the printer dialog first. False when nothing was done.
    bool ProcessContract(bool preview, bool ownModule, bool askPrinter);
    // The PDF of the current contract; empty for a preview.
    QString GenerateContractReport(bool preview);
    void SendContractMail(const QString &pdfPath);
    // The addresses of the contract's e-mail instruction (any kind), else the person's.
    QString ContractRecipients();
    // The same, with where the addresses came from.
    std::pair<QString, QString> ContractRecipientsAndSource();
    QString ContractMailHtml();
    void SendRunNotification();
    // "Odpri generiran report": the archived PDF of the current contract.
    QString OpenStoredReport();
    // Selects the kind (by key, in any letter case), the activities (all
    // when none is given) and the day of an unattended run, and fetches.
    void Select(const QString &kindKey, const QString &activityCodes, const QDate &day);
    // The unattended run of a kind, activities and day.
    void RunAutomaticPreparation(const QString &kindKey, const QString &activityCodes, const QDate &day);

    // ---- Delivery ledger ----
    // What each contract of the fetched query would get, channel by channel,
    // and why; nothing is rendered, archived, printed or sent.
    QList<DeliveryLedger::Delivery> DispatchPreview();
    // The current contract's channels; order is its place in the run.
    QList<DeliveryLedger::Delivery> ContractPlan(int order);
    // The ledger run of the last Run; 0 before one.
    qint64 ledgerRun() const { return m_ledgerRun; }
    // Whether the last Run was the one that finished its ledger run (it wrote
    // the print-house file); another worker may still have had contracts.
    bool finishedRun() const { return m_finishedRun; }
    // Mails found on their way when the last Run continued a broken one.
    const QList<DeliveryLedger::Delivery> &uncertainOnResume() const { return m_uncertainOnResume; }
    // Sends the failed mails of a ledger run again (and the uncertain ones
    // when asked) with the archived PDF; returns how many went out. The
    // run's kind, days and activities are fetched again for the mails' texts.
    int ResendFailed(qint64 run, bool uncertainToo);
    // The same unattended: a mail that fails is logged and the next one goes.
    int ResendAutomatic(qint64 run, bool uncertainToo);
    // The ticked activity codes as the ledger keeps them: "U,L,N".
    QString ActivityCodes() const;

    // The reference text and history date of the current contract.
    QString ReferenceText() const;
    QDate HistoryDate() const { return m_danDo.isValid() ? m_danDo : m_dan; }
    qint64 CurrentContract() const;

    // What an unattended run ended with: contracts whose step failed and
    // was logged, and whether the run stopped on a fault it could not survive.
    int failedContracts() const { return m_failedContracts.size(); }
    bool stopped() const { return m_stopped; }

    // How long a PDF printer may take to write its file.
    static int PdfWaitMilliseconds;

    // Time spent in the steps of the contracts, in nanoseconds, for the
    // benchmark: script, report (render), zip, archive row, mail, and the
    // ledger's taking and giving back of the contract; plan: the run's whole
    // plan, written once at its start.
    struct StepTimes
    {
        qint64 script = 0, render = 0, zip = 0, archive = 0, mail = 0, claim = 0, plan = 0;
    };
    StepTimes stepTimes;

protected:
    void failureLogged(const QString &text) override;

private:
    bool isYes(const QString &column) const;
    QString column(const QString &name) const;
    void closeQueries();
    void runContracts(RunProgress *progress);
    void contractFailed(const std::exception &error);
    bool fatal(const std::exception &error) const;
    QHash<QString, QString> contractColumns() const;
    void openLedger();
    void closeLedger(const QString &state);
    void ledgerMark(DeliveryLedger::Channel channel, const DeliveryLedger::Change &change);
    bool ledgerPlanned(DeliveryLedger::Channel channel) const;
    bool ledgerHasWork() const;
    void ledgerFailRemaining(const QString &reason);
    bool paperCopyWanted();
    void sendContractMail(const QString &pdfPath, const QString &sha256);

    AutoPrintSettings m_settings;
    QList<Kind> m_kinds;
    QList<Activity> m_activities;
    QString m_kindKey;
    QDate m_dan;
    QDate m_danDo;
    bool m_autoMode = false;
    bool m_running = false;
    bool m_stopped = false;
    QSet<qint64> m_failedContracts;
    QStringList m_log;
    QString m_runReportTemplate;
    qint64 m_ledgerRun = 0;
    QHash<qint64, QHash<DeliveryLedger::Channel, DeliveryLedger::Delivery>> m_ledgerRows;
    QList<DeliveryLedger::Delivery> m_uncertainOnResume;
    QString m_lastFailure;
    bool m_paperAllowed = true;
    bool m_cancelled = false;
    // The instructions of the kind read once while a plan is made.
    struct PlanLookups
    {
        QSet<qint64> noPost, mail, first;
        QHash<qint64, QString> addresses;
    };
    class PlanLookupsScope
    {
    public:
        explicit PlanLookupsScope(AutoPreparation &run);
        ~PlanLookupsScope();
        PlanLookupsScope(const PlanLookupsScope &) = delete;
        PlanLookupsScope &operator=(const PlanLookupsScope &) = delete;

    private:
        AutoPreparation &m_run;
    };
    std::unique_ptr<PlanLookups> m_planLookups;
    QString m_worker;
    QString m_workFolder;
    bool m_finishedRun = false;
    Query qObdelave;
    Query qSql;
    Query qPog;
};
