#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

// The batch switches of the command line, read by the entry once the
// catalogue window exists. A switch's value is the argument after it; values
// are not consumed, so every position is also tested as a switch.
class BatchSwitches
{
public:
    enum class Run { Interactive, AutomaticPreparation, DispatchPreview, Resend, StoredReportExtraction };

    bool AutoMode = false;
    QString IdReport;
    QDate Day; // null: not given
    QString Activities;
    QString IdRptHst;
    bool Preview = false;         // /PREVIEW: who would get what, nothing done
    QString ResendRun;            // /RESEND run-id: the failed mails of a run again
    bool ResendUncertain = false; // /UNCERTAIN: with /RESEND, the uncertain ones too
    int Workers = 0;              // /WORKERS n: that many processes share the run
    bool Worker = false;          // /WORKER: this process is one of them

    // arguments: the whole command line, the program first.
    static BatchSwitches read(const QStringList &arguments);

    Run run() const;
    // The processing date of an automatic run: the given day, else today.
    QDate processingDay(const QDate &today = QDate::currentDate()) const;
};
