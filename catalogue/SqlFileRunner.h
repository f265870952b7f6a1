#pragma once

#include <QString>

// What a run of an SQL file did.
struct SqlFileRunResult
{
    int statements = 0;
    int failed = 0;
    // Every failure as "Vrstica n: reason", separated by empty lines; empty
    // when every statement ran.
    QString errors;
};

// Runs an SQL file (SqlFileReader's format) statement by statement on the
// main database "LB", each on its own, with no transaction around them: a
// statement that fails is recorded and the next one runs. Each statement is
// kept in Knjiga.sql of the SQL log folder while it runs; a failed one goes,
// with its reason, to the file's own log, file + ".log". Shows nothing.
class SqlFileRunner
{
public:
    // Throws EInOutError when the file cannot be read or is refused, before
    // any statement runs.
    static SqlFileRunResult RunSqlFile(const QString &file);
    // The message a user is shown about a run with failures.
    static QString FailureMessage(const QString &file, const SqlFileRunResult &result);
};
