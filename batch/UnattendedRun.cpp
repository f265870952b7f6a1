/*
 * Entry points for runs without a window, each returning one of the Status codes as the process
 * exit status. Each run builds an AutoPreparation, writes its log lines to its own file under the
 * program folder's Log directory, and reports errors through ShowError. Workers starts copies of
 * this program with /WORKER added and combines their exit codes into one. StoredReport extracts an
 * archived report through ReportHistory, compares it with the delivery ledger, and opens it.
 */
#include "batch/UnattendedRun.h"

#include "base/Errors.h"
#include "base/LogFiles.h"
#include "base/ProgramFolder.h"
#include "batch/AutoPreparation.h"
#include "batch/DeliveryLedger.h"
#include "batch/DispatchTable.h"
#include "batch/ReportHistory.h"
#include "dialogs/MessageDialog.h"
#include "dialogs/ShellOpen.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSaveFile>

#include <memory>
#include <vector>

namespace UnattendedRun {

namespace {
QString logFileName(const QString &prefix, const QString &kindKey,
                    const QString &extension = QStringLiteral("log"))
{
    QString kind = kindKey.trimmed();
    // Characters other than letters, digits, underscore and hyphen become underscores, e.g. kind
    // "2/a" gives "2_a"; an empty kind becomes "_", so the name always has its three parts.
    kind.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_-]")), QStringLiteral("_"));
    const QString folder = ProgramFolder::path() + QStringLiteral("Log/");
    // Log/ is created when missing, so the first run on a computer can open its log.
    QDir().mkpath(folder);
    return folder + QStringLiteral("%1_%2_%3.%4")
                        .arg(prefix, kind.isEmpty() ? QStringLiteral("_") : kind,
                             QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss")),
                             extension);
}

// The run log, line by line as it is written: a run that is killed still leaves every line it logged.
class LogFile
{
public:
    explicit LogFile(const QString &name) : m_file(name)
    {
        // A log that cannot be opened leaves m_open false, and write then drops lines instead of
        // failing the run.
        m_open = m_file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text);
    }
    void write(const QString &line)
    {
        if (m_open) {
            m_file.write(line.toUtf8() + '\n');
            m_file.flush();
        }
    }

private:
    QFile m_file;
    bool m_open = false;
};
} // namespace

int AutomaticPreparation(const QString &kindKey, const QString &activities, const QDate &day,
                         bool oneOfWorkers)
{
    QString name = logFileName(QStringLiteral("Auto"), kindKey);
    if (oneOfWorkers)
        name.insert(name.size() - 4, QStringLiteral("_%1").arg(QCoreApplication::applicationPid()));
    LogFile logFile(name);
    const auto write = [&](const QString &line) { logFile.write(line); };
    try {
        ::AutoPreparation preparation;
        preparation.onLogLine = write;
        // An error from the preparation itself is shown but not written to the log; an error while
        // setting up reaches the outer handler, which does both.
        try {
            preparation.RunAutomaticPreparation(kindKey, activities, day);
        } catch (const std::exception &error) {
            ShowError(ErrorMessage(error));
            return CouldNotRun;
        }
        // Any failed contract gives status 2; a run without one gives 0.
        return preparation.failedContracts() > 0 ? SomeContractsFailed : AllDone;
    } catch (const std::exception &error) {
        write(ErrorMessage(error));
        ShowError(ErrorMessage(error));
        return CouldNotRun;
    }
}

int Workers(int n, const QStringList &arguments, const QString &kindKey)
{
    LogFile logFile(logFileName(QStringLiteral("Auto"), kindKey));
    QStringList own;
    // Index 0 is the program path; /WORKERS and the count after it are dropped, so workers do not
    // start workers of their own.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (arguments.at(i).trimmed() == QLatin1String("/WORKERS")) {
            ++i;
            continue;
        }
        own << arguments.at(i);
    }
    own << QStringLiteral("/WORKER");
    logFile.write(QStringLiteral("Delavci: %1").arg(n));
    std::vector<std::unique_ptr<QProcess>> workers;
    std::vector<qint64> pids;
    for (int i = 0; i < n; ++i) {
        auto worker = std::make_unique<QProcess>();
        worker->setProcessChannelMode(QProcess::ForwardedChannels);
        worker->start(QCoreApplication::applicationFilePath(), own);
        // waitForStarted(-1) waits without a limit; a process that failed to start records pid 0.
        pids.push_back(worker->waitForStarted(-1) ? worker->processId() : 0);
        workers.push_back(std::move(worker));
    }
    int status = AllDone;
    for (std::size_t i = 0; i < workers.size(); ++i) {
        QProcess &worker = *workers[i];
        // A worker with pid 0 is not waited for and counts as could-not-run, as does a crash.
        const bool ended = pids[i] != 0 && worker.waitForFinished(-1);
        const int code =
            ended && worker.exitStatus() == QProcess::NormalExit ? worker.exitCode() : CouldNotRun;
        logFile.write(QStringLiteral("Delavec %1: status %2").arg(pids[i]).arg(code));
        // 1 (could not run) outweighs 2 (some contract failed), which outweighs 0.
        if (code == CouldNotRun || (code != AllDone && status == AllDone))
            status = code == CouldNotRun ? CouldNotRun : SomeContractsFailed;
    }
    // E.g. worker statuses 2, 0, 1 give 2 after the first and 1 after the third, so 1 is returned.
    return status;
}

int DispatchPreview(const QString &kindKey, const QString &activities, const QDate &day)
{
    const QString name = logFileName(QStringLiteral("Dispatch"), kindKey, QStringLiteral("tsv"));
    try {
        ::AutoPreparation preparation;
        preparation.Select(kindKey, activities, day);
        // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
        // write leaves no partial table.
        QSaveFile file(name);
        const QByteArray table = DispatchTable::tabSeparated(preparation.DispatchPreview());
        if (!file.open(QIODevice::WriteOnly) || file.write(table) != table.size() || !file.commit())
            throw EInOutError(
                QStringLiteral("Ne morem pisati datoteke %1: %2").arg(name, file.errorString()));
        ShowInfo(QStringLiteral("Predogled dostave: ") + name);
        return AllDone;
    } catch (const std::exception &error) {
        ShowError(ErrorMessage(error));
        return CouldNotRun;
    }
}

int Resend(const QString &runId, bool uncertainToo)
{
    bool number = false;
    const qint64 run = runId.trimmed().toLongLong(&number);
    // A non-numeric run id still gets a log, named with "_", before its conversion error is
    // thrown, logged and shown.
    LogFile logFile(logFileName(QStringLiteral("Resend"), number ? QString::number(run) : QString()));
    const auto write = [&](const QString &line) { logFile.write(line); };
    try {
        if (!number)
            throw EConvertError(QStringLiteral("'%1' ni veljavna številka obdelave.").arg(runId));
        ::AutoPreparation preparation;
        preparation.onLogLine = write;
        const int sent = preparation.ResendAutomatic(run, uncertainToo);
        preparation.log(QStringLiteral("Poslano znova: %1.").arg(sent));
        return preparation.failedContracts() > 0 ? SomeContractsFailed : AllDone;
    } catch (const std::exception &error) {
        write(ErrorMessage(error));
        ShowError(ErrorMessage(error));
        return CouldNotRun;
    }
}

int StoredReport(const QString &rowNumber)
{
    try {
        ::AutoPreparation preparation;
        ReportHistory history(preparation);
        // Only the row number is given, so ExtractStoredReport reads that row; with an empty
        // rowNumber, FindRow would throw on the empty kind.
        const QString file =
            history.ExtractStoredReport(QString(), 0, rowNumber, QString(), QString(), QDate());
        // The check gets the row and the file even when the extraction produced no file.
        const QString problem = DeliveryLedger::proofMismatch(history.lastRow(), file);
        if (!problem.isEmpty())
            ShowError(problem);
        if (!file.isEmpty() && QFileInfo::exists(file))
            ShellOpen::open(file);
        // A mismatch returns 2, although the file has already been opened above.
        return problem.isEmpty() ? 0 : SomeContractsFailed;
    } catch (const std::exception &error) {
        ShowError(ErrorMessage(error));
        return 1;
    }
}

} // namespace UnattendedRun
