/*
 * Reads the whole file into statements first, then runs them in file order on the "LB" database.
 * Every statement is counted, and every failure becomes a numbered entry, so one failure never
 * stops the loop. FailureMessage puts the two counts in front of the collected entries.
 */
#include "catalogue/SqlFileRunner.h"

#include "base/Errors.h"
#include "base/LogFiles.h"
#include "data/Database.h"
#include "data/SqlFileReader.h"
#include "data/StatementError.h"

#include <QSqlQuery>

SqlFileRunResult SqlFileRunner::RunSqlFile(const QString &file)
{
    const QList<SqlFileStatement> statements = SqlFileReader::read(file);
    Database &db = Database::require(QStringLiteral("LB"));
    const QString trace = SqlLogDir() + QStringLiteral("Knjiga.sql");
    SqlFileRunResult result;
    for (const SqlFileStatement &statement : statements) {
        ++result.statements;
        SaveLog(trace, statement.lines);
        QString reason;
        try {
            // On success the loop goes straight to the next statement, so only failures reach the
            // counting and logging below.
            db.execute(statement.text());
            continue;
        } catch (const EDatabaseError &error) {
            reason = StatementReason(error);
        } catch (const std::exception &error) {
            reason = ErrorMessage(error);
        }
        ++result.failed;
        const QString entry = QStringLiteral("Vrstica %1: %2").arg(statement.line).arg(reason);
        if (!result.errors.isEmpty())
            result.errors += QStringLiteral("\n\n");
        result.errors += entry;
        try {
            AppendLogLines(file + QStringLiteral(".log"), QStringList(statement.lines) << entry);
        } catch (const EInOutError &) {
            // A file on a read-only medium still imports; the message says it all.
        }
    }
    return result;
}

QString SqlFileRunner::FailureMessage(const QString &file, const SqlFileRunResult &result)
{
    return QStringLiteral("Uvoz datoteke %1: %2 od %3 stavkov ni uspelo.\n\n")
               .arg(file)
               .arg(result.failed)
               .arg(result.statements) +
           result.errors;
}
