#pragma once

#include <QString>
#include <QStringList>

// The databases a test runs on, as global data rows of its class (Qt SQL's
// own habit): every test function runs once on the embedded database and
// once on a PostgreSQL server. The server is the one libpq's environment
// names (PGHOST, PGPORT, PGUSER, PGPASSWORD), as pg_virtualenv sets it for
// the test command; without one the PostgreSQL rows are skipped, saying why.
namespace TestDatabases {

// In a test class's initTestCase_data(): the rows "sqlite" and "postgresql".
void addRows();
// The driver of the current row; in a class without the rows (or outside a
// test) the one set here, by default QSQLITE.
QString currentDriver();
void setDriver(const QString &driver);
// True once per change of row: driver holds the driver a fixture was made
// for, and becomes the current one.
bool rowChanged(QString &driver);
// Why the current row cannot run here; empty when it can.
QString skipReason();

// A new database on the server with the content of a program folder
// (0 empty, 1 schema, 2 schema and demo), copied from a template that is
// built once per server and content; returns its name.
QString createPostgreSqlDatabase(int content);
void dropPostgreSqlDatabase(const QString &name);
// The statements that make the current row's database refuse an insert into
// table with message, for rows matching condition (all when empty); name
// names the trigger. dropRefusal undoes it.
QStringList refuseInsert(const QString &name, const QString &table, const QString &condition,
                         const QString &message);
QString dropRefusal(const QString &name, const QString &table);
// A login on the server with the given password, for tests that connect as
// someone else than the demo's user; it may read and change everything.
void createPostgreSqlRole(const QString &name, const QString &password);
// The server's address for an aliases file: "HOST=...\nPORT=...\n" or empty.
QString aliasLines();

} // namespace TestDatabases

// Skips the current row when its database cannot run here.
#define OVO_SKIP_UNAVAILABLE_DATABASE()                                                                      \
    do {                                                                                                     \
        const QString why_ = TestDatabases::skipReason();                                                    \
        if (!why_.isEmpty())                                                                                 \
            QSKIP(qPrintable(why_));                                                                         \
    } while (false)

// Skips the PostgreSQL row of a test that is about the embedded database itself.
#define OVO_EMBEDDED_ONLY(why)                                                                               \
    do {                                                                                                     \
        if (TestDatabases::currentDriver() != QLatin1String("QSQLITE"))                                      \
            QSKIP(why);                                                                                      \
    } while (false)

// Declares the rows in a test class: put it among the private slots.
#define OVO_ON_BOTH_DATABASES                                                                                \
    void initTestCase_data()                                                                                 \
    {                                                                                                        \
        TestDatabases::addRows();                                                                            \
    }
