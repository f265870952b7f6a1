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
int AutomaticPreparation(const QString &kindKey, const QString &activities, const QDate &day);

// The archived PDF of an RPTHST row extracted and opened; 0, or 1 when it
// could not be extracted.
int StoredReport(const QString &rowNumber);

} // namespace UnattendedRun
