#pragma once

#include <QDate>
#include <QString>

// The program's runs without a window, for a scheduler.
namespace UnattendedRun {

// Exit statuses of an automatic preparation.
enum Status { AllDone = 0, CouldNotRun = 1, SomeContractsFailed = 2 };

// One automatic preparation of a kind for the activities and the day. Its
// log goes to a file of its own in Log/ ("Auto_" + kind + "_" + date and
// time + ".log"), line by line as the run goes.
int AutomaticPreparation(const QString &kindKey, const QString &activities, const QDate &day,
                         bool oneOfWorkers = false);

// Starts n processes of this program with the same command line (without
// /WORKERS, with /WORKER), which share one automatic preparation through the
// ledger, and waits for them. The status is the worst of theirs. A worker's
// log name ends with its process id.
int Workers(int n, const QStringList &arguments, const QString &kindKey);

// Who would get what from an automatic preparation, written as a
// tab-separated file in Log/ ("Dispatch_" + kind + "_" + date and time +
// ".tsv"); nothing is rendered, archived, printed or sent.
int DispatchPreview(const QString &kindKey, const QString &activities, const QDate &day);

// The failed mails of a ledger run sent again with the archived PDF (and the
// uncertain ones with uncertainToo); the log goes to "Log/Resend_" + run +
// "_" + date and time + ".log". Statuses as an automatic preparation's.
int Resend(const QString &runId, bool uncertainToo);

// The archived PDF of an RPTHST row extracted and opened; 0, 1 when it
// could not be extracted, 2 when it differs from what the delivery ledger
// recorded for the row (it is opened all the same, after the warning).
int StoredReport(const QString &rowNumber);

} // namespace UnattendedRun
