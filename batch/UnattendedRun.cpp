#include "batch/UnattendedRun.h"

#include "base/Errors.h"
#include "base/LogFiles.h"
#include "base/ProgramFolder.h"
#include "batch/AutoPreparation.h"
#include "batch/ReportHistory.h"
#include "dialogs/MessageDialog.h"
#include "dialogs/ShellOpen.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace UnattendedRun {

namespace {
QString logFileName(const QString &kindKey)
{
    QString kind = kindKey.trimmed();
    kind.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_-]")), QStringLiteral("_"));
    const QString folder = ProgramFolder::path() + QStringLiteral("Log/");
    QDir().mkpath(folder);
    return folder + QStringLiteral("Auto_%1_%2.log")
                        .arg(kind.isEmpty() ? QStringLiteral("_") : kind,
                             QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss")));
}
} // namespace

int AutomaticPreparation(const QString &kindKey, const QString &activities, const QDate &day)
{
    QFile file(logFileName(kindKey));
    // A run that is killed still leaves every line it logged.
    const bool logging = file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text);
    auto write = [&](const QString &line) {
        if (logging) {
            file.write(line.toUtf8() + '\n');
            file.flush();
        }
    };
    try {
        ::AutoPreparation preparation;
        preparation.onLogLine = write;
        try {
            preparation.RunAutomaticPreparation(kindKey, activities, day);
        } catch (const std::exception &error) {
            ShowError(ErrorMessage(error));
            return CouldNotRun;
        }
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
        const QString file = ReportHistory(preparation)
                                 .ExtractStoredReport(QString(), 0, rowNumber, QString(), QString(), QDate());
        if (!file.isEmpty() && QFileInfo::exists(file))
            ShellOpen::open(file);
        return 0;
    } catch (const std::exception &error) {
        ShowError(ErrorMessage(error));
        return 1;
    }
}

} // namespace UnattendedRun
